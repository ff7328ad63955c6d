/*
 * Lets Lua scripts read, change and create attributes of the data model and build their categories
 * from column values. Two static tables map script names to wrapper methods, which work on the
 * attribute held in m_pObject and hand results back on the Lua stack. The four autoCreate methods
 * take one path: BeginAutoCreate refuses if categories are in use, the keys of the parameter table
 * are read and checked, LoadValues fetches the distinct values, and the model makes the
 * categories. Bad input leaves through RaiseError or RaiseScriptError, and the code after such a
 * check counts on those calls not returning.
 */
#include "script/data/OVLuaAttribute.h"

#include "base/LongArray.h"
#include "base/ProgressService.h"
#include "base/Texts.h"
#include "binding/OVLuaMembers.h"
#include "binding/OVLuaOV.h"
#include "binding/OVLuaTable.h"
#include "binding/RaiseScriptError.h"
#include "model/EqualIntervals.h"
#include "model/OVAttribute.h"
#include "model/OVDataColumn.h"
#include "model/OVInterval.h"
#include "model/OVMetabase.h"
#include "model/OVValue.h"
#include "model/OVValueArray.h"
#include "model/SettingRanges.h"
#include "model/SortDBWrapArray.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/codes/DBValueSubType.h"
#include "persist/data/DBAttribute.h"
#include "persist/data/DBValue.h"
#include "script/data/OVLuaAttributeGroup.h"
#include "script/data/OVLuaCategory.h"
#include "script/data/OVLuaDataColumn.h"
#include "script/data/OVLuaDataTable.h"
#include "script/data/OVLuaLookup.h"

#include <lua.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Repeated in the rows of both tables below, so the class name in them comes from the one constant
// of COVLuaAttribute.
constexpr const char* kClass = COVLuaAttribute::kClassName;
// Upper limit for nCount in the enumeration and in both interval creations. A greater request is
// lowered to it with a warning, not refused: 250000 becomes 100000.
constexpr int kCategoriesMax = 100000;
// Used just for columns of floating-point values, where an enumeration is made of small intervals.
// As a half-width, 0.01 around 2.50 spans 2.49 to 2.51.
constexpr double kValueIntervalHalfWidth = 0.01;
// The progress of a creation of categories: the column's values loaded, then the categories made.
constexpr int kCreationSteps = 2;

// These names are template arguments of the setters in the tables below. A string literal cannot
// be a template argument, so each one needs an array with static storage, whose address is a
// constant.
constexpr char kShortName[] = "ShortName";
constexpr char kShowName[] = "ShowName";
constexpr char kItemShift[] = "ItemShift";
constexpr char kDataCharacterType[] = "DataCharacterType";
constexpr char kActionType[] = "ActionType";
constexpr char kAttributeGroupField[] = "OVAttributeGroup";
constexpr char kXCategoryField[] = "OVXCategory";

// Reads the attribute's record without a copy. The downcast is unchecked, so the functions built
// on it may be given only wraps that are a COVAttribute, which holds for the tables of this class.
const CDBAttribute& RecordOf(const CDBWrap& attribute) {
    return *static_cast<const COVAttribute&>(attribute).GetRecord();
}
// The row functions share one signature, so that the GetCode template can take each as an argument
// and draw the code, the name or the key from the row it returns. This one asks the attribute
// itself, while the next two read a pointer from its record.
const CDBObjectList* ValueSubTypeRow(const CDBWrap& attribute) {
    return static_cast<const COVAttribute&>(attribute).GetValueSubType();
}
const CDBObjectList* DataCharacterRow(const CDBWrap& attribute) {
    return RecordOf(attribute).m_pDataCharacterType;
}
const CDBObjectList* ActionTypeRow(const CDBWrap& attribute) {
    return RecordOf(attribute).m_pActionType;
}

using W = COVLuaAttribute;
using Wrap = COVLuaOVWrap;

// Each row gives the script name, the getter, the setter, the class, the value type and the help
// text. A null setter marks a property that has no way to be assigned here; the parent group, for
// example, is changed through its own method instead.
const COVLuaBind::SPropertyRefType kProperties[] = {
    {"DataTable", LuaMember(&W::GetDataTable), nullptr, kClass, "DataTable",
     "Data table of the data column the attribute is built upon"},
    {"DataColumn", LuaMember(&W::GetDataColumn), nullptr, kClass, "DataColumn",
     "Data column the attribute is built upon"},
    {"ParentAttributeGroup", LuaMember(&W::GetParentAttributeGroup), nullptr, kClass, "AttributeGroup",
     "Attribute group the attribute belongs to (changed by setParentAttributeGroup)"},
    {"ShortName", LuaMember(&W::GetShortName), LuaMember(&Wrap::SetText<&COVAttribute::SetShortName, kShortName>),
     kClass, "string", "A shorter variant of the attribute's name"},
    {"ShowNameFlag", LuaMember(&W::IsShowNameFlag), LuaMember(&Wrap::SetBool<&COVAttribute::SetShowName, kShowName>),
     kClass, "boolean",
     "Whether the attribute's name is included into the literal text in the interpretation of results"},
    {"CategoryCount", LuaMember(&W::GetCategoryCount), nullptr, kClass, "integer",
     "Number of categories, without the X-category"},
    {"CategoryCountAll", LuaMember(&W::GetCategoryCountAll), nullptr, kClass, "integer",
     "Number of categories, the X-category included"},
    {"ItemShift", LuaMember(&W::GetItemShift), LuaMember(&Wrap::SetInteger<&COVAttribute::SetItemShift, kItemShift>),
     kClass, "integer",
     "Positive or negative shift relative to the data row from which values are read to construct the bit-strings "
     "of this attribute"},
};

