#include "pooler/FTGeneration.h"

#include "kernel/KartaVlastnostiBit.h"
#include "pooler/FTQuantifierCut.h"
#include "tests/model/QuantifierRecord.h"
#include "tests/pooler/BruteForceCedents.h"
#include "tests/pooler/BruteForceTreatments.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace BruteForce;

bool Holds(const CFTCetnost& table, const FTRuleFrame& /*frame*/) {
    const long long a = table.GetCell(0, 0);
    return a >= 3 && a * 2 >= table.GetCell(0, 2);
}

std::string HypothesisText(const std::string& antecedent, const std::string& succedent, const std::string& condition,
                           const CFTCetnost& table) {
    return antecedent + " => " + succedent + " / " + condition + " : " + std::to_string(table.GetCell(0, 0)) + " " +
           std::to_string(table.GetCell(0, 1)) + " " + std::to_string(table.GetCell(1, 0)) + " " +
           std::to_string(table.GetCell(1, 1));
}

std::multiset<std::string> ReferenceHypotheses(const FTGenerationTask& task, const SmallTable& table,
                                               MissingTreatment treatment = MissingTreatment::Ignore) {
    std::multiset<std::string> found;
    const std::vector<Cedent> antecedents = AllCedents(task.antecedent, table);
    const std::vector<Cedent> succedents = AllCedents(task.succedent, table);
    for (const Cedent& condition : AllCedents(task.condition, table)) {
        for (const Cedent& succedent : succedents) {
            for (const Cedent& antecedent : antecedents) {
                std::set<int> attributes = condition.attributes;
                attributes.insert(succedent.attributes.begin(), succedent.attributes.end());
                attributes.insert(antecedent.attributes.begin(), antecedent.attributes.end());
                if (static_cast<int>(attributes.size()) != condition.nLength + succedent.nLength + antecedent.nLength) {
                    continue;
                }
                int cells[2][2] = {};
                for (int nRow = 0; nRow < kRows; ++nRow) {
                    if (treatment == MissingTreatment::Ignore) {
                        if (condition.rows[nRow]) {
                            ++cells[antecedent.rows[nRow] ? 0 : 1][succedent.rows[nRow] ? 0 : 1];
                        }
                        continue;
                    }
                    const int nCell = CellOf(treatment, antecedent.truth[nRow], succedent.truth[nRow],
                                             condition.truth[nRow], table.MissesAny(attributes, nRow));
                    if (nCell >= 0) {
                        ++cells[nCell / 2][nCell % 2];
                    }
                }
                const CFTCetnost fourFold(cells[0][0], cells[0][1], cells[1][0], cells[1][1]);
                if (task.quantifiersHold(fourFold, FTRuleFrame{})) {
                    found.insert(HypothesisText(antecedent.text, succedent.text, condition.text, fourFold));
                }
            }
        }
    }
    return found;
}

std::multiset<std::string> Texts(const FTGenerationResult& result) {
    std::multiset<std::string> texts;
    for (const FTHypothesis& hypothesis : result.hypotheses) {
        texts.insert(HypothesisText(CedentText(hypothesis.antecedent), CedentText(hypothesis.succedent),
                                    CedentText(hypothesis.condition), hypothesis.table));
    }
    return texts;
}

// Antecedents from a conjunction and a disjunction (one class of equivalence across them), a succedent with a
// basic Boolean literal, an optional condition on an attribute the antecedent also offers.
FTGenerationTask SmallTask(const SmallTable& table) {
    FTGenerationTask task;
    task.nRecords = kRows;
    task.attributes = table.attributes;
    task.antecedent.nMinLen = 1;
    task.antecedent.nMaxLen = 3;
    task.antecedent.partials = {
        {{Literal(0, CoefficientKind::Subset, 1, 2, GaceKind::Both),
          Literal(1, CoefficientKind::Sequence, 1, 2, GaceKind::Positive, false, 5)},
         0,
         2,
         false},
        {{Literal(2, CoefficientKind::CyclicalSequence, 2, 2, GaceKind::Negative, false, 5),
          Literal(0, CoefficientKind::RightCut, 1, 2, GaceKind::Positive)},
         0,
         2,
         true},
    };
    task.succedent.nMinLen = 1;
    task.succedent.nMaxLen = 2;
    task.succedent.partials = {
        {{Literal(3, CoefficientKind::BooleanBoth, 1, 1, GaceKind::Positive, true),
          Literal(2, CoefficientKind::Cuts, 1, 2, GaceKind::Positive),
          Literal(0, CoefficientKind::OneCategory, 1, 1, GaceKind::Positive, false, 0, 1)},
         1,
         2,
         false},
    };
    task.condition.nMinLen = 0;
    task.condition.nMaxLen = 1;
    task.condition.partials = {{{Literal(1, CoefficientKind::LeftCut, 1, 2, GaceKind::Positive)}, 0, 1, false}};
    task.quantifiersHold = Holds;
    return task;
}

