#pragma once

// TaskDK of ov.tasks: a script's view of an SDKL task, which compares the contingency tables of two attributes on a
// first and a second set of rows. Scripts find such tasks, run them and read their results with the members of Task;
// they cannot create them.

#include "script/tasks/OVLuaTask.h"

class COVTaskDK;

class COVLuaTaskDK : public COVLuaTask {
public:
    static constexpr const char* kClassName = "TaskDK";
    // The ID of the SDKL row of the task types: tasks of this type are pushed as TaskDK.
    static constexpr int kTaskSubTypeCode = 8;

    COVLuaTaskDK(lua_State* L, COVTaskDK* pTask);

    const char* GetClassName() const override { return kClassName; }
};