// After the member and the class come the parameter type, a note on the parameter, the result
// type, a note on the result and the help text, with nullptr where there is none. Accessors that
// double a property name the same member or the same template instance as kProperties, so a change
// of one table has to be carried into the other.
const COVLuaBind::SMethodRefType kMethods[] = {
    {"clone", LuaMember(&W::Clone), kClass, nullptr, nullptr, "Attribute", "cloned attribute",
     "Creates an exact copy of this attribute"},
    {"getCategoryCount", LuaMember(&W::GetCategoryCount), kClass, nullptr, nullptr, "integer", nullptr,
     "Returns the value of <a href=\"#CategoryCount\">CategoryCount</a> property"},
    {"getCategoryCountAll", LuaMember(&W::GetCategoryCountAll), kClass, nullptr, nullptr, "integer", nullptr,
     "Returns the value of <a href=\"#CategoryCountAll\">CategoryCountAll</a> property"},
    {"prepareCategoryArray", LuaMember(&W::PrepareCategoryArray), kClass, nullptr, nullptr, "luaTable", nullptr,
     "Returns an array of the categories of this attribute (without the X-category)"},
    {"findCategory", LuaMember(&W::FindCategory), kClass, "luaTable", nullptr, "Category", "or <code>nil</code>",
     "Looks up a category of this attribute by one unique property"},
    {"canDelCategoryAll", LuaMember(&W::CanDelCategoryAll), kClass, nullptr, nullptr, "boolean", nullptr,
     "Returns true when every category of the attribute could be deleted (none is used)"},
    {"hasXCategory", LuaMember(&W::HasXCategory), kClass, nullptr, nullptr, "boolean", nullptr,
     "Returns true when the attribute has an X-category"},
    {"getXCategory", LuaMember(&W::GetXCategory), kClass, nullptr, nullptr, "Category", nullptr,
     "Returns the X-category (the category of missing values)"},
    {"setXCategory", LuaMember(&W::SetXCategory), kClass, "Category", nullptr, nullptr, nullptr,
     "Replaces the X-category by a category of this attribute, or removes it (nil)"},
    {"autoCreateEnumeration", LuaMember(&W::AutoCreateEnumeration), kClass, "luaTable", nullptr, nullptr, nullptr,
     "Replaces the categories by an enumeration of the column's values"},
    {"autoCreateIntervalEquidistant", LuaMember(&W::AutoCreateIntervalEquidistant), kClass, "luaTable", nullptr,
     nullptr, nullptr, "Replaces the categories by intervals of the same length"},
    {"autoCreateIntervalEquifrequency", LuaMember(&W::AutoCreateIntervalEquifrequency), kClass, "luaTable", nullptr,
     nullptr, nullptr, "Replaces the categories by intervals of about the same frequency"},
    {"autoCreateBinary", LuaMember(&W::AutoCreateBinary), kClass, "luaTable", nullptr, nullptr, nullptr,
     "Replaces the categories by two intervals left and right of a threshold"},
    {"calcCategoryFrequencies", LuaMember(&W::CalcCategoryFrequencies), kClass, nullptr, nullptr, "boolean", nullptr,
     "Prepares the bit-strings of all categories; true when they are ready"},
    {"getDataTable", LuaMember(&W::GetDataTable), kClass, nullptr, nullptr, "DataTable", nullptr,
     "Returns the value of <a href=\"#DataTable\">DataTable</a> property"},
    {"getDataColumn", LuaMember(&W::GetDataColumn), kClass, nullptr, nullptr, "DataColumn", nullptr,
     "Returns the value of <a href=\"#DataColumn\">DataColumn</a> property"},
    {"getValueSubTypeCode", LuaMember(&Wrap::GetCode<&ValueSubTypeRow, Wrap::CodeID>), kClass, nullptr, nullptr,
     "integer", nullptr, "Returns the code of the type of the column's values"},
    {"getValueSubTypeName", LuaMember(&Wrap::GetCode<&ValueSubTypeRow, Wrap::CodeName>), kClass, nullptr, nullptr,
     "string", nullptr, "Returns the name of the type of the column's values"},
    {"getValueSubTypeKey", LuaMember(&Wrap::GetCode<&ValueSubTypeRow, Wrap::CodeKey>), kClass, nullptr, nullptr,
     "string", nullptr, "Returns the unique key of the type of the column's values"},
    {"getParentAttributeGroup", LuaMember(&W::GetParentAttributeGroup), kClass, nullptr, nullptr, "AttributeGroup",
     nullptr, "Returns the value of <a href=\"#ParentAttributeGroup\">ParentAttributeGroup</a> property"},
    {"setParentAttributeGroup", LuaMember(&W::SetParentAttributeGroup), kClass, "AttributeGroup", nullptr, nullptr,
     nullptr, "Moves the attribute into the attribute group"},
    {"getLiteralName", LuaMember(&W::GetLiteralName), kClass, nullptr, nullptr, "string", nullptr,
     "Returns the name abbreviation used in the interpretation of results"},
    {"getShortName", LuaMember(&W::GetShortName), kClass, nullptr, nullptr, "string", nullptr,
     "Returns the value of <a href=\"#ShortName\">ShortName</a> property"},
    {"setShortName", LuaMember(&Wrap::SetText<&COVAttribute::SetShortName, kShortName>), kClass, "string",
     "cannot be empty", nullptr, nullptr, "Sets the value of <a href=\"#ShortName\">ShortName</a> property"},
    {"getItemShift", LuaMember(&W::GetItemShift), kClass, nullptr, nullptr, "integer", nullptr,
     "Returns the value of <a href=\"#ItemShift\">ItemShift</a> property"},
    {"setItemShift", LuaMember(&Wrap::SetInteger<&COVAttribute::SetItemShift, kItemShift>), kClass, "integer", nullptr,
     nullptr, nullptr, "Sets the value of <a href=\"#ItemShift\">ItemShift</a> property"},
    {"isShowNameFlag", LuaMember(&W::IsShowNameFlag), kClass, nullptr, nullptr, "boolean", nullptr,
     "Returns the value of <a href=\"#ShowNameFlag\">ShowNameFlag</a> property"},
    {"setShowNameFlag", LuaMember(&Wrap::SetBool<&COVAttribute::SetShowName, kShowName>), kClass, "boolean", nullptr,
     nullptr, nullptr, "Sets the value of <a href=\"#ShowNameFlag\">ShowNameFlag</a> property"},
    {"getDataCharacterTypeCode", LuaMember(&Wrap::GetCode<&DataCharacterRow, Wrap::CodeID>), kClass, nullptr, nullptr,
     "integer", nullptr, "Returns the code of whether the values are nominal, ordinal or cardinal"},
    {"getDataCharacterTypeName", LuaMember(&Wrap::GetCode<&DataCharacterRow, Wrap::CodeName>), kClass, nullptr, nullptr,
     "string", nullptr, "Returns the name of whether the values are nominal, ordinal or cardinal"},
    {"getDataCharacterTypeKey", LuaMember(&Wrap::GetCode<&DataCharacterRow, Wrap::CodeKey>), kClass, nullptr, nullptr,
     "string", nullptr, "Returns the key of whether the values are nominal, ordinal or cardinal"},
    {"setDataCharacterTypeCode",
     LuaMember(&Wrap::SetCode<&COVAttribute::SetDataCharacterType, &FindDBDataCharacterType, kDataCharacterType>),
     kClass, "integer", nullptr, nullptr, nullptr, "Sets whether the values are nominal, ordinal or cardinal"},
    {"getActionTypeCode", LuaMember(&Wrap::GetCode<&ActionTypeRow, Wrap::CodeID>), kClass, nullptr, nullptr, "integer",
     nullptr, "Returns the code of whether the values could change"},
    {"getActionTypeName", LuaMember(&Wrap::GetCode<&ActionTypeRow, Wrap::CodeName>), kClass, nullptr, nullptr, "string",
     nullptr, "Returns the name of whether the values could change"},
    {"getActionTypeKey", LuaMember(&Wrap::GetCode<&ActionTypeRow, Wrap::CodeKey>), kClass, nullptr, nullptr, "string",
     nullptr, "Returns the key of whether the values could change"},
    {"setActionTypeCode", LuaMember(&Wrap::SetCode<&COVAttribute::SetActionType, &FindDBActionType, kActionType>),
     kClass, "integer", nullptr, nullptr, nullptr, "Sets whether the values could change"},
    {"hasBitStringsReady", LuaMember(&W::HasBitStringsReady), kClass, nullptr, nullptr, "boolean", nullptr,
     "Returns true when the bit-strings of all categories are prepared"},
    {"resetHasBitStringsReady", LuaMember(&W::ResetHasBitStringsReady), kClass, nullptr, nullptr, nullptr, nullptr,
     "Marks the bit-strings of the categories as not prepared"},
};

