/*
 * Lets a script read one literal of a found hypothesis. The two tables bind script names to member
 * functions, and OwnProperties and OwnMethods hand them out for registration. Each member first
 * checks that the wrapper is valid, then reads the attached model object and pushes what it found.
 * Related objects are pushed as script objects too, so a script can go on from the literal to its
 * attribute, categories, partial cedent or setting.
 */
#include "script/tasks/OVLuaFTLiteral.h"

#include "binding/OVLuaMembers.h"
#include "model/OVAttribute.h"
#include "model/hypotheses/OVFTCedent.h"
#include "model/tasks/OVFTCedentSettings.h"
#include "persist/tasks/DBFTLiteral.h"
#include "script/data/OVLuaAttribute.h"
#include "script/data/OVLuaCategory.h"
#include "script/data/OVLuaLookup.h"
#include "script/settings/OVLuaFTLiteralSetting.h"
#include "script/tasks/OVLuaFTPartialCedent.h"

#include <lua.h>

namespace {

constexpr const char* kClass = COVLuaFTLiteral::kClassName;

using W = COVLuaFTLiteral;

// The null in each row stands in the setter's place, so a script cannot assign these properties.
// CategoryCount and CoefficientSize share one getter and therefore always agree.
const COVLuaBind::SPropertyRefType kProperties[] = {
    {"Text", LuaMember(&W::GetText), nullptr, kClass, "string", "The literal as text"},
    {"Attribute", LuaMember(&W::GetAttribute), nullptr, kClass, "Attribute", "The attribute of the literal"},
    {"NegationFlag", LuaMember(&W::IsNegationFlag), nullptr, kClass, "boolean", "The literal is negated"},
    {"CategoryCount", LuaMember(&W::GetCategoryCount), nullptr, kClass, "integer",
     "The number of the categories in the coefficient"},
    {"CoefficientSize", LuaMember(&W::GetCategoryCount), nullptr, kClass, "integer",
     "The number of the categories in the coefficient (the same as CategoryCount)"},
};

// getCategoryCount and getAttribute bind the same functions as the properties of those names, so a
// change to either function shows in both forms.
const COVLuaBind::SMethodRefType kMethods[] = {
    {"getCategoryCount", LuaMember(&W::GetCategoryCount), kClass, nullptr, nullptr, "integer", nullptr,
     "Returns the value of <a href=\"#CategoryCount\">CategoryCount</a> property"},
    {"prepareCategoryArray", LuaMember(&W::PrepareCategoryArray), kClass, nullptr, nullptr, "luaTable", nullptr,
     "Returns an array of the categories of the coefficient in their order"},
    {"findCategory", LuaMember(&W::FindCategory), kClass, "luaTable", nullptr, "Category", "or nil",
     "Looks up a category of the coefficient by its nID or its name"},
    {"getFTPartialCedent", LuaMember(&W::GetFTPartialCedent), kClass, nullptr, nullptr, "FTPartialCedent", nullptr,
     "Returns the partial cedent the literal belongs to"},
    {"getFTLiteralSetting", LuaMember(&W::GetFTLiteralSetting), kClass, nullptr, nullptr, "FTLiteralSetting", nullptr,
     "Returns the literal setting of the task the literal was generated from"},
    {"getAttribute", LuaMember(&W::GetAttribute), kClass, nullptr, nullptr, "Attribute", nullptr,
     "Returns the value of <a href=\"#Attribute\">Attribute</a> property"},
};

} // namespace

std::span<const COVLuaBind::SPropertyRefType> COVLuaFTLiteral::OwnProperties() {
    return kProperties;
}

std::span<const COVLuaBind::SMethodRefType> COVLuaFTLiteral::OwnMethods() {
    return kMethods;
}

// Accepts only a COVFTLiteral, which is what the cast in GetLiteral depends on.
COVLuaFTLiteral::COVLuaFTLiteral(lua_State* L, COVFTLiteral* pLiteral) : COVLuaOVWrap(L) {
    Attach(pLiteral);
}

// The cast is not checked at run time. Call this only after CheckValid, as the members below do.
COVFTLiteral* COVLuaFTLiteral::GetLiteral() const {
    return static_cast<COVFTLiteral*>(m_pObject);
}

int COVLuaFTLiteral::GetText(lua_State* L) {
    CheckValid(L);
    PushText(L, GetLiteral()->GetText());
    return 1;
}

int COVLuaFTLiteral::GetAttribute(lua_State* L) {
    CheckValid(L);
    OVLuaClass<COVLuaAttribute>::Push(L, GetLiteral()->GetAttribute());
    return 1;
}

int COVLuaFTLiteral::IsNegationFlag(lua_State* L) {
    CheckValid(L);
    lua_pushboolean(L, GetLiteral()->IsNegated());
    return 1;
}

int COVLuaFTLiteral::GetCategoryCount(lua_State* L) {
    CheckValid(L);
    lua_pushinteger(L, GetLiteral()->GetCategories().GetSize());
    return 1;
}

// PushCategory makes each element, as it does in FindCategory, so both calls give a script the
// same kind of object.
int COVLuaFTLiteral::PrepareCategoryArray(lua_State* L) {
    CheckValid(L);
    return PushObjectArrayWith(*this, L, GetLiteral()->GetCategories(), &PushCategory);
}

// @@luafnc: findCategory
// @@luaname: nID;integer;identifier of the category, tried first;none: name decides
// @@luaname: name;string;name of the category (without regard to case);none: nID decides
int COVLuaFTLiteral::FindCategory(lua_State* L) {
    CheckValid(L);
    CheckParamsTable(L, -1, "COVLuaLiteral::FindCategory");
    // Searches only the categories of this coefficient, so another category of the same attribute
    // is not found.
    COVCategory* pCategory = FindByIDOrName(L, GetLiteral()->GetCategories());
    // Returning no value is the normal answer for a failed search, and the script sees it as nil.
    if (!pCategory)
        return 0;
    PushCategory(L, pCategory);
    return 1;
}

int COVLuaFTLiteral::GetFTPartialCedent(lua_State* L) {
    CheckValid(L);
    OVLuaClass<COVLuaFTPartialCedent>::Push(L, GetLiteral()->GetPart());
    return 1;
}

int COVLuaFTLiteral::GetFTLiteralSetting(lua_State* L) {
    CheckValid(L);
    // The setting is taken from the literal itself, without a search through the task.
    OVLuaClass<COVLuaFTLiteralSetting>::Push(L, GetLiteral()->GetSettings());
    return 1;
}
