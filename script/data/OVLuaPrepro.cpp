#include "script/data/OVLuaPrepro.h"

#include "binding/LuaCallLogScope.h"
#include "binding/OVLuaMembers.h"
#include "model/OVAttributeGroup.h"
#include "model/OVMetabase.h"
#include "script/data/OVLuaAttributeGroup.h"
#include "script/data/OVLuaLookup.h"

#include <lua.h>

namespace {

constexpr const char* kPath = "ov.prepro";

const COVLuaBind::SMethodRefType kMethods[] = {
    {"prepareAttributeArray", LuaMember(&COVLuaPrepro::PrepareAttributeArray), kPath, "luaTable", nullptr, "luaTable",
     nullptr, "Returns an array of all attributes of the metabase (optionally of pDataTable and pDataColumn only)"},
    {"findAttribute", LuaMember(&COVLuaPrepro::FindAttribute), kPath, "luaTable", nullptr, "Attribute", "or nil",
     "Looks up an attribute by one unique property"},
    {"getRootAttributeGroup", LuaMember(&COVLuaPrepro::GetRootAttributeGroup), kPath, nullptr, nullptr,
     "AttributeGroup", "root attribute group", "Returns the root group of attributes"},
    {"prepareAttributeGroupArray", LuaMember(&COVLuaPrepro::PrepareAttributeGroupArray), kPath, nullptr, nullptr,
     "luaTable", nullptr, "Returns an array of all attribute groups of the metabase"},
    {"findAttributeGroup", LuaMember(&COVLuaPrepro::FindAttributeGroup), kPath, "luaTable", nullptr,
     "AttributeGroup", "or nil", "Looks up an attribute group by one unique property"},
};

std::string CallName(const char* method) {
    return std::string(kPath) + "." + method;
}

} // namespace

COVLuaPrepro& COVLuaPrepro::Get() {
    static COVLuaPrepro instance;
    return instance;
}

COVLuaPrepro::COVLuaPrepro() : COVLuaOVNamespace(kPath, "Data preprocessing related classes and functions", {}, kMethods) {}

// @@luafnc: prepareAttributeArray
// @@luaname: pDataTable;DataTable;only the attributes over columns of this table;nil
// @@luaname: pDataColumn;DataColumn;only the attributes over this column;nil
int COVLuaPrepro::PrepareAttributeArray(lua_State* L) {
    CLuaCallLogScope scope(L, CallName("prepareAttributeArray"), kLevelCallLookup);
    return PushAttributeArray(*this, L, g_OVMetabase.GetAttributes());
}

// @@luafnc: findAttribute
// @@luaname: nID;integer;identifier of the attribute, tried first;none: name decides
// @@luaname: name;string;name of the attribute (without regard to case);none: nID decides
// @@luaname: pDataTable;DataTable;with name: only an attribute over a column of this table
int COVLuaPrepro::FindAttribute(lua_State* L) {
    CLuaCallLogScope scope(L, CallName("findAttribute"), kLevelCallLookup);
    return PushFoundAttribute(*this, L, g_OVMetabase.GetAttributes(), "COVLuaPrepro::FindAttribute");
}

int COVLuaPrepro::GetRootAttributeGroup(lua_State* L) {
    OVLuaClass<COVLuaAttributeGroup>::Push(L, g_OVMetabase.GetAttributeGroups().GetRootGroup());
    return 1;
}

int COVLuaPrepro::PrepareAttributeGroupArray(lua_State* L) {
    CLuaCallLogScope scope(L, CallName("prepareAttributeGroupArray"), kLevelCallLookup);
    return PushObjectArray<COVLuaAttributeGroup>(*this, L, g_OVMetabase.GetAttributeGroups());
}

// @@luafnc: findAttributeGroup
// @@luaname: nID;integer;identifier of the group, tried first;none: name decides
// @@luaname: name;string;name of the group (without regard to case);none: nID decides
int COVLuaPrepro::FindAttributeGroup(lua_State* L) {
    CLuaCallLogScope scope(L, CallName("findAttributeGroup"), kLevelCallLookup);
    CheckParamsTable(L, -1, "COVLuaPrepro::FindAttributeGroup");
    COVAttributeGroup* pGroup = FindByIDOrName(L, g_OVMetabase.GetAttributeGroups());
    if (!pGroup)
        return 0;
    OVLuaClass<COVLuaAttributeGroup>::Push(L, pGroup);
    return 1;
}
