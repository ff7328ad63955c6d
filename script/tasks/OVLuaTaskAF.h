#pragma once

// TaskAF of ov.tasks: a script's view of an Ra4ze task, the search for action rules verified on a state before and a
// state after. Scripts reach Ra4ze tasks through ov.tasks and hand them to the Ra4ze settings they make.

#include "script/tasks/OVLuaTask.h"

class COVTaskAF;

class COVLuaTaskAF : public COVLuaTask {
public:
    static constexpr const char* kClassName = "TaskAF";
    // The ID of the Ra4ze row of the task types: tasks of this type are pushed as TaskAF.
    static constexpr int kTaskSubTypeCode = 11;

    COVLuaTaskAF(lua_State* L, COVTaskAF* pTask);

    const char* GetClassName() const override { return kClassName; }
    COVTaskAF* GetTaskAF() const;
};
