#pragma once

// TaskDF of ov.tasks: a script's view of an RI4vi task, the search for rules that hold differently on a first and on
// a second set of rows. Scripts reach RI4vi tasks through ov.tasks and hand them to the RI4vi settings they make.

#include "script/tasks/OVLuaTask.h"

class COVTaskDF;

class COVLuaTaskDF : public COVLuaTask {
public:
    static constexpr const char* kClassName = "TaskDF";
    // The ID of the RI4vi row of the task types: tasks of this type are pushed as TaskDF.
    static constexpr int kTaskSubTypeCode = 9;

    COVLuaTaskDF(lua_State* L, COVTaskDF* pTask);

    const char* GetClassName() const override { return kClassName; }
    COVTaskDF* GetTaskDF() const;
};
