// The attributes an MCluster task clusters the rows by, each with how a cluster's centre is taken on it (the mean
// of the category indexes or the most frequent category), whether the centre may hold fractions of categories,
// and its weight in the distance.
#include "model/tasks/OVMCCedentSettings.h"
#include "model/tasks/OVTaskMC.h"
#include "persist/tasks/DBETMCSettings.h"
#include "script/settings/OVLuaAttributeSettingOfImpl.h"
#include "script/settings/OVLuaAttributeSettings.h"
#include "script/settings/OVLuaPartialGroupSettings.h"

namespace {

constexpr const char* kClass = SMCAttributeSettingTraits::kClassName;
constexpr char kCategoryFraction[] = "CategoryFraction";
constexpr char kWeight[] = "Weight";
constexpr char kCenterType[] = "MCCenterType";

using Wrap = COVLuaOVWrap;
using R = CDBMCLiteralSettings;
using M = COVMCLiteralSettings;
constexpr auto kIsFraction = &Wrap::GetValue<&R::m_bCategoryFractionFlag>;
constexpr auto kSetFraction = &Wrap::SetBool<&M::SetCategoryFraction, kCategoryFraction>;
constexpr auto kCenterTypeRow = &CodeRowOf<&R::m_pCenterType>;

// The centre type is not compared with the attribute's data character: the poolers take it as stored.
const COVLuaBind::SPropertyRefType kCentreProperties[] = {
    {"CategoryFractionFlag", LuaMember(kIsFraction), LuaMember(kSetFraction), kClass, "boolean",
     "Whether the cluster centres may hold fractions of categories (for the mean)"},
    {"Weight", LuaMember(&Wrap::GetValue<&R::m_dWeight>), LuaMember(&Wrap::SetDouble<&M::SetWeight, kWeight>), kClass,
     "number", "Weight of the attribute in the computation of the mean"},
};

const COVLuaBind::SMethodRefType kCentreMethods[] = {
    {"getMCCenterTypeCode", LuaMember(&Wrap::GetCode<kCenterTypeRow, Wrap::CodeID>), kClass, nullptr, nullptr,
     "integer", nullptr, "Returns the code of the <a href=\"codes.html#MCCenterType\">centre type</a>"},
    {"getMCCenterTypeName", LuaMember(&Wrap::GetCode<kCenterTypeRow, Wrap::CodeName>), kClass, nullptr, nullptr,
     "string", nullptr, "Returns the name of the <a href=\"codes.html#MCCenterType\">centre type</a>"},
    {"getMCCenterTypeKey", LuaMember(&Wrap::GetCode<kCenterTypeRow, Wrap::CodeKey>), kClass, nullptr, nullptr,
     "string", nullptr, "Returns the unique key of the <a href=\"codes.html#MCCenterType\">centre type</a>"},
    {"setMCCenterTypeCode",
     LuaMember(&Wrap::SetCode<&WriteField<&R::m_pCenterType>, &FindDBMCCenterType, kCenterType>), kClass, "integer",
     nullptr, nullptr, nullptr, "Sets the <a href=\"codes.html#MCCenterType\">centre type</a>"},
    {"isCategoryFractionFlag", LuaMember(kIsFraction), kClass, nullptr, nullptr, "boolean", nullptr,
     "Returns the value of <a href=\"#CategoryFractionFlag\">CategoryFractionFlag</a> property"},
    {"setCategoryFractionFlag", LuaMember(kSetFraction), kClass, "boolean", nullptr, nullptr, nullptr,
     "Sets the value of <a href=\"#CategoryFractionFlag\">CategoryFractionFlag</a> property"},
};

} // namespace

std::span<const COVLuaBind::SPropertyRefType> SMCAttributeSettingTraits::ExtraProperties() {
    return kCentreProperties;
}

std::span<const COVLuaBind::SMethodRefType> SMCAttributeSettingTraits::ExtraMethods() {
    return kCentreMethods;
}

// @@luafnc: new
// @@luaname: pMCPartialGroupSetting;MCPartialGroupSetting;the partial group that gets the attribute
// @@luaname: pAttribute;Attribute;the attribute
// @@luaname: nOrder;integer;position among the attribute settings of the partial group;-1: after the last
template class COVLuaAttributeSettingOf<SMCAttributeSettingTraits>;
