#include "model/hypotheses/OVHypothesisDF.h"
#include "model/tasks/OVTaskTop.h"
#include "persist/tasks/DBDFSettings.h"
#include "persist/tasks/DBTaskDF.h"
#include "tests/pooler/FourFoldPairTexts.h"
#include "tests/pooler/PoolerRunFixture.h"
#include "tests/support/JsonSyntax.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using namespace FourFoldPairTexts;

// The confidences of the two tables differ by at least this much.
constexpr double kLeastConfidenceDiff = 0.3;

// An RI4vi task: the loans of one region against those of another, under no condition or one amount class; the
// rule an amount class (or nothing) against a repayment outcome. A hypothesis has a >= 2 on the first set, a >= 1 on
// the second, and confidences that differ by at least 0.3.
class SetRuleProgramTest : public PoolerRunTest {
protected:
    void StoreTask() override {
        CDBTask* pTask = Store(new CDBTask(CDBTask::NewID(), "Rules by region", FindDBTaskSubType(9),
                                           GetMainMetabase().GetTable<CSortDBTaskGroupArray>()->FindByID(1),
                                           Table("Loans")->GetRecord()));
        Store(new CDBTaskDF(CDBTaskDF::NewID(), pTask));
        StoreOneCategory(pTask, 4, "Amount", true);
        StoreOneCategory(pTask, 5, "Region", false);
        StoreOneCategory(pTask, 6, "Region", false);
        StoreOneCategory(pTask, 2, "Amount", true);
        StoreOneCategory(pTask, 3, "Paid", false);
        long nOrd = 0;
        for (const auto& [nType, nSource, dThreshold] :
             {std::tuple{20L, 1L, 2.0}, std::tuple{20L, 2L, 1.0}, std::tuple{4L, 6L, kLeastConfidenceDiff}}) {
            auto* pQuantifier = new CDBDFQuantifierSettings(
                CDBDFQuantifierSettings::NewID(), pTask, FindDBDFQuantifierType(nType),
                FindDBSDQuantifierSourceType(nSource), FindDBCompareType(5), FindDBDFQuantifierValueType(4), ++nOrd);
            pQuantifier->m_dValuePar = dThreshold;
            Store(pQuantifier);
        }
        EXPECT_TRUE(pTask->SetValid(1));
        m_nTaskID = pTask->GetID();
    }

    // Each stored hypothesis as "<condition> / <first set> / <second set> : <antecedent> => <succedent> :<first
    // table> |<second table>".
    std::multiset<std::string> StoredRules() {
        return StoredPairRules({{"", "CedentTypeID = 4"},
                                {" / ", "CedentTypeID = 5"},
                                {" / ", "CedentTypeID = 6"},
                                {" : ", "CedentTypeID = 2"},
                                {" => ", "CedentTypeID = 3"}},
                               "SELECT FirstFreqA, FirstFreqB, FirstFreqC, FirstFreqD, SecondFreqA, SecondFreqB, "
                               "SecondFreqC, SecondFreqD FROM tiHypothesisDF");
    }
};

double Confidence(const int (&cells)[4]) {
    return cells[0] + cells[1] == 0 ? NAN : static_cast<double>(cells[0]) / (cells[0] + cells[1]);
}

// Every rule on every ordered pair of distinct regions by a plain loop over the loans; rules whose amount class
// the condition already holds are left out.
std::multiset<std::string> ExpectedRules() {
    std::multiset<std::string> expected;
    const std::vector<std::optional<int>> amounts{std::nullopt, 0, 1, 2, 3};
    const auto text = [](const char* pszName, const std::optional<int>& category) {
        return category ? std::string(pszName) + "(" + std::to_string(*category) + ")" : std::string();
    };
    for (const std::optional<int>& condition : amounts) {
        for (const std::optional<int>& antecedent : amounts) {
            for (int nFirst = 0; nFirst < 3; ++nFirst) {
                for (int nSecond = 0; nSecond < 3; ++nSecond) {
                    for (int nPaid = 0; nPaid < 2 && nFirst != nSecond && !(condition && antecedent); ++nPaid) {
                        int cells[2][4] = {};
                        for (int nLoan = 1; nLoan <= kLoans; ++nLoan) {
                            const int nSet = RegionOf(nLoan) == nFirst ? 0 : RegionOf(nLoan) == nSecond ? 1 : -1;
                            if (nSet < 0 || (condition && AmountOf(nLoan) != *condition)) {
                                continue;
                            }
                            const bool bAntecedent = !antecedent || AmountOf(nLoan) == *antecedent;
                            ++cells[nSet][(bAntecedent ? 0 : 2) + (PaidOf(nLoan) == nPaid ? 0 : 1)];
                        }
                        if (cells[0][0] < 2 || cells[1][0] < 1 ||
                            !(std::abs(Confidence(cells[0]) - Confidence(cells[1])) >= kLeastConfidenceDiff)) {
                            continue;
                        }
                        std::string rule = text("Amount", condition) + " / " + text("Region", nFirst) + " / " +
                                           text("Region", nSecond) + " : " + text("Amount", antecedent) + " => " +
                                           text("Paid", nPaid) + " :";
                        for (int nCell = 0; nCell < 8; ++nCell) {
                            rule += (nCell == 4 ? " | " : " ") + std::to_string(cells[nCell / 4][nCell % 4]);
                        }
                        expected.insert(rule);
                    }
                }
            }
        }
    }
    return expected;
}

