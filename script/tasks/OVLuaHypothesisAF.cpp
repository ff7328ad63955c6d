#include "script/tasks/OVLuaHypothesisAF.h"

#include "binding/OVLuaMembers.h"
#include "model/hypotheses/OVHypothesisAF.h"
#include "persist/codes/CodeTableLookups.h"

#include <lua.h>

namespace {

constexpr const char* kClass = COVLuaHypothesisAF::kClassName;

constexpr SPairSource kSource{"COVLuaHypothesisAF", "nACQuantifierSourceTypeCode",
                              [](long nCode) { return FindDBACQuantifierSourceType(nCode) != nullptr; }};

using W = COVLuaHypothesisAF;
using Wrap = COVLuaOVWrap;

const COVLuaBind::SPropertyRefType kProperties[] = {
    {"FrequencyAStateBefore", LuaMember(&Wrap::GetValue<&PairFrequency<COVHypothesisAF, false, 0, 0>>), nullptr, kClass,
     "integer",
     "Number of rows satisfying both the antecedent and the succedent before the action (within the condition)"},
    {"FrequencyBStateBefore", LuaMember(&Wrap::GetValue<&PairFrequency<COVHypothesisAF, false, 0, 1>>), nullptr, kClass,
     "integer",
     "Number of rows satisfying the antecedent but not the succedent before the action (within the condition)"},
    {"FrequencyCStateBefore", LuaMember(&Wrap::GetValue<&PairFrequency<COVHypothesisAF, false, 1, 0>>), nullptr, kClass,
     "integer",
     "Number of rows satisfying the succedent but not the antecedent before the action (within the condition)"},
    {"FrequencyDStateBefore", LuaMember(&Wrap::GetValue<&PairFrequency<COVHypothesisAF, false, 1, 1>>), nullptr, kClass,
     "integer",
     "Number of rows satisfying neither the antecedent nor the succedent before the action (within the condition)"},
    {"FrequencyAStateAfter", LuaMember(&Wrap::GetValue<&PairFrequency<COVHypothesisAF, true, 0, 0>>), nullptr, kClass,
     "integer",
     "Number of rows satisfying both the antecedent and the succedent after the action (within the condition)"},
    {"FrequencyBStateAfter", LuaMember(&Wrap::GetValue<&PairFrequency<COVHypothesisAF, true, 0, 1>>), nullptr, kClass,
     "integer",
     "Number of rows satisfying the antecedent but not the succedent after the action (within the condition)"},
    {"FrequencyCStateAfter", LuaMember(&Wrap::GetValue<&PairFrequency<COVHypothesisAF, true, 1, 0>>), nullptr, kClass,
     "integer",
     "Number of rows satisfying the succedent but not the antecedent after the action (within the condition)"},
    {"FrequencyDStateAfter", LuaMember(&Wrap::GetValue<&PairFrequency<COVHypothesisAF, true, 1, 1>>), nullptr, kClass,
     "integer",
     "Number of rows satisfying neither the antecedent nor the succedent after the action (within the condition)"},
};

const COVLuaBind::SMethodRefType kMethods[] = {
    {"getConfidence", LuaMember(&W::GetMeasure<kPairConfidence>), kClass, "luaTable", nullptr, "float", nullptr,
     "Returns the confidence a/(a+b) of the pair of four-fold tables under the source type "
     "(nACQuantifierSourceTypeCode)"},
    {"getDoubleFoundedImplication", LuaMember(&W::GetMeasure<kPairDoubleFoundedImplication>), kClass, "luaTable",
     nullptr, "float", nullptr,
     "Returns the double founded implication a/(a+b+c) of the pair of four-fold tables under the source type "
     "(nACQuantifierSourceTypeCode)"},
    {"getFoundedEquivalence", LuaMember(&W::GetMeasure<kPairFoundedEquivalence>), kClass, "luaTable", nullptr, "float",
     nullptr,
     "Returns the founded equivalence (a+d)/(a+b+c+d) of the pair of four-fold tables under the source type "
     "(nACQuantifierSourceTypeCode)"},
    {"getAverageDifference", LuaMember(&W::GetMeasure<kPairAverageDifference>), kClass, "luaTable", nullptr, "float",
     nullptr,
     "Returns the average difference a(a+b+c+d)/((a+b)(a+c)) - 1 of the pair of four-fold tables under the source "
     "type (nACQuantifierSourceTypeCode)"},
};

} // namespace

std::span<const COVLuaBind::SPropertyRefType> COVLuaHypothesisAF::OwnProperties() {
    return kProperties;
}

std::span<const COVLuaBind::SMethodRefType> COVLuaHypothesisAF::OwnMethods() {
    return kMethods;
}

COVLuaHypothesisAF::COVLuaHypothesisAF(lua_State* L, COVHypothesisAF* pHypothesis) : COVLuaHypothesis(L, pHypothesis) {}

COVHypothesisAF* COVLuaHypothesisAF::GetHypothesisAF() const {
    return static_cast<COVHypothesisAF*>(m_pObject);
}

// @@luafnc: getConfidence
// @@luaname: nACQuantifierSourceTypeCode;integer;how the two states are combined: 1 before, 2 after, 3 table of absolute differences, 4 table of differences of relative frequencies, 5 difference, 6 absolute difference, 7 ratio, 8 larger ratio of the measures;6
// @@luafnc: getDoubleFoundedImplication
// @@luaname: nACQuantifierSourceTypeCode;integer;how the two states are combined: 1 before, 2 after, 3 table of absolute differences, 4 table of differences of relative frequencies, 5 difference, 6 absolute difference, 7 ratio, 8 larger ratio of the measures;6
// @@luafnc: getFoundedEquivalence
// @@luaname: nACQuantifierSourceTypeCode;integer;how the two states are combined: 1 before, 2 after, 3 table of absolute differences, 4 table of differences of relative frequencies, 5 difference, 6 absolute difference, 7 ratio, 8 larger ratio of the measures;6
// @@luafnc: getAverageDifference
// @@luaname: nACQuantifierSourceTypeCode;integer;how the two states are combined: 1 before, 2 after, 3 table of absolute differences, 4 table of differences of relative frequencies, 5 difference, 6 absolute difference, 7 ratio, 8 larger ratio of the measures;6
template <const SPairMeasure& Measure> int COVLuaHypothesisAF::GetMeasure(lua_State* L) {
    CheckValid(L);
    return PushPairMeasure(*this, L, PropertyTraceName(Measure.pszTraceName), GetHypothesisAF()->GetPair(), Measure,
                           kSource);
}
