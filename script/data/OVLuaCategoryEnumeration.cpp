#include "script/data/OVLuaCategoryEnumeration.h"

#include "binding/OVLuaMembers.h"
#include "binding/OVLuaOVValue.h"
#include "binding/OVLuaTable.h"
#include "binding/RaiseScriptError.h"
#include "model/OVAttribute.h"
#include "model/OVCategoryKinds.h"
#include "model/OVValue.h"
#include "persist/codes/DBValueSubType.h"
#include "script/data/OVLuaCategoryInterval.h"

#include <lua.h>

#include <memory>

namespace {

constexpr const char* kClass = COVLuaCategoryEnumeration::kClassName;

using W = COVLuaCategoryEnumeration;

const COVLuaBind::SMethodRefType kMethods[] = {
    {"prepareValueArray", LuaMember(&W::PrepareValueArray), kClass, nullptr, nullptr, "luaTable", nullptr,
     "Returns an array of the values of the enumeration"},
    {"includeValue", LuaMember(&W::IncludeValue), kClass, "luaTable", nullptr, nullptr, nullptr,
     "Adds the value to the enumeration"},
    {"excludeValue", LuaMember(&W::ExcludeValue), kClass, "luaTable", nullptr, nullptr, nullptr,
     "Removes the value from the enumeration"},
};

} // namespace

std::span<const COVLuaBind::SMethodRefType> COVLuaCategoryEnumeration::OwnMethods() {
    return kMethods;
}

// @@luafnc: new
// @@luaname: name;string;name of the new category
// @@luaname: pAttribute;Attribute;the attribute that gets the category
// @@luaname: nOrder;integer;position among the attribute's categories;-1: after the last
COVLuaCategoryEnumeration::COVLuaCategoryEnumeration(lua_State* L) : COVLuaCategory(L) {
    const SNewCategoryArguments arguments = ReadNewCategoryArguments(L, kClassName);
    Attach(COVCategoryEnum::COVCategoryEnumNew(arguments.pAttribute, arguments.name, arguments.nOrder));
}

COVLuaCategoryEnumeration::COVLuaCategoryEnumeration(lua_State* L, COVCategoryEnum* pCategory) : COVLuaCategory(L) {
    Attach(pCategory);
}

COVCategoryEnum* COVLuaCategoryEnumeration::GetEnum() const {
    return static_cast<COVCategoryEnum*>(m_pObject);
}

int COVLuaCategoryEnumeration::PrepareValueArray(lua_State* L) {
    CWrapMethodCall call(L, *this, "prepareValueArray", kLevelCallChange);
    const CSortOVValueArray& values = GetEnum()->GetValues();
    CheckStack(L, values.GetSize() + 3);
    lua_createtable(L, values.GetSize(), 0);
    for (int i = 0; i < values.GetSize(); ++i) {
        COVLuaOVValue::push(L, values[i]);
        lua_rawseti(L, -2, i + 1);
    }
    return 1;
}

namespace {

// The key "value" as a value of the attribute's subtype; raises "<call> - no value specified" for an empty text.
std::unique_ptr<COVValue> ReadValue(lua_State* L, const COVLuaBind& self, const COVAttribute& attribute,
                                    const std::string& callName) {
    self.CheckParamsTable(L, -1, callName.c_str());
    const CDBValueSubType* pSubType = attribute.GetValueSubType();
    std::unique_ptr<COVValue> pValue;
    if (!OVLuaTable::findKeyOVValue(L, "value", pSubType ? pSubType->GetID() : 0,
                                    pSubType ? pSubType->m_strKeyName : std::string("?"), pValue))
        self.RaiseError(L, callName + " - no value specified");
    return pValue;
}

} // namespace

// @@luafnc: includeValue
// @@luaname: value;value;the value to add, of the attribute's type
int COVLuaCategoryEnumeration::IncludeValue(lua_State* L) {
    CWrapMethodCall call(L, *this, "includeValue", kLevelCallLookup);
    COVCategoryEnum* pCategory = GetEnum();
    std::unique_ptr<COVValue> pValue =
        ReadValue(L, *this, *pCategory->GetAttribute(), "COVLuaCategoryEnumeration::includeValue");
    int nIndex = 0;
    if (pCategory->GetValues().FindValue(*pValue, nIndex)) {
        LogWarning(L, "COVLuaCategoryEnumeration::includeValue - value of '" + pValue->GetText() +
                          "' already in enumeration");
        return 0;
    }
    const bool bAdded = pCategory->AddValue(pValue.get());
    // Once listed, the value belongs to the category, whether or not its link was stored.
    COVValue* pAdded = pCategory->GetValues().Find(pValue.get()) >= 0 ? pValue.release() : nullptr;
    if (!bAdded)
        RaiseError(L, "COVLuaCategoryEnumeration::includeValue - error storing the value '" +
                          (pAdded ? pAdded : pValue.get())->GetText() + "'");
    // Without a new stamp the attribute would go on answering its old overlap check and cache file.
    NoteCategoriesChanged(*pCategory->GetAttribute());
    return 0;
}

// @@luafnc: excludeValue
// @@luaname: value;value;the value to remove, of the attribute's type
int COVLuaCategoryEnumeration::ExcludeValue(lua_State* L) {
    CWrapMethodCall call(L, *this, "excludeValue", kLevelCallLookup);
    COVCategoryEnum* pCategory = GetEnum();
    const std::unique_ptr<COVValue> pValue =
        ReadValue(L, *this, *pCategory->GetAttribute(), "COVLuaCategoryEnumeration::excludeValue");
    int nIndex = 0;
    if (!pCategory->GetValues().FindValue(*pValue, nIndex)) {
        LogWarning(L, "COVLuaCategoryEnumeration::excludeValue - value of '" + pValue->GetText() +
                          "' not in enumeration");
        return 0;
    }
    COVValue* pListed = pCategory->GetValues()[nIndex];
    if (!pCategory->RemoveValue(pListed))
        RaiseError(L, "COVLuaCategoryEnumeration::excludeValue - error deleting the value '" + pValue->GetText() + "'");
    delete pListed;
    NoteCategoriesChanged(*pCategory->GetAttribute());
    return 0;
}
