/*
 * Shows one category of an attribute to scripts: its names, order, flags and frequency, and
 * whether a data row belongs to it. PushCategory picks the wrapper class by the category's
 * subtype, and the wrapper's methods then work on the attached model object. Frequency and row
 * membership rest on bit-strings kept for the whole attribute, so both methods call
 * EnsureBitStrings before they read. Inserting or deleting a category leads to
 * NoteCategoriesChanged, which marks the attribute as changed and then renews its cache.
 */
#include "script/data/OVLuaCategory.h"

#include "base/Html.h"
#include "binding/OVLuaMembers.h"
#include "model/OVAttribute.h"
#include "model/OVCategoryKinds.h"
#include "model/OVDataTable.h"
#include "persist/data/DBCategory.h"
#include "script/data/OVLuaAttribute.h"
#include "script/data/OVLuaCategoryEnumeration.h"
#include "script/data/OVLuaCategoryInterval.h"
#include "script/data/OVLuaLookup.h"

#include <lua.h>

namespace {

constexpr const char* kClass = COVLuaCategory::kClassName;
// These names are arrays and not plain literals because they serve as template arguments below,
// where C++ does not accept a string literal for a pointer.
constexpr char kOrder[] = "Order";
constexpr char kXCategoryFlag[] = "XCategoryFlag";
constexpr char kIncludeNULLFlag[] = "IncludeNULLFlag";

// Takes the base class because it is handed to the generic GetCode as a template argument. The
// code, name and key methods share it and differ only in which part of the row they return. The
// cast holds as long as it is used for categories alone.
const CDBObjectList* SubTypeRow(const CDBWrap& category) {
    return static_cast<const COVCategory&>(category).GetRecord()->m_pCategorySubType;
}

using W = COVLuaCategory;
using Wrap = COVLuaOVWrap;

// Each setter is assembled from the model's setter and the property's name, so no member function
// is written for it. The instantiations are named once and reused: kSetIncludeNull serves four
// rows, both spellings of the property and both of the method.
constexpr auto kSetOrder = &Wrap::SetInteger<&COVCategory::SetOrder, kOrder>;
constexpr auto kSetXCategoryFlag = &Wrap::SetBool<&COVCategory::SetXCategoryFlag, kXCategoryFlag>;
constexpr auto kSetIncludeNull = &Wrap::SetBool<&COVCategory::SetIncludeNULL, kIncludeNULLFlag>;

// Order has no setter in its row, so a script changes it with a call such as setOrder(3) and not
// by assignment. The two flags can be assigned directly.
const COVLuaBind::SPropertyRefType kProperties[] = {
    {"NameHTML", LuaMember(&W::GetNameHTML), nullptr, kClass, "string",
     "Name of the category with the characters special in HTML replaced by entities"},
    {"Attribute", LuaMember(&W::GetAttribute), nullptr, kClass, "Attribute", "Attribute this category belongs to"},
    {"Order", LuaMember(&W::GetOrder), nullptr, kClass, "integer",
     "Order index of the category among the categories of its attribute (changed by setOrder)"},
    {"XCategoryFlag", LuaMember(&W::IsXCategoryFlag), LuaMember(kSetXCategoryFlag), kClass, "boolean",
     "Whether this category is the X-category (of missing values) of its attribute"},
    {"IncludeNullFlag", LuaMember(&W::IsIncludeNullFlag), LuaMember(kSetIncludeNull), kClass, "boolean",
     "Whether this category covers NULL values"},
    {"IncludeNULLFlag", LuaMember(&W::IsIncludeNullFlag), LuaMember(kSetIncludeNull), kClass, "boolean",
     "The same as IncludeNullFlag"},
    {"Frequency", LuaMember(&W::GetFrequency), nullptr, kClass, "integer",
     "Number of rows of the analysed data matrix in this category"},
};

const COVLuaBind::SMethodRefType kMethods[] = {
    {"getNameDefault", LuaMember(&W::GetNameDefault), kClass, nullptr, nullptr, "string", nullptr,
     "Returns the default name of the category, made from its definition"},
    {"getFrequency", LuaMember(&W::GetFrequency), kClass, nullptr, nullptr, "integer", nullptr,
     "Returns the value of <a href=\"#Frequency\">Frequency</a> property"},
    {"isRowInCategory", LuaMember(&W::IsRowInCategory), kClass, "integer", "index of a data row", "boolean", nullptr,
     "Returns true when the data row is in this category"},
    {"getRowCount", LuaMember(&W::GetFrequency), kClass, nullptr, nullptr, "integer", nullptr,
     "Returns the value of <a href=\"#Frequency\">Frequency</a> property"},
    {"getAttribute", LuaMember(&W::GetAttribute), kClass, nullptr, nullptr, "Attribute", nullptr,
     "Returns the value of <a href=\"#Attribute\">Attribute</a> property"},
    {"getCategorySubTypeCode", LuaMember(&Wrap::GetCode<&SubTypeRow, Wrap::CodeID>), kClass, nullptr, nullptr,
     "integer", nullptr, "Returns the code of the subtype of the category"},
    {"getCategorySubTypeName", LuaMember(&Wrap::GetCode<&SubTypeRow, Wrap::CodeName>), kClass, nullptr, nullptr,
     "string", nullptr, "Returns the name of the subtype of the category"},
    {"getCategorySubTypeKey", LuaMember(&Wrap::GetCode<&SubTypeRow, Wrap::CodeKey>), kClass, nullptr, nullptr,
     "string", nullptr, "Returns the unique key of the subtype of the category"},
    {"getOrder", LuaMember(&W::GetOrder), kClass, nullptr, nullptr, "integer", nullptr,
     "Returns the value of <a href=\"#Order\">Order</a> property"},
    {"setOrder", LuaMember(kSetOrder), kClass, "integer", nullptr, nullptr, nullptr,
     "Sets the order of the category among the categories of its attribute"},
    {"isXCategoryFlag", LuaMember(&W::IsXCategoryFlag), kClass, nullptr, nullptr, "boolean", nullptr,
     "Returns the value of <a href=\"#XCategoryFlag\">XCategoryFlag</a> property"},
    {"setXCategoryFlag", LuaMember(kSetXCategoryFlag), kClass, "boolean", nullptr, nullptr, nullptr,
     "Sets the value of <a href=\"#XCategoryFlag\">XCategoryFlag</a> property"},
    {"isIncludeNullFlag", LuaMember(&W::IsIncludeNullFlag), kClass, nullptr, nullptr, "boolean", nullptr,
     "Returns the value of <a href=\"#IncludeNullFlag\">IncludeNullFlag</a> property"},
    {"setIncludeNullFlag", LuaMember(kSetIncludeNull), kClass, "boolean", nullptr, nullptr, nullptr,
     "Sets the value of <a href=\"#IncludeNullFlag\">IncludeNullFlag</a> property"},
    {"isIncludeNULLFlag", LuaMember(&W::IsIncludeNullFlag), kClass, nullptr, nullptr, "boolean", nullptr,
     "Returns the value of <a href=\"#IncludeNULLFlag\">IncludeNULLFlag</a> property"},
    {"setIncludeNULLFlag", LuaMember(kSetIncludeNull), kClass, "boolean", nullptr, nullptr, nullptr,
     "Sets the value of <a href=\"#IncludeNULLFlag\">IncludeNULLFlag</a> property"},
};

} // namespace

