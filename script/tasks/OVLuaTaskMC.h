#pragma once

// TaskMC of ov.tasks: a script's view of an MCluster task, the clustering of the data rows by the values of chosen
// attributes. Beyond Task it offers the clustering parameters, an optional class attribute to compare the clusters
// with, the algorithm, distance and linkage, and the task's MCluster partial groups, the attributes whose values
// are clustered. Scripts create MCluster tasks through it.

#include "script/tasks/OVLuaTask.h"

class COVTaskMC;

class COVLuaTaskMC : public COVLuaTask {
public:
    static constexpr const char* kClassName = "TaskMC";
    // The ID of the MCluster row of the task types: tasks of this type are pushed as TaskMC.
    static constexpr int kTaskSubTypeCode = 13;
    static std::span<const SPropertyRefType> OwnProperties();
    static std::span<const SMethodRefType> OwnMethods();

    // The script constructor: ov.tasks.TaskMC{name=, pTaskGroup=, pDataTable=}.
    explicit COVLuaTaskMC(lua_State* L);
    COVLuaTaskMC(lua_State* L, COVTaskMC* pTask);

    const char* GetClassName() const override { return kClassName; }
    COVTaskMC* GetTaskMC() const;
    // Task's removal of the default partial cedents, then of the default attribute group.
    void OnInserted() override;

    // Script members, in the order of their registration.
    int IsTargetClassAttributeFlag(lua_State* L);
    int GetTargetClassAttribute(lua_State* L);
    int GetMCPartialGroupSettingCount(lua_State* L);
    int PrepareMCPartialGroupSettingArray(lua_State* L);
    int FindMCPartialGroupSetting(lua_State* L);
};
