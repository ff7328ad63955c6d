#pragma once

// HypothesisDF of ov.tasks.results: an RI4vi rule as a script reads it: its four-fold tables on the first and on
// the second set of rows, and four measures of the pair under a chosen source type. Read-only.

#include "script/tasks/HypothesisPairMeasures.h"
#include "script/tasks/OVLuaHypothesis.h"

class COVHypothesisDF;

class COVLuaHypothesisDF : public COVLuaHypothesis {
public:
    static constexpr const char* kClassName = "HypothesisDF";
    static constexpr long kTaskSubTypeCode = 9;
    static std::span<const SPropertyRefType> OwnProperties();
    static std::span<const SMethodRefType> OwnMethods();

    COVLuaHypothesisDF(lua_State* L, COVHypothesisDF* pHypothesis);

    const char* GetClassName() const override { return kClassName; }
    COVHypothesisDF* GetHypothesisDF() const;

    // Script members: a measure of the pair under the source type the script names.
    template <const SPairMeasure& Measure> int GetMeasure(lua_State* L);
};
