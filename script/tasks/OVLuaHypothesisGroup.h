#pragma once

// HypothesisGroup of ov.tasks.results: a script's view of a named, stored selection of the hypotheses of one task,
// the one result class a script creates. Memberships are stored as soon as they change; a reload of the results
// detaches the wrapper, and the group is found again through its task.

#include "binding/OVLuaOVWrapName.h"

class COVHypothesis;
class COVHypothesisGroup;

class COVLuaHypothesisGroup : public COVLuaOVWrapName {
public:
    static constexpr const char* kClassName = "HypothesisGroup";
    static std::span<const SMethodRefType> OwnMethods();

    // The script constructor: ov.tasks.results.HypothesisGroup{name=, pTask=}.
    explicit COVLuaHypothesisGroup(lua_State* L);
    COVLuaHypothesisGroup(lua_State* L, COVHypothesisGroup* pGroup);

    const char* GetClassName() const override { return kClassName; }
    bool IsResult() const override { return true; }
    COVHypothesisGroup* GetGroup() const;

    // Script members, in the order of their registration.
    int PrepareHypothesisArray(lua_State* L);
    int FindHypothesis(lua_State* L);
    int GetHypothesisCount(lua_State* L);
    int InsertHypothesis(lua_State* L);
    int RemoveHypothesis(lua_State* L);

private:
    // The hypothesis of the argument table's pHypothesis, of the group's task; raises with the method's name.
    COVHypothesis* ReadMember(lua_State* L, const char* method);
};