// A null category is turned into 0 before the switch, so that no subtype is read from it, and ends
// in the default branch. A new subtype with a wrapper of its own needs a case here; without one
// its categories reach scripts as plain Category, lacking the members of their own class.
void PushCategory(lua_State* L, COVCategory* pCategory) {
    switch (pCategory ? pCategory->GetSubTypeID() : 0) {
    case COVCategory::SubTypeEnumeration:
        OVLuaClass<COVLuaCategoryEnumeration>::Push(L, static_cast<COVCategoryEnum*>(pCategory));
        return;
    case COVCategory::SubTypeInterval:
        OVLuaClass<COVLuaCategoryInterval>::Push(L, static_cast<COVCategoryInterval*>(pCategory));
        return;
    default:
        OVLuaClass<COVLuaCategory>::Push(L, pCategory);
    }
}

std::span<const COVLuaBind::SPropertyRefType> COVLuaCategory::OwnProperties() {
    return kProperties;
}

std::span<const COVLuaBind::SMethodRefType> COVLuaCategory::OwnMethods() {
    return kMethods;
}

// Wraps a category that already exists. The protected constructor attaches nothing, so a subclass
// using it must attach its new category before GetCategory is of use.
COVLuaCategory::COVLuaCategory(lua_State* L, COVCategory* pCategory) : COVLuaOVWrapName(L) {
    Attach(pCategory);
}

COVCategory* COVLuaCategory::GetCategory() const {
    return static_cast<COVCategory*>(m_pObject);
}

