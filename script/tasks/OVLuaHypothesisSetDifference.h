#pragma once

// HypothesisDC and HypothesisDK of ov.tasks.results: the hypotheses of the set-difference forms of CF (SDCF) and
// KL (SDKL). A script reads of them what every hypothesis offers; they add nothing of their own, and are classes
// of their own so that a script can tell them by class.

#include "model/hypotheses/OVHypothesisDC.h"
#include "model/hypotheses/OVHypothesisDK.h"
#include "script/tasks/OVLuaHypothesis.h"

class COVLuaHypothesisDC : public COVLuaHypothesis {
public:
    static constexpr const char* kClassName = "HypothesisDC";
    static constexpr long kTaskSubTypeCode = 10;

    COVLuaHypothesisDC(lua_State* L, COVHypothesisDC* pHypothesis) : COVLuaHypothesis(L, pHypothesis) {}

    const char* GetClassName() const override { return kClassName; }
};

class COVLuaHypothesisDK : public COVLuaHypothesis {
public:
    static constexpr const char* kClassName = "HypothesisDK";
    static constexpr long kTaskSubTypeCode = 8;

    COVLuaHypothesisDK(lua_State* L, COVHypothesisDK* pHypothesis) : COVLuaHypothesis(L, pHypothesis) {}

    const char* GetClassName() const override { return kClassName; }
};
