/*
 * Gives Lua scripts one literal of a partial cedent: its attribute, coefficient, gace, literal
 * type and fixed categories. Most members have no code of their own, being instances of the getter
 * and setter templates of COVLuaOVWrap, bound to a record field or a model function and listed in
 * two constant tables. Only members that return other wrapped objects are written out as methods.
 * The script constructor requires a partial cedent and an attribute, makes the model literal from
 * them and attaches it; each later call works on that attached object.
 */
#include "script/settings/OVLuaFTLiteralSetting.h"

#include "binding/OVLuaMembers.h"
#include "binding/OVLuaTable.h"
#include "binding/RaiseScriptError.h"
#include "model/OVAttribute.h"
#include "model/tasks/OVFTCedentSettings.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/tasks/DBFTCedentSettings.h"
#include "script/data/OVLuaAttribute.h"
#include "script/data/OVLuaCategory.h"
#include "script/settings/OVLuaFTPartialCedentSetting.h"

#include <lua.h>

namespace {

// Repeated in each row of both tables, so the class name that scripts see is changed in one place,
// kClassName.
constexpr const char* kClass = COVLuaFTLiteralSetting::kClassName;
// The field names below are handed to the setter templates. They are arrays with static storage
// because a string literal is not allowed as a template argument.
constexpr char kNote[] = "Note";
constexpr char kMinLen[] = "MinLen";
constexpr char kMaxLen[] = "MaxLen";
// The setter's name for the field has no Flag at the end, while the script property is
// HideCoefficientFlag.
constexpr char kHideCoefficient[] = "HideCoefficient";
constexpr char kOrder[] = "Order";
constexpr char kCoefficientType[] = "FTCoefficientType";
constexpr char kGaceType[] = "FTGaceType";
constexpr char kLiteralType[] = "FTLiteralType";
// This and the two category names are what the object setters are given; scripts see the members
// as Attribute, Category and CategoryVarAfter, without the OV.
constexpr char kAttributeField[] = "OVAttribute";
constexpr char kCategoryField[] = "OVCategory";
constexpr char kCategoryVarAfterField[] = "OVCategoryVarAfter";

// Downcasts without a check, so it may be used only on a wrap that really is a
// COVFTLiteralSettings. The record is dereferenced at once and therefore has to exist.
const CDBFTLiteralSettings& RecordOf(const CDBWrap& literal) {
    return *static_cast<const COVFTLiteralSettings&>(literal).GetRecord();
}
// The three row functions share one signature so that GetCode can take any of them as a template
// argument. The function picks the coded field, and CodeID, CodeName or CodeKey picks what is
// returned of the row, so one function serves three script methods.
const CDBObjectList* CoefficientTypeRow(const CDBWrap& literal) {
    return RecordOf(literal).m_pCoefficientType;
}
const CDBObjectList* GaceTypeRow(const CDBWrap& literal) {
    return RecordOf(literal).m_pGaceType;
}
const CDBObjectList* LiteralTypeRow(const CDBWrap& literal) {
    return RecordOf(literal).m_pLiteralType;
}

using W = COVLuaFTLiteralSetting;
using Wrap = COVLuaOVWrap;
// A literal without an attribute has nothing to take categories of: nil is refused.
constexpr auto kSetAttribute =
    &Wrap::SetObject<&COVFTLiteralSettings::SetLiteralAttribute, COVLuaAttribute, kAttributeField, Wrap::NilRefused>;
// The getter and setter constants are used by both tables, which keeps a property and its get and
// set methods on the same code.
constexpr auto kGetNote = &Wrap::GetValue<&CDBFTLiteralSettings::m_strNotice>;
// WriteField is bound straight to the record's field, as it is for the lengths, the hide flag, the
// gace and the literal type. The attribute, the order, the coefficient type and the two categories
// go through functions of COVFTLiteralSettings instead; keep that difference when adding a setter.
constexpr auto kSetNote = &Wrap::SetText<&WriteField<&CDBFTLiteralSettings::m_strNotice>, kNote>;
constexpr auto kGetMinLen = &Wrap::GetValue<&CDBFTLiteralSettings::m_nMinLen>;
// The permitted range is looked up for the MinLen column of tdLiteralD, and as a template argument
// it is fixed at compile time. The setter is given this one field and its range, not MaxLen, so
// the two lengths are not compared here. Going from 1 and 1 to 3 and 4 by setting MinLen first
// passes through a state with MinLen 3 and MaxLen 1.
constexpr auto kSetMinLen =
    &Wrap::SetInteger<&WriteField<&CDBFTLiteralSettings::m_nMinLen>, kMinLen, SettingRangeOf("tdLiteralD", "MinLen")>;
constexpr auto kGetMaxLen = &Wrap::GetValue<&CDBFTLiteralSettings::m_nMaxLen>;
// The upper length has a range of its own, taken from its own column.
constexpr auto kSetMaxLen =
    &Wrap::SetInteger<&WriteField<&CDBFTLiteralSettings::m_nMaxLen>, kMaxLen, SettingRangeOf("tdLiteralD", "MaxLen")>;
constexpr auto kIsHide = &Wrap::GetValue<&CDBFTLiteralSettings::m_bHideCoefficient>;
constexpr auto kSetHide = &Wrap::SetBool<&WriteField<&CDBFTLiteralSettings::m_bHideCoefficient>, kHideCoefficient>;
constexpr auto kGetOrder = &Wrap::GetValue<&CDBFTLiteralSettings::m_nOrd>;
// Unlike the lengths, the position is given no range here, and it is changed through the model's
// function although it is read directly from the record.
constexpr auto kSetOrder = &Wrap::SetInteger<&COVFTLiteralSettings::SetSettingsOrder, kOrder>;

// Each row holds the name, getter, setter, class, type and description. A null setter makes the
// property read-only: the partial cedent has no setter in either table, while the attribute is
// changed by the setAttribute method.
const COVLuaBind::SPropertyRefType kProperties[] = {
    {"Attribute", LuaMember(&W::GetAttribute), nullptr, kClass, "<a href=\"Attribute.html\">Attribute</a>",
     "The attribute of the literal (changed by setAttribute)"},
    {"FTPartialCedentSetting", LuaMember(&W::GetFTPartialCedentSetting), nullptr, kClass,
     "<a href=\"FTPartialCedentSetting.html\">FTPartialCedentSetting</a>", "The partial cedent the literal belongs to"},
    {"Note", LuaMember(kGetNote), LuaMember(kSetNote), kClass, "string", "A note on the literal"},
    {"MinLen", LuaMember(kGetMinLen), LuaMember(kSetMinLen), kClass, "integer",
     "Minimal number of categories in the coefficient"},
    {"MaxLen", LuaMember(kGetMaxLen), LuaMember(kSetMaxLen), kClass, "integer",
     "Maximal number of categories in the coefficient"},
    {"HideCoefficientFlag", LuaMember(kIsHide), LuaMember(kSetHide), kClass, "boolean",
     "Whether the categories of the coefficient are hidden when a hypothesis is shown"},
    {"Order", LuaMember(kGetOrder), LuaMember(kSetOrder), kClass, "integer",
     "Position among the literals of the partial cedent"},
};

// After the name, function and class come the argument's type and its note, then the result's type
// and its note, then the description. The slots are positional: setCategory has "or nil" in the
// argument's note and getCategory in the result's, and swapping them would misdescribe the call. A
// coded value can be read as code, name or key but is set by code only: SetCode is given the
// lookup for the code and the function that stores the row. The category setters omit NilRefused,
// since nil removes the category.
const COVLuaBind::SMethodRefType kMethods[] = {
    {"getFTPartialCedentSetting", LuaMember(&W::GetFTPartialCedentSetting), kClass, nullptr, nullptr,
     "<a href=\"FTPartialCedentSetting.html\">FTPartialCedentSetting</a>", nullptr,
     "Returns the value of <a href=\"#FTPartialCedentSetting\">FTPartialCedentSetting</a> property"},
    {"getAttribute", LuaMember(&W::GetAttribute), kClass, nullptr, nullptr, "<a href=\"Attribute.html\">Attribute</a>",
     "or nil", "Returns the value of <a href=\"#Attribute\">Attribute</a> property"},
    {"setAttribute", LuaMember(kSetAttribute), kClass, "<a href=\"Attribute.html\">Attribute</a>", nullptr, nullptr,
     nullptr, "Sets the attribute of the literal; the fixed categories stay"},
    {"getFTCoefficientTypeCode", LuaMember(&Wrap::GetCode<&CoefficientTypeRow, Wrap::CodeID>), kClass, nullptr, nullptr,
     "integer", nullptr, "Returns the code of the <a href=\"codes.html#FTCoefficientType\">coefficient type</a>"},
    {"getFTCoefficientTypeName", LuaMember(&Wrap::GetCode<&CoefficientTypeRow, Wrap::CodeName>), kClass, nullptr,
     nullptr, "string", nullptr,
     "Returns the name of the <a href=\"codes.html#FTCoefficientType\">coefficient type</a>"},
    {"getFTCoefficientTypeKey", LuaMember(&Wrap::GetCode<&CoefficientTypeRow, Wrap::CodeKey>), kClass, nullptr, nullptr,
     "string", nullptr, "Returns the unique key of the <a href=\"codes.html#FTCoefficientType\">coefficient type</a>"},
    {"setFTCoefficientTypeCode",
     LuaMember(&Wrap::SetCode<&COVFTLiteralSettings::SetCoefficientType, &FindDBFTCoefficientType, kCoefficientType>),
     kClass, "integer", nullptr, nullptr, nullptr,
     "Sets the <a href=\"codes.html#FTCoefficientType\">coefficient type</a>"},
    {"getFTGaceTypeCode", LuaMember(&Wrap::GetCode<&GaceTypeRow, Wrap::CodeID>), kClass, nullptr, nullptr, "integer",
     nullptr, "Returns the code of the <a href=\"codes.html#FTGaceType\">gace</a>"},
    {"getFTGaceTypeName", LuaMember(&Wrap::GetCode<&GaceTypeRow, Wrap::CodeName>), kClass, nullptr, nullptr, "string",
     nullptr, "Returns the name of the <a href=\"codes.html#FTGaceType\">gace</a>"},
    {"getFTGaceTypeKey", LuaMember(&Wrap::GetCode<&GaceTypeRow, Wrap::CodeKey>), kClass, nullptr, nullptr, "string",
     nullptr, "Returns the unique key of the <a href=\"codes.html#FTGaceType\">gace</a>"},
    {"setFTGaceTypeCode",
     LuaMember(&Wrap::SetCode<&WriteField<&CDBFTLiteralSettings::m_pGaceType>, &FindDBFTGaceType, kGaceType>), kClass,
     "integer", nullptr, nullptr, nullptr, "Sets the <a href=\"codes.html#FTGaceType\">gace</a>"},
    {"getFTLiteralTypeCode", LuaMember(&Wrap::GetCode<&LiteralTypeRow, Wrap::CodeID>), kClass, nullptr, nullptr,
     "integer", nullptr, "Returns the code of the <a href=\"codes.html#FTLiteralType\">literal type</a>"},
    {"getFTLiteralTypeName", LuaMember(&Wrap::GetCode<&LiteralTypeRow, Wrap::CodeName>), kClass, nullptr, nullptr,
     "string", nullptr, "Returns the name of the <a href=\"codes.html#FTLiteralType\">literal type</a>"},
    {"getFTLiteralTypeKey", LuaMember(&Wrap::GetCode<&LiteralTypeRow, Wrap::CodeKey>), kClass, nullptr, nullptr,
     "string", nullptr, "Returns the unique key of the <a href=\"codes.html#FTLiteralType\">literal type</a>"},
    {"setFTLiteralTypeCode",
     LuaMember(&Wrap::SetCode<&WriteField<&CDBFTLiteralSettings::m_pLiteralType>, &FindDBFTLiteralType, kLiteralType>),
     kClass, "integer", nullptr, nullptr, nullptr, "Sets the <a href=\"codes.html#FTLiteralType\">literal type</a>"},
    {"getCategory", LuaMember(&W::GetCategory), kClass, nullptr, nullptr, "<a href=\"Category.html\">Category</a>",
     "or nil", "Returns the one category of the literal"},
    {"setCategory", LuaMember(&Wrap::SetObject<&COVFTLiteralSettings::SetOneCategory, COVLuaCategory, kCategoryField>),
     kClass, "<a href=\"Category.html\">Category</a>", "or nil", nullptr, nullptr,
     "Sets the one category of the literal, or removes it (nil)"},
    {"getCategoryVarAfter", LuaMember(&W::GetCategoryVarAfter), kClass, nullptr, nullptr,
     "<a href=\"Category.html\">Category</a>", "or nil", "Returns the category of the state after an action"},
    {"setCategoryVarAfter",
     LuaMember(&Wrap::SetObject<&COVFTLiteralSettings::SetOneCategoryVarAfter, COVLuaCategory, kCategoryVarAfterField>),
     kClass, "<a href=\"Category.html\">Category</a>", "or nil", nullptr, nullptr,
     "Sets the category of the state after an action, or removes it (nil)"},
    {"getMinLen", LuaMember(kGetMinLen), kClass, nullptr, nullptr, "integer", nullptr,
     "Returns the value of <a href=\"#MinLen\">MinLen</a> property"},
    {"setMinLen", LuaMember(kSetMinLen), kClass, "integer", nullptr, nullptr, nullptr,
     "Sets the value of <a href=\"#MinLen\">MinLen</a> property"},
    {"getMaxLen", LuaMember(kGetMaxLen), kClass, nullptr, nullptr, "integer", nullptr,
     "Returns the value of <a href=\"#MaxLen\">MaxLen</a> property"},
    {"setMaxLen", LuaMember(kSetMaxLen), kClass, "integer", nullptr, nullptr, nullptr,
     "Sets the value of <a href=\"#MaxLen\">MaxLen</a> property"},
    {"isHideCoefficientFlag", LuaMember(kIsHide), kClass, nullptr, nullptr, "boolean", nullptr,
     "Returns the value of <a href=\"#HideCoefficientFlag\">HideCoefficientFlag</a> property"},
    {"setHideCoefficientFlag", LuaMember(kSetHide), kClass, "boolean", nullptr, nullptr, nullptr,
     "Sets the value of <a href=\"#HideCoefficientFlag\">HideCoefficientFlag</a> property"},
    {"getNote", LuaMember(kGetNote), kClass, nullptr, nullptr, "string", nullptr,
     "Returns the value of <a href=\"#Note\">Note</a> property"},
    {"setNote", LuaMember(kSetNote), kClass, "string", nullptr, nullptr, nullptr,
     "Sets the value of <a href=\"#Note\">Note</a> property"},
    {"getOrder", LuaMember(kGetOrder), kClass, nullptr, nullptr, "integer", nullptr,
     "Returns the value of <a href=\"#Order\">Order</a> property"},
    {"setOrder", LuaMember(kSetOrder), kClass, "integer", nullptr, nullptr, nullptr,
     "Sets the value of <a href=\"#Order\">Order</a> property"},
};

} // namespace

