#pragma once

// TaskET of ov.tasks: a script's view of an ETree task, the search for decision trees that predict a class
// attribute. Scripts reach ETree tasks through ov.tasks and hand them to the ETree settings they make.

#include "script/tasks/OVLuaTask.h"

class COVTaskET;

class COVLuaTaskET : public COVLuaTask {
public:
    static constexpr const char* kClassName = "TaskET";
    // The ID of the ETree row of the task types: tasks of this type are pushed as TaskET.
    static constexpr int kTaskSubTypeCode = 12;

    COVLuaTaskET(lua_State* L, COVTaskET* pTask);

    const char* GetClassName() const override { return kClassName; }
    COVTaskET* GetTaskET() const;
};
