#include "model/background/MutualInfluenceResults.h"

#include "model/background/OVMutualDep.h"
#include "model/hypotheses/OVHypothesis.h"
#include "tests/pooler/PoolerRunFixture.h"

#include <string>

namespace {

// The loans' 4ft task "Repayment" run by the pooler, and the dependency of Paid on Amount with the one rule
// Amount(0, 1) >÷< Paid(1), which Region does not disturb (a "NotInfluencedBy" literal on Region without
// categories).
class MutualInfluenceResultsTest : public PoolerRunTest {
protected:
    void SetUp() override {
        PoolerRunTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        ASSERT_EQ(RunPoolerProcess(), 0);
        g_LoadOptions.LoadFTResults = true;
        g_LoadOptions.LoadInterpretation = true;
        g_LoadOptions.LoadBackgroundKnowledge = true;
        ASSERT_TRUE(Reload()) << m_reports.Log();
        COVAttribute& amount = Attribute("Amount");
        m_pDependency = new COVMutualDep(&amount, &Attribute("Paid"), nullptr, "Paid on Amount");
        ASSERT_TRUE(m_pDependency->Insert()) << m_reports.Log();
        auto* pRule = InsertOrFree(new COVBKFTAARule(m_pDependency));
        ASSERT_NE(pRule, nullptr) << m_reports.Log();
        for (int i : {0, 1}) {
            ASSERT_TRUE(
                pRule->GetSingleLiteral(COVBKFTAARule::Antecedent)->AddCategory(amount.GetCategories().GetAt(i)));
        }
        ASSERT_TRUE(
            pRule->GetSingleLiteral(COVBKFTAARule::Succedent)->AddCategory(Attribute("Paid").GetCategories().GetAt(1)));
        auto* pFree = InsertOrFree(new COVBKMICedent(m_pDependency, COVMutualDep::NotInfluencedBy));
        ASSERT_NE(pFree, nullptr) << m_reports.Log();
        ASSERT_NE(InsertOrFree(new COVBKMILiteral(pFree, &Attribute("Region"))), nullptr) << m_reports.Log();
    }

    static COVAttribute& Attribute(const std::string& strName) {
        return *g_OVMetabase.GetAttributes().FindAttribute(strName, nullptr);
    }
    const CSortOVHypothesisOrderArray& Hypotheses() const {
        return static_cast<const COVTaskTop*>(g_OVMetabase.GetAllTasks().FindName("Repayment"))->GetHypotheses();
    }

    // The codes counted by hand from the stored hypotheses: 2 when the antecedent's Amount literal lies within
    // {0, 1} and every other literal of it may stand beside the rule (only with implicational quantifiers, and
    // only Region taken positively), else 1. The succedent is always Paid(1), as in the rule.
    MutualInfluenceCounters CountedByHand(bool bImplicational) {
        const std::map<std::string, std::string> literalText = StoredLiteralTexts();
        MutualInfluenceCounters counters{};
        for (const auto& hypothesis :
             Rows("SELECT HypothesisID FROM tiHypothesis WHERE TaskID = " + std::to_string(m_nTaskID))) {
            bool bTied = false;
            bool bMatches = true;
            for (const auto& literal :
                 Rows("SELECT LiteralIID FROM tiLiteralI WHERE CedentTypeID = 2 AND HypothesisID = " + hypothesis[0])) {
                const std::string& text = literalText.at(literal[0]);
                if (text.starts_with("Amount(")) {
                    bTied = text.find_first_not_of("01", 7) == text.size() - 1;
                    bMatches = bMatches && bTied;
                } else {
                    bMatches = bMatches && bImplicational && text.starts_with("Region(");
                }
            }
            ++counters[bTied && bMatches ? 2 : 1];
        }
        return counters;
    }

    COVMutualDep* m_pDependency = nullptr;
};

TEST_P(MutualInfluenceResultsTest, CountsTheCodesOfARunsHypotheses) {
    ASSERT_GT(Hypotheses().GetSize(), 0);
    for (bool bImplicational : {false, true}) {
        SCOPED_TRACE(bImplicational ? "implicational" : "not implicational");
        const MutualInfluenceCounters expected = CountedByHand(bImplicational);
        EXPECT_GT(expected[1], 0);
        EXPECT_GT(expected[2], 0);
        SMutualInfluenceCheckParams params;
        params.SetMode(0, bImplicational ? 1 : 0);
        MutualInfluenceCounters counters{};
        CountMutualInfluenceResults(Hypotheses(), m_pDependency, params, counters);
        EXPECT_EQ(counters, expected);
        CountMutualInfluenceResults(Hypotheses(), m_pDependency, params, counters);
        EXPECT_EQ(counters[2], 2 * expected[2]) << "the counters add up over calls";
    }
}

OV_METABASE_STORES(MutualInfluenceResultsTest);

} // namespace
