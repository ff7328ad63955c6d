#pragma once

// FTLiteral of ov.tasks.results: one literal of a partial cedent of a found hypothesis, an attribute with one or
// more of its categories (the coefficient), possibly negated, as a script reads it. Read-only.

#include "binding/OVLuaOVWrap.h"

class COVFTLiteral;

class COVLuaFTLiteral : public COVLuaOVWrap {
public:
    static constexpr const char* kClassName = "FTLiteral";
    static std::span<const SPropertyRefType> OwnProperties();
    static std::span<const SMethodRefType> OwnMethods();

    COVLuaFTLiteral(lua_State* L, COVFTLiteral* pLiteral);

    const char* GetClassName() const override { return kClassName; }
    bool IsResult() const override { return true; }
    COVFTLiteral* GetLiteral() const;

    // Script members, in the order of their registration.
    int GetText(lua_State* L);
    int GetAttribute(lua_State* L);
    int IsNegationFlag(lua_State* L);
    int GetCategoryCount(lua_State* L);
    int PrepareCategoryArray(lua_State* L);
    int FindCategory(lua_State* L);
    int GetFTPartialCedent(lua_State* L);
    int GetFTLiteralSetting(lua_State* L);
};