// Builds the prefix of error messages: "AutoCreateBinary" would give
// "COVLuaAttribute::AutoCreateBinary". The callers pass their kMethod constant, which differs from
// the name a script calls, as in AutoCreateCategoryEnum for autoCreateEnumeration.
std::string AutoCreateName(const char* method) {
    return std::string("COVLuaAttribute::") + method;
}

} // namespace

// The span refers to a static array, so it stays valid for the whole run and the caller has
// nothing to free.
std::span<const COVLuaBind::SPropertyRefType> COVLuaAttribute::OwnProperties() {
    return kProperties;
}

// As with the properties, the span points into static storage and copies nothing.
std::span<const COVLuaBind::SMethodRefType> COVLuaAttribute::OwnMethods() {
    return kMethods;
}

// @@luafnc: new
// @@luaname: name;string;name of the new attribute, made unique among the attributes of its data table
// @@luaname: pAttributeGroup;AttributeGroup;the group that holds the attribute
// @@luaname: pDataColumn;DataColumn;the column whose values the attribute categorizes
COVLuaAttribute::COVLuaAttribute(lua_State* L) : COVLuaOVWrapName(L) {
    // An absent name and an empty one end in the same error, since strName starts out empty and
    // only its content is tested.
    std::string strName;
    OVLuaTable::findKeyString(L, "name", strName);
    if (strName.empty())
        RaiseScriptError(L, "COVLuaAttribute::new - no name specified");
    COVLuaAttributeGroup* pGroup = nullptr;
    // Both a missing key and a null pointer are refused, because the group is dereferenced below
    // without another test.
    if (!OVLuaTable::findKeyPtr(L, "pAttributeGroup", pGroup) || !pGroup)
        RaiseScriptError(L, "COVLuaAttribute::new - no parent attributeGroup specified");
    COVLuaDataColumn* pColumn = nullptr;
    if (!OVLuaTable::findKeyPtr(L, "pDataColumn", pColumn) || !pColumn)
        RaiseScriptError(L, "COVLuaAttribute::new - no DataColumn specified");
    // The data table of this column is the scope in which the name has to be unique, so the column
    // must be known before the name can be settled.
    COVDataColumn* pDataColumn = pColumn->GetColumn();
    const std::string strUnique = g_OVMetabase.GetAttributes().MakeUniqueName(strName, pDataColumn->GetDataTable());
    // The script is warned only if the name was really altered; a difference in upper and lower
    // case alone passes silently.
    if (CompareNoCase(strUnique, strName) != 0)
        WarnNameChanged(L, kClassName, strUnique);
    // The attribute is created last, after the name, group and column have passed their checks, so
    // a refused call leaves no half-made attribute behind.
    Attach(new COVAttributeColumn(pDataColumn, strUnique, pGroup->GetGroup()));
}

