#include "pooler/ActionRuleGeneration.h"

#include "tests/pooler/BruteForceCedents.h"
#include "tests/pooler/BruteForceTreatments.h"
#include "tests/pooler/FourFoldPairTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace BruteForce;
using namespace FourFoldPairTexts;

bool PairHolds(const CAFCetnost& pair) {
    return pair.GetFirst().GetCell(0, 0) >= 2 && pair.GetSecond().GetCell(0, 0) >= 1;
}

std::string RuleText(const std::string& antecedent, const std::string& antecedentBefore,
                     const std::string& antecedentAfter, const std::string& succedent,
                     const std::string& succedentBefore, const std::string& succedentAfter,
                     const std::string& condition, const CAFCetnost& pair) {
    return antecedent + " : (" + antecedentBefore + " -> " + antecedentAfter + ") => " + succedent + " : (" +
           succedentBefore + " -> " + succedentAfter + ") / " + condition + " :" + TableText(pair.GetFirst()) + " |" +
           TableText(pair.GetSecond());
}

// The stable antecedent may be empty or one category of attribute 2; its variable part one category of attribute 1
// and of attribute 2 or both (so a strict action differs from a loose one); the stable succedent one category of
// attribute 3, its variable part empty or one category of attribute 0. Conditions on attributes 0 and 1 clash
// with the variable parts, and those rules are left out.
void Describe(ActionRuleGenerationTask& task, const SmallTable& table, bool bCondition) {
    task.nRecords = kRows;
    task.attributes = table.attributes;
    if (bCondition) {
        task.condition = {{{{Literal(0, CoefficientKind::Subset, 1, 1, GaceKind::Positive),
                             Literal(1, CoefficientKind::Subset, 1, 1, GaceKind::Positive)},
                            0,
                            1,
                            false}},
                          0,
                          1};
    }
    task.antecedent = {{{{Literal(2, CoefficientKind::Subset, 1, 1, GaceKind::Positive)}, 0, 1, false}}, 0, 1};
    task.antecedentVariable = {{{{Literal(1, CoefficientKind::Subset, 1, 1, GaceKind::Positive),
                                  Literal(2, CoefficientKind::Subset, 1, 1, GaceKind::Positive)},
                                 1,
                                 2,
                                 false}},
                               1,
                               2};
    task.succedent = {{{{Literal(3, CoefficientKind::Subset, 1, 1, GaceKind::Positive)}, 1, 1, false}}, 1, 1};
    task.succedentVariable = {{{{Literal(0, CoefficientKind::Subset, 1, 1, GaceKind::Positive)}, 0, 1, false}}, 0, 1};
    task.quantifiersHold = PairHolds;
}

std::vector<std::string> Words(const std::string& text) {
    std::istringstream stream(text);
    std::vector<std::string> words;
    for (std::string word; stream >> word;) {
        words.push_back(word);
    }
    return words;
}

struct Action {
    const Cedent* pBefore;
    const Cedent* pAfter;
};

// Every state after each variable part before, over the same attributes, that the task allows under the condition;
// under a missing-value treatment a state's rows are those where the condition and the state surely hold.
std::vector<Action> Actions(const ActionRuleGenerationTask& task, const std::vector<Cedent>& parts,
                            const Cedent& condition) {
    std::vector<Action> actions;
    for (const Cedent& before : parts) {
        for (const Cedent& after : parts) {
            if (before.attributes != after.attributes) {
                continue;
            }
            const std::vector<std::string> b = Words(before.text);
            const std::vector<std::string> a = Words(after.text);
            std::size_t nChanged = 0;
            for (std::size_t i = 0; i < b.size(); ++i) {
                nChanged += b[i] != a[i] ? 1 : 0;
            }
            bool bCommon = false;
            bool bDiffer = false;
            const auto holds = [&](const Cedent& cedent, int nRow) {
                return task.missings != MissingTreatment::Ignore ? cedent.truth[nRow] == kTrue
                                                                 : static_cast<bool>(cedent.rows[nRow]);
            };
            for (int nRow = 0; nRow < kRows; ++nRow) {
                const bool bBefore = holds(condition, nRow) && holds(before, nRow);
                const bool bAfter = holds(condition, nRow) && holds(after, nRow);
                bCommon = bCommon || (bBefore && bAfter);
                bDiffer = bDiffer || bBefore != bAfter;
            }
            const bool bChanges = nChanged == b.size() || (!task.bStrictAction && nChanged > 0);
            const bool bRows = task.bStrictDisjunction ? !bCommon : bDiffer;
            if (b.empty() || (bChanges && bRows)) {
                actions.push_back({&before, &after});
            }
        }
    }
    return actions;
}

