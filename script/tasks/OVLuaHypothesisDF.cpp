#include "script/tasks/OVLuaHypothesisDF.h"

#include "binding/OVLuaMembers.h"
#include "model/hypotheses/OVHypothesisDF.h"
#include "persist/codes/CodeTableLookups.h"

#include <lua.h>

namespace {

constexpr const char* kClass = COVLuaHypothesisDF::kClassName;

constexpr SPairSource kSource{"COVLuaHypothesisDF", "nSDQuantifierSourceTypeCode",
                              [](long nCode) { return FindDBSDQuantifierSourceType(nCode) != nullptr; }};

using W = COVLuaHypothesisDF;
using Wrap = COVLuaOVWrap;

const COVLuaBind::SPropertyRefType kProperties[] = {
    {"FrequencyA1", LuaMember(&Wrap::GetValue<&PairFrequency<COVHypothesisDF, false, 0, 0>>), nullptr, kClass,
     "integer",
     "Number of rows satisfying both the antecedent and the succedent in the first set (within the condition)"},
    {"FrequencyB1", LuaMember(&Wrap::GetValue<&PairFrequency<COVHypothesisDF, false, 0, 1>>), nullptr, kClass,
     "integer",
     "Number of rows satisfying the antecedent but not the succedent in the first set (within the condition)"},
    {"FrequencyC1", LuaMember(&Wrap::GetValue<&PairFrequency<COVHypothesisDF, false, 1, 0>>), nullptr, kClass,
     "integer",
     "Number of rows satisfying the succedent but not the antecedent in the first set (within the condition)"},
    {"FrequencyD1", LuaMember(&Wrap::GetValue<&PairFrequency<COVHypothesisDF, false, 1, 1>>), nullptr, kClass,
     "integer",
     "Number of rows satisfying neither the antecedent nor the succedent in the first set (within the condition)"},
    {"FrequencyA2", LuaMember(&Wrap::GetValue<&PairFrequency<COVHypothesisDF, true, 0, 0>>), nullptr, kClass, "integer",
     "Number of rows satisfying both the antecedent and the succedent in the second set (within the condition)"},
    {"FrequencyB2", LuaMember(&Wrap::GetValue<&PairFrequency<COVHypothesisDF, true, 0, 1>>), nullptr, kClass, "integer",
     "Number of rows satisfying the antecedent but not the succedent in the second set (within the condition)"},
    {"FrequencyC2", LuaMember(&Wrap::GetValue<&PairFrequency<COVHypothesisDF, true, 1, 0>>), nullptr, kClass, "integer",
     "Number of rows satisfying the succedent but not the antecedent in the second set (within the condition)"},
    {"FrequencyD2", LuaMember(&Wrap::GetValue<&PairFrequency<COVHypothesisDF, true, 1, 1>>), nullptr, kClass, "integer",
     "Number of rows satisfying neither the antecedent nor the succedent in the second set (within the condition)"},
};

const COVLuaBind::SMethodRefType kMethods[] = {
    {"getConfidence", LuaMember(&W::GetMeasure<kPairConfidence>), kClass, "luaTable", nullptr, "float", nullptr,
     "Returns the confidence a/(a+b) of the pair of four-fold tables under the source type "
     "(nSDQuantifierSourceTypeCode)"},
    {"getDoubleFoundedImplication", LuaMember(&W::GetMeasure<kPairDoubleFoundedImplication>), kClass, "luaTable",
     nullptr, "float", nullptr,
     "Returns the double founded implication a/(a+b+c) of the pair of four-fold tables under the source type "
     "(nSDQuantifierSourceTypeCode)"},
    {"getFoundedEquivalence", LuaMember(&W::GetMeasure<kPairFoundedEquivalence>), kClass, "luaTable", nullptr, "float",
     nullptr,
     "Returns the founded equivalence (a+d)/(a+b+c+d) of the pair of four-fold tables under the source type "
     "(nSDQuantifierSourceTypeCode)"},
    {"getAverageDifference", LuaMember(&W::GetMeasure<kPairAverageDifference>), kClass, "luaTable", nullptr, "float",
     nullptr,
     "Returns the average difference a(a+b+c+d)/((a+b)(a+c)) - 1 of the pair of four-fold tables under the source "
     "type (nSDQuantifierSourceTypeCode)"},
};

} // namespace

std::span<const COVLuaBind::SPropertyRefType> COVLuaHypothesisDF::OwnProperties() {
    return kProperties;
}

std::span<const COVLuaBind::SMethodRefType> COVLuaHypothesisDF::OwnMethods() {
    return kMethods;
}

COVLuaHypothesisDF::COVLuaHypothesisDF(lua_State* L, COVHypothesisDF* pHypothesis) : COVLuaHypothesis(L, pHypothesis) {}

COVHypothesisDF* COVLuaHypothesisDF::GetHypothesisDF() const {
    return static_cast<COVHypothesisDF*>(m_pObject);
}

// @@luafnc: getConfidence
// @@luaname: nSDQuantifierSourceTypeCode;integer;how the two sets are combined: 1 first set, 2 second set, 3 table of absolute differences, 4 table of differences of relative frequencies, 5 difference, 6 absolute difference, 7 ratio, 8 larger ratio of the measures;6
// @@luafnc: getDoubleFoundedImplication
// @@luaname: nSDQuantifierSourceTypeCode;integer;how the two sets are combined: 1 first set, 2 second set, 3 table of absolute differences, 4 table of differences of relative frequencies, 5 difference, 6 absolute difference, 7 ratio, 8 larger ratio of the measures;6
// @@luafnc: getFoundedEquivalence
// @@luaname: nSDQuantifierSourceTypeCode;integer;how the two sets are combined: 1 first set, 2 second set, 3 table of absolute differences, 4 table of differences of relative frequencies, 5 difference, 6 absolute difference, 7 ratio, 8 larger ratio of the measures;6
// @@luafnc: getAverageDifference
// @@luaname: nSDQuantifierSourceTypeCode;integer;how the two sets are combined: 1 first set, 2 second set, 3 table of absolute differences, 4 table of differences of relative frequencies, 5 difference, 6 absolute difference, 7 ratio, 8 larger ratio of the measures;6
template <const SPairMeasure& Measure> int COVLuaHypothesisDF::GetMeasure(lua_State* L) {
    CheckValid(L);
    return PushPairMeasure(*this, L, PropertyTraceName(Measure.pszTraceName), GetHypothesisDF()->GetPair(), Measure,
                           kSource);
}