// Wraps an attribute that already exists. No parameter table is read and no name is checked,
// unlike in the constructor above.
COVLuaAttribute::COVLuaAttribute(lua_State* L, COVAttribute* pAttribute) : COVLuaOVWrapName(L) {
    Attach(pAttribute);
}

// The cast is unchecked and rests on both constructors attaching nothing but attributes. The
// pointer is returned untested, which is why the script methods run CheckValid or open a
// CWrapMethodCall before they use it.
COVAttribute* COVLuaAttribute::GetAttribute() const {
    return static_cast<COVAttribute*>(m_pObject);
}

int COVLuaAttribute::Clone(lua_State* L) {
    CWrapMethodCall call(L, *this, "clone", kLevelCallChange);
    COVAttribute* pCopy = GetAttribute()->Clone();
    // The model stores the copy itself: inserting it once more would store a second copy.
    OVLuaClass<COVLuaAttribute>::Push(L, pCopy);
    return 1;
}

int COVLuaAttribute::GetCategoryCount(lua_State* L) {
    CheckValid(L);
    // The category list does not hold the X-category, so no correction is needed for the count
    // without it.
    lua_pushinteger(L, GetAttribute()->GetCategories().GetSize());
    return 1;
}

int COVLuaAttribute::GetCategoryCountAll(lua_State* L) {
    CheckValid(L);
    // The X-category is kept apart from the list and has to be added by hand: four listed
    // categories and an X-category give 5, four without one give 4.
    lua_pushinteger(L, GetAttribute()->GetCategories().GetSize() + (GetAttribute()->GetXCategory() ? 1 : 0));
    return 1;
}

int COVLuaAttribute::PrepareCategoryArray(lua_State* L) {
    CWrapMethodCall call(L, *this, "prepareCategoryArray", kLevelCallLookup);
    // The helper walks the category list and pushes each entry through PushCategory. Since the
    // X-category is not in that list, a script has to fetch it with getXCategory.
    return PushObjectArrayWith(*this, L, GetAttribute()->GetCategories(), &PushCategory);
}

// @@luafnc: findCategory
// @@luaname: nID;integer;identifier of the category, tried first;none: name decides
// @@luaname: name;string;name of the category (without regard to case);none: nID decides
int COVLuaAttribute::FindCategory(lua_State* L) {
    CWrapMethodCall call(L, *this, "findCategory", kLevelCallLookup);
    // The search keys come in a table on top of the stack, and the check stands before the lookup
    // that reads them.
    CheckParamsTable(L, -1, "COVLuaAttribute::FindCategory");
    COVCategory* pCategory = FindByIDOrName(L, GetAttribute()->GetCategories());
    // Returning no results makes the call yield nil when a script assigns it, so a category that
    // is not found is an ordinary outcome and raises no error.
    if (!pCategory)
        return 0;
    PushCategory(L, pCategory);
    return 1;
}

int COVLuaAttribute::CanDelCategoryAll(lua_State* L) {
    CheckValid(L);
    // This is the same test, with the same arguments, that BeginAutoCreate makes. A script can
    // therefore ask here first whether an automatic creation would be refused because of
    // categories in use.
    lua_pushboolean(L, CanDeleteAll(GetAttribute()->GetCategories(), false));
    return 1;
}

int COVLuaAttribute::HasXCategory(lua_State* L) {
    CheckValid(L);
    lua_pushboolean(L, GetAttribute()->GetXCategory() != nullptr);
    return 1;
}

int COVLuaAttribute::GetXCategory(lua_State* L) {
    CheckValid(L);
    // The pointer is passed on even if the attribute has no X-category; hasXCategory lets a script
    // tell the two cases apart beforehand.
    PushCategory(L, GetAttribute()->GetXCategory());
    return 1;
}