// Every qualifying hypothesis, each once, with the reference's counts; cutting branches below the required
// a-frequency loses none of them.
TEST(FTGenerationTest, FindsWhatABruteForceFinds) {
    const SmallTable table;
    FTGenerationTask task = SmallTask(table);
    const std::multiset<std::string> expected = ReferenceHypotheses(task, table);
    ASSERT_GT(expected.size(), 20u) << "the fixture should give a fair number of hypotheses";
    for (long nRequiredA : {0L, 3L}) {
        SCOPED_TRACE(nRequiredA);
        task.requiredA = [nRequiredA](int) { return nRequiredA; };
        const FTGenerationResult result = RunFTGeneration(task);
        EXPECT_EQ(Texts(result), expected);
        EXPECT_FALSE(result.bLimitReached);
    }
    task.requiredA = nullptr;
    const long long nAll = RunFTGeneration(task).nVerifications;
    task.requiredA = [](int) { return 3L; };
    EXPECT_LT(RunFTGeneration(task).nVerifications, nAll) << "branches below the required a-frequency are cut";
}

// The task's quantifiers as the pooler tests them: one of a kind that sets a least a-frequency, with confidence
// (PIM 0.5) beside it. Conditions of a fifth of the rows make a share of the condition's rows much less than the
// same share of all rows; the cut follows each condition's rows and loses no rule that a test of every table keeps.
TEST(FTGenerationTest, CutsOnlyWhatTheQuantifiersRefuseUnderEachCondition) {
    struct Case {
        const char* pszName;
        long nType, nValueType, nCompare;
        double CDBFTQuantifierSettings::*pThreshold;
        double dThreshold;
        bool bCuts;
    };
    const Case kCases[] = {
        {"relative BASE 20 %", 18, 2, 5, &CDBFTQuantifierSettings::m_dParamBeta, 20, true},
        {"support 0.15", 17, 4, 5, &CDBFTQuantifierSettings::m_dParamP, 0.15, true},
        {"a-frequency 25 % of the condition", 20, 1, 5, &CDBFTQuantifierSettings::m_dValuePar, 25, true},
        {"a-frequency above 5 % of all rows", 20, 2, 4, &CDBFTQuantifierSettings::m_dValuePar, 5, true},
        {"absolute BASE 4", 18, 4, 5, &CDBFTQuantifierSettings::m_dParamAlfa, 4, true},
        {"MIN above 1", 29, 4, 4, &CDBFTQuantifierSettings::m_dValuePar, 1, true},
        {"support at most 0.1", 17, 4, 3, &CDBFTQuantifierSettings::m_dParamP, 0.1, false},
    };
    const SmallTable table;
    FTGenerationTask task = SmallTask(table);
    for (const Case& test : kCases) {
        SCOPED_TRACE(test.pszName);
        QuantifierRecord tested(test.nType, test.nValueType, test.nCompare, kRows);
        tested.m_record.*test.pThreshold = test.dThreshold;
        tested.m_record.m_bParamRelativ = test.nType == 18 && test.nValueType != 4;
        QuantifierRecord confidence(1, 4, 5, kRows);
        confidence.m_record.m_dParamP = 0.5;
        CSortOVFTQuantifierSettingsOrderArray list;
        const COVFTQuantifierSettings quantifiers[] = {{&list, &tested.m_record}, {&list, &confidence.m_record}};
        task.quantifiersHold = [&quantifiers](const CFTCetnost& fourFold, const FTRuleFrame& /*frame*/) {
            return std::all_of(std::begin(quantifiers), std::end(quantifiers), [&](const auto& quantifier) {
                return FTQuantifierHolds(quantifier, fourFold, quantifier.GetValue(fourFold, -1, nullptr, nullptr, 0));
            });
        };
        task.requiredA = nullptr;
        const FTGenerationResult uncut = RunFTGeneration(task);
        task.requiredA = [&quantifiers](int nConditionRows) {
            return std::max(FTQuantifierLeastA(quantifiers[0], nConditionRows),
                            FTQuantifierLeastA(quantifiers[1], nConditionRows));
        };
        const FTGenerationResult cut = RunFTGeneration(task);
        const std::multiset<std::string> expected = ReferenceHypotheses(task, table);
        ASSERT_FALSE(expected.empty()) << "the case should keep some rules";
        EXPECT_EQ(Texts(uncut), expected);
        EXPECT_EQ(Texts(cut), expected);
        EXPECT_EQ(cut.nVerifications < uncut.nVerifications, test.bCuts);
    }
}

