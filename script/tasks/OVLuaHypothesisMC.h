#pragma once

// HypothesisMC of ov.tasks.results: a clustering of the rows of the data table, flat or hierarchical, as a
// script reads it: its frequencies, its class match and inter-cluster distance, and its clusters; a script may make
// from it a column of the cluster each row is given.

#include "script/tasks/OVLuaHypothesis.h"

class COVHypothesisMC;

class COVLuaHypothesisMC : public COVLuaHypothesis {
public:
    static constexpr const char* kClassName = "HypothesisMC";
    static constexpr long kTaskSubTypeCode = 13;
    static std::span<const SPropertyRefType> OwnProperties();
    static std::span<const SMethodRefType> OwnMethods();

    COVLuaHypothesisMC(lua_State* L, COVHypothesisMC* pHypothesis);

    const char* GetClassName() const override { return kClassName; }
    COVHypothesisMC* GetHypothesisMC() const;

    // Script members, in the order of their registration.
    int PrepareMCClusterAllArray(lua_State* L);
    int PrepareMCClusterFinalArray(lua_State* L);
    int FindMCCluster(lua_State* L);
    int CreateDerivedDataColumn(lua_State* L);
};