int COVLuaAttribute::SetXCategory(lua_State* L) {
    CheckValid(L);
    // The stack is tested first because index -1 does not exist on an empty one. A category of
    // another attribute is refused before anything is changed. An argument that is not a category,
    // nil included, skips this test and goes on to SetObject.
    if (lua_gettop(L) > 0)
        if (COVLuaCategory* pCategory = OVLuaClass<COVLuaCategory>::TestUData(L, -1))
            if (pCategory->GetCategory()->GetAttribute() != GetAttribute())
                RaiseError(L, "COVLuaAttribute::SetOVXCategory - a category (" + pCategory->ToString() +
                                  ") passed as a parameter must belong to this attribute!");
    return SetObject<&COVAttribute::SetXCategoryFromScript, COVLuaCategory, kXCategoryField>(L);
}

// Common start of the four autoCreate methods: it refuses if a category is in use, checks that a
// parameter table was given and opens the progress display. The order matters, as nothing has been
// read, loaded or replaced when a refusal comes. It takes two names, the script's for the call
// object and the internal one for error messages.
std::unique_ptr<CProgressLevel> COVLuaAttribute::BeginAutoCreate(lua_State* L, const char* scriptName,
                                                                 const char* method) {
    CWrapMethodCall call(L, *this, scriptName, kLevelCallChange);
    if (!CanDeleteAll(GetAttribute()->GetCategories(), false))
        RaiseError(L, AutoCreateName(method) + " - could not re-create categories because some of them are used");
    CheckParamsTable(L, -1, AutoCreateName(method).c_str());
    // Ownership goes to the caller, which has to keep the result in a named variable until its
    // work is done. A discarded result would be destroyed at once and end the progress level
    // before the values are loaded.
    return std::make_unique<CProgressLevel>("Creating categories of attribute '" + GetAttribute()->GetName() + "'",
                                            kCreationSteps);
}

// Fills both arrays from the attribute's column. The result tells whether the limit on distinct
// values was hit, so that the caller can pass this on to the model; bWarn decides only whether the
// script is warned about it, not what is loaded. A failed load raises an error and never returns
// false.
bool COVLuaAttribute::LoadValues(lua_State* L, const char* method, CSortOVValueArray& values, CLongArray& frequencies,
                                 bool bWarn) {
    bool bLimit = false;
    if (!GetAttribute()->LoadDistinctValues(values, frequencies, true, bLimit))
        RaiseError(L, AutoCreateName(method) + " - error loading values for attribute '" + GetAttribute()->GetName() +
                          "'");
    if (bLimit && bWarn)
        LogWarning(L, "Too many distinct values in column '" + GetAttribute()->GetDataColumn()->GetName() +
                          "'. Not all values were used!");
    // Completes the first of the kCreationSteps steps. It is counted here, after a successful
    // load, so callers must not count it again.
    GetProgressService().StepProgress();
    return bLimit;
}

// Scripts separate names by semicolons while the text handed to the model uses '|': "low;mid;high"
// becomes "low|mid|high". Without the key the text stays empty, which the callers pass on as no
// given names.
std::string COVLuaAttribute::ReadCategoryNames(lua_State* L) {
    std::string strNames;
    OVLuaTable::findKeyString(L, "categoryNames", strNames);
    std::replace(strNames.begin(), strNames.end(), ';', '|');
    return strNames;
}

// Common check for numeric keys, integers included, since an int fits into a double exactly. It
// returns only if the value is finite and within the range; otherwise the error names the method,
// the key and the value given.
void COVLuaAttribute::CheckKeyValue(lua_State* L, const char* method, const char* key, const SSettingRange& range,
                                    double value) {
    // Infinity and NaN are sorted out first, as comparisons with NaN are false and a range test
    // alone could not be relied on to give a clear message.
    if (!std::isfinite(value))
        RaiseError(L, AutoCreateName(method) + " - The value of '" + key + "' must be a finite number (given " +
                          SettingNumberText(value) + ")");
    if (!range.Holds(value))
        RaiseError(L, AutoCreateName(method) + " - " + SettingRangeError(key, range, value));
}

// Gives the number of intervals for the equidistant and equifrequency creations. A missing key and
// an explicit 0 both end as 3, 7 stays 7, and 250000 is cut to 100000 with a warning.
int COVLuaAttribute::ReadIntervalCount(lua_State* L, const char* method) {
    int nCount = 0;
    OVLuaTable::findKeyLong(L, "nCount", nCount);
    // The range is checked before 0 is replaced, so that 0 can pass as the request for the default
    // while a value outside the range is still reported as the script gave it.
    CheckKeyValue(L, method, "nCount", kFromZero, nCount);
    if (nCount == 0)
        nCount = 3;
    if (nCount > kCategoriesMax) {
        nCount = kCategoriesMax;
        LogWarning(L, std::string("OVLuaAttribute::") + method + " - nCount was decreased to " +
                          std::to_string(kCategoriesMax));
    }
    return nCount;
}

// Reads an optional bound such as dFrom and wraps it in a value of the attribute's own type, owned
// by the caller. Null means that no bound is set, and the callers hand that null on to the model.
std::unique_ptr<COVValue> COVLuaAttribute::BoundValue(lua_State* L, const char* method, const char* key) {
    double dValue = 0;
    if (!OVLuaTable::findKeyDouble(L, key, dValue))
        return nullptr;
    // Besides reporting a bad bound, this keeps NaN away from the conversion to an integer below,
    // which clamping would not stop.
    CheckKeyValue(L, method, key, kAnyValue, dValue);
    std::unique_ptr<COVValue> pValue(COVValue::CreateValue(GetAttribute()->GetValueSubType()));
    if (!pValue)
        return nullptr;
    // The number is stored as a fraction and also as a truncated integer, whatever the type of the
    // column. With 2.9 the float field holds 2.9 and the integer field 2; with -2.9 the integer is
    // -2; with 3000000000 it is 2147483647. Converting that last number without the clamp would be
    // undefined behaviour.
    pValue->SetDouble(dValue);
    pValue->GetRecord()->m_dValueFloat = dValue;
    // Beyond the whole numbers of the column, the integer part stops at the nearest one.
    pValue->GetRecord()->m_nValueLong =
        static_cast<std::int32_t>(std::clamp(std::trunc(dValue), double(std::numeric_limits<std::int32_t>::min()),
                                             double(std::numeric_limits<std::int32_t>::max())));
    return pValue;
}