// With the rows of the value -1 as each attribute's missing values, every treatment finds the rules and tables that
// a plain count by the treatment's rule finds; each keeps other rules than the others, so none is read as another.
TEST(FTGenerationTest, EachMissingValueTreatmentFindsWhatAPlainCountByItsRuleFinds) {
    SmallTable table;
    table.MarkMissingValues();
    for (const GenerationAttribute& attribute : table.attributes) {
        ASSERT_GT(attribute.pMissingCard->GetCount(), 5) << "every attribute should miss some values";
    }
    FTGenerationTask task = SmallTask(table);
    // The a-frequency alone: the pessimistic reading of this much missing data leaves few rules a fair confidence.
    task.quantifiersHold = [](const CFTCetnost& fourFold, const FTRuleFrame& /*frame*/) {
        return fourFold.GetCell(0, 0) >= 3;
    };
    ExpectEachTreatmentAsItsReference(
        task,
        [&table](const FTGenerationTask& treated) { return ReferenceHypotheses(treated, table, treated.missings); },
        [](FTGenerationTask& treated, const std::multiset<std::string>& expected) {
            EXPECT_EQ(Texts(RunFTGeneration(treated)), expected);
            // The cut of branches, which counts rows as Ignore does, must not lose what another treatment keeps.
            treated.requiredA = [](int) { return 3L; };
            EXPECT_EQ(Texts(RunFTGeneration(treated)), expected);
            treated.requiredA = nullptr;
        });
}

// The lowest attribute number among a cedent text's literals ("0(12) 2!(1)"); 10 for an empty one.
int FirstAttributeOf(const std::string& cedent) {
    int nFirst = 10;
    for (std::size_t at = 0; at < cedent.size(); ++at) {
        if (at == 0 || cedent[at - 1] == ' ') {
            nFirst = std::min(nFirst, cedent[at] - '0');
        }
    }
    return nFirst;
}

// Antecedent and succedent from the same literals, so that a rule's mirror is a rule of the task too.
FTGenerationTask MirrorableTask(const SmallTable& table) {
    FTGenerationTask task = SmallTask(table);
    const PartialCedentPlan either{{Literal(0, CoefficientKind::Subset, 1, 1, GaceKind::Both),
                                    Literal(1, CoefficientKind::Sequence, 1, 2, GaceKind::Positive),
                                    Literal(3, CoefficientKind::BooleanBoth, 1, 1, GaceKind::Positive)},
                                   1,
                                   2,
                                   false};
    task.antecedent.partials = {either};
    task.succedent.partials = {either};
    task.succedent.nMaxLen = 2;
    return task;
}

// With the symmetric rules on every rule a plain count finds is kept; with them off, of a rule whose mirror (its
// cedents exchanged, its table transposed) was found too, only the one whose antecedent holds the lower attribute
// stays.
TEST(FTGenerationTest, WithoutSymmetricRulesOnlyOneOfAMirroredPairIsKept) {
    const SmallTable table;
    FTGenerationTask task = MirrorableTask(table);
    // A confidence low enough that many mirrors hold too, and not all.
    task.quantifiersHold = [](const CFTCetnost& fourFold, const FTRuleFrame& /*frame*/) {
        return fourFold.GetCell(0, 0) >= 3 && fourFold.GetCell(0, 0) * 3 >= fourFold.GetCell(0, 2);
    };
    const std::multiset<std::string> all = ReferenceHypotheses(task, table);
    std::multiset<std::string> kept;
    std::size_t nMirrored = 0;
    for (const std::string& text : all) {
        const std::size_t nArrow = text.find(" => ");
        const std::size_t nSlash = text.find(" / ");
        const std::size_t nColon = text.find(" : ");
        const std::string antecedent = text.substr(0, nArrow);
        const std::string succedent = text.substr(nArrow + 4, nSlash - nArrow - 4);
        int a = 0, b = 0, c = 0, d = 0;
        std::sscanf(text.c_str() + nColon + 3, "%d %d %d %d", &a, &b, &c, &d);
        const std::string mirror = succedent + " => " + antecedent + text.substr(nSlash, nColon - nSlash) + " : " +
                                   std::to_string(a) + " " + std::to_string(c) + " " + std::to_string(b) + " " +
                                   std::to_string(d);
        if (all.count(mirror) == 0) {
            kept.insert(text);
        } else if (++nMirrored; FirstAttributeOf(antecedent) < FirstAttributeOf(succedent)) {
            kept.insert(text);
        }
    }
    ASSERT_GT(nMirrored, 10u) << "the fixture should give mirrored pairs";
    ASSERT_LT(nMirrored, all.size()) << "some rules should have no mirror";
    EXPECT_EQ(Texts(RunFTGeneration(task)), all);
    task.bIncludeSymmetric = false;
    EXPECT_EQ(Texts(RunFTGeneration(task)), kept);
}

