/*
 * Adds to the general hypothesis wrapper the members that read a histogram: the attribute it is
 * built on, its number of categories, single frequencies and the value of a quantifier. They all
 * start from the wrapped COVHypothesisCF and change nothing in it. The two methods with parameters
 * take them from a Lua table on top of the stack and check them before touching the histogram. A
 * script usually asks for the category count first, then reads frequencies by index below that
 * count.
 */
#include "script/tasks/OVLuaHypothesisCF.h"

#include "binding/OVLuaMembers.h"
#include "binding/OVLuaTable.h"
#include "binding/RaiseScriptError.h"
#include "model/hypotheses/OVHypothesisCF.h"
#include "model/tasks/OVCFCedentSettings.h"
#include "model/tasks/OVCFQuantifierSettings.h"
#include "script/settings/OVLuaAttributeSettings.h"
#include "script/settings/OVLuaCFQuantifierSetting.h"
#include "script/tasks/HypothesisCells.h"

#include <lua.h>

namespace {

constexpr const char* kClass = COVLuaHypothesisCF::kClassName;

// Takes the general CDBWrap because it is handed to GetValue as a template argument. The downcast
// holds because the function is registered only for this class, whose constructor accepts nothing
// but a COVHypothesisCF.
int HistogramCategoryCount(const CDBWrap& hypothesis) {
    return static_cast<const COVHypothesisCF&>(hypothesis).GetHistogram().GetSize();
}

using W = COVLuaHypothesisCF;
using Wrap = COVLuaOVWrap;

const COVLuaBind::SPropertyRefType kProperties[] = {
    {"CFAttributeSetting", LuaMember(&W::GetCFAttributeSetting), nullptr, kClass,
     "<a href=\"CFAttributeSetting.html\">CFAttributeSetting</a>",
     "The settings of the attribute whose histogram the hypothesis is"},
};

// The category count needs no member function here, as GetValue wraps the free function above. The
// setting is offered both as a property and as a method through one handler.
const COVLuaBind::SMethodRefType kMethods[] = {
    {"getCFQuantifierValue", LuaMember(&W::GetCFQuantifierValue), kClass, nullptr, nullptr, nullptr, nullptr,
     "Returns the value of a CF quantifier (pCFQuantifierSetting) of any CF task on the histogram of the "
     "hypothesis"},
    {"getCFAttributeSetting", LuaMember(&W::GetCFAttributeSetting), kClass, nullptr, nullptr,
     "<a href=\"CFAttributeSetting.html\">CFAttributeSetting</a>", nullptr,
     "Returns the value of <a href=\"#CFAttributeSetting\">CFAttributeSetting</a> property"},
    {"getHistogramCategoryCount", LuaMember(&Wrap::GetValue<&HistogramCategoryCount>), kClass, nullptr, nullptr,
     "integer", nullptr, "Returns the number of the categories of the histogram"},
    {"getFrequency", LuaMember(&W::GetFrequency), kClass, nullptr, nullptr, nullptr, nullptr,
     "Returns the frequency of the category of the histogram with the zero-based index nCategory"},
};

} // namespace

// Lists only what this class adds; Text, Weight and the other common members stay in the tables of
// COVLuaHypothesis.
std::span<const COVLuaBind::SPropertyRefType> COVLuaHypothesisCF::OwnProperties() {
    return kProperties;
}

std::span<const COVLuaBind::SMethodRefType> COVLuaHypothesisCF::OwnMethods() {
    return kMethods;
}

COVLuaHypothesisCF::COVLuaHypothesisCF(lua_State* L, COVHypothesisCF* pHypothesis) : COVLuaHypothesis(L, pHypothesis) {}

// An unchecked cast that relies on the constructor's parameter type.
COVHypothesisCF* COVLuaHypothesisCF::GetHypothesisCF() const {
    return static_cast<COVHypothesisCF*>(m_pObject);
}

// The setting handed out is the literal held by the hypothesis itself, wrapped as an attribute
// setting.
int COVLuaHypothesisCF::GetCFAttributeSetting(lua_State* L) {
    CheckValid(L);
    OVLuaClass<COVLuaCFAttributeSetting>::Push(L, GetHypothesisCF()->GetHistogramLiteral());
    return 1;
}

// @@luafnc: getCFQuantifierValue
// @@luaname: pCFQuantifierSetting;CFQuantifierSetting;the quantifier to evaluate on the histogram
int COVLuaHypothesisCF::GetCFQuantifierValue(lua_State* L) {
    CheckValid(L);
    CLuaCallLogScope scope(L, PropertyTraceName("getCFQuantifierValue"), kLevelCallLookup);
    CheckParamsTable(L, -1, "COVLuaHypothesisCF::GetCFQuantifierValue");
    COVLuaCFQuantifierSetting* pQuantifier = nullptr;
    // Covers both a missing key and a key that yields no wrapper, so the pointer can be followed
    // below.
    if (!OVLuaTable::findKeyPtr(L, "pCFQuantifierSetting", pQuantifier) || !pQuantifier)
        RaiseScriptError(L, "COVLuaHypothesisCF::GetCFQuantifierValue - no CFQuantifierSetting specified");
    // The argument was read from the script's table: its wrapper may have lost its object meanwhile.
    pQuantifier->CheckValid(L);
    // Histogram and attribute both come from this hypothesis, and only the formula comes from the
    // quantifier, which is why a quantifier of another CF task can be used.
    const COVHypothesisCF& hypothesis = *GetHypothesisCF();
    lua_pushnumber(
        L, pQuantifier->GetQuantifier()->GetValue(hypothesis.GetHistogram(), hypothesis.GetHistogramAttribute()));
    return 1;
}

// @@luafnc: getFrequency
// @@luaname: nCategory;integer;zero-based index of the category in the histogram
int COVLuaHypothesisCF::GetFrequency(lua_State* L) {
    CheckValid(L);
    CLuaCallLogScope scope(L, PropertyTraceName("getFrequency"), kLevelCallLookup);
    CheckParamsTable(L, -1, "COVLuaHypothesisCF::GetFrequency");
    const CCFCetnost& histogram = GetHypothesisCF()->GetHistogram();
    // The histogram's size is passed as the bound for the index. With 5 categories the indexes run
    // from 0 to 4, not from 1 as is usual in Lua.
    const int nCategory = ReadCellIndex(*this, L, "COVLuaHypothesisCF::GetFrequency", "nCategory", histogram.GetSize());
    // Pushed as a Lua number, not through lua_pushinteger as the order of a hypothesis is.
    lua_pushnumber(L, histogram.GetAt(nCategory));
    return 1;
}
