// The partial groups of an MCluster task: the groups of attributes it clusters the rows by, with length bounds.
#include "model/tasks/OVMCCedentSettings.h"
#include "model/tasks/OVTaskMC.h"
#include "persist/tasks/DBETMCSettings.h"
#include "script/settings/OVLuaAttributeSettings.h"
#include "script/settings/OVLuaPartialGroupSettingOfImpl.h"
#include "script/settings/OVLuaPartialGroupSettings.h"
#include "script/tasks/OVLuaTaskMC.h"

namespace {

constexpr const char* kClass = SMCPartialGroupTraits::kClassName;
constexpr char kMinLen[] = "MinLen";
constexpr char kMaxLen[] = "MaxLen";

using Wrap = COVLuaOVWrap;
using R = CDBMCCedentSettings;
constexpr auto kGetMinLen = &Wrap::GetValue<&R::m_nMinLen>;
constexpr auto kSetMinLen =
    &Wrap::SetInteger<&WriteField<&R::m_nMinLen>, kMinLen, SettingRangeOf("tdMCCedentD", "MinLen")>;
constexpr auto kGetMaxLen = &Wrap::GetValue<&R::m_nMaxLen>;
constexpr auto kSetMaxLen =
    &Wrap::SetInteger<&WriteField<&R::m_nMaxLen>, kMaxLen, SettingRangeOf("tdMCCedentD", "MaxLen")>;

// Bounds for the poolers: a count of attributes, never negative, and not compared with each other.
const COVLuaBind::SPropertyRefType kLengthProperties[] = {
    {"MinLen", LuaMember(kGetMinLen), LuaMember(kSetMinLen), kClass, "integer",
     "Minimal number of attributes of the group in a cluster description"},
    {"MaxLen", LuaMember(kGetMaxLen), LuaMember(kSetMaxLen), kClass, "integer",
     "Maximal number of attributes of the group in a cluster description"},
};

const COVLuaBind::SMethodRefType kLengthMethods[] = {
    {"getMinLen", LuaMember(kGetMinLen), kClass, nullptr, nullptr, "integer", nullptr,
     "Returns the value of <a href=\"#MinLen\">MinLen</a> property"},
    {"setMinLen", LuaMember(kSetMinLen), kClass, "integer", nullptr, nullptr, nullptr,
     "Sets the value of <a href=\"#MinLen\">MinLen</a> property"},
    {"getMaxLen", LuaMember(kGetMaxLen), kClass, nullptr, nullptr, "integer", nullptr,
     "Returns the value of <a href=\"#MaxLen\">MaxLen</a> property"},
    {"setMaxLen", LuaMember(kSetMaxLen), kClass, "integer", nullptr, nullptr, nullptr,
     "Sets the value of <a href=\"#MaxLen\">MaxLen</a> property"},
};

} // namespace

std::span<const COVLuaBind::SPropertyRefType> SMCPartialGroupTraits::ExtraProperties() {
    return kLengthProperties;
}

std::span<const COVLuaBind::SMethodRefType> SMCPartialGroupTraits::ExtraMethods() {
    return kLengthMethods;
}

// @@luafnc: new
// @@luaname: pTaskMC;TaskMC;the MCluster task that gets the partial group
// @@luaname: name;string;name of the partial group;"Attributes"
// @@luaname: nOrder;integer;position among the task's partial groups;-1: after the last
// @@luafnc: findMCAttributeSetting
// @@luaname: nID;integer;identifier of the attribute setting, tried first;none: pAttribute decides
// @@luaname: pAttribute;Attribute;the attribute: the first setting on it in order is found;none: nID decides
template class COVLuaPartialGroupSettingOf<SMCPartialGroupTraits>;
