#pragma once

// HypothesisCF of ov.tasks.results: the histogram of one attribute over the rows that satisfy a condition, as a
// script reads it: the settings of the attribute, the frequency of each category and the value of any CF quantifier on
// the histogram. Read-only.

#include "script/tasks/OVLuaHypothesis.h"

class COVHypothesisCF;

class COVLuaHypothesisCF : public COVLuaHypothesis {
public:
    static constexpr const char* kClassName = "HypothesisCF";
    static constexpr long kTaskSubTypeCode = 7;
    static std::span<const SPropertyRefType> OwnProperties();
    static std::span<const SMethodRefType> OwnMethods();

    COVLuaHypothesisCF(lua_State* L, COVHypothesisCF* pHypothesis);

    const char* GetClassName() const override { return kClassName; }
    COVHypothesisCF* GetHypothesisCF() const;

    // Script members, in the order of their registration.
    int GetCFAttributeSetting(lua_State* L);
    int GetCFQuantifierValue(lua_State* L);
    int GetFrequency(lua_State* L);
};
