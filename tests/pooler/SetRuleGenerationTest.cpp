#include "pooler/SetRuleGeneration.h"

#include "tests/pooler/BruteForceSetPairs.h"
#include "tests/pooler/BruteForceTreatments.h"
#include "tests/pooler/FourFoldPairTexts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using namespace BruteForce;
using namespace FourFoldPairTexts;

// Enough of a on the first set and some on the second: many rules, not all.
bool PairHolds(const CDFCetnost& pair) {
    return pair.GetFirst().GetCell(0, 0) >= 2 && pair.GetSecond().GetCell(0, 0) >= 1;
}

std::string RuleText(const std::string& antecedent, const std::string& succedent, const std::string& sets,
                     const CDFCetnost& pair) {
    return antecedent + " => " + succedent + " / " + sets + " :" + TableText(pair.GetFirst()) + " |" +
           TableText(pair.GetSecond());
}

// The table of one set; under a missing-value treatment each row of the set goes where the treatment's rule puts
// it, and Delete leaves out the rows where one of the attributes misses.
CFTCetnost Count(MissingTreatment treatment, const SmallTable& table, const std::set<int>& attributes,
                 const Cedent& antecedent, const Cedent& succedent, const std::vector<bool>& set) {
    int cells[2][2] = {};
    for (int nRow = 0; nRow < kRows; ++nRow) {
        if (!set[nRow]) {
            continue;
        }
        if (treatment == MissingTreatment::Ignore) {
            ++cells[antecedent.rows[nRow] ? 0 : 1][succedent.rows[nRow] ? 0 : 1];
            continue;
        }
        const int nCell =
            CellOf(treatment, antecedent.truth[nRow], succedent.truth[nRow], kTrue, table.MissesAny(attributes, nRow));
        if (nCell >= 0) {
            ++cells[nCell / 2][nCell % 2];
        }
    }
    return CFTCetnost(cells[0][0], cells[0][1], cells[1][0], cells[1][1]);
}

// The antecedent one category of attribute 0 (either way) or of attribute 2, the succedent one of attribute 3:
// the rule's attributes may clash with the condition's or the sets', and those rules are left out.
void DescribeRules(SetRuleGenerationTask& task) {
    task.antecedent = {{{{Literal(0, CoefficientKind::Subset, 1, 1, GaceKind::Both),
                          Literal(2, CoefficientKind::Subset, 1, 1, GaceKind::Positive)},
                         1,
                         1,
                         false}},
                       1,
                       1};
    task.succedent = {{{{Literal(3, CoefficientKind::Subset, 1, 1, GaceKind::Positive)}, 1, 1, false}}, 1, 1};
    task.quantifiersHold = PairHolds;
}

std::multiset<std::string> ReferenceRules(const SetRuleGenerationTask& task, const SmallTable& table) {
    std::multiset<std::string> expected;
    const std::vector<Cedent> antecedents = AllCedents(task.antecedent, table);
    const std::vector<Cedent> succedents = AllCedents(task.succedent, table);
    for (const ReferencePair& sets : ReferencePairs(task, table)) {
        for (const Cedent& succedent : succedents) {
            for (const Cedent& antecedent : antecedents) {
                std::set<int> attributes = sets.attributes;
                attributes.insert(succedent.attributes.begin(), succedent.attributes.end());
                attributes.insert(antecedent.attributes.begin(), antecedent.attributes.end());
                if (attributes.size() !=
                    sets.attributes.size() + succedent.attributes.size() + antecedent.attributes.size()) {
                    continue;
                }
                const CDFCetnost pair(Count(task.missings, table, attributes, antecedent, succedent, sets.first),
                                      Count(task.missings, table, attributes, antecedent, succedent, sets.second));
                if (PairHolds(pair)) {
                    expected.insert(RuleText(antecedent.text, succedent.text, sets.text, pair));
                }
            }
        }
    }
    return expected;
}

std::multiset<std::string> FoundRules(const SetRuleGenerationTask& task) {
    std::multiset<std::string> found;
    for (const SetRuleHypothesis& hypothesis : RunSetRuleGeneration(task).hypotheses) {
        const SetPairLiterals& sets = hypothesis.literals;
        found.insert(RuleText(CedentText(hypothesis.antecedent), CedentText(hypothesis.succedent),
                              CedentText(sets.condition) + " / " + CedentText(sets.firstSet) + " / " +
                                  CedentText(sets.secondSet),
                              hypothesis.pair));
    }
    return found;
}

// The rules found are the expected ones, also with the sets cut below the rows the quantifiers need (a of 2 and
// of 1).
void ExpectFoundUncutAndCut(SetRuleGenerationTask& task, const std::multiset<std::string>& expected) {
    for (const bool bCut : {false, true}) {
        SCOPED_TRACE(bCut ? "cut" : "uncut");
        task.nLeastFirstSetRows = bCut ? 2 : 0;
        task.nLeastSecondSetRows = bCut ? 1 : 0;
        EXPECT_EQ(FoundRules(task), expected);
    }
}

// Every rule on every pair of sets under every condition, with each set's table as a plain loop counts it; the
// cut of sets too small for the quantifiers loses none.
TEST(SetRuleGenerationTest, PairsOfTablesAreWhatABruteForceFinds) {
    const SmallTable table;
    for (const SetCase& test : kSetCases) {
        SCOPED_TRACE(test.pszName);
        SetRuleGenerationTask task;
        DescribeSets(task, table, test.construction, test.bStrict);
        DescribeRules(task);
        const std::multiset<std::string> expected = ReferenceRules(task, table);
        EXPECT_GT(expected.size(), 5u) << "the fixture should give some hypotheses";
        ExpectFoundUncutAndCut(task, expected);
    }
}

// With the rows of the value -1 as each attribute's missing values, every treatment finds, for every construction
// of the sets, the pairs of tables that a plain count by the treatment's rule finds.
TEST(SetRuleGenerationTest, EachMissingValueTreatmentFindsWhatAPlainCountByItsRuleFinds) {
    SmallTable table;
    table.MarkMissingValues();
    for (const SetCase& test : kSetCases) {
        SCOPED_TRACE(test.pszName);
        SetRuleGenerationTask task;
        DescribeSets(task, table, test.construction, test.bStrict);
        DescribeRules(task);
        ExpectEachTreatmentAsItsReference(
            task, [&table](const SetRuleGenerationTask& treated) { return ReferenceRules(treated, table); },
            ExpectFoundUncutAndCut);
    }
}

// The limit stops the run at the limit's count of rules.
TEST(SetRuleGenerationTest, StopsAtTheHypothesisLimit) {
    const SmallTable table;
    SetRuleGenerationTask task;
    DescribeSets(task, table, SetConstruction::Simple, false);
    DescribeRules(task);
    task.nMaxHypotheses = 3;
    const SetRuleGenerationResult result = RunSetRuleGeneration(task);
    EXPECT_EQ(result.hypotheses.size(), 3u);
    EXPECT_TRUE(result.bLimitReached);
}

} // namespace
