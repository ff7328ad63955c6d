#pragma once

// Task of ov.tasks: a script's view of one analytical task of any procedure. Besides the task's identity, state,
// group and hypotheses it is the script's side of a run: start the task in a pooler, poll its state, wait for it.
// A run only changes the metabase: the hypotheses are read after the script reloaded the results.

#include "binding/OVLuaOVWrapName.h"

class COVDataTable;
class COVTask;
class COVTaskGroup;
class CSortOVTaskNameArray;

class COVLuaTask : public COVLuaOVWrapName {
public:
    static constexpr const char* kClassName = "Task";
    static std::span<const SPropertyRefType> OwnProperties();
    static std::span<const SMethodRefType> OwnMethods();

    COVLuaTask(lua_State* L, COVTask* pTask);

    const char* GetClassName() const override { return kClassName; }
    COVTask* GetTask() const;
    // A task made by a script comes with the defaults of its procedure's settings: the partial cedents go again.
    void OnInserted() override;

    // Pushes the task as the script class of its procedure; the procedures without a class of their own yet are
    // pushed as Task.
    static void Push(lua_State* L, COVTask* pTask);
    // The tasks of the list as an array of script objects; with bFiltered only those of the argument table's
    // optional pDataTable and nTaskSubTypeCode.
    static int PushTaskArray(const COVLuaBind& self, lua_State* L, const CSortOVTaskNameArray& tasks, bool bFiltered);

    // Script members, in the order of their registration.
    int Clone(lua_State* L);
    int GetFTWholeCedentSettingCount(lua_State* L);
    int PrepareFTWholeCedentSettingArray(lua_State* L);
    int FindFTWholeCedentSetting(lua_State* L);
    int RunAndWaitForResults(lua_State* L);
    int RunAsync(lua_State* L);
    int QueryTaskGenerationStatus(lua_State* L);
    int WaitForResults(lua_State* L);
    int PrepareHypothesisArray(lua_State* L);
    int FindHypothesis(lua_State* L);
    int GetHypothesisCount(lua_State* L);
    int PrepareHypothesisGroupArray(lua_State* L);
    int FindHypothesisGroup(lua_State* L);
    int GetHypothesisGroupCount(lua_State* L);
    int GetDataTable(lua_State* L);
    int GetTaskGroup(lua_State* L);
    int SetTaskGroup(lua_State* L);
    int GetTaskGenerationStatus(lua_State* L);
    int GetTaskGenerationStatusStr(lua_State* L);
    int IsTaskGenerationStatusInProcess(lua_State* L);
    int IsTaskGenerationStatusFinished(lua_State* L);
    int GetHypothesisCountMax(lua_State* L);
    int IsDisabledFlag(lua_State* L);
    int GetDescription(lua_State* L);
    int SetDescription(lua_State* L);

protected:
    // The start of a subclass's script constructor; the subclass attaches the new task.
    explicit COVLuaTask(lua_State* L);

    // What the script constructors of the procedures' task classes read: the name, made unique among all tasks
    // (with a warning), the group and the data table. Failures raise with the implementation class's messages.
    struct SNewTaskArguments {
        std::string strName;
        COVTaskGroup* pTaskGroup = nullptr;
        COVDataTable* pDataTable = nullptr;
    };
    static SNewTaskArguments ReadNewTaskArguments(lua_State* L, const char* className);
};
