#pragma once

// MCCluster of ov.tasks.results: one cluster of an MCluster hypothesis as a script reads it: its place in the
// hierarchy of clusters, its size and class, its intra-cluster distances and its centre.

#include "binding/OVLuaOVWrap.h"

class COVMCCluster;

class COVLuaMCCluster : public COVLuaOVWrap {
public:
    static constexpr const char* kClassName = "MCCluster";
    static std::span<const SPropertyRefType> OwnProperties();
    static std::span<const SMethodRefType> OwnMethods();

    COVLuaMCCluster(lua_State* L, COVMCCluster* pCluster);

    const char* GetClassName() const override { return kClassName; }
    bool IsResult() const override { return true; }
    COVMCCluster* GetCluster() const;

    // Script members, in the order of their registration.
    int GetHypothesisMC(lua_State* L);
    int GetMCParentCluster(lua_State* L);
    int GetClassCategory(lua_State* L);
    int GetCenterVector(lua_State* L);
};
