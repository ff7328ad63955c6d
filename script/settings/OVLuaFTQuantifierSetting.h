#pragma once

// FTQuantifierSetting of ov.tasks.settings: a script's view of one quantifier of a 4ft task, a condition on the
// four-fold table of a rule: a quantifier type, a comparison, a threshold and the parameters the type uses. Where the
// threshold is kept follows the type; the parameters are stored for the poolers unchecked.

#include "binding/OVLuaOVWrap.h"

class COVFTQuantifierSettings;

class COVLuaFTQuantifierSetting : public COVLuaOVWrap {
public:
    static constexpr const char* kClassName = "FTQuantifierSetting";
    static std::span<const SPropertyRefType> OwnProperties();
    static std::span<const SMethodRefType> OwnMethods();

    // The script constructor: ov.tasks.settings.FTQuantifierSetting{pTaskFT=, nFTQuantifierTypeCode=,
    // nCompareTypeCode=, nFTQuantifierValueTypeCode=, dThresholdValue=, nOrder=}.
    explicit COVLuaFTQuantifierSetting(lua_State* L);
    COVLuaFTQuantifierSetting(lua_State* L, COVFTQuantifierSettings* pQuantifier);

    const char* GetClassName() const override { return kClassName; }
    COVFTQuantifierSettings* GetQuantifier() const;

    // Script members, in the order of their registration.
    int GetTaskFT(lua_State* L);
};
