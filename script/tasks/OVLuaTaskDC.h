#pragma once

// TaskDC of ov.tasks: a script's view of an SDCF task, which compares the histograms of one attribute on a first and
// a second set of rows. Scripts find such tasks, run them and read their results with the members of Task; they
// cannot create them.

#include "script/tasks/OVLuaTask.h"

class COVTaskDC;

class COVLuaTaskDC : public COVLuaTask {
public:
    static constexpr const char* kClassName = "TaskDC";
    // The ID of the SDCF row of the task types: tasks of this type are pushed as TaskDC.
    static constexpr int kTaskSubTypeCode = 10;

    COVLuaTaskDC(lua_State* L, COVTaskDC* pTask);

    const char* GetClassName() const override { return kClassName; }
};
