#pragma once

// TaskCF of ov.tasks: a script's view of a CF task, the search for histograms of one attribute under conditions.
// Beyond Task it offers the switches of the extension tests and the task's CF partial groups and quantifiers.
// Scripts create CF tasks through it and build their settings with the CF settings classes.

#include "script/tasks/OVLuaTask.h"

class COVTaskCF;

class COVLuaTaskCF : public COVLuaTask {
public:
    static constexpr const char* kClassName = "TaskCF";
    // The ID of the CF row of the task types: tasks of this type are pushed as TaskCF.
    static constexpr int kTaskSubTypeCode = 7;
    static std::span<const SPropertyRefType> OwnProperties();
    static std::span<const SMethodRefType> OwnMethods();

    // The script constructor: ov.tasks.TaskCF{name=, pTaskGroup=, pDataTable=}.
    explicit COVLuaTaskCF(lua_State* L);
    COVLuaTaskCF(lua_State* L, COVTaskCF* pTask);

    const char* GetClassName() const override { return kClassName; }
    COVTaskCF* GetTaskCF() const;
    // Task's removal of the default partial cedents, then of the default CF partial groups and quantifiers.
    void OnInserted() override;

    // Script members, in the order of their registration.
    int GetCFPartialGroupSettingCount(lua_State* L);
    int PrepareCFPartialGroupSettingArray(lua_State* L);
    int FindCFPartialGroupSetting(lua_State* L);
    int GetCFQuantifierSettingCount(lua_State* L);
    int PrepareCFQuantifierSettingArray(lua_State* L);
    int FindCFQuantifierSetting(lua_State* L);
};
