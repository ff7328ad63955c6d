/*
 * Gives scripts access to one group in the tree of attribute groups: its name path, its own
 * attributes, its direct sub-groups and the preparation of category frequencies. The two tables
 * bind script names to the methods, which reach the group through the pointer that the
 * constructors attach. Simple getters check the wrapper with CheckValid, while the look-ups and
 * the frequency calculation open a CWrapMethodCall. Listing and finding attributes is left to two
 * free functions that take the list as a parameter, so they serve lists other than a group's own.
 * They read their argument table from the top of the Lua stack, before they push a result.
 */
#include "script/data/OVLuaAttributeGroup.h"

#include "binding/OVLuaMembers.h"
#include "binding/OVLuaTable.h"
#include "binding/RaiseScriptError.h"
#include "model/OVAttribute.h"
#include "model/OVAttributeGroup.h"
#include "model/OVMetabase.h"
#include "script/data/OVLuaAttribute.h"
#include "script/data/OVLuaDataColumn.h"
#include "script/data/OVLuaDataTable.h"
#include "script/data/OVLuaLookup.h"

#include <lua.h>

namespace {

constexpr const char* kClass = COVLuaAttributeGroup::kClassName;

using W = COVLuaAttributeGroup;

// No row has a setter (the null after the getter), so these properties are read-only for scripts.
// SubAttributeGroupCount is served by GetSubAttributeCount, which counts groups and not
// attributes.
const COVLuaBind::SPropertyRefType kProperties[] = {
    {"NameHierarchy", LuaMember(&W::GetNameHierarchy), nullptr, kClass, "string",
     "Fully qualified name of the group including the names of all its parent groups"},
    {"AttributeCount", LuaMember(&W::GetAttributeCount), nullptr, kClass, "integer",
     "Number of attributes in the group (not counting sub-groups)"},
    {"SubAttributeGroupCount", LuaMember(&W::GetSubAttributeCount), nullptr, kClass, "integer",
     "Number of direct sub-groups"},
};

// The counts and the name path are registered here a second time as methods. They lead to the same
// member functions as the properties, so the two ways of asking cannot give different answers.
const COVLuaBind::SMethodRefType kMethods[] = {
    {"getNameHierarchy", LuaMember(&W::GetNameHierarchy), kClass, nullptr, nullptr, "string", nullptr,
     "Returns the value of <a href=\"#NameHierarchy\">NameHierarchy</a> property"},
    {"getAttributeCount", LuaMember(&W::GetAttributeCount), kClass, nullptr, nullptr, "integer", nullptr,
     "Returns the value of <a href=\"#AttributeCount\">AttributeCount</a> property"},
    {"prepareAttributeArray", LuaMember(&W::PrepareAttributeArray), kClass, "luaTable", nullptr, "luaTable", nullptr,
     "Returns an array of the group's own attributes (optionally of pDataTable and pDataColumn only)"},
    {"findAttribute", LuaMember(&W::FindAttribute), kClass, "luaTable", nullptr, "Attribute", "or nil",
     "Looks up an attribute of the group by one unique property"},
    {"getSubAttributeCount", LuaMember(&W::GetSubAttributeCount), kClass, nullptr, nullptr, "integer", nullptr,
     "Returns the value of <a href=\"#SubAttributeGroupCount\">SubAttributeGroupCount</a> property"},
    {"prepareSubAttributeGroupArray", LuaMember(&W::PrepareSubAttributeGroupArray), kClass, nullptr, nullptr,
     "luaTable", nullptr, "Returns an array of the direct sub-groups"},
    {"findSubAttributeGroup", LuaMember(&W::FindSubAttributeGroup), kClass, "luaTable", nullptr, "AttributeGroup",
     "or nil", "Looks up a direct sub-group by one unique property"},
    {"calcCategoryFrequencies", LuaMember(&W::CalcCategoryFrequencies), kClass, nullptr, nullptr, "boolean", nullptr,
     "Prepares the category bit-strings of every attribute of the group; false when one fails"},
};

} // namespace

