#pragma once

// HypothesisKL of ov.tasks.results: the contingency table of a row and a column attribute over the rows that
// satisfy a condition, as a script reads it: the settings of its two attributes, its size and the frequency of each
// cell. Read-only.

#include "script/tasks/OVLuaHypothesis.h"

class COVHypothesisKL;

class COVLuaHypothesisKL : public COVLuaHypothesis {
public:
    static constexpr const char* kClassName = "HypothesisKL";
    static constexpr long kTaskSubTypeCode = 6;
    static std::span<const SPropertyRefType> OwnProperties();
    static std::span<const SMethodRefType> OwnMethods();

    COVLuaHypothesisKL(lua_State* L, COVHypothesisKL* pHypothesis);

    const char* GetClassName() const override { return kClassName; }
    COVHypothesisKL* GetHypothesisKL() const;

    // Script members, in the order of their registration.
    int GetKLRowAttributeSetting(lua_State* L);
    int GetKLColAttributeSetting(lua_State* L);
    int GetFrequency(lua_State* L);
};
