#pragma once

// CFQuantifierSetting of ov.tasks.settings: a script's view of one quantifier of a CF task, a condition on the
// histogram of a hypothesis: a quantifier type, how the frequencies are scaled, a range of histogram columns, a
// comparison with a threshold and, for the step quantifiers, how steps are counted and measured.

#include "binding/OVLuaOVWrap.h"

class COVCFQuantifierSettings;

class COVLuaCFQuantifierSetting : public COVLuaOVWrap {
public:
    static constexpr const char* kClassName = "CFQuantifierSetting";
    static std::span<const SPropertyRefType> OwnProperties();
    static std::span<const SMethodRefType> OwnMethods();

    // The script constructor: ov.tasks.settings.CFQuantifierSetting{pTaskCF=, nCFQuantifierTypeCode=,
    // nCompareTypeCode=, nCFQuantifierValueTypeCode=, dThresholdValue=, nOrder=}.
    explicit COVLuaCFQuantifierSetting(lua_State* L);
    COVLuaCFQuantifierSetting(lua_State* L, COVCFQuantifierSettings* pQuantifier);

    const char* GetClassName() const override { return kClassName; }
    COVCFQuantifierSettings* GetQuantifier() const;

    // Script members, in the order of their registration.
    int GetTaskCF(lua_State* L);
};