TEST_P(SetRuleProgramTest, StoresEveryRuleAPlainCountKeeps) {
    ASSERT_EQ(RunPoolerProcess(), 0) << m_reports.Log();
    const std::multiset<std::string> expected = ExpectedRules();
    ASSERT_GE(expected.size(), 6u) << "the fixture should give some hypotheses";
    std::size_t nWithCondition = 0;
    for (const std::string& rule : expected) {
        nWithCondition += rule.starts_with("Amount") ? 1 : 0;
    }
    ASSERT_GT(nWithCondition, 0u) << "some hypotheses should hold under a condition";
    EXPECT_EQ(StoredRules(), expected);
    EXPECT_EQ(StoredLong("SELECT TaskGenerationStatus FROM taTask WHERE TaskID = " + std::to_string(m_nTaskID)), 3);

    // The pairs load as the task's results, each with the tables stored and its five cedents' literals.
    g_LoadOptions.LoadFTResults = true;
    g_LoadOptions.LoadDFResults = true;
    g_LoadOptions.LoadInterpretation = true;
    ASSERT_TRUE(Reload()) << m_reports.Log();
    const std::multiset<std::string> loaded = LoadedPairs<COVHypothesisDF>(m_nTaskID, 3);
    g_OVMetabase.Clear();
    EXPECT_EQ(loaded, PairsOfRules(expected));
}

// The pairs go into the file the notice asks for as the result model writes them: one JSON text each, in a valid
// envelope.
TEST_P(SetRuleProgramTest, WritesTheHypothesesIntoTheFileTheNoticeAsksFor) {
    UseOwnRoot();
    MakeExportFolder();
    SetNotice("Hypo-to-File-JSON");
    ASSERT_EQ(RunPoolerProcess(), 0) << m_reports.Log();
    const std::string strJSON = ExportedFileOf("Rules by region", "json");
    EXPECT_TRUE(JsonSyntax::IsValid(strJSON)) << strJSON;
    const long nStored = StoredLong("SELECT COUNT(*) FROM tiHypothesis WHERE TaskID = " + std::to_string(m_nTaskID));
    ASSERT_GT(nStored, 0);
    long nWritten = 0;
    for (std::size_t at = strJSON.find("\n{\""); at != std::string::npos; at = strJSON.find("\n{\"", at + 1)) {
        ++nWritten;
    }
    EXPECT_EQ(nWritten, nStored) << strJSON;
}

// On data with missing values the task's Delete (the stored default) runs and ends Solved; the region's literals
// are positive, so its missing values are in none of their rows, and Delete stores what Ignore stores.
TEST_P(SetRuleProgramTest, OnDataWithMissingValuesTheTasksTreatmentRuns) {
    AddMissingValues("Region");
    for (const char* pszTreatment : {"1", "4"}) {
        SCOPED_TRACE(pszTreatment);
        Run(GetMainMetabase(), std::string("UPDATE taTaskDF SET MissingsTypeID = ") + pszTreatment +
                                   " WHERE TaskID = " + std::to_string(m_nTaskID));
        ASSERT_EQ(RunPoolerProcess(), 0) << m_reports.Log();
        EXPECT_EQ(StoredRules(), ExpectedRules());
    }
}

OV_METABASE_STORES(SetRuleProgramTest);

} // namespace
