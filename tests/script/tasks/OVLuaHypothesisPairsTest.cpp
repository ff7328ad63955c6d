// The hypotheses of Ra4ze and RI4vi tasks as scripts meet them: tests/scripts/results_pairs.lua run by ovexec on
// the loans with an Ra4ze task (an amount class changed to another under a region, succedent a repayment outcome)
// and an RI4vi task (one region's loans against another's, under an amount class or none). The pooler finds the
// rules; the eight frequencies the script reads must equal a plain count over the loans for the categories the
// script reads of the rule's partial cedents, and every measure the kernel's value of those tables.
#include "kernel/FourFoldPairCetnost.h"
#include "persist/tasks/DBDFSettings.h"
#include "persist/tasks/DBTaskDF.h"
#include "tests/host/RunOVExec.h"
#include "tests/script/tasks/LoanTaskScript.h"
#include "tests/support/BuildPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A category name of the loans' attributes ("Amount2") as its value; "-" (no partial cedent) as none.
std::optional<int> CategoryValue(const std::string& strName) {
    return strName == "-" ? std::nullopt : std::optional<int>(strName.back() - '0');
}

bool Holds(const std::optional<int>& category, std::optional<int> value) {
    return !category || value == category;
}

// The four-fold table of the rows: a, b, c, d by the antecedent and the succedent.
struct FourFold {
    int cells[4] = {};
    void Add(bool bAntecedent, bool bSuccedent) { ++cells[(bAntecedent ? 0 : 2) + (bSuccedent ? 0 : 1)]; }
    CFTCetnost Table() const { return CFTCetnost(cells[0], cells[1], cells[2], cells[3]); }
};

// The values a script logs of a rule: the categories, the eight frequencies and the measures.
struct LoggedRule {
    std::vector<std::string> categories;
    std::vector<int> frequencies;
    std::vector<double> measures;
};

std::optional<LoggedRule> ParseRule(const std::string& line, const std::string& strLabel) {
    const std::string strStart = strLabel + ": ";
    const std::size_t nStart = line.find(strStart);
    if (nStart == std::string::npos || line.find_first_not_of(' ') != nStart)
        return std::nullopt;
    std::istringstream stream(line.substr(nStart + strStart.size()));
    LoggedRule rule;
    for (std::string word; stream >> word && word != "|";)
        rule.categories.push_back(word);
    for (std::string word; stream >> word && word != "|";)
        rule.frequencies.push_back(std::stoi(word));
    for (std::string word; stream >> word;)
        rule.measures.push_back(std::stod(word));
    return rule;
}

// Each source type in turn with its four measures, then the confidence without a source type and with one that
// is no number: both the default, 6.
void ExpectMeasures(const LoggedRule& rule, const CFourFoldPairCetnost& pair) {
    using Measure = double (CFourFoldPairCetnost::*)(long) const;
    const Measure measures[] = {&CFourFoldPairCetnost::GetConfidence,
                                &CFourFoldPairCetnost::GetDoubleFoundedImplication,
                                &CFourFoldPairCetnost::GetFoundedEquivalence, &CFourFoldPairCetnost::GetAvgDiff};
    std::vector<double> expected;
    for (long nSource = 1; nSource <= 8; ++nSource)
        for (Measure measure : measures)
            expected.push_back((pair.*measure)(nSource));
    expected.push_back(pair.GetConfidence(6));
    expected.push_back(pair.GetConfidence(6));
    ASSERT_EQ(rule.measures.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        if (std::isnan(expected[i]))
            EXPECT_TRUE(std::isnan(rule.measures[i]));
        else
            EXPECT_DOUBLE_EQ(rule.measures[i], expected[i]);
    }
}

class OVLuaHypothesisPairsTest : public LoanTaskScriptTest {
protected:
    void StoreTask() override {
        CDBTask* pActions = StoreTaskRow("Repayment actions", 11);
        Store(new CDBTaskAF(CDBTaskAF::NewID(), pActions));
        StoreOneCategory(pActions, 4, "Region", true);
        StoreOneCategory(pActions, 7, "Amount", false);
        StoreOneCategory(pActions, 3, "Paid", false);
        // a of at least 2 loans before and 1 after the action.
        StoreQuantifier(new CDBAFQuantifierSettings(CDBAFQuantifierSettings::NewID(), pActions,
                                                    FindDBAFQuantifierType(20), FindDBACQuantifierSourceType(1),
                                                    FindDBCompareType(5), FindDBAFQuantifierValueType(4), 1),
                        2);
        StoreQuantifier(new CDBAFQuantifierSettings(CDBAFQuantifierSettings::NewID(), pActions,
                                                    FindDBAFQuantifierType(20), FindDBACQuantifierSourceType(2),
                                                    FindDBCompareType(5), FindDBAFQuantifierValueType(4), 2),
                        1);
        EXPECT_TRUE(pActions->SetValid(1));
        m_nTaskID = pActions->GetID();

        CDBTask* pRules = StoreTaskRow("Rules by region", 9);
        Store(new CDBTaskDF(CDBTaskDF::NewID(), pRules));
        StoreOneCategory(pRules, 4, "Amount", true);
        StoreOneCategory(pRules, 5, "Region", false);
        StoreOneCategory(pRules, 6, "Region", false);
        StoreOneCategory(pRules, 2, "Amount", true);
        StoreOneCategory(pRules, 3, "Paid", false);
        // a of at least 2 loans in the first set, 1 in the second, and confidences apart by a quarter.
        long nOrd = 0;
        for (const auto& [nType, nSource, dThreshold] :
             {std::tuple{20L, 1L, 2.0}, std::tuple{20L, 2L, 1.0}, std::tuple{4L, 6L, 0.25}})
            StoreQuantifier(new CDBDFQuantifierSettings(CDBDFQuantifierSettings::NewID(), pRules,
                                                        FindDBDFQuantifierType(nType),
                                                        FindDBSDQuantifierSourceType(nSource), FindDBCompareType(5),
                                                        FindDBDFQuantifierValueType(4), ++nOrd),
                            dThreshold);
        EXPECT_TRUE(pRules->SetValid(1));
    }
    template <class Quantifier> void StoreQuantifier(Quantifier* pQuantifier, double dThreshold) {
        pQuantifier->m_dValuePar = dThreshold;
        Store(pQuantifier);
    }
};

