#pragma once

// The attribute settings of the CF, KL, ETree and MCluster tasks in ov.tasks.settings: a script's view of one
// attribute put into a partial group, with its note and order; the ETree setting also says how the attribute is
// binarised (fixed when it is made), the MCluster setting how a cluster's centre is taken on it and its weight.
// Each class is this template over a row of traits (OVLuaAttributeSettings.h); the members are defined in
// OVLuaAttributeSettingOfImpl.h and instantiated in the file of each class.

#include "binding/OVLuaOVWrap.h"
#include "script/settings/OVLuaPartialGroupSettingOf.h"

#include <span>

template <class Traits> class COVLuaAttributeSettingOf : public COVLuaOVWrap {
public:
    using Literal = typename Traits::Literal;

    static constexpr const char* kClassName = Traits::kClassName;
    static std::span<const SPropertyRefType> OwnProperties();
    static std::span<const SMethodRefType> OwnMethods();

    // The script constructor: ov.tasks.settings.<class>{p<group class>=, pAttribute=, [nAttributeBinarizeTypeCode=,]
    // nOrder=}.
    explicit COVLuaAttributeSettingOf(lua_State* L);
    COVLuaAttributeSettingOf(lua_State* L, Literal* pLiteral);

    const char* GetClassName() const override { return kClassName; }
    Literal* GetLiteral() const { return static_cast<Literal*>(m_pObject); }

    // Script members, in the order of their registration.
    int GetAttribute(lua_State* L);
    int GetPartialGroup(lua_State* L);
};