// The span refers to the constant array above, which lives as long as the program, and takes its
// length from it, so a new row needs no count changed.
std::span<const COVLuaBind::SPropertyRefType> COVLuaFTLiteralSetting::OwnProperties() {
    return kProperties;
}

std::span<const COVLuaBind::SMethodRefType> COVLuaFTLiteralSetting::OwnMethods() {
    return kMethods;
}

// Any attribute is taken for any partial cedent: the data table is not compared with the task's.
// @@luafnc: new
// @@luaname: pFTPartialCedentSetting;FTPartialCedentSetting;the partial cedent that gets the literal
// @@luaname: pAttribute;Attribute;the attribute of the literal
// @@luaname: nOrder;integer;position among the literals of the partial cedent;-1: after the last
COVLuaFTLiteralSetting::COVLuaFTLiteralSetting(lua_State* L) : COVLuaOVWrap(L) {
    COVLuaFTPartialCedentSetting* pCedent = nullptr;
    // A missing key and a null pointer are refused alike. The constructor dereferences both
    // pointers at its end and so depends on RaiseScriptError not returning.
    if (!OVLuaTable::findKeyPtr(L, "pFTPartialCedentSetting", pCedent) || !pCedent)
        RaiseScriptError(L, "COVLuaFTLiteralSetting::new - no FTPartialCedentSetting specified");
    COVLuaAttribute* pAttribute = nullptr;
    // Required although getAttribute may return nil: a literal made by a script starts with an
    // attribute, and setAttribute refuses nil too.
    if (!OVLuaTable::findKeyPtr(L, "pAttribute", pAttribute) || !pAttribute)
        RaiseScriptError(L, "COVLuaFTLiteralSetting::new - no Attribute specified");
    // The result of the lookup is ignored on purpose: without the key nOrder stays -1, which
    // places the literal after the last one.
    int nOrder = -1;
    OVLuaTable::findKeyLong(L, "nOrder", nOrder);
    // The model literal is built from the objects behind the two wrappers; the wrappers themselves
    // are not kept. Lengths, types and categories are not arguments here, so they begin as the
    // model makes them and are changed by the setters.
    Attach(new COVFTLiteralSettings(pCedent->GetCedent(), pAttribute->GetAttribute(), nOrder));
}

