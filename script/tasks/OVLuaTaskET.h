#pragma once

// TaskET of ov.tasks: a script's view of an ETree task, the search for decision trees that predict a class
// attribute. Beyond Task it offers the tree-construction, split, storing and testing parameters, the way the trees
// are tested, and the task's ETree partial groups, the attributes the trees may split on. Scripts create ETree
// tasks through it.

#include "script/tasks/OVLuaTask.h"

class COVTaskET;

class COVLuaTaskET : public COVLuaTask {
public:
    static constexpr const char* kClassName = "TaskET";
    // The ID of the ETree row of the task types: tasks of this type are pushed as TaskET.
    static constexpr int kTaskSubTypeCode = 12;
    static std::span<const SPropertyRefType> OwnProperties();
    static std::span<const SMethodRefType> OwnMethods();

    // The script constructor: ov.tasks.TaskET{name=, pTaskGroup=, pDataTable=}.
    explicit COVLuaTaskET(lua_State* L);
    COVLuaTaskET(lua_State* L, COVTaskET* pTask);

    const char* GetClassName() const override { return kClassName; }
    COVTaskET* GetTaskET() const;
    // Task's removal of the default partial cedents, then of the default attribute groups; the class cedent with
    // its literal, the target the script sets, stays.
    void OnInserted() override;

    // Script members, in the order of their registration.
    int GetTargetSetting(lua_State* L);
    int GetETPartialGroupSettingCount(lua_State* L);
    int PrepareETPartialGroupSettingArray(lua_State* L);
    int FindETPartialGroupSetting(lua_State* L);
};