// The literals of a cedent text, each once.
std::set<std::string> LiteralsOf(const std::string& cedent) {
    std::set<std::string> literals;
    for (std::size_t at = 0; at < cedent.size();) {
        const std::size_t end = std::min(cedent.find(' ', at), cedent.size());
        literals.insert(cedent.substr(at, end - at));
        at = end + 1;
    }
    return literals;
}

// With the extensions of 100 % implications on every rule a plain count finds is kept; with them off, a rule goes
// when a rule with b = 0 under the same succedent and condition has an antecedent of some of its literals only.
TEST(FTGenerationTest, WithoutExtensionsOfFullImplicationsNoAntecedentExtendsOne) {
    const SmallTable table;
    FTGenerationTask task = SmallTask(table);
    task.quantifiersHold = [](const CFTCetnost& fourFold, const FTRuleFrame& /*frame*/) {
        return fourFold.GetCell(0, 0) >= 1 && fourFold.GetCell(0, 1) <= fourFold.GetCell(0, 0);
    };
    const std::multiset<std::string> all = ReferenceHypotheses(task, table);
    struct Rule {
        std::set<std::string> antecedent;
        std::string rest;
        bool bFullImplication;
    };
    std::vector<Rule> rules;
    for (const std::string& text : all) {
        const std::size_t nArrow = text.find(" => ");
        const std::size_t nColon = text.find(" : ");
        int a = 0, b = 0;
        std::sscanf(text.c_str() + nColon + 3, "%d %d", &a, &b);
        rules.push_back({LiteralsOf(text.substr(0, nArrow)), text.substr(nArrow, nColon - nArrow), b == 0});
    }
    std::multiset<std::string> kept;
    for (std::size_t r = 0; r < rules.size(); ++r) {
        const bool bExtends = std::any_of(rules.begin(), rules.end(), [&](const Rule& shorter) {
            return shorter.bFullImplication && shorter.rest == rules[r].rest &&
                   shorter.antecedent.size() < rules[r].antecedent.size() &&
                   std::includes(rules[r].antecedent.begin(), rules[r].antecedent.end(), shorter.antecedent.begin(),
                                 shorter.antecedent.end());
        });
        if (!bExtends) {
            kept.insert(*std::next(all.begin(), static_cast<long>(r)));
        }
    }
    ASSERT_GT(all.size() - kept.size(), 3u) << "the fixture should give extensions of 100 % implications";
    EXPECT_EQ(Texts(RunFTGeneration(task)), all);
    task.bProlongFullImplicationAntecedents = false;
    EXPECT_EQ(Texts(RunFTGeneration(task)), kept);
}

// A rule as the literals of its antecedent, succedent and condition (each attribute's negation and categories)
// and the text of its table.
struct TextRule {
    std::array<std::map<int, std::pair<bool, std::string>>, 3> cedents;
    std::string table;
};

TextRule ParseRule(const std::string& text) {
    const std::size_t nArrow = text.find(" => ");
    const std::size_t nSlash = text.find(" / ");
    const std::size_t nColon = text.find(" : ");
    const std::string cedents[] = {text.substr(0, nArrow), text.substr(nArrow + 4, nSlash - nArrow - 4),
                                   text.substr(nSlash + 3, nColon - nSlash - 3)};
    TextRule rule;
    for (int nCedent = 0; nCedent < 3; ++nCedent) {
        for (const std::string& literal : LiteralsOf(cedents[nCedent])) {
            const std::size_t nOpen = literal.find('(');
            rule.cedents[nCedent][literal[0] - '0'] = {literal[1] == '!',
                                                       literal.substr(nOpen + 1, literal.size() - nOpen - 2)};
        }
    }
    rule.table = text.substr(nColon + 3);
    return rule;
}