// The old categories stay until the model has made the new ones: a failed or broken creation leaves them as they
// were, one stopped at the limit of categories per attribute keeps what it made.
// @@luafnc: autoCreateEnumeration
// @@luaname: nCount;integer;maximal number of categories (at most 100000);1000
// @@luaname: nFrequencyMin;integer;minimal frequency of a value;1
// @@luaname: nFrequencyMax;integer;maximal frequency of a value;0: no maximum
// @@luaname: bCreateCategoryOthers;boolean;also create a category of all other values;false
// @@luaname: categoryNames;string;names of the categories, separated by semicolons;none: the categories are named after their values
int COVLuaAttribute::AutoCreateEnumeration(lua_State* L) {
    constexpr const char* kMethod = "AutoCreateCategoryEnum";
    // Held to the end of the method so that the progress level covers both the loading and the
    // creation.
    const auto progress = BeginAutoCreate(L, "autoCreateEnumeration", kMethod);
    // These defaults apply to keys that the script leaves out, so they have to match the ones
    // documented above.
    int nCount = 1000;
    int nFrequencyMin = 1;
    int nFrequencyMax = 0;
    bool bOthers = false;
    OVLuaTable::findKeyLong(L, "nCount", nCount);
    OVLuaTable::findKeyLong(L, "nFrequencyMin", nFrequencyMin);
    OVLuaTable::findKeyLong(L, "nFrequencyMax", nFrequencyMax);
    OVLuaTable::findKeyBool(L, "bCreateCategoryOthers", bOthers);
    CheckKeyValue(L, kMethod, "nCount", kFromZero, nCount);
    // Cutting the count also forces the category of all other values, even if the script asked for
    // none. A request for 150000 becomes 100000 plus that category, so the values beyond the limit
    // still have a place.
    if (nCount > kCategoriesMax) {
        nCount = kCategoriesMax;
        bOthers = true;
        LogWarning(L,
                   "OVLuaAttribute::AutoCreateCategoryEnum - to many values, number of categories was decreased to " +
                       std::to_string(kCategoriesMax));
    }
    // Frequencies out of range are corrected silently, not refused: a minimum of -5 becomes 1, and
    // a negative maximum becomes 0, which stands for no maximum.
    nFrequencyMin = std::max(nFrequencyMin, 1);
    nFrequencyMax = std::max(nFrequencyMax, 0);
    const std::string strNames = ReadCategoryNames(L);
    CSortOVValueArray values;
    CLongArray frequencies;
    // The flag is used only by the branch for floating-point columns below.
    const bool bTooMany = LoadValues(L, kMethod, values, frequencies, true);
    COVAttribute* pAttribute = GetAttribute();
    bool bCreated = false;
    // Floating-point columns take a path of their own. The count, the frequency limits and the
    // category of others are not passed to it, so those keys have no effect there, although nCount
    // is still checked and may still raise an error.
    if (pAttribute->GetValueSubType() && pAttribute->GetValueSubType()->GetID() == COVValue::SubTypeFloat) {
        LogWarning(L, "Attribute contains floating-point values, creating small intervals instead of enumerations");
        bCreated = pAttribute->CreateCategoriesValueIntervals(values, bTooMany, kValueIntervalHalfWidth, strNames);
        // Close values can give intervals that overlap: around 2.50 and 2.51 they would span 2.49
        // to 2.51 and 2.50 to 2.52. The categories are kept all the same and the script only gets
        // a warning.
        if (bCreated && pAttribute->AreCategoriesOverlapping())
            LogWarning(L, "Created categories are nondisjunct! Boundaries are probably to wide");
    } else
        bCreated = pAttribute->CreateCategoriesEnum(values, frequencies, false, strNames, nCount, nFrequencyMin,
                                                    nFrequencyMax, bOthers);
    if (!bCreated)
        RaiseError(L, "Error creating categories");
    // Success is reported as the integer 0, as in the other autoCreate methods, and failure as an
    // error. Lua treats 0 as true, so a script should not read it as a failed test.
    lua_pushinteger(L, 0);
    return 1;
}