// The order matters: the stamp rises first, so that the cache file is rewritten for the new state.
// Saved the other way round, the file would be outdated at once by the stamp raised after it.
void NoteCategoriesChanged(COVAttribute& attribute) {
    attribute.MarkChanged();
    attribute.SaveLocalDataCacheIfPrepared();
}

void COVLuaCategory::OnInserted() {
    NoteCategoriesChanged(*GetCategory()->GetAttribute());
}

// A deletion affects the attribute just as an insertion does. The hook has to run while the
// category still exists, because the attribute is reached through it.
void COVLuaCategory::OnBeforeDelete() {
    OnInserted();
}

// The preparation works on the attribute as a whole, so the first question about one category also
// serves its siblings, and later calls stop at the IsPrepared test. A failure raises an error that
// starts with the given method name, so callers need no check of their own.
void COVLuaCategory::EnsureBitStrings(lua_State* L, const char* method) {
    COVAttribute* pAttribute = GetCategory()->GetAttribute();
    if (!pAttribute->IsPrepared() && !pAttribute->EnsureBitStrings())
        RaiseError(L, std::string(method) + " - error preparing bit-strings for categories frequencies");
}

int COVLuaCategory::GetNameHTML(lua_State* L) {
    CheckValid(L);
    PushText(L, EncodeHTMLCopy(GetCategory()->GetName()));
    return 1;
}

int COVLuaCategory::GetNameDefault(lua_State* L) {
    CheckValid(L);
    // Reads the text made from the definition, not the stored name that GetNameHTML uses.
    PushText(L, GetCategory()->GetText());
    return 1;
}

int COVLuaCategory::GetFrequency(lua_State* L) {
    // The Frequency property, getFrequency and getRowCount all arrive here, so a call by any of
    // them is logged as getFrequency.
    CWrapMethodCall call(L, *this, "getFrequency", kLevelCallLookup);
    // Must come before the count is read, since the count is taken from the bit-strings.
    EnsureBitStrings(L, "COVLuaCategory::GetRowCount");
    lua_pushinteger(L, GetCategory()->GetRowCount());
    return 1;
}

// The row is the number on the top of the stack; anything else counts as row 0.
int COVLuaCategory::IsRowInCategory(lua_State* L) {
    CWrapMethodCall call(L, *this, "isRowInCategory", kLevelCallLookup);
    EnsureBitStrings(L, "COVLuaCategory::IsRowInCategory");
    // The type itself is tested, so even the string "5", which Lua could convert, counts as row 0.
    // The same holds for a call without an argument.
    const double dRow = lua_gettop(L) > 0 && lua_type(L, -1) == LUA_TNUMBER ? lua_tonumber(L, -1) : 0;
    const COVCategory* pCategory = GetCategory();
    // A row outside the table is in no category; the card is only asked about its own rows.
    const int nRows = pCategory->GetKarta() ? pCategory->GetAttribute()->GetDataTable()->GetRecordCount() : 0;
    // The range is checked on the double before the cast, because converting a value that does not
    // fit an int is undefined. Rows count from 0: with 10 rows, 9.7 passes and becomes row 9,
    // while 10 and -0.5 give false, as does NaN, which fails both comparisons. Without a card
    // nRows is 0, so no number passes and the category is not asked.
    const bool bIn = dRow >= 0 && dRow < nRows && pCategory->IsRowInCategory(static_cast<int>(dRow));
    lua_pushboolean(L, bIn);
    return 1;
}

int COVLuaCategory::GetAttribute(lua_State* L) {
    CheckValid(L);
    OVLuaClass<COVLuaAttribute>::Push(L, GetCategory()->GetAttribute());
    return 1;
}

// The order and the two flags below are read straight from the category, so CheckValid is enough
// and no bit-strings are prepared for them.
int COVLuaCategory::GetOrder(lua_State* L) {
    CheckValid(L);
    lua_pushinteger(L, GetCategory()->GetOrder());
    return 1;
}

int COVLuaCategory::IsXCategoryFlag(lua_State* L) {
    CheckValid(L);
    lua_pushboolean(L, GetCategory()->IsXCategory());
    return 1;
}

// Answers for both spellings, as property and as method, so they always agree.
int COVLuaCategory::IsIncludeNullFlag(lua_State* L) {
    CheckValid(L);
    lua_pushboolean(L, GetCategory()->IncludesNULL());
    return 1;
}