constexpr int kFurtherLiterals = 1;
constexpr int kFurtherCategories = 2;

// How the rule extends the shorter one with its table: each literal of the shorter in the same cedent, negated
// alike, with its categories and maybe more; the kinds of what it adds, or 0 when it is no such extension.
int SameTableExtension(const TextRule& rule, const TextRule& shorter) {
    if (rule.table != shorter.table) {
        return 0;
    }
    int nKinds = 0;
    for (int nCedent = 0; nCedent < 3; ++nCedent) {
        for (const auto& [nAttribute, literal] : shorter.cedents[nCedent]) {
            const auto found = rule.cedents[nCedent].find(nAttribute);
            if (found == rule.cedents[nCedent].end() || found->second.first != literal.first ||
                !std::includes(found->second.second.begin(), found->second.second.end(), literal.second.begin(),
                               literal.second.end())) {
                return 0;
            }
            nKinds |= found->second.second.size() > literal.second.size() ? kFurtherCategories : 0;
        }
        nKinds |= rule.cedents[nCedent].size() > shorter.cedents[nCedent].size() ? kFurtherLiterals : 0;
    }
    return nKinds;
}

// With the same-table extensions of both kinds on every rule a plain count finds is kept; without those of a kind,
// a rule goes when it extends a rule found with the same table by that kind alone (further literals in its
// cedents, or further categories of a literal), and one that adds both goes when both are left out.
TEST(FTGenerationTest, WithoutSameTableExtensionsNoRuleExtendsAFoundRuleWithItsTable) {
    const SmallTable table;
    FTGenerationTask task = SmallTask(table);
    task.quantifiersHold = [](const CFTCetnost& fourFold, const FTRuleFrame& /*frame*/) {
        return fourFold.GetCell(0, 0) >= 2;
    };
    const std::multiset<std::string> all = ReferenceHypotheses(task, table);
    std::vector<TextRule> rules;
    for (const std::string& text : all) {
        rules.push_back(ParseRule(text));
    }
    std::multiset<std::string> keptBy[2][2];
    const struct {
        bool bLiterals;
        bool bCoefficients;
    } cases[] = {{true, true}, {false, true}, {true, false}, {false, false}};
    for (const auto& test : cases) {
        SCOPED_TRACE(std::to_string(test.bLiterals) + std::to_string(test.bCoefficients));
        std::multiset<std::string> kept;
        auto text = all.begin();
        for (const TextRule& rule : rules) {
            const bool bGoes = std::any_of(rules.begin(), rules.end(), [&](const TextRule& shorter) {
                const int nKinds = SameTableExtension(rule, shorter);
                return nKinds != 0 && (test.bLiterals ? (nKinds & kFurtherLiterals) == 0 : true) &&
                       (test.bCoefficients ? (nKinds & kFurtherCategories) == 0 : true);
            });
            if (!bGoes) {
                kept.insert(*text);
            }
            ++text;
        }
        keptBy[test.bLiterals][test.bCoefficients] = kept;
        task.bIncludeSameTableLiteralExtensions = test.bLiterals;
        task.bIncludeSameTableCoefficientExtensions = test.bCoefficients;
        EXPECT_EQ(Texts(RunFTGeneration(task)), kept);
    }
    const auto goneOnlyWithBoth = std::count_if(all.begin(), all.end(), [&keptBy](const std::string& text) {
        return keptBy[0][1].count(text) != 0 && keptBy[1][0].count(text) != 0 && keptBy[0][0].count(text) == 0;
    });
    EXPECT_GT(all.size() - keptBy[0][1].size(), 3u) << "the fixture should give rules adding literals alone";
    EXPECT_GT(all.size() - keptBy[1][0].size(), 3u) << "the fixture should give rules adding categories alone";
    EXPECT_GT(goneOnlyWithBoth, 0) << "the fixture should give rules adding both";
}

