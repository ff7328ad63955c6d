#include "kernel/KLCetnost.h"
#include "model/background/OVStoredPattern.h"
#include "model/hypotheses/HypothesisValueTexts.h"
#include "model/hypotheses/OVHypothesisFT.h"
#include "persist/data/DBStoredPattern.h"
#include "tests/pooler/PoolerRunFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr long kLeastA = 2;
constexpr double kDistance = 0.15;
// Shares 0.5, 0.3, 0.1 and 0.1 where the loans have 0.25 of each amount.
const std::vector<double> kPattern{5, 3, 1, 1};

// A 4ft task "Amounts by region": antecedent one region, succedent one amount, condition none or one repayment
// class; quantifiers a >= 2 and |h - a/(a+b)| <= 0.15, h being the share of the succedent's amount in the
// comparison histogram, which is a stored pattern of the amounts far from their share in the loans.
class FTHistogramQuantifierProgramTest : public PoolerRunTest {
protected:
    void StoreTask() override {
        CDBTask* pTask = StoreTaskRow("Amounts by region", 1);
        Store(new CDBTaskFT(CDBTaskFT::NewID(), pTask));
        StoreOneCategory(pTask, 2, "Region", false);
        StoreOneCategory(pTask, 3, "Amount", false);
        StoreOneCategory(pTask, 4, "Paid", true);
        auto* pBase = new CDBFTQuantifierSettings(CDBFTQuantifierSettings::NewID(), pTask,
                                                  FindDBFTQuantifierTypeInMainMetabase(18), FindDBCompareType(5),
                                                  FindDBFTQuantifierValueType(4), 1);
        pBase->m_dParamAlfa = kLeastA;
        Store(pBase);
        auto* pNear = new CDBFTQuantifierSettings(CDBFTQuantifierSettings::NewID(), pTask,
                                                  FindDBFTQuantifierTypeInMainMetabase(35), FindDBCompareType(3),
                                                  FindDBFTQuantifierValueType(4), 2);
        pNear->m_dValuePar = kDistance;
        CKLCetnost pattern(1, static_cast<int>(kPattern.size()));
        for (std::size_t c = 0; c < kPattern.size(); ++c) {
            pattern.SetAt(0, static_cast<int>(c), kPattern[c]);
        }
        COVStoredPattern* pPattern = InsertOrFree(new COVStoredPattern("Amount shares", pattern));
        ASSERT_NE(pPattern, nullptr) << m_reports.Log();
        pNear->m_pStoredPattern = pPattern->GetRecord();
        Store(pNear);
        EXPECT_TRUE(pTask->SetValid(1));
        m_nTaskID = pTask->GetID();
    }
};

// The comparison histogram of the amounts under a condition (the loans it holds for).
using ComparisonOf = std::function<std::vector<double>(const std::function<bool(int)>& condition)>;

struct ExpectedRules {
    // The rule texts as StoredRules gives them, and each rule's cells with the quantifier's value as the result
    // model prints it.
    std::multiset<std::string> rules;
    std::multiset<std::string> values;
};

