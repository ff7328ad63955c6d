#pragma once

// TaskAF of ov.tasks: a script's view of an Ra4ze task, the search for action rules whose four-fold table is
// verified on a state before and a state after an action. Beyond Task it offers the strict-action and
// strict-disjunction switches and the task's Ra4ze quantifiers. Scripts create Ra4ze tasks through it.

#include "script/tasks/OVLuaTask.h"

class COVTaskAF;

class COVLuaTaskAF : public COVLuaTask {
public:
    static constexpr const char* kClassName = "TaskAF";
    // The ID of the Ra4ze row of the task types: tasks of this type are pushed as TaskAF.
    static constexpr int kTaskSubTypeCode = 11;
    static std::span<const SPropertyRefType> OwnProperties();
    static std::span<const SMethodRefType> OwnMethods();

    // The script constructor: ov.tasks.TaskAF{name=, pTaskGroup=, pDataTable=}.
    explicit COVLuaTaskAF(lua_State* L);
    COVLuaTaskAF(lua_State* L, COVTaskAF* pTask);

    const char* GetClassName() const override { return kClassName; }
    COVTaskAF* GetTaskAF() const;
    // Task's removal of the default partial cedents, then of the default quantifiers.
    void OnInserted() override;

    // Script members, in the order of their registration.
    int GetAFQuantifierSettingCount(lua_State* L);
    int PrepareAFQuantifierSettingArray(lua_State* L);
    int FindAFQuantifierSetting(lua_State* L);
};
