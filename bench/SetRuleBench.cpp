// The RI4vi generation beside the 4ft generation on one synthetic table (1,000,000 rows by default, or the size
// given) of 20 attributes of 5 categories, in one run: pairs of four-fold tables evaluated per second against
// four-fold tables per second. Antecedents are literals of 15 attributes (sequences of 1-2 categories),
// succedents one category of 4 others; RI4vi compares each rule of a one-literal antecedent on one category of
// the last attribute against another category of it (20 ordered pairs of disjoint sets), 4ft counts the rules of
// antecedents of one or two literals on all rows, so that the cards built before either walk weigh little in
// its rate. Ra4ze walks the same one-literal antecedents as stable parts, with a variable part of one category of
// the last attribute changed to another (20 actions). The quantifiers keep few rules, so storing costs nothing
// worth measuring here.
#include "bench/RandomAttributes.h"
#include "pooler/ActionRuleGeneration.h"
#include "pooler/FTGeneration.h"
#include "pooler/SetRuleGeneration.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kAttributes = 20;
constexpr int kCategories = 5;
constexpr int kAntecedentAttributes = 15;
constexpr int kSetAttribute = kAttributes - 1;

PartialCedentPlan LiteralsOf(int nFrom, int nTo, CoefficientKind kind, int nMaxLen, int nLiterals) {
    PartialCedentPlan partial{{}, 1, nLiterals, false};
    for (int nAttribute = nFrom; nAttribute < nTo; ++nAttribute) {
        LiteralPlan literal;
        literal.nAttribute = nAttribute;
        literal.shape = {kind, kCategories, 1, nMaxLen};
        literal.bBasic = false;
        partial.literals.push_back(literal);
    }
    return partial;
}

} // namespace

int main(int argc, char** argv) {
    const int nRows = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const RandomAttributes table(nRows, kAttributes, kCategories);
    const auto antecedent = [](int nLiterals) {
        return CedentPlan{{LiteralsOf(0, kAntecedentAttributes, CoefficientKind::Sequence, 2, nLiterals)}, 1, nLiterals};
    };
    const CedentPlan succedent{{LiteralsOf(kAntecedentAttributes, kSetAttribute, CoefficientKind::Subset, 1, 1)}, 1, 1};

    FTGenerationTask rules;
    rules.nRecords = nRows;
    rules.attributes = table.attributes;
    rules.antecedent = antecedent(2);
    rules.succedent = succedent;
    rules.condition = {{}, 0, 0};
    rules.quantifiersHold = [](const CFTCetnost& fourFold, const FTRuleFrame& /*frame*/) {
        return fourFold.GetConfidence() >= 0.9;
    };
    BenchClock::time_point start = BenchClock::now();
    const FTGenerationResult ruleResult = RunFTGeneration(rules);
    const double dRules = SecondsSince(start);

    SetRuleGenerationTask pairs;
    pairs.nRecords = nRows;
    pairs.attributes = table.attributes;
    pairs.antecedent = antecedent(1);
    pairs.succedent = succedent;
    pairs.condition = {{}, 0, 0};
    const CedentPlan set{{LiteralsOf(kSetAttribute, kAttributes, CoefficientKind::Subset, 1, 1)}, 1, 1};
    pairs.firstSet = set;
    pairs.secondSet = set;
    pairs.quantifiersHold = [](const CDFCetnost& pair) { return pair.GetConfidence(6) >= 0.2; };
    start = BenchClock::now();
    const SetRuleGenerationResult pairResult = RunSetRuleGeneration(pairs);
    const double dPairs = SecondsSince(start);

    ActionRuleGenerationTask actions;
    actions.nRecords = nRows;
    actions.attributes = table.attributes;
    actions.antecedent = antecedent(1);
    actions.succedent = succedent;
    actions.antecedentVariable = set;
    actions.quantifiersHold = [](const CAFCetnost& pair) { return pair.GetConfidence(6) >= 0.2; };
    start = BenchClock::now();
    const ActionRuleGenerationResult actionResult = RunActionRuleGeneration(actions);
    const double dActions = SecondsSince(start);

    const double dRuleRate = static_cast<double>(ruleResult.nVerifications) / dRules;
    const double dPairRate = static_cast<double>(pairResult.nVerifications) / dPairs;
    const double dActionRate = static_cast<double>(actionResult.nVerifications) / dActions;
    std::printf("rows %d, attributes %d of %d categories\n", nRows, kAttributes, kCategories);
    std::printf("4ft: %lld tables, %zu hypotheses, %.3f s; RI4vi: %lld pairs, %zu hypotheses, %.3f s\n",
                ruleResult.nVerifications, ruleResult.hypotheses.size(), dRules, pairResult.nVerifications,
                pairResult.hypotheses.size(), dPairs);
    std::printf("4ft generation: %.0f tables/s; RI4vi generation: %.0f pairs/s; ratio %.2f\n", dRuleRate, dPairRate,
                dPairRate / dRuleRate);
    std::printf("Ra4ze: %lld action-rule pairs, %zu hypotheses, %.3f s; %.0f pairs/s; ratio to 4ft %.2f\n",
                actionResult.nVerifications, actionResult.hypotheses.size(), dActions, dActionRate,
                dActionRate / dRuleRate);
    return 0;
}
