#pragma once

// KLQuantifierSetting of ov.tasks.settings: a script's view of one quantifier of a KL task, a condition on the
// contingency table of a hypothesis: a quantifier type, a rectangle of rows and columns, a comparison with a
// threshold and, for Kendall's coefficient, whether its absolute value is taken.

#include "binding/OVLuaOVWrap.h"

class COVKLQuantifierSettings;

class COVLuaKLQuantifierSetting : public COVLuaOVWrap {
public:
    static constexpr const char* kClassName = "KLQuantifierSetting";
    static std::span<const SPropertyRefType> OwnProperties();
    static std::span<const SMethodRefType> OwnMethods();

    // The script constructor: ov.tasks.settings.KLQuantifierSetting{pTaskKL=, nKLQuantifierTypeCode=,
    // nCompareTypeCode=, nKLQuantifierValueTypeCode=, dThresholdValue=, nOrder=}.
    explicit COVLuaKLQuantifierSetting(lua_State* L);
    COVLuaKLQuantifierSetting(lua_State* L, COVKLQuantifierSettings* pQuantifier);

    const char* GetClassName() const override { return kClassName; }
    COVKLQuantifierSettings* GetQuantifier() const;

    // Script members, in the order of their registration.
    int GetTaskKL(lua_State* L);
};
