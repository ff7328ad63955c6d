#pragma once

// TaskMC of ov.tasks: a script's view of an MCluster task, the search for clusters of the rows of a data table.
// Scripts reach MCluster tasks through ov.tasks and hand them to the MCluster settings they make.

#include "script/tasks/OVLuaTask.h"

class COVTaskMC;

class COVLuaTaskMC : public COVLuaTask {
public:
    static constexpr const char* kClassName = "TaskMC";
    // The ID of the MCluster row of the task types: tasks of this type are pushed as TaskMC.
    static constexpr int kTaskSubTypeCode = 13;

    COVLuaTaskMC(lua_State* L, COVTaskMC* pTask);

    const char* GetClassName() const override { return kClassName; }
    COVTaskMC* GetTaskMC() const;
};
