#pragma once

// FTPartialCedent of ov.tasks.results: one partial cedent of a found hypothesis, a derived Boolean attribute made
// of one or more literals joined by one logical operator, as a script reads it. Read-only.

#include "binding/OVLuaOVWrap.h"

class COVFTCedentPart;

class COVLuaFTPartialCedent : public COVLuaOVWrap {
public:
    static constexpr const char* kClassName = "FTPartialCedent";
    static std::span<const SPropertyRefType> OwnProperties();
    static std::span<const SMethodRefType> OwnMethods();

    COVLuaFTPartialCedent(lua_State* L, COVFTCedentPart* pPart);

    const char* GetClassName() const override { return kClassName; }
    bool IsResult() const override { return true; }
    COVFTCedentPart* GetPart() const;

    // Script members, in the order of their registration.
    int GetText(lua_State* L);
    int GetFTLiteralCount(lua_State* L);
    int PrepareFTLiteralArray(lua_State* L);
    int FindFTLiteral(lua_State* L);
    int GetTask(lua_State* L);
    int GetHypothesis(lua_State* L);
    int GetFTPartialCedentSetting(lua_State* L);
};
