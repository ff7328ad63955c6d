/*
 * Provides ov.explore, the place where a script starts to reach the data tables of the model. One
 * shared object registers three functions, which log the call, read the table list of the global
 * metabase and hand out tables wrapped as COVLuaDataTable. The object keeps no tables itself, so
 * each call sees the list as it is at that moment.
 */
#include "script/data/OVLuaExplore.h"

#include "binding/LuaCallLogScope.h"
#include "binding/OVLuaMembers.h"
#include "model/OVDataTable.h"
#include "model/OVMetabase.h"
#include "script/data/OVLuaDataTable.h"
#include "script/data/OVLuaLookup.h"

#include <lua.h>

namespace {

constexpr const char* kPath = "ov.explore";

const COVLuaBind::SMethodRefType kMethods[] = {
    {"prepareDataTableArray", LuaMember(&COVLuaExplore::PrepareDataTableArray), kPath, nullptr, nullptr, "luaTable",
     nullptr, "Returns an array of all data tables of the metabase"},
    {"prepareDataTableInitArray", LuaMember(&COVLuaExplore::PrepareDataTableInitArray), kPath, nullptr, nullptr,
     "luaTable", nullptr, "Returns an array of the data tables that are initialized (only the properly initialised "
     "database tables)"},
    {"findDataTable", LuaMember(&COVLuaExplore::FindDataTable), kPath, "luaTable", nullptr, "DataTable", "or nil",
     "Looks up a data table by one unique property (nID, name)"},
};

// Builds the full name for the call log, so "findDataTable" is logged as
// "ov.explore.findDataTable".
std::string CallName(const char* method) {
    return std::string(kPath) + "." + method;
}

} // namespace

COVLuaExplore& COVLuaExplore::Get() {
    // Built on the first call and once only, as C++ guarantees for a local static; the private
    // constructor keeps other code from making a second one.
    static COVLuaExplore instance;
    return instance;
}

COVLuaExplore::COVLuaExplore()
    : COVLuaOVNamespace(kPath, "Analyzed data exploration related classes and functions", {}, kMethods) {}

int COVLuaExplore::PrepareDataTableArray(lua_State* L) {
    CLuaCallLogScope scope(L, CallName("prepareDataTableArray"), kLevelCallLookup);
    return PushObjectArray<COVLuaDataTable>(*this, L, g_OVMetabase.GetDataTables());
}

int COVLuaExplore::PrepareDataTableInitArray(lua_State* L) {
    CLuaCallLogScope scope(L, CallName("prepareDataTableInitArray"), kLevelCallLookup);
    const CSortOVDataTableNameArray& tables = g_OVMetabase.GetDataTables();
    // Space is reserved before anything is pushed. The array stays on the stack, and the wrappers
    // come one at a time because lua_rawseti pops each.
    CheckStack(L, 3);
    lua_createtable(L, 0, 0);
    // Counts the tables kept, apart from i: with A and C initialised but not B, the script gets A
    // at 1 and C at 2, without a hole that would upset ipairs or the length operator.
    int nIndex = 0;
    for (int i = 0; i < tables.GetSize(); ++i)
        if (tables[i]->IsInitialised()) {
            OVLuaClass<COVLuaDataTable>::Push(L, tables[i]);
            // The array lies just below the pushed wrapper, hence -2; the increment comes first
            // because Lua arrays start at 1.
            lua_rawseti(L, -2, ++nIndex);
        }
    return 1;
}

// @@luafnc: findDataTable
// @@luaname: nID;integer;identifier of the data table, tried first;none: name decides
// @@luaname: name;string;name of the data table (without regard to case);none: nID decides
int COVLuaExplore::FindDataTable(lua_State* L) {
    CLuaCallLogScope scope(L, CallName("findDataTable"), kLevelCallLookup);
    CheckParamsTable(L, -1, "COVLuaExplore::FindDataTable");
    // Goes through all tables, initialised or not, so a script can find a table here and then call
    // init on it.
    COVDataTable* pTable = FindByIDOrName(L, g_OVMetabase.GetDataTables());
    if (!pTable)
        return 0;
    OVLuaClass<COVLuaDataTable>::Push(L, pTable);
    return 1;
}