// @@luafnc: autoCreateIntervalEquidistant
// @@luaname: dFrom;float;left end of the first interval;the column's minimum
// @@luaname: dTo;float;right end of the last interval;the column's maximum
// @@luaname: dLength;float;length of each interval;0: nCount decides
// @@luaname: nCount;integer;number of intervals when dLength is 0 (at most 100000);3
// @@luaname: bCloseLeft;boolean;the intervals hold their left end;false
// @@luaname: bMnemonicNames;boolean;categories without a given name are named ed_1, ed_2...;false
// @@luaname: categoryNames;string;names of the categories, separated by semicolons;none: the categories are named after their values
int COVLuaAttribute::AutoCreateIntervalEquidistant(lua_State* L) {
    constexpr const char* kMethod = "AutoCreateCategoryIntDist";
    const auto progress = BeginAutoCreate(L, "autoCreateIntervalEquidistant", kMethod);
    // Either bound may be null, independently of the other, when its key is not given.
    const std::unique_ptr<COVValue> pFrom = BoundValue(L, kMethod, "dFrom");
    const std::unique_ptr<COVValue> pTo = BoundValue(L, kMethod, "dTo");
    double dLength = 0;
    OVLuaTable::findKeyDouble(L, "dLength", dLength);
    CheckKeyValue(L, kMethod, "dLength", kFromZero, dLength);
    // A length other than 0 takes precedence. With dLength 5 and nCount 10 the count is neither
    // read nor checked, and 0 is passed on; with dLength 0 the count decides, 3 if none is given.
    const int nCount = dLength == 0 ? ReadIntervalCount(L, kMethod) : 0;
    bool bCloseLeft = false;
    bool bMnemonic = false;
    OVLuaTable::findKeyBool(L, "bCloseLeft", bCloseLeft);
    OVLuaTable::findKeyBool(L, "bMnemonicNames", bMnemonic);
    const std::string strNames = ReadCategoryNames(L);
    CSortOVValueArray values;
    CLongArray frequencies;
    // The request is judged from the column, the bounds and the length or count before the values
    // are loaded, so an impossible one costs no loading and leaves the old categories alone. The
    // returned text is the reason for the refusal, and an empty text means that the creation may
    // go on.
    if (const COVDataColumn* pColumn = GetAttribute()->GetDataColumn()) {
        const std::string strRefusal = EqualIntervalsRefusal(
            pColumn->GetValueSubType(), EqualIntervalsRequest(*pColumn, pFrom.get(), pTo.get(), dLength, nCount));
        if (!strRefusal.empty())
            RaiseError(L, AutoCreateName(kMethod) + " - " + strRefusal);
    }
    // Unlike the equifrequency creation, this one passes the flag to the model, which thereby
    // learns that the values are not complete.
    const bool bTooMany = LoadValues(L, kMethod, values, frequencies, true);
    if (!GetAttribute()->CreateCategoriesIntDist(values, bTooMany, pFrom.get(), pTo.get(), dLength, nCount, bCloseLeft,
                                                 bMnemonic, strNames))
        RaiseError(L, "Error creating categories");
    lua_pushinteger(L, 0);
    return 1;
}

// @@luafnc: autoCreateIntervalEquifrequency
// @@luaname: dFrom;float;the least value used;the column's minimum
// @@luaname: dTo;float;the greatest value used;the column's maximum
// @@luaname: nCount;integer;number of intervals (at most 100000);3
// @@luaname: bMnemonicNames;boolean;categories without a given name get words such as low, avg, high;false
// @@luaname: categoryNames;string;names of the categories, separated by semicolons;none: the categories are named after their values
int COVLuaAttribute::AutoCreateIntervalEquifrequency(lua_State* L) {
    constexpr const char* kMethod = "AutoCreateCategoryIntFreq";
    const auto progress = BeginAutoCreate(L, "autoCreateIntervalEquifrequency", kMethod);
    const std::unique_ptr<COVValue> pFrom = BoundValue(L, kMethod, "dFrom");
    const std::unique_ptr<COVValue> pTo = BoundValue(L, kMethod, "dTo");
    // There is no length to choose here, so the count is read in every case, with the same default
    // and limit as for equidistant intervals.
    const int nCount = ReadIntervalCount(L, kMethod);
    bool bMnemonic = false;
    OVLuaTable::findKeyBool(L, "bMnemonicNames", bMnemonic);
    const std::string strNames = ReadCategoryNames(L);
    CSortOVValueArray values;
    CLongArray frequencies;
    // The result is not needed, as the creation below takes no such flag. The warning about too
    // many distinct values is still given.
    LoadValues(L, kMethod, values, frequencies, true);
    // The frequencies are passed along with the values, because the intervals are to hold about
    // equal numbers of rows, not equal numbers of distinct values.
    if (!GetAttribute()->CreateCategoriesIntFreq(values, frequencies, false, pFrom.get(), pTo.get(), nCount, 0, 0,
                                                 false, bMnemonic, strNames))
        RaiseError(L, "Error creating categories");
    lua_pushinteger(L, 0);
    return 1;
}

