#pragma once

// TaskGroup of ov.tasks: a script's view of a named group of tasks. A script lists and finds the group's tasks
// and starts them together; the waits cover every task of the metabase.

#include "binding/OVLuaOVWrapName.h"

class COVTaskGroup;

class COVLuaTaskGroup : public COVLuaOVWrapName {
public:
    static constexpr const char* kClassName = "TaskGroup";
    static std::span<const SMethodRefType> OwnMethods();

    // The script constructor: ov.tasks.TaskGroup{name=}.
    explicit COVLuaTaskGroup(lua_State* L);
    COVLuaTaskGroup(lua_State* L, COVTaskGroup* pGroup);

    const char* GetClassName() const override { return kClassName; }
    COVTaskGroup* GetGroup() const;

    // Script members, in the order of their registration.
    int PrepareTaskArray(lua_State* L);
    int FindTask(lua_State* L);
    int RunAllAndWaitForResults(lua_State* L);
    int RunAllAsync(lua_State* L);
    int QueryTaskGenerationStatusAll(lua_State* L);
    int WaitForResultsAll(lua_State* L);
};