TEST_P(OVLuaHypothesisPairsTest, RulesReadAsAPlainCountOfTheLoans) {
    const RunResult run = RunOVExec({"-Quiet", "-Input:" + std::string(kTestScriptsDir) + "/results_pairs.lua"});
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    const long nActions = StoredHypothesisCount("Repayment actions");
    const long nRules = StoredHypothesisCount("Rules by region");
    ASSERT_GT(nActions, 0);
    ASSERT_GT(nRules, 0);
    EXPECT_TRUE(run.LoggedMatching(" *actions: " + std::to_string(nActions) + " HypothesisAF \\(ID= [0-9]+\\)"));
    EXPECT_TRUE(run.LoggedMatching(" *rules: " + std::to_string(nRules) + " HypothesisDF \\(ID= [0-9]+\\)"));

    long nActionsRead = 0, nRulesRead = 0;
    for (const std::string& line : run.logTexts) {
        SCOPED_TRACE(line);
        if (const std::optional<LoggedRule> action = ParseRule(line, "action")) {
            ++nActionsRead;
            // Condition, amount before, amount after, succedent.
            ASSERT_EQ(action->categories.size(), 4u);
            const std::optional<int> region = CategoryValue(action->categories[0]);
            const std::optional<int> before = CategoryValue(action->categories[1]);
            const std::optional<int> after = CategoryValue(action->categories[2]);
            const std::optional<int> paid = CategoryValue(action->categories[3]);
            FourFold tables[2];
            for (int nLoan = 1; nLoan <= kLoans; ++nLoan)
                if (Holds(region, RegionOf(nLoan))) {
                    tables[0].Add(AmountOf(nLoan) == before, PaidOf(nLoan) == paid);
                    tables[1].Add(AmountOf(nLoan) == after, PaidOf(nLoan) == paid);
                }
            EXPECT_EQ(action->frequencies, (std::vector<int>{tables[0].cells[0], tables[0].cells[1], tables[0].cells[2],
                                                             tables[0].cells[3], tables[1].cells[0], tables[1].cells[1],
                                                             tables[1].cells[2], tables[1].cells[3]}));
            ExpectMeasures(*action, CAFCetnost(tables[0].Table(), tables[1].Table()));
        } else if (const std::optional<LoggedRule> rule = ParseRule(line, "rule")) {
            ++nRulesRead;
            // Condition, first set, second set, antecedent, succedent.
            ASSERT_EQ(rule->categories.size(), 5u);
            const std::optional<int> amount = CategoryValue(rule->categories[0]);
            const std::optional<int> antecedent = CategoryValue(rule->categories[3]);
            const std::optional<int> paid = CategoryValue(rule->categories[4]);
            FourFold tables[2];
            for (int nLoan = 1; nLoan <= kLoans; ++nLoan)
                for (int nSet = 0; nSet < 2; ++nSet)
                    if (RegionOf(nLoan) == CategoryValue(rule->categories[1 + nSet]) && Holds(amount, AmountOf(nLoan)))
                        tables[nSet].Add(Holds(antecedent, AmountOf(nLoan)), PaidOf(nLoan) == paid);
            EXPECT_EQ(rule->frequencies, (std::vector<int>{tables[0].cells[0], tables[0].cells[1], tables[0].cells[2],
                                                           tables[0].cells[3], tables[1].cells[0], tables[1].cells[1],
                                                           tables[1].cells[2], tables[1].cells[3]}));
            ExpectMeasures(*rule, CDFCetnost(tables[0].Table(), tables[1].Table()));
        }
    }
    EXPECT_EQ(nActionsRead, nActions);
    EXPECT_EQ(nRulesRead, nRules);

    const std::string error = ": error \\*\\*\\* Error: ";
    for (const std::string& expected : {
             std::string(" *back: HypothesisAF \\(ID= [0-9]+\\) HypothesisDF \\(ID= [0-9]+\\)"),
             " *source 9" + error + "COVLuaHypothesisAF::GetConfidence - unknown nACQuantifierSourceTypeCode of 9",
             " *source 0" + error + "COVLuaHypothesisDF::GetAvgDiff - unknown nSDQuantifierSourceTypeCode of 0",
             " *not a table" + error +
                 "COVLuaHypothesisDF::GetFoundedEquivalence - parameters must be passed as a "
                 "table - HypothesisDF \\(ID= [0-9]+\\)",
         })
        EXPECT_TRUE(run.LoggedMatching(expected)) << expected;
}

OV_METABASE_STORES(OVLuaHypothesisPairsTest);

} // namespace