// Used for a literal that exists already, as when a partial cedent returns one it has found;
// nothing is read from the Lua stack.
COVLuaFTLiteralSetting::COVLuaFTLiteralSetting(lua_State* L, COVFTLiteralSettings* pLiteral) : COVLuaOVWrap(L) {
    Attach(pLiteral);
}

// Unchecked cast that holds because both constructors attach a COVFTLiteralSettings.
COVFTLiteralSettings* COVLuaFTLiteralSetting::GetLiteral() const {
    return static_cast<COVFTLiteralSettings*>(m_pObject);
}

// Serves both the Attribute property and getAttribute. CheckValid goes first because the next line
// dereferences the attached object.
int COVLuaFTLiteralSetting::GetAttribute(lua_State* L) {
    CheckValid(L);
    OVLuaClass<COVLuaAttribute>::Push(L, GetLiteral()->GetAttribute());
    return 1;
}

// Goes up from the literal to its owner, the reverse of findFTLiteralSetting on the partial
// cedent.
int COVLuaFTLiteralSetting::GetFTPartialCedentSetting(lua_State* L) {
    CheckValid(L);
    OVLuaClass<COVLuaFTPartialCedentSetting>::Push(L, GetLiteral()->GetCedent());
    return 1;
}

// Reports one result even when the literal has no fixed category, so PushCategory must leave
// exactly one value on the stack, nil included.
int COVLuaFTLiteralSetting::GetCategory(lua_State* L) {
    CheckValid(L);
    PushCategory(L, GetLiteral()->GetOneCategory());
    return 1;
}

// Reads a category separate from that of getCategory: each has its own model function for reading
// and for setting.
int COVLuaFTLiteralSetting::GetCategoryVarAfter(lua_State* L) {
    CheckValid(L);
    PushCategory(L, GetLiteral()->GetOneCategoryVarAfter());
    return 1;
}
