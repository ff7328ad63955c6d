/*
 * Lets a script read the four cells of an association rule's four-fold table and four measures
 * computed from them. Small free functions each take one value from the table, and the member
 * templates GetNumber and GetInteger turn such a function into a Lua call: check the wrapper,
 * read, push one result. The cells are published as properties only, the measures both as
 * properties and as get methods over the same functions. Nothing is cached in the wrapper, so each
 * read goes to the hypothesis itself.
 */
#include "script/tasks/OVLuaHypothesisFT.h"

#include "binding/OVLuaMembers.h"
#include "model/hypotheses/OVHypothesisFT.h"

#include <lua.h>

namespace {

constexpr const char* kClass = COVLuaHypothesisFT::kClassName;

// The frequencies are the table's cells: row 0 is the antecedent, column 0 the succedent.
template <int nRow, int nCol> int Frequency(const COVHypothesisFT& hypothesis) {
    // With a=30, b=10, c=20 and d=40, Frequency<1, 0> reads c and gives 20. Swapping the two
    // indices would exchange b and c without any compile error. The cast yields the int that
    // GetInteger's template parameter asks for.
    return static_cast<int>(hypothesis.GetTable().GetCell(nRow, nCol));
}

// For the cells a=30, b=10, c=20, d=40 this is 30/40 = 0.75; c and d play no part.
double Confidence(const COVHypothesisFT& hypothesis) {
    return hypothesis.GetTable().GetConfidence();
}

// For the same cells this is 30/60 = 0.5: c joins the divisor, so the value never exceeds the
// confidence.
double DoubleFoundedImplication(const COVHypothesisFT& hypothesis) {
    return hypothesis.GetTable().GetDConfidence();
}

// For the same cells this is 70/100 = 0.7, as d counts in favour of the rule too.
double FoundedEquivalence(const COVHypothesisFT& hypothesis) {
    return hypothesis.GetTable().GetEConfidence();
}

// For the same cells this is 30*100/(40*50) - 1 = 0.5: the succedent is half as frequent again
// among the antecedent's rows as among all rows. Independence gives 0.
double AverageDifference(const COVHypothesisFT& hypothesis) {
    return hypothesis.GetTable().GetAvgDiff();
}

using W = COVLuaHypothesisFT;

const COVLuaBind::SPropertyRefType kProperties[] = {
    {"FrequencyA", LuaMember(&W::GetInteger<&Frequency<0, 0>>), nullptr, kClass, "integer",
     "Number of rows satisfying both the antecedent and the succedent (within the condition)"},
    {"FrequencyB", LuaMember(&W::GetInteger<&Frequency<0, 1>>), nullptr, kClass, "integer",
     "Number of rows satisfying the antecedent but not the succedent (within the condition)"},
    {"FrequencyC", LuaMember(&W::GetInteger<&Frequency<1, 0>>), nullptr, kClass, "integer",
     "Number of rows satisfying the succedent but not the antecedent (within the condition)"},
    {"FrequencyD", LuaMember(&W::GetInteger<&Frequency<1, 1>>), nullptr, kClass, "integer",
     "Number of rows satisfying neither the antecedent nor the succedent (within the condition)"},
    {"Confidence", LuaMember(&W::GetNumber<&Confidence>), nullptr, kClass, "float",
     "Confidence a/(a+b); undefined when a+b is 0"},
    {"DoubleFoundedImplication", LuaMember(&W::GetNumber<&DoubleFoundedImplication>), nullptr, kClass, "float",
     "Double founded implication a/(a+b+c); undefined when a+b+c is 0"},
    {"FoundedEquivalence", LuaMember(&W::GetNumber<&FoundedEquivalence>), nullptr, kClass, "float",
     "Founded equivalence (a+d)/(a+b+c+d); undefined when the sum is 0"},
    {"AverageDifference", LuaMember(&W::GetNumber<&AverageDifference>), nullptr, kClass, "float",
     "Average difference a(a+b+c+d)/((a+b)(a+c)) - 1, at least -1; 0 when (a+b)(a+c) is 0"},
};

// The four frequencies have no get method here; a script reads them as properties.
const COVLuaBind::SMethodRefType kMethods[] = {
    {"getConfidence", LuaMember(&W::GetNumber<&Confidence>), kClass, nullptr, nullptr, "float", nullptr,
     "Returns the value of <a href=\"#Confidence\">Confidence</a> property"},
    {"getDoubleFoundedImplication", LuaMember(&W::GetNumber<&DoubleFoundedImplication>), kClass, nullptr, nullptr,
     "float", nullptr,
     "Returns the value of <a href=\"#DoubleFoundedImplication\">DoubleFoundedImplication</a> property"},
    {"getFoundedEquivalence", LuaMember(&W::GetNumber<&FoundedEquivalence>), kClass, nullptr, nullptr, "float",
     nullptr, "Returns the value of <a href=\"#FoundedEquivalence\">FoundedEquivalence</a> property"},
    {"getAverageDifference", LuaMember(&W::GetNumber<&AverageDifference>), kClass, nullptr, nullptr, "float", nullptr,
     "Returns the value of <a href=\"#AverageDifference\">AverageDifference</a> property"},
};

} // namespace

// The span's length comes from the array type, so a row added to the table is published with no
// count to update.
std::span<const COVLuaBind::SPropertyRefType> COVLuaHypothesisFT::OwnProperties() {
    return kProperties;
}

std::span<const COVLuaBind::SMethodRefType> COVLuaHypothesisFT::OwnMethods() {
    return kMethods;
}

COVLuaHypothesisFT::COVLuaHypothesisFT(lua_State* L, COVHypothesisFT* pHypothesis)
    : COVLuaHypothesis(L, pHypothesis) {}

// Neither the type nor the pointer is checked here, so a caller has to run CheckValid first, as
// GetNumber and GetInteger do.
COVHypothesisFT* COVLuaHypothesisFT::GetHypothesisFT() const {
    return static_cast<COVHypothesisFT*>(m_pObject);
}

// CheckValid has to come before the dereference, since the wrapper can outlive its link to the
// hypothesis. The returned 1 is the number of Lua results, not a status. The body stands in this
// source file, so instances for other functions have to be made here as well.
template <double (*Value)(const COVHypothesisFT&)> int COVLuaHypothesisFT::GetNumber(lua_State* L) {
    CheckValid(L);
    lua_pushnumber(L, Value(*GetHypothesisFT()));
    return 1;
}

// Differs from GetNumber only in pushing a Lua integer, which keeps row counts free of a
// floating-point conversion.
template <int (*Value)(const COVHypothesisFT&)> int COVLuaHypothesisFT::GetInteger(lua_State* L) {
    CheckValid(L);
    lua_pushinteger(L, Value(*GetHypothesisFT()));
    return 1;
}
