#pragma once

// HypothesisFT of ov.tasks.results: a 4ft association rule antecedent, succedent and condition as a script reads
// it: its four-fold table a, b, c, d and four measures of interest derived from it. Read-only.

#include "script/tasks/OVLuaHypothesis.h"

class COVHypothesisFT;

class COVLuaHypothesisFT : public COVLuaHypothesis {
public:
    static constexpr const char* kClassName = "HypothesisFT";
    static constexpr long kTaskSubTypeCode = 1;
    static std::span<const SPropertyRefType> OwnProperties();
    static std::span<const SMethodRefType> OwnMethods();

    COVLuaHypothesisFT(lua_State* L, COVHypothesisFT* pHypothesis);

    const char* GetClassName() const override { return kClassName; }
    COVHypothesisFT* GetHypothesisFT() const;

    // Script members: a value of the four-fold table (Value gives it from the table).
    template <double (*Value)(const COVHypothesisFT&)> int GetNumber(lua_State* L);
    template <int (*Value)(const COVHypothesisFT&)> int GetInteger(lua_State* L);
};
