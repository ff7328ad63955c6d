/*
 * Builds the script-facing property and method tables of an attribute setting, and its
 * constructors and getters, from one traits type. NamesOf makes the class-dependent texts once;
 * the tables keep raw pointers into them, and the script constructor takes its argument key and
 * error texts from the same place. That constructor requires a group first and an attribute
 * second, then creates the model literal and attaches it, while the second constructor attaches a
 * literal that already exists. The getters serve both tables and check validity before they touch
 * the attached literal.
 */
#pragma once

// The members of the attribute-setting family (OVLuaAttributeSettingOf.h), included only by the file of each
// member, which instantiates the template for its traits.

#include "binding/OVLuaMembers.h"
#include "binding/OVLuaTable.h"
#include "binding/RaiseScriptError.h"
#include "persist/codes/CodeTableLookups.h"
#include "script/data/OVLuaAttribute.h"
#include "script/settings/NoteOrderRows.h"
#include "script/settings/OVLuaAttributeSettingOf.h"
#include "script/settings/SettingArguments.h"

#include <lua.h>

#include <string>
#include <vector>

namespace AttributeSettingRows {

// A string literal cannot be a pointer template argument, so the field name that SetObject takes
// is a named array with linkage.
inline constexpr char kAttributeField[] = "OVAttribute";

// The texts of a member's rows that are made of its class names; they live as long as the program.
struct SNames {
    // NamesOf fills these by position and all are strings, so a changed order here would still
    // compile but mix up the texts.
    std::string group, groupLink, getGroup, noGroup, noAttribute, prefix;
};

// Each traits type gets its own static set, built on the first call. With kClassName
// "CFAttributeSetting" the prefix becomes "COVLuaCFAttributeSetting::new" and starts both error
// texts.
template <class Traits> const SNames& NamesOf() {
    static const SNames names = [] {
        const std::string group = Traits::GroupWrap::kClassName;
        const std::string prefix = std::string("COVLua") + Traits::kClassName + "::new";
        return SNames{group,
                      "<a href=\"" + group + ".html\">" + group + "</a>",
                      "get" + group,
                      prefix + " - no " + group + " specified",
                      prefix + " - no Attribute specified",
                      prefix};
    }();
    return names;
}

} // namespace AttributeSettingRows

template <class Traits>
std::span<const COVLuaBind::SPropertyRefType> COVLuaAttributeSettingOf<Traits>::OwnProperties() {
    using namespace AttributeSettingRows;
    using W = COVLuaAttributeSettingOf<Traits>;
    using R = typename Traits::Record;
    // Built once per traits type and kept static because the returned span only refers to the
    // vector's storage.
    static const std::vector<SPropertyRefType> rows = [] {
        // Must stay a reference: the rows store c_str() pointers, which would dangle if they came
        // from a local copy.
        const SNames& names = NamesOf<Traits>();
        // The null after each getter leaves the row without a setter, unlike the Note and Order
        // rows, which carry one.
        std::vector<SPropertyRefType> own = {
            {"Attribute", LuaMember(&W::GetAttribute), nullptr, kClassName, "<a href=\"Attribute.html\">Attribute</a>",
             "The attribute of the setting (changed by setAttribute)"},
            {names.group.c_str(), LuaMember(&W::GetPartialGroup), nullptr, kClassName, names.groupLink.c_str(),
             "The partial group the attribute setting belongs to"},
        };
        // Held in a local so that begin and end belong to the same range; the class's own rows
        // land after the group and before Note.
        const auto extra = Traits::ExtraProperties();
        own.insert(own.end(), extra.begin(), extra.end());
        using Rows = NoteOrderRows::SRowsOf<R, Literal>;
        own.push_back(Rows::Note(kClassName, "A note on the attribute setting"));
        own.push_back(Rows::Order(kClassName, "Position among the attribute settings of the partial group"));
        return own;
    }();
    return rows;
}

