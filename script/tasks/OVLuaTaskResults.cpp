/*
 * Gathers hypotheses across all tasks of the metabase into one Lua array, behind a single
 * namespace object. The one script function picks the group of the given name from each task,
 * collects its members in C++ containers, and only then builds the Lua table.
 */
#include "script/tasks/OVLuaTaskResults.h"

#include "binding/LuaCallLogScope.h"
#include "binding/OVLuaTable.h"
#include "model/OVMetabase.h"
#include "model/tasks/OVTaskTop.h"
#include "script/tasks/OVLuaHypothesis.h"

#include <lua.h>

#include <set>
#include <vector>

namespace {

// The path registers the namespace and also prefixes the function's name in the call log.
constexpr const char* kPath = "ov.tasks.results";
constexpr int kLevelCall = 5;

const COVLuaBind::SMethodRefType kMethods[] = {
    {"prepareHypothesisArray", LuaMember(&COVLuaTaskResults::PrepareHypothesisArray), kPath, "luaTable", nullptr,
     "luaTable", nullptr, "Returns an array of the hypotheses of the named hypothesis group of every task"},
};

} // namespace

COVLuaTaskResults& COVLuaTaskResults::Get() {
    // The instance is created on the first call and then reused; the private constructor keeps
    // others from being made elsewhere.
    static COVLuaTaskResults instance;
    return instance;
}

COVLuaTaskResults::COVLuaTaskResults()
    : COVLuaOVNamespace(kPath, "An abstract namespace for task results classes", {}, kMethods) {}

// @@luafnc: prepareHypothesisArray
// @@luaname: hypothesisGroupName;string;name of the hypothesis group looked up in every task (without regard to case)
int COVLuaTaskResults::PrepareHypothesisArray(lua_State* L) {
    CLuaCallLogScope scope(L, std::string(kPath) + ".prepareHypothesisArray", kLevelCall);
    CheckParamsTable(L, -1, "COVLuaTaskResults::PrepareHypothesisArray");
    std::string strGroup;
    OVLuaTable::findKeyString(L, "hypothesisGroupName", strGroup);
    std::vector<COVHypothesis*> collected;
    // Guards against duplicates, while the vector keeps the order of first appearance: groups
    // holding A, B and then B, C give A, B, C.
    std::set<const COVHypothesis*> seen;
    const CSortOVTaskNameArray& tasks = g_OVMetabase.GetAllTasks();
    for (int i = 0; i < tasks.GetSize(); ++i) {
        const auto* pTask = dynamic_cast<const COVTaskTop*>(tasks[i]);
        const auto* pGroup =
            pTask ? static_cast<const COVHypothesisGroup*>(pTask->GetHypothesisGroups().FindName(strGroup)) : nullptr;
        // Skips tasks that are not a COVTaskTop as well as those without a group of this name;
        // neither is an error.
        if (!pGroup)
            continue;
        const CSortOVHypothesisOrderArray& members = pGroup->GetMembers();
        for (int j = 0; j < members.GetSize(); ++j)
            if (seen.insert(members[j]).second)
                collected.push_back(members[j]);
    }
    const int nCount = static_cast<int>(collected.size());
    CheckStack(L, nCount + 3);
    // The table is sized in advance, which is why the hypotheses are counted before it is created.
    // No match gives an empty table, not nil.
    lua_createtable(L, nCount, 0);
    for (int i = 0; i < nCount; ++i) {
        COVLuaHypothesis::Push(L, collected[static_cast<std::size_t>(i)]);
        // Lua arrays start at 1, hence i + 1. The call pops the hypothesis, so the table is back
        // on top for the next round and for the return.
        lua_rawseti(L, -2, i + 1);
    }
    return 1;
}
