#pragma once

// TaskKL of ov.tasks: a script's view of a KL task, the search for contingency tables of two attributes under
// conditions. Scripts reach KL tasks through ov.tasks and hand them to the KL settings they make.

#include "script/tasks/OVLuaTask.h"

class COVTaskKL;

class COVLuaTaskKL : public COVLuaTask {
public:
    static constexpr const char* kClassName = "TaskKL";
    // The ID of the KL row of the task types: tasks of this type are pushed as TaskKL.
    static constexpr int kTaskSubTypeCode = 6;

    COVLuaTaskKL(lua_State* L, COVTaskKL* pTask);

    const char* GetClassName() const override { return kClassName; }
    COVTaskKL* GetTaskKL() const;
};