// Both filters are optional and an attribute must pass each one given. Without an argument table
// both pointers stay null and the whole list is returned. If nothing matches, the script gets an
// empty table, not nil.
int PushAttributeArray(const COVLuaBind& self, lua_State* L, const CSortOVAttributeNameArray& attributes) {
    COVLuaDataTable* pTable = nullptr;
    COVLuaDataColumn* pColumn = nullptr;
    // The stack size is tested first because index -1 is not valid on an empty stack.
    if (lua_gettop(L) > 0 && lua_istable(L, -1)) {
        OVLuaTable::findKeyPtr(L, "pDataTable", pTable);
        OVLuaTable::findKeyPtr(L, "pDataColumn", pColumn);
    }
    self.CheckStack(L, 3);
    // The size is only a preallocation for the unfiltered list; a filter may leave fewer entries.
    lua_createtable(L, attributes.GetSize(), 0);
    int nIndex = 0;
    for (int i = 0; i < attributes.GetSize(); ++i) {
        COVAttribute* pAttribute = attributes[i];
        // Tables and columns are compared by the identity of the model object, so an equal name is
        // not enough to match.
        if (pTable && pAttribute->GetDataTable() != pTable->GetTable())
            continue;
        if (pColumn && pAttribute->GetDataColumn() != pColumn->GetColumn())
            continue;
        OVLuaClass<COVLuaAttribute>::Push(L, pAttribute);
        // The index advances only for an attribute that is stored, which keeps the array free of
        // gaps: when the second of three attributes is filtered out, the first gets 1 and the
        // third gets 2. The call also pops the wrapper, leaving the array on top for the next
        // round and for the return.
        lua_rawseti(L, -2, ++nIndex);
    }
    return 1;
}

// An nID that finds nothing does not end the search: with nID 7 and name "Age", the name is tried
// when no attribute has the identifier 7. The pDataTable entry is read only for the search by
// name, so an attribute found by nID may belong to another table.
int PushFoundAttribute(const COVLuaBind& self, lua_State* L, const CSortOVAttributeNameArray& attributes,
                       const char* callName) {
    self.CheckParamsTable(L, -1, callName);
    int nID = 0;
    COVAttribute* pFound = nullptr;
    if (OVLuaTable::findKeyLong(L, "nID", nID))
        pFound = static_cast<COVAttribute*>(attributes.FindID(nID));
    std::string strName;
    if (!pFound && OVLuaTable::findKeyString(L, "name", strName)) {
        COVLuaDataTable* pTable = nullptr;
        OVLuaTable::findKeyPtr(L, "pDataTable", pTable);
        pFound = attributes.FindAttribute(strName, pTable ? pTable->GetTable() : nullptr);
    }
    // Returning no value reads as nil in a script's assignment, so a failed look-up is not an
    // error.
    if (!pFound)
        return 0;
    OVLuaClass<COVLuaAttribute>::Push(L, pFound);
    return 1;
}

std::span<const COVLuaBind::SPropertyRefType> COVLuaAttributeGroup::OwnProperties() {
    return kProperties;
}

std::span<const COVLuaBind::SMethodRefType> COVLuaAttributeGroup::OwnMethods() {
    return kMethods;
}

// @@luafnc: new
// @@luaname: name;string;name of the new group
// @@luaname: pParentGroup;AttributeGroup;the group that holds the new one
COVLuaAttributeGroup::COVLuaAttributeGroup(lua_State* L) : COVLuaOVWrapName(L) {
    std::string strName;
    OVLuaTable::findKeyString(L, "name", strName);
    // An absent name and an empty one are refused alike. This check and the one for the parent
    // come before the group is created, so a refused call adds nothing to the metabase.
    if (strName.empty())
        RaiseScriptError(L, "COVLuaAttributeGroup::new - no name specified");
    COVLuaAttributeGroup* pParent = nullptr;
    if (!OVLuaTable::findKeyPtr(L, "pParentGroup", pParent) || !pParent)
        RaiseScriptError(L, "COVLuaAttributeGroup::new - no parent group of attributes specified");
    const CSortOVAttributeGroupNameArray& groups = g_OVMetabase.GetAttributeGroups();
    // The name is compared with the groups of the whole metabase, not just the new group's
    // siblings. A name already taken under another parent is therefore changed too, and the script
    // gets a warning with the new name instead of an error.
    if (groups.FindName(strName)) {
        strName = groups.MakeUniqueName(strName);
        WarnNameChanged(L, kClassName, strName);
    }
    Attach(COVAttributeGroup::COVAttributeGroupNew(strName, pParent->GetGroup()));
}

