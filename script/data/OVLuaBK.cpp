#include "script/data/OVLuaBK.h"

#include "binding/LuaCallLogScope.h"
#include "binding/OVLuaMembers.h"
#include "binding/OVLuaTable.h"
#include "model/OVAttribute.h"
#include "model/OVDataTable.h"
#include "model/OVMetabase.h"
#include "model/background/OVMutualDep.h"
#include "script/data/OVLuaAttribute.h"
#include "script/data/OVLuaDataTable.h"
#include "script/data/OVLuaMutualInfluence.h"

#include <lua.h>

namespace {

constexpr const char* kPath = "ov.domain";

const COVLuaBind::SMethodRefType kMethods[] = {
    {"prepareMutualInfluenceArray", LuaMember(&COVLuaBK::PrepareMutualInfluenceArray), kPath, "luaTable", nullptr,
     "luaTable", nullptr,
     "Returns an array of the mutual influences of the metabase (optionally of pDataTable, pAttributeRow and "
     "pAttributeCol only)"},
    {"findMutualInfluence", LuaMember(&COVLuaBK::FindMutualInfluence), kPath, "luaTable", nullptr, "MutualInfluence",
     "or nil", "Looks up a mutual influence by its identifier (nID)"},
};

std::string CallName(const char* method) {
    return std::string(kPath) + "." + method;
}

// The model object of an optional filter entry; null when the entry is absent or of another class.
template <class Wrap> const CDBWrap* ReadFilter(lua_State* L, const char* key) {
    Wrap* pWrap = nullptr;
    OVLuaTable::findKeyPtr(L, key, pWrap);
    return pWrap ? pWrap->GetObject() : nullptr;
}

} // namespace

COVLuaBK& COVLuaBK::Get() {
    static COVLuaBK instance;
    return instance;
}

COVLuaBK::COVLuaBK() : COVLuaOVNamespace(kPath, "Domain knowledge related classes and functions", {}, kMethods) {}

// @@luafnc: prepareMutualInfluenceArray
// @@luaname: pDataTable;DataTable;only the influences whose row attribute is over a column of this table;nil
// @@luaname: pAttributeRow;Attribute;only the influences of this row attribute;nil
// @@luaname: pAttributeCol;Attribute;only the influences of this column attribute;nil
int COVLuaBK::PrepareMutualInfluenceArray(lua_State* L) {
    CLuaCallLogScope scope(L, CallName("prepareMutualInfluenceArray"), kLevelCallLookup);
    const CDBWrap* pTable = nullptr;
    const CDBWrap* pRow = nullptr;
    const CDBWrap* pCol = nullptr;
    if (lua_gettop(L) > 0 && lua_istable(L, -1)) {
        pTable = ReadFilter<COVLuaDataTable>(L, "pDataTable");
        pRow = ReadFilter<COVLuaAttribute>(L, "pAttributeRow");
        pCol = ReadFilter<COVLuaAttribute>(L, "pAttributeCol");
    }
    const CSortOVMutualDepArray& influences = g_OVMetabase.GetMutualDeps();
    CheckStack(L, 3);
    lua_createtable(L, influences.GetSize(), 0);
    int nIndex = 0;
    for (int i = 0; i < influences.GetSize(); ++i) {
        COVMutualDep* pInfluence = influences.GetAt(i);
        if ((pTable && pInfluence->GetDataTable() != pTable) || (pRow && pInfluence->GetRowAttribute() != pRow) ||
            (pCol && pInfluence->GetColAttribute() != pCol))
            continue;
        OVLuaClass<COVLuaMutualInfluence>::Push(L, pInfluence);
        lua_rawseti(L, -2, ++nIndex);
    }
    return 1;
}

// There is no look-up by name: every new influence is named "-".
// @@luafnc: findMutualInfluence
// @@luaname: nID;integer;identifier of the mutual influence;nil
int COVLuaBK::FindMutualInfluence(lua_State* L) {
    CLuaCallLogScope scope(L, CallName("findMutualInfluence"), kLevelCallLookup);
    CheckParamsTable(L, -1, "COVLuaBK::FindMutualInfluence");
    int nID = 0;
    if (!OVLuaTable::findKeyLong(L, "nID", nID))
        return 0;
    auto* pInfluence = static_cast<COVMutualDep*>(g_OVMetabase.GetMutualDeps().FindID(nID));
    if (!pInfluence)
        return 0;
    OVLuaClass<COVLuaMutualInfluence>::Push(L, pInfluence);
    return 1;
}
