#pragma once

// TaskCF of ov.tasks: a script's view of a CF task, the search for histograms of one attribute under conditions.
// Scripts reach CF tasks through ov.tasks and hand them to the CF settings they make.

#include "script/tasks/OVLuaTask.h"

class COVTaskCF;

class COVLuaTaskCF : public COVLuaTask {
public:
    static constexpr const char* kClassName = "TaskCF";
    // The ID of the CF row of the task types: tasks of this type are pushed as TaskCF.
    static constexpr int kTaskSubTypeCode = 7;

    COVLuaTaskCF(lua_State* L, COVTaskCF* pTask);

    const char* GetClassName() const override { return kClassName; }
    COVTaskCF* GetTaskCF() const;
};