// Wraps a group that already exists, without the name and parent checks of the script constructor.
COVLuaAttributeGroup::COVLuaAttributeGroup(lua_State* L, COVAttributeGroup* pGroup) : COVLuaOVWrapName(L) {
    Attach(pGroup);
}

// The cast is unchecked and relies on the constructors attaching nothing but a COVAttributeGroup.
COVAttributeGroup* COVLuaAttributeGroup::GetGroup() const {
    return static_cast<COVAttributeGroup*>(m_pObject);
}

int COVLuaAttributeGroup::GetNameHierarchy(lua_State* L) {
    CheckValid(L);
    PushText(L, GetGroup()->GetPathName());
    return 1;
}

int COVLuaAttributeGroup::GetAttributeCount(lua_State* L) {
    CheckValid(L);
    lua_pushinteger(L, GetGroup()->GetOwnAttributes().GetSize());
    return 1;
}

// @@luafnc: prepareAttributeArray
// @@luaname: pDataTable;DataTable;only the attributes over columns of this table;nil
// @@luaname: pDataColumn;DataColumn;only the attributes over this column;nil
int COVLuaAttributeGroup::PrepareAttributeArray(lua_State* L) {
    CWrapMethodCall call(L, *this, "prepareAttributeArray", kLevelCallLookup);
    return PushAttributeArray(*this, L, GetGroup()->GetOwnAttributes());
}

// @@luafnc: findAttribute
// @@luaname: nID;integer;identifier of the attribute, tried first;none: name decides
// @@luaname: name;string;name of the attribute (without regard to case);none: nID decides
// @@luaname: pDataTable;DataTable;with name: only an attribute over a column of this table
int COVLuaAttributeGroup::FindAttribute(lua_State* L) {
    CWrapMethodCall call(L, *this, "findAttribute", kLevelCallLookup);
    return PushFoundAttribute(*this, L, GetGroup()->GetOwnAttributes(), "COVLuaAttributeGroup::FindAttribute");
}

int COVLuaAttributeGroup::GetSubAttributeCount(lua_State* L) {
    CheckValid(L);
    lua_pushinteger(L, GetGroup()->GetChildGroups().GetSize());
    return 1;
}

int COVLuaAttributeGroup::PrepareSubAttributeGroupArray(lua_State* L) {
    CWrapMethodCall call(L, *this, "prepareSubAttributeGroupArray", kLevelCallLookup);
    // No filter is read here, unlike for attributes: the complete list of direct children goes to
    // the shared template.
    return PushObjectArray<COVLuaAttributeGroup>(*this, L, GetGroup()->GetChildGroups());
}

// @@luafnc: findSubAttributeGroup
// @@luaname: nID;integer;identifier of the sub-group, tried first;none: name decides
// @@luaname: name;string;name of the sub-group (without regard to case);none: nID decides
int COVLuaAttributeGroup::FindSubAttributeGroup(lua_State* L) {
    CWrapMethodCall call(L, *this, "findSubAttributeGroup", kLevelCallLookup);
    CheckParamsTable(L, -1, "COVLuaAttributeGroup::FindSubAttributeGroup");
    // The search covers direct children only; to reach a deeper level a script repeats the call on
    // the group it found.
    COVAttributeGroup* pGroup = FindByIDOrName(L, GetGroup()->GetChildGroups());
    if (!pGroup)
        return 0;
    OVLuaClass<COVLuaAttributeGroup>::Push(L, pGroup);
    return 1;
}

int COVLuaAttributeGroup::CalcCategoryFrequencies(lua_State* L) {
    // Logged at the change level and not as a look-up, because the call makes the model prepare
    // bit-strings.
    CWrapMethodCall call(L, *this, "calcCategoryFrequencies", kLevelCallChange);
    // A failure is reported as false, so the script has to test the result. The group's own
    // attributes are passed alone; sub-groups need calls of their own.
    lua_pushboolean(L, COVAttribute::CalcGroupFrequencies(GetGroup()->GetOwnAttributes()));
    return 1;
}