// @@luafnc: autoCreateBinary
// @@luaname: valueThreshold;value;the threshold, a value of the attribute's type
// @@luaname: nFirstIntervalRightBracketTypeCode;integer;right bracket of the first interval: 1 holds the threshold, 2 does not;2
// @@luaname: bMnemonicNames;boolean;the categories without a given name are named below and above;false
// @@luaname: categoryNames;string;names of the categories, separated by semicolons;none: the categories are named after their values
int COVLuaAttribute::AutoCreateBinary(lua_State* L) {
    constexpr const char* kMethod = "AutoCreateCategoryBinary";
    const auto progress = BeginAutoCreate(L, "autoCreateBinary", kMethod);
    // The type decides how the threshold is read from the table. An attribute without one passes 0
    // and "?" in its place, so the pointer is never dereferenced when null.
    const CDBValueSubType* pSubType = GetAttribute()->GetValueSubType();
    std::unique_ptr<COVValue> pThreshold;
    // The threshold is the one required key of the autoCreate methods. It is dereferenced further
    // down, so the method cannot go on without it.
    if (!OVLuaTable::findKeyOVValue(L, "valueThreshold", pSubType ? pSubType->GetID() : 0,
                                    pSubType ? pSubType->m_strKeyName : std::string("?"), pThreshold))
        RaiseScriptError(L, "COVLuaAttribute::AutoCreateCategoryBinary - no valueThreshold specified");
    // A threshold that is no number would split the values nowhere.
    if (pSubType && (pSubType->GetID() == COVValue::SubTypeInteger || pSubType->GetID() == COVValue::SubTypeFloat))
        CheckKeyValue(L, kMethod, "valueThreshold", kAnyValue, pThreshold->GetDouble());
    // The code says which side gets the threshold itself. With a threshold of 10, code 1 puts the
    // value 10 into the first interval, and code 2, the documented default, into the second.
    int nBracket = COVInterval::BracketRound;
    OVLuaTable::findKeyLong(L, "nFirstIntervalRightBracketTypeCode", nBracket);
    // The code is looked up among the known bracket types before the values are loaded, so an
    // unknown one is refused early and with its number in the message.
    if (!FindDBBracketTypeInMainMetabase(nBracket))
        RaiseScriptError(L,
                         "COVLuaAttribute::AutoCreateCategoryBinary - unknown nFirstintervalRightBracketTypeCode of " +
                             std::to_string(nBracket));
    bool bMnemonic = false;
    OVLuaTable::findKeyBool(L, "bMnemonicNames", bMnemonic);
    const std::string strNames = ReadCategoryNames(L);
    CSortOVValueArray values;
    CLongArray frequencies;
    // Called without the warning and with the result ignored: a column with too many distinct
    // values is split in two without any notice to the script.
    LoadValues(L, kMethod, values, frequencies, false);
    if (!GetAttribute()->CreateCategoriesBinary(values, *pThreshold, nBracket, bMnemonic, strNames))
        RaiseError(L, "Error creating categories");
    lua_pushinteger(L, 0);
    return 1;
}

int COVLuaAttribute::CalcCategoryFrequencies(lua_State* L) {
    CWrapMethodCall call(L, *this, "calcCategoryFrequencies", kLevelCallChange);
    // Asks the model to prepare the bit-strings and returns its answer. This does the work, while
    // hasBitStringsReady merely reports the state.
    lua_pushboolean(L, GetAttribute()->EnsureBitStrings());
    return 1;
}

int COVLuaAttribute::GetDataTable(lua_State* L) {
    CheckValid(L);
    OVLuaClass<COVLuaDataTable>::Push(L, GetAttribute()->GetDataTable());
    return 1;
}

int COVLuaAttribute::GetDataColumn(lua_State* L) {
    CheckValid(L);
    OVLuaClass<COVLuaDataColumn>::Push(L, GetAttribute()->GetDataColumn());
    return 1;
}

int COVLuaAttribute::GetParentAttributeGroup(lua_State* L) {
    CheckValid(L);
    // Wraps the group the model holds at this moment, so a later move of the attribute is seen
    // only by a new call.
    OVLuaClass<COVLuaAttributeGroup>::Push(L, GetAttribute()->GetGroup());
    return 1;
}

// Every attribute belongs to a group: nil is refused rather than leave it without one.
int COVLuaAttribute::SetParentAttributeGroup(lua_State* L) {
    CheckValid(L);
    // The count is tested first because index -1 is not valid on an empty stack. A call without an
    // argument and one with nil thus give the same error.
    if (lua_gettop(L) == 0 || lua_isnil(L, -1))
        RaiseError(L, "COVLuaAttribute::SetParentAttributeGroup - no AttributeGroup specified");
    return SetObject<&COVAttribute::SetAttributeGroup, COVLuaAttributeGroup, kAttributeGroupField>(L);
}

int COVLuaAttribute::GetLiteralName(lua_State* L) {
    CheckValid(L);
    // The model works out this text, whereas getShortName returns the stored short name as it is.
    PushText(L, GetAttribute()->GetLiteralName());
    return 1;
}

int COVLuaAttribute::GetShortName(lua_State* L) {
    CheckValid(L);
    PushText(L, GetAttribute()->GetRecord()->m_strShortName);
    return 1;
}

int COVLuaAttribute::GetItemShift(lua_State* L) {
    CheckValid(L);
    lua_pushinteger(L, GetAttribute()->GetRecord()->m_nItemShift);
    return 1;
}

int COVLuaAttribute::IsShowNameFlag(lua_State* L) {
    CheckValid(L);
    lua_pushboolean(L, GetAttribute()->GetRecord()->m_bShowName);
    return 1;
}

int COVLuaAttribute::HasBitStringsReady(lua_State* L) {
    CheckValid(L);
    // Only reads the flag and prepares nothing, so false can simply mean that
    // calcCategoryFrequencies has not been called yet.
    lua_pushboolean(L, GetAttribute()->IsPrepared());
    return 1;
}

int COVLuaAttribute::ResetHasBitStringsReady(lua_State* L) {
    CWrapMethodCall call(L, *this, "resetHasBitStringsReady", kLevelCallLookup);
    // Clears the flag that hasBitStringsReady reports. Nothing is recalculated here and no value
    // is returned to the script.
    GetAttribute()->SetPrepared(false);
    return 0;
}
