#include "model/hypotheses/OVHypothesisAF.h"
#include "model/tasks/OVTaskTop.h"
#include "persist/tasks/DBDFSettings.h"
#include "persist/tasks/DBTaskDF.h"
#include "tests/pooler/FourFoldPairTexts.h"
#include "tests/pooler/PoolerRunFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using namespace FourFoldPairTexts;

// An Ra4ze task: the loans of one region (or all), the amount class changed from one class to another, against a
// repayment outcome. A hypothesis has a >= 2 before the change and a >= 1 after it.
class ActionRuleProgramTest : public PoolerRunTest {
protected:
    void StoreTask() override {
        CDBTask* pTask = Store(new CDBTask(CDBTask::NewID(), "Repayment actions", FindDBTaskSubType(11),
                                           GetMainMetabase().GetTable<CSortDBTaskGroupArray>()->FindByID(1),
                                           Table("Loans")->GetRecord()));
        Store(new CDBTaskAF(CDBTaskAF::NewID(), pTask));
        StoreOneCategory(pTask, 4, "Region", true);
        StoreOneCategory(pTask, 7, "Amount", false);
        StoreOneCategory(pTask, 3, "Paid", false);
        long nOrd = 0;
        for (const auto& [nSource, dThreshold] : {std::pair{1L, 2.0}, std::pair{2L, 1.0}}) {
            auto* pQuantifier = new CDBAFQuantifierSettings(
                CDBAFQuantifierSettings::NewID(), pTask, FindDBAFQuantifierType(20),
                FindDBACQuantifierSourceType(nSource), FindDBCompareType(5), FindDBAFQuantifierValueType(4), ++nOrd);
            pQuantifier->m_dValuePar = dThreshold;
            Store(pQuantifier);
        }
        EXPECT_TRUE(pTask->SetValid(1));
        m_nTaskID = pTask->GetID();
    }

    // Each stored hypothesis as "<condition> : <amount before> -> <amount after> => <succedent> : <before table> |
    // <after table>".
    std::multiset<std::string> StoredRules() {
        return StoredPairRules({{"", "CedentTypeID = 4 AND ActionStateTypeID IS NULL"},
                                {" : ", "CedentTypeID = 7 AND ActionStateTypeID = 2"},
                                {" -> ", "CedentTypeID = 7 AND ActionStateTypeID = 3"},
                                {" => ", "CedentTypeID = 3 AND ActionStateTypeID IS NULL"}},
                               "SELECT BeforeFreqA, BeforeFreqB, BeforeFreqC, BeforeFreqD, AfterFreqA, AfterFreqB, "
                               "AfterFreqC, AfterFreqD FROM tiHypothesisAF");
    }
};

// Every change of amount class under every region (or none) by a plain loop over the loans.
std::multiset<std::string> ExpectedRules() {
    std::multiset<std::string> expected;
    for (const std::optional<int>& region :
         {std::optional<int>{}, std::optional<int>{0}, std::optional<int>{1}, std::optional<int>{2}}) {
        for (int nBefore = 0; nBefore < 4; ++nBefore) {
            for (int nAfter = 0; nAfter < 4; ++nAfter) {
                for (int nPaid = 0; nPaid < 2 && nBefore != nAfter; ++nPaid) {
                    int cells[2][4] = {};
                    for (int nLoan = 1; nLoan <= kLoans; ++nLoan) {
                        if (region && RegionOf(nLoan) != region) {
                            continue;
                        }
                        const int nSuccedent = PaidOf(nLoan) == nPaid ? 0 : 1;
                        for (int nState = 0; nState < 2; ++nState) {
                            const bool bAntecedent = AmountOf(nLoan) == (nState == 0 ? nBefore : nAfter);
                            ++cells[nState][(bAntecedent ? 0 : 2) + nSuccedent];
                        }
                    }
                    if (cells[0][0] < 2 || cells[1][0] < 1) {
                        continue;
                    }
                    std::string rule = (region ? "Region(" + std::to_string(*region) + ")" : std::string()) +
                                       " : Amount(" + std::to_string(nBefore) + ") -> Amount(" +
                                       std::to_string(nAfter) + ") => Paid(" + std::to_string(nPaid) + ") :";
                    for (int nCell = 0; nCell < 8; ++nCell) {
                        rule += (nCell == 4 ? " | " : " ") + std::to_string(cells[nCell / 4][nCell % 4]);
                    }
                    expected.insert(rule);
                }
            }
        }
    }
    return expected;
}

TEST_P(ActionRuleProgramTest, StoresEveryActionRuleAPlainCountKeeps) {
    ASSERT_EQ(RunPoolerProcess(), 0) << m_reports.Log();
    const std::multiset<std::string> expected = ExpectedRules();
    ASSERT_GE(expected.size(), 6u) << "the fixture should give some hypotheses";
    EXPECT_EQ(StoredRules(), expected);
    EXPECT_EQ(StoredLong("SELECT TaskGenerationStatus FROM taTask WHERE TaskID = " + std::to_string(m_nTaskID)), 3);

    // The action rules load as the task's results, each with the tables stored and its variable part in both states.
    g_LoadOptions.LoadFTResults = true;
    g_LoadOptions.LoadAFResults = true;
    g_LoadOptions.LoadInterpretation = true;
    ASSERT_TRUE(Reload()) << m_reports.Log();
    const std::multiset<std::string> loaded = LoadedPairs<COVHypothesisAF>(m_nTaskID, 3);
    g_OVMetabase.Clear();
    EXPECT_EQ(loaded, PairsOfRules(expected));
}

// On data with missing values the task's Delete (the stored default) runs and ends Solved; the region's literals
// are positive, so its missing values are in none of their rows, and Delete stores what Ignore stores.
TEST_P(ActionRuleProgramTest, OnDataWithMissingValuesTheTasksTreatmentRuns) {
    AddMissingValues("Region");
    for (const char* pszTreatment : {"1", "4"}) {
        SCOPED_TRACE(pszTreatment);
        Run(GetMainMetabase(), std::string("UPDATE taTaskAF SET MissingsTypeID = ") + pszTreatment +
                                   " WHERE TaskID = " + std::to_string(m_nTaskID));
        ASSERT_EQ(RunPoolerProcess(), 0) << m_reports.Log();
        EXPECT_EQ(StoredRules(), ExpectedRules());
    }
}

OV_METABASE_STORES(ActionRuleProgramTest);

} // namespace