// One state's table; under a missing-value treatment each row goes where the treatment's rule puts it, and Delete
// leaves out the rows where one of the rule's attributes misses.
CFTCetnost Count(MissingTreatment treatment, const SmallTable& table, const std::set<int>& attributes,
                 const Cedent& condition, const Cedent& stableA, const Cedent& variableA, const Cedent& stableS,
                 const Cedent& variableS) {
    int cells[2][2] = {};
    for (int nRow = 0; nRow < kRows; ++nRow) {
        if (treatment == MissingTreatment::Ignore) {
            if (condition.rows[nRow]) {
                const bool bA = stableA.rows[nRow] && variableA.rows[nRow];
                const bool bS = stableS.rows[nRow] && variableS.rows[nRow];
                ++cells[bA ? 0 : 1][bS ? 0 : 1];
            }
            continue;
        }
        const int nCell = CellOf(treatment, std::min(stableA.truth[nRow], variableA.truth[nRow]),
                                 std::min(stableS.truth[nRow], variableS.truth[nRow]), condition.truth[nRow],
                                 table.MissesAny(attributes, nRow));
        if (nCell >= 0) {
            ++cells[nCell / 2][nCell % 2];
        }
    }
    return CFTCetnost(cells[0][0], cells[0][1], cells[1][0], cells[1][1]);
}

std::multiset<std::string> ReferenceRules(const ActionRuleGenerationTask& task, const SmallTable& table) {
    std::multiset<std::string> expected;
    const std::vector<Cedent> antecedents = AllCedents(task.antecedent, table);
    const std::vector<Cedent> succedents = AllCedents(task.succedent, table);
    const std::vector<Cedent> antecedentParts = AllCedents(task.antecedentVariable, table);
    const std::vector<Cedent> succedentParts = AllCedents(task.succedentVariable, table);
    const auto distinct = [](std::initializer_list<const std::set<int>*> sets) {
        std::set<int> all;
        std::size_t nTotal = 0;
        for (const std::set<int>* pSet : sets) {
            all.insert(pSet->begin(), pSet->end());
            nTotal += pSet->size();
        }
        return all.size() == nTotal;
    };
    for (const Cedent& c : AllCedents(task.condition, table)) {
        for (const Cedent& s : succedents) {
            for (const Action& sv : Actions(task, succedentParts, c)) {
                for (const Cedent& a : antecedents) {
                    for (const Action& av : Actions(task, antecedentParts, c)) {
                        if (!distinct({&c.attributes, &s.attributes, &sv.pBefore->attributes, &a.attributes,
                                       &av.pBefore->attributes}) ||
                            sv.pBefore->nLength + av.pBefore->nLength == 0) {
                            continue;
                        }
                        std::set<int> attributes = c.attributes;
                        for (const Cedent* pCedent : {&s, sv.pBefore, &a, av.pBefore}) {
                            attributes.insert(pCedent->attributes.begin(), pCedent->attributes.end());
                        }
                        const CAFCetnost pair(
                            Count(task.missings, table, attributes, c, a, *av.pBefore, s, *sv.pBefore),
                            Count(task.missings, table, attributes, c, a, *av.pAfter, s, *sv.pAfter));
                        if (PairHolds(pair)) {
                            expected.insert(RuleText(a.text, av.pBefore->text, av.pAfter->text, s.text,
                                                     sv.pBefore->text, sv.pAfter->text, c.text, pair));
                        }
                    }
                }
            }
        }
    }
    return expected;
}

