#pragma once

// TaskDF of ov.tasks: a script's view of an RI4vi task, the search for rules compared on a first and a second set
// of data rows. Beyond Task it offers the strict-disjunction switch, the handling of missing values, the way the
// sets are built and the task's RI4vi quantifiers. Scripts create RI4vi tasks through it.

#include "script/tasks/OVLuaTask.h"

class COVTaskDF;

class COVLuaTaskDF : public COVLuaTask {
public:
    static constexpr const char* kClassName = "TaskDF";
    // The ID of the RI4vi row of the task types: tasks of this type are pushed as TaskDF.
    static constexpr int kTaskSubTypeCode = 9;
    static std::span<const SPropertyRefType> OwnProperties();
    static std::span<const SMethodRefType> OwnMethods();

    // The script constructor: ov.tasks.TaskDF{name=, pTaskGroup=, pDataTable=}.
    explicit COVLuaTaskDF(lua_State* L);
    COVLuaTaskDF(lua_State* L, COVTaskDF* pTask);

    const char* GetClassName() const override { return kClassName; }
    COVTaskDF* GetTaskDF() const;
    // Task's removal of the default partial cedents, then of the default quantifiers.
    void OnInserted() override;

    // Script members, in the order of their registration.
    int GetDFQuantifierSettingCount(lua_State* L);
    int PrepareDFQuantifierSettingArray(lua_State* L);
    int FindDFQuantifierSetting(lua_State* L);
};