template <class Traits> std::span<const COVLuaBind::SMethodRefType> COVLuaAttributeSettingOf<Traits>::OwnMethods() {
    using namespace AttributeSettingRows;
    using W = COVLuaAttributeSettingOf<Traits>;
    using R = typename Traits::Record;
    static const std::vector<SMethodRefType> rows = [] {
        const SNames& names = NamesOf<Traits>();
        // The getters are the same members that the property rows use. setAttribute passes
        // NilRefused, so nil is not accepted as a way to clear the attribute.
        std::vector<SMethodRefType> own = {
            {names.getGroup.c_str(), LuaMember(&W::GetPartialGroup), kClassName, nullptr, nullptr,
             names.groupLink.c_str(), nullptr, "Returns the partial group the attribute setting belongs to"},
            {"getAttribute", LuaMember(&W::GetAttribute), kClassName, nullptr, nullptr,
             "<a href=\"Attribute.html\">Attribute</a>", "or nil",
             "Returns the value of <a href=\"#Attribute\">Attribute</a> property"},
            {"setAttribute",
             LuaMember(&W::template SetObject<&Literal::SetLiteralAttribute, COVLuaAttribute, kAttributeField,
                                              W::NilRefused>),
             kClassName, "<a href=\"Attribute.html\">Attribute</a>", nullptr, nullptr, nullptr,
             "Sets the attribute of the setting; a setting without one has nothing to take categories of"},
        };
        using Rows = NoteOrderRows::SRowsOf<R, Literal>;
        const auto extra = Traits::ExtraMethods();
        // The extra rows are copied into a vector because the braced list needs one element type.
        // The order of the list is the order of registration: extra, note, order.
        for (const auto& part : {std::vector<SMethodRefType>(extra.begin(), extra.end()), Rows::NoteMethods(kClassName),
                                 Rows::OrderMethods(kClassName)})
            own.insert(own.end(), part.begin(), part.end());
        return own;
    }();
    return rows;
}

// Neither the group's task nor the attribute's data table is compared: any attribute is taken, also twice in one
// group. A member whose literal binarises its attribute reads the binarize type before the order.
template <class Traits> COVLuaAttributeSettingOf<Traits>::COVLuaAttributeSettingOf(lua_State* L) : COVLuaOVWrap(L) {
    const AttributeSettingRows::SNames& names = AttributeSettingRows::NamesOf<Traits>();
    typename Traits::GroupWrap* pGroup = nullptr;
    // A group class named "CFPartialGroupSetting" is expected under the key
    // "pCFPartialGroupSetting".
    const std::string groupKey = "p" + names.group;
    // A missing key and a null wrapper end in the same error. The pointer is dereferenced further
    // down, so the code relies on RaiseScriptError not returning.
    if (!OVLuaTable::findKeyPtr(L, groupKey.c_str(), pGroup) || !pGroup)
        RaiseScriptError(L, names.noGroup);
    COVLuaAttribute* pAttribute = nullptr;
    // Checked after the group, so a call that lacks both arguments reports the missing group.
    if (!OVLuaTable::findKeyPtr(L, "pAttribute", pAttribute) || !pAttribute)
        RaiseScriptError(L, names.noAttribute);
    // Decided at compile time by whether the traits declare kBinarizeKey; the branch not taken is
    // discarded, so a literal class needs only the constructor that matches its traits.
    if constexpr (requires { Traits::kBinarizeKey; }) {
        // Read in a statement of its own because C++ leaves the evaluation order of constructor
        // arguments open; inside the call below, the order could be read first.
        auto* pBinarizeType = ReadCodeArgument(L, names.prefix.c_str(), Traits::kBinarizeKey,
                                               &FindDBAttributeBinarizeType, Traits::kDefaultBinarizeType);
        Attach(new Literal(pGroup->GetCedent(), pAttribute->GetAttribute(), pBinarizeType, ReadOrderArgument(L)));
    } else {
        Attach(new Literal(pGroup->GetCedent(), pAttribute->GetAttribute(), ReadOrderArgument(L)));
    }
}

// Wraps a literal that already exists: no script arguments are read and no model object is
// created.
template <class Traits>
COVLuaAttributeSettingOf<Traits>::COVLuaAttributeSettingOf(lua_State* L, Literal* pLiteral) : COVLuaOVWrap(L) {
    Attach(pLiteral);
}

// CheckValid has to come first, since GetLiteral only casts the stored pointer and tests nothing.
template <class Traits> int COVLuaAttributeSettingOf<Traits>::GetAttribute(lua_State* L) {
    CheckValid(L);
    OVLuaClass<COVLuaAttribute>::Push(L, GetLiteral()->GetAttribute());
    return 1;
}

// The model's cedent is pushed as the traits' GroupWrap, the same wrapper class the script
// constructor accepts as its group argument.
template <class Traits> int COVLuaAttributeSettingOf<Traits>::GetPartialGroup(lua_State* L) {
    CheckValid(L);
    OVLuaClass<typename Traits::GroupWrap>::Push(L, GetLiteral()->GetCedent());
    return 1;
}