// Every rule the settings allow, counted by a plain loop over the loans and kept by the quantifiers.
ExpectedRules Expected(const ComparisonOf& comparison) {
    std::vector<std::pair<std::string, std::function<bool(int)>>> conditions{{"", [](int) { return true; }}};
    for (int nPaid = 0; nPaid < 2; ++nPaid) {
        conditions.emplace_back(" / Paid(" + std::to_string(nPaid) + ")",
                                [nPaid](int nLoan) { return PaidOf(nLoan) == nPaid; });
    }
    ExpectedRules expected;
    for (const auto& [strCondition, condition] : conditions) {
        const std::vector<double> histogram = comparison(condition);
        double dTotal = 0;
        for (double dFrequency : histogram) {
            dTotal += dFrequency;
        }
        for (int nRegion = 0; nRegion < 3; ++nRegion) {
            for (int nAmount = 0; nAmount < 4; ++nAmount) {
                long cells[2][2] = {};
                for (int nLoan = 1; nLoan <= kLoans; ++nLoan) {
                    if (condition(nLoan)) {
                        ++cells[RegionOf(nLoan) == nRegion ? 0 : 1][AmountOf(nLoan) == nAmount ? 0 : 1];
                    }
                }
                const double a = static_cast<double>(cells[0][0]);
                const double dAntecedent = a + static_cast<double>(cells[0][1]);
                const double h = dTotal == 0 ? 0 : histogram[static_cast<std::size_t>(nAmount)] / dTotal;
                const double dValue = dAntecedent == 0 ? 0 : std::fabs(h - a / dAntecedent);
                if (a < kLeastA || dValue > kDistance) {
                    continue;
                }
                const std::string strCells = std::to_string(cells[0][0]) + " " + std::to_string(cells[0][1]) + " " +
                                             std::to_string(cells[1][0]) + " " + std::to_string(cells[1][1]);
                expected.rules.insert("Region(" + std::to_string(nRegion) + ") => Amount(" + std::to_string(nAmount) +
                                      ")" + strCondition + " : " + strCells);
                expected.values.insert(strCells + " : " + TrimmedValueText(dValue, 10));
            }
        }
    }
    return expected;
}

// The amounts' histogram among the loans of the condition.
std::vector<double> AmountsOf(const std::function<bool(int)>& condition) {
    std::vector<double> histogram(4, 0.0);
    for (int nLoan = 1; nLoan <= kLoans; ++nLoan) {
        if (condition(nLoan)) {
            ++histogram[static_cast<std::size_t>(AmountOf(nLoan))];
        }
    }
    return histogram;
}

// The pooler keeps the rules whose confidence lies near the share of their amount in the comparison histogram,
// and the result model gives each rule the value the pooler tested. The stored pattern comes first; without it
// the amounts are counted among the loans of the rule's condition, or of all loans when the histogram is not
// taken on the condition.
TEST_P(FTHistogramQuantifierProgramTest, KeepsTheRulesNearTheComparisonHistogram) {
    const std::string quantifier = " WHERE FTQuantifierTypeID = 35";
    const struct {
        const char* pszCase;
        std::string change;
        ComparisonOf comparison;
    } cases[] = {
        {"the stored pattern", "", [](const auto&) { return kPattern; }},
        {"the amounts under the condition", "UPDATE tdFTQuantifier SET StoredPatternID = NULL" + quantifier,
         [](const auto& condition) { return AmountsOf(condition); }},
        {"the amounts of all loans", "UPDATE tdFTQuantifier SET HistogramOnConditionFlag = 0" + quantifier,
         [](const auto&) { return AmountsOf([](int) { return true; }); }},
    };
    const ExpectedRules empty = Expected([](const auto&) { return std::vector<double>(4, 0.0); });
    std::optional<ExpectedRules> previous;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.pszCase);
        if (!test.change.empty()) {
            Run(GetMainMetabase(), test.change);
        }
        const ExpectedRules expected = Expected(test.comparison);
        ASSERT_GE(expected.rules.size(), 3u) << "the fixture should keep some rules";
        ASSERT_NE(expected.rules, empty.rules) << "an empty histogram should keep other rules";
        if (previous) {
            ASSERT_NE(expected.rules, previous->rules) << "each comparison should keep other rules";
        }
        previous = expected;
        ASSERT_EQ(RunPoolerProcess(), 0) << m_reports.Log();
        EXPECT_EQ(StoredRules(), expected.rules);
        EXPECT_EQ(LoadedHypotheses<COVHypothesisFT>([](COVHypothesisFT& hypothesis) {
                      const CFTCetnost& table = hypothesis.GetTable();
                      std::string strValue;
                      EXPECT_TRUE(hypothesis.GetParam(strValue, "InterestMeasure.Value#1"));
                      return std::to_string(table.GetCell(0, 0)) + " " + std::to_string(table.GetCell(0, 1)) + " " +
                             std::to_string(table.GetCell(1, 0)) + " " + std::to_string(table.GetCell(1, 1)) + " : " +
                             strValue;
                  }),
                  expected.values);
    }
}

OV_METABASE_STORES(FTHistogramQuantifierProgramTest);

} // namespace
