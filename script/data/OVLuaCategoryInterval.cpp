/*
 * Gives scripts access to an interval category: two static tables pair script names with the
 * member functions, which read the model object the wrapper holds in m_pObject. Either constructor
 * attaches that object, one after creating a new category from the script's arguments, the other
 * around an existing one. The argument reader defined here also serves the constructor of the
 * enumeration category.
 */
#include "script/data/OVLuaCategoryInterval.h"

#include "binding/OVLuaMembers.h"
#include "binding/OVLuaTable.h"
#include "binding/RaiseScriptError.h"
#include "model/OVCategoryKinds.h"
#include "script/data/OVLuaAttribute.h"
#include "script/data/OVLuaInterval.h"

#include <lua.h>

namespace {

constexpr const char* kClass = COVLuaCategoryInterval::kClassName;

using W = COVLuaCategoryInterval;

const COVLuaBind::SPropertyRefType kProperties[] = {
    {"IntervalCount", LuaMember(&W::GetIntervalCount), nullptr, kClass, "integer",
     "Number of intervals of the category"},
};

const COVLuaBind::SMethodRefType kMethods[] = {
    {"getIntervalCount", LuaMember(&W::GetIntervalCount), kClass, nullptr, nullptr, "integer", nullptr,
     "Returns the value of <a href=\"#IntervalCount\">IntervalCount</a> property"},
    {"prepareIntervalArray", LuaMember(&W::PrepareIntervalArray), kClass, nullptr, nullptr, "luaTable", nullptr,
     "Returns an array of the intervals of the category"},
    {"findInterval", LuaMember(&W::FindInterval), kClass, "luaTable", nullptr, "Interval", "or nil",
     "Looks up an interval of the category by its identifier (nID)"},
};

} // namespace

// The name is checked before the attribute, so a call that lacks both reports the missing name.
// With className "CategoryInterval" the errors begin with "COVLuaCategoryInterval::new - ".
SNewCategoryArguments ReadNewCategoryArguments(lua_State* L, const char* className) {
    const std::string prefix = std::string("COVLua") + className + "::new - ";
    SNewCategoryArguments arguments;
    OVLuaTable::findKeyString(L, "name", arguments.name);
    if (arguments.name.empty())
        RaiseScriptError(L, prefix + "no name specified");
    COVLuaAttribute* pAttribute = nullptr;
    // The key may be missing or hold a null pointer; both end here, because the pointer is
    // dereferenced right after.
    if (!OVLuaTable::findKeyPtr(L, "pAttribute", pAttribute) || !pAttribute)
        RaiseScriptError(L, prefix + "no Attribute specified");
    arguments.pAttribute = pAttribute->GetAttribute();
    // The result is ignored on purpose: without the key, nOrder keeps its initial -1, which stands
    // for the place after the last category.
    OVLuaTable::findKeyLong(L, "nOrder", arguments.nOrder);
    return arguments;
}

std::span<const COVLuaBind::SPropertyRefType> COVLuaCategoryInterval::OwnProperties() {
    return kProperties;
}

std::span<const COVLuaBind::SMethodRefType> COVLuaCategoryInterval::OwnMethods() {
    return kMethods;
}

// @@luafnc: new
// @@luaname: name;string;name of the new category
// @@luaname: pAttribute;Attribute;the attribute that gets the category
// @@luaname: nOrder;integer;position among the attribute's categories;-1: after the last
COVLuaCategoryInterval::COVLuaCategoryInterval(lua_State* L) : COVLuaCategory(L) {
    const SNewCategoryArguments arguments = ReadNewCategoryArguments(L, kClassName);
    Attach(COVCategoryInterval::COVCategoryIntervalNew(arguments.pAttribute, arguments.name, arguments.nOrder));
}

COVLuaCategoryInterval::COVLuaCategoryInterval(lua_State* L, COVCategoryInterval* pCategory) : COVLuaCategory(L) {
    Attach(pCategory);
}

// The cast is unchecked and holds because both constructors attach a COVCategoryInterval.
COVCategoryInterval* COVLuaCategoryInterval::GetIntervalCategory() const {
    return static_cast<COVCategoryInterval*>(m_pObject);
}

// Answers both the IntervalCount property and getIntervalCount, so a change here alters both.
int COVLuaCategoryInterval::GetIntervalCount(lua_State* L) {
    CheckValid(L);
    lua_pushinteger(L, GetIntervalCategory()->GetIntervals().GetSize());
    return 1;
}

int COVLuaCategoryInterval::PrepareIntervalArray(lua_State* L) {
    CWrapMethodCall call(L, *this, "prepareIntervalArray", kLevelCallLookup);
    return PushObjectArray<COVLuaInterval>(*this, L, GetIntervalCategory()->GetIntervals());
}

// @@luafnc: findInterval
// @@luaname: nID;integer;identifier of the interval;nil
int COVLuaCategoryInterval::FindInterval(lua_State* L) {
    CWrapMethodCall call(L, *this, "findInterval", kLevelCallLookup);
    CheckParamsTable(L, -1, "COVLuaCategoryInterval::FindInterval");
    int nID = 0;
    COVInterval* pInterval = nullptr;
    // Without nID the pointer stays null, so a missing key and an unknown identifier give the
    // script the same nil.
    if (OVLuaTable::findKeyLong(L, "nID", nID))
        pInterval = static_cast<COVInterval*>(GetIntervalCategory()->GetIntervals().FindID(nID));
    if (!pInterval)
        return 0;
    OVLuaClass<COVLuaInterval>::Push(L, pInterval);
    return 1;
}
