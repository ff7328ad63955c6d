#pragma once

// HypothesisAF of ov.tasks.results: an Ra4ze action rule as a script reads it: the four-fold tables of the states
// before and after the action, and four measures of the pair under a chosen source type. Read-only.

#include "script/tasks/HypothesisPairMeasures.h"
#include "script/tasks/OVLuaHypothesis.h"

class COVHypothesisAF;

class COVLuaHypothesisAF : public COVLuaHypothesis {
public:
    static constexpr const char* kClassName = "HypothesisAF";
    static constexpr long kTaskSubTypeCode = 11;
    static std::span<const SPropertyRefType> OwnProperties();
    static std::span<const SMethodRefType> OwnMethods();

    COVLuaHypothesisAF(lua_State* L, COVHypothesisAF* pHypothesis);

    const char* GetClassName() const override { return kClassName; }
    COVHypothesisAF* GetHypothesisAF() const;

    // Script members: a measure of the pair under the source type the script names.
    template <const SPairMeasure& Measure> int GetMeasure(lua_State* L);
};
