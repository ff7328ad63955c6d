#pragma once

// TaskKL of ov.tasks: a script's view of a KL task, the search for contingency tables of a row attribute against a
// column attribute under conditions. Beyond Task it offers the switches of the extension tests, the task's row and
// column partial groups and its KL quantifiers. Scripts create KL tasks through it and build their settings with
// the KL settings classes.

#include "script/tasks/OVLuaTask.h"

class COVTaskKL;

class COVLuaTaskKL : public COVLuaTask {
public:
    static constexpr const char* kClassName = "TaskKL";
    // The ID of the KL row of the task types: tasks of this type are pushed as TaskKL.
    static constexpr int kTaskSubTypeCode = 6;
    static std::span<const SPropertyRefType> OwnProperties();
    static std::span<const SMethodRefType> OwnMethods();

    // The script constructor: ov.tasks.TaskKL{name=, pTaskGroup=, pDataTable=}.
    explicit COVLuaTaskKL(lua_State* L);
    COVLuaTaskKL(lua_State* L, COVTaskKL* pTask);

    const char* GetClassName() const override { return kClassName; }
    COVTaskKL* GetTaskKL() const;
    // Task's removal of the default partial cedents, then of the default row and column groups and quantifiers.
    void OnInserted() override;

    // Script members, in the order of their registration.
    int GetKLRowPartialGroupSettingCount(lua_State* L);
    int PrepareKLRowPartialGroupSettingArray(lua_State* L);
    int FindKLRowPartialGroupSetting(lua_State* L);
    int GetKLColPartialGroupSettingCount(lua_State* L);
    int PrepareKLColPartialGroupSettingArray(lua_State* L);
    int FindKLColPartialGroupSetting(lua_State* L);
    int GetKLQuantifierSettingCount(lua_State* L);
    int PrepareKLQuantifierSettingArray(lua_State* L);
    int FindKLQuantifierSetting(lua_State* L);
};