// The limit counts the rules that stay after the filters: a limit above their number keeps them all and is not
// reached, however many more rules were found; a limit below it keeps exactly that many of them.
TEST(FTGenerationTest, TheHypothesisLimitCountsTheRulesThatStay) {
    const SmallTable table;
    const struct {
        const char* pszFilter;
        bool FTGenerationTask::*flag;
        FTGenerationTask (*makeTask)(const SmallTable& table);
    } cases[] = {
        {"symmetric rules", &FTGenerationTask::bIncludeSymmetric, &MirrorableTask},
        {"extensions of 100 % implications", &FTGenerationTask::bProlongFullImplicationAntecedents, &SmallTask},
        {"same-table literal extensions", &FTGenerationTask::bIncludeSameTableLiteralExtensions, &SmallTask},
        {"same-table coefficient extensions", &FTGenerationTask::bIncludeSameTableCoefficientExtensions, &SmallTask},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.pszFilter);
        FTGenerationTask task = test.makeTask(table);
        task.quantifiersHold = [](const CFTCetnost& fourFold, const FTRuleFrame& /*frame*/) {
            return fourFold.GetCell(0, 0) >= 1 && fourFold.GetCell(0, 1) <= 2 * fourFold.GetCell(0, 0);
        };
        const std::multiset<std::string> found = Texts(RunFTGeneration(task));
        task.*test.flag = false;
        const FTGenerationResult unlimited = RunFTGeneration(task);
        const long nStaying = static_cast<long>(unlimited.hypotheses.size());
        ASSERT_GT(static_cast<long>(found.size()), nStaying + 3) << "the filter should leave out some rules";
        ASSERT_GT(nStaying, 3);
        task.nMaxHypotheses = nStaying + 1;
        const FTGenerationResult above = RunFTGeneration(task);
        EXPECT_FALSE(above.bLimitReached);
        EXPECT_EQ(Texts(above), Texts(unlimited));
        task.nMaxHypotheses = nStaying / 2;
        const FTGenerationResult below = RunFTGeneration(task);
        EXPECT_TRUE(below.bLimitReached);
        EXPECT_EQ(static_cast<long>(below.hypotheses.size()), nStaying / 2);
        for (const std::string& text : Texts(below)) {
            EXPECT_NE(found.count(text), 0u) << text;
        }
    }
}

TEST(FTGenerationTest, StopsAtTheHypothesisLimit) {
    const SmallTable table;
    FTGenerationTask task = SmallTask(table);
    const std::multiset<std::string> all = ReferenceHypotheses(task, table);
    task.nMaxHypotheses = 5;
    const FTGenerationResult limited = RunFTGeneration(task);
    EXPECT_TRUE(limited.bLimitReached);
    ASSERT_EQ(limited.hypotheses.size(), 5u);
    for (const std::string& text : Texts(limited)) {
        EXPECT_EQ(all.count(text), 1u) << text;
    }
}

// A run is asked whether to go on often enough that a lock kept fresh by the question, or a stop asked for, is
// honoured within a few dozen tables, however many tables the whole run has.
TEST(FTGenerationTest, AsksWhetherToGoOnEveryFewDozenTables) {
    const SmallTable table;
    FTGenerationTask task = SmallTask(table);
    const long long nAll = RunFTGeneration(task).nVerifications;
    ASSERT_GT(nAll, 1000);
    int nAsked = 0;
    task.keepGoing = [&nAsked] { return ++nAsked < 3; };
    const FTGenerationResult stopped = RunFTGeneration(task);
    EXPECT_TRUE(stopped.bStopped);
    EXPECT_EQ(nAsked, 3);
    EXPECT_LE(stopped.nVerifications, 3 * 64);
}

// What the run holds reaching the memory it may use ends it as a stop does, within a few dozen tables of the
// question, whether its rules are final when found or are filtered at the end: each rule kept is whole and one the
// reference finds.
TEST(FTGenerationTest, AFullMemoryEndsTheRunWithWholeRules) {
    const SmallTable table;
    const std::multiset<std::string> all = ReferenceHypotheses(SmallTask(table), table);
    ASSERT_GT(all.size(), 20u);
    for (bool bSymmetric : {true, false}) {
        SCOPED_TRACE(bSymmetric);
        FTGenerationTask task = SmallTask(table);
        task.bIncludeSymmetric = bSymmetric;
        int nAsked = 0;
        task.memoryFits = [&nAsked] { return ++nAsked < 3; };
        const FTGenerationResult full = RunFTGeneration(task);
        EXPECT_TRUE(full.bMemoryFull);
        EXPECT_FALSE(full.bStopped);
        EXPECT_EQ(nAsked, 3);
        EXPECT_LE(full.nVerifications, 3 * 64);
        ASSERT_FALSE(full.hypotheses.empty());
        EXPECT_LT(full.hypotheses.size(), all.size());
        for (const std::string& text : Texts(full)) {
            EXPECT_EQ(all.count(text), 1u) << text;
        }
    }
}

} // namespace
