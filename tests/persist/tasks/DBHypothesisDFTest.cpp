#include "persist/tasks/DBHypothesisDF.h"

#include "tests/persist/tasks/ResultMetabase.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <vector>

namespace {

// An RI4vi detail (1) of hypothesis 1 and an Ra4ze detail (1) of hypothesis 2, each with eight distinct cells.
class HypothesisDFTest : public ResultMetabaseTest {
protected:
    void SetUp() override {
        ResultMetabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        Execute("INSERT INTO tiHypothesisDF (HypothesisDFID, HypothesisID, FirstFreqA, FirstFreqB, FirstFreqC, "
                "FirstFreqD, SecondFreqA, SecondFreqB, SecondFreqC, SecondFreqD, TaskID) "
                "VALUES (1, 1, 10, 11, 12, 13, 20, 21, 22, 23, 1)");
        Execute("INSERT INTO tiHypothesisAF (HypothesisAFID, HypothesisID, BeforeFreqA, BeforeFreqB, BeforeFreqC, "
                "BeforeFreqD, AfterFreqA, AfterFreqB, AfterFreqC, AfterFreqD, TaskID) "
                "VALUES (1, 2, 30, 31, 32, 33, 40, 41, 42, 43, 2)");
        ASSERT_TRUE(Reopen(true)) << m_reports.Log();
    }
};

// The cells are held pairwise by cell, first table then second, while the columns list the first table first.
TEST_P(HypothesisDFTest, TheCellsOfBothTablesLoadPairwise) {
    const CDBHypothesisDF& df = *Hypothesis(1).m_pHypothesisDF;
    const std::int32_t dfCells[] = {df.m_nFirstA, df.m_nSecondA, df.m_nFirstB, df.m_nSecondB,
                                    df.m_nFirstC, df.m_nSecondC, df.m_nFirstD, df.m_nSecondD};
    EXPECT_EQ(std::vector<std::int32_t>(std::begin(dfCells), std::end(dfCells)),
              (std::vector<std::int32_t>{10, 20, 11, 21, 12, 22, 13, 23}));
    const CDBHypothesisAF& af = *Hypothesis(2).m_pHypothesisAF;
    EXPECT_EQ(af.m_nFirstB, 31);
    EXPECT_EQ(af.m_nSecondD, 43);
    EXPECT_TRUE(af.BelongsToTask(&Task(2), false));
    EXPECT_FALSE(af.BelongsToTask(&Task(1), false));
    ExpectTaskColumnOnlyInInserts<CDBHypothesisDF, CDBHypothesisAF>();
}

// A new detail keeps its ID and writes each cell to its column and its header's task; deleting a detail that is
// not the header's link leaves the link alone.
TEST_P(HypothesisDFTest, ADetailIsStoredUnderItsColumnsAndItsTask) {
    auto* pDetail = new CDBHypothesisDF;
    pDetail->SetID(7);
    pDetail->m_pHypothesis = &Hypothesis(2);
    pDetail->m_nFirstA = 5;
    pDetail->m_nSecondA = 6;
    pDetail->m_nFirstD = 8;
    ASSERT_TRUE(pDetail->DBInsert()) << m_reports.Log();
    EXPECT_EQ(pDetail->GetID(), 7);
    EXPECT_EQ(Rows("tiHypothesisDF", "HypothesisDFID = 7 AND FirstFreqA = 5 AND SecondFreqA = 6 AND FirstFreqD = 8 "
                                     "AND SecondFreqD = 0 AND TaskID = 2"),
              1);
    EXPECT_EQ(Hypothesis(2).m_pHypothesisDF, pDetail);

    Execute("INSERT INTO tiHypothesisDF (HypothesisDFID, HypothesisID, TaskID) VALUES (2, 1, 1)");
    ASSERT_TRUE(Reopen(true)) << m_reports.Log();
    CSortDBHypothesisDFArray& details = Table<CSortDBHypothesisDFArray>();
    ASSERT_EQ(Hypothesis(1).m_pHypothesisDF, details.FindByID(2)) << "the larger ID is the link";
    Delete(details.FindByID(1));
    EXPECT_EQ(Hypothesis(1).m_pHypothesisDF, details.FindByID(2));
    EXPECT_EQ(Rows("tiHypothesisDF"), 2);
}

TEST_P(HypothesisDFTest, TheResultsOfATaskAreDeletedByOneStatementPerTable) {
    ExpectDeletedByTask({"tiHypothesisDF", "tiHypothesisAF"});
}

OV_METABASE_STORES(HypothesisDFTest);

} // namespace
