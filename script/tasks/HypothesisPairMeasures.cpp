/*
 * Computes one measure of a pair of four-fold tables for a script, with the kernel method taken
 * from the measure descriptor and the code's key and existence test from the source descriptor.
 */
#include "script/tasks/HypothesisPairMeasures.h"

#include "binding/LuaCallLogScope.h"
#include "binding/OVLuaMembers.h"
#include "binding/OVLuaTable.h"
#include "binding/RaiseScriptError.h"

#include <lua.h>

namespace {

// The absolute difference of the measure on the two tables.
constexpr int kDefaultSource = 6;

} // namespace

int PushPairMeasure(const COVLuaOVWrap& wrap, lua_State* L, const std::string& strTrace,
                    const CFourFoldPairCetnost& pair, const SPairMeasure& measure, const SPairSource& source) {
    CLuaCallLogScope scope(L, strTrace, kLevelCallLookup);
    const std::string strCheck = std::string(source.pszClass) + "::" + measure.pszCheckName;
    wrap.CheckParamsTable(L, -1, strCheck.c_str());
    int nSource = kDefaultSource;
    // Without the key the default 6 stays and is not tested; a given code must exist before the
    // kernel receives it.
    if (OVLuaTable::findKeyLong(L, source.pszKey, nSource) && !source.exists(nSource))
        RaiseScriptError(L, strCheck + " - unknown " + source.pszKey + " of " + std::to_string(nSource));
    lua_pushnumber(L, (pair.*measure.measure)(nSource));
    return 1;
}
