#pragma once

// FTLiteralSetting of ov.tasks.settings: a script's view of one literal of a partial cedent, an attribute and which
// Boolean attributes are derived from it: the coefficient's kind and length or one fixed category, the gace, the
// literal type and whether the coefficient is hidden in texts. The values are stored for the poolers unchecked.

#include "binding/OVLuaOVWrap.h"

class COVFTLiteralSettings;

class COVLuaFTLiteralSetting : public COVLuaOVWrap {
public:
    static constexpr const char* kClassName = "FTLiteralSetting";
    static std::span<const SPropertyRefType> OwnProperties();
    static std::span<const SMethodRefType> OwnMethods();

    // The script constructor: ov.tasks.settings.FTLiteralSetting{pFTPartialCedentSetting=, pAttribute=, nOrder=}.
    explicit COVLuaFTLiteralSetting(lua_State* L);
    COVLuaFTLiteralSetting(lua_State* L, COVFTLiteralSettings* pLiteral);

    const char* GetClassName() const override { return kClassName; }
    COVFTLiteralSettings* GetLiteral() const;

    // Script members, in the order of their registration.
    int GetAttribute(lua_State* L);
    int GetFTPartialCedentSetting(lua_State* L);
    int GetCategory(lua_State* L);
    int GetCategoryVarAfter(lua_State* L);
};