std::multiset<std::string> FoundRules(const ActionRuleGenerationTask& task) {
    std::multiset<std::string> found;
    for (const ActionRuleHypothesis& h : RunActionRuleGeneration(task).hypotheses) {
        found.insert(RuleText(CedentText(h.antecedent), CedentText(h.antecedentVariable.before),
                              CedentText(h.antecedentVariable.after), CedentText(h.succedent),
                              CedentText(h.succedentVariable.before), CedentText(h.succedentVariable.after),
                              CedentText(h.condition), h.pair));
    }
    return found;
}

struct ActionCase {
    const char* pszName;
    bool bCondition;
    bool bStrictAction;
    bool bStrictDisjunction;
};
constexpr ActionCase kActionCases[] = {
    {"no condition, strict", false, true, true},
    {"no condition, loose action", false, false, true},
    {"condition, strict", true, true, true},
    {"condition, loose action, overlapping rows", true, false, false},
};

// Every action rule under every condition, both tables as a plain loop over the rows counts them; none that the
// task allows is missing and none it does not allow is found.
TEST(ActionRuleGenerationTest, PairsOfTablesAreWhatABruteForceFinds) {
    const SmallTable table;
    for (const ActionCase& test : kActionCases) {
        SCOPED_TRACE(test.pszName);
        ActionRuleGenerationTask task;
        Describe(task, table, test.bCondition);
        task.bStrictAction = test.bStrictAction;
        task.bStrictDisjunction = test.bStrictDisjunction;
        const std::multiset<std::string> expected = ReferenceRules(task, table);
        EXPECT_GT(expected.size(), 5u) << "the fixture should give some hypotheses";
        EXPECT_EQ(FoundRules(task), expected);
    }
}

// With the rows of the value -1 as each attribute's missing values, every treatment finds, under conditions, with
// disjoint or overlapping states, the pairs of tables that a plain count by the treatment's rule finds; each keeps
// other rules than the others. The variable antecedent's literal on attribute 2 may
// be negated, so that a state's rows hold fewer under a treatment than under Ignore.
TEST(ActionRuleGenerationTest, EachMissingValueTreatmentFindsWhatAPlainCountByItsRuleFinds) {
    SmallTable table;
    table.MarkMissingValues();
    // The cases with a condition: its unknowns bound the states' rows too.
    for (const ActionCase& test : {kActionCases[2], kActionCases[3]}) {
        SCOPED_TRACE(test.pszName);
        ActionRuleGenerationTask task;
        Describe(task, table, test.bCondition);
        task.antecedentVariable.partials[0].literals[1].gace = GaceKind::Both;
        task.bStrictAction = test.bStrictAction;
        task.bStrictDisjunction = test.bStrictDisjunction;
        ExpectEachTreatmentAsItsReference(
            task, [&table](const ActionRuleGenerationTask& treated) { return ReferenceRules(treated, table); },
            [](const ActionRuleGenerationTask& treated, const std::multiset<std::string>& expected) {
                EXPECT_EQ(FoundRules(treated), expected);
            });
    }
}

// The limit stops the run at the limit's count of rules.
TEST(ActionRuleGenerationTest, StopsAtTheHypothesisLimit) {
    const SmallTable table;
    ActionRuleGenerationTask task;
    Describe(task, table, true);
    task.nMaxHypotheses = 3;
    const ActionRuleGenerationResult result = RunActionRuleGeneration(task);
    EXPECT_EQ(result.hypotheses.size(), 3u);
    EXPECT_TRUE(result.bLimitReached);
}

} // namespace
