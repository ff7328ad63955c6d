#include "persist/tasks/DBHypothesisKL.h"

#include "tests/persist/tasks/ResultMetabase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The contingency tables of hypothesis 1 (task 1) and the histograms of hypothesis 2 (task 2), as a pooler writes
// them: a KL detail (1) of 2 x 3 cells; a DK detail (1) whose cells name the first set (5), the second set (6)
// and another cedent type (2); two CF details (1 and 2) of header 2, each with a cell; a DC detail (1) with a cell
// of each set; and a KL cell of a detail that is not there.
class HypothesisKLTest : public ResultMetabaseTest {
protected:
    void SetUp() override {
        ResultMetabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        Execute("INSERT INTO tiHypothesisKL (HypothesisKLID, HypothesisID, Rows, Cols, KLLiteralDRowID, "
                "KLLiteralDColID, QuantityRowUpdateVer, QuantityColUpdateVer, TaskID) "
                "VALUES (1, 1, 2, 3, NULL, NULL, 4, 5, 1)");
        Execute("INSERT INTO tiKLFrequencyI (KLFrequencyIID, HypothesisKLID, Row, Col, Frequency, TaskID) VALUES "
                "(1, 1, 0, 0, 10, 1), (2, 1, 0, 1, 11, 1), (3, 1, 0, 2, 12, 1), (4, 1, 1, 0, 0, 1), "
                "(5, 1, 1, 1, 14, 1), (6, 1, 1, 2, 15, 1), (7, 99, 0, 0, 1, 1)");
        Execute("INSERT INTO tiHypothesisDK (HypothesisDKID, HypothesisID, Rows, Cols, KLLiteralDRowID, "
                "KLLiteralDColID, QuantityRowUpdateVer, QuantityColUpdateVer, TaskID) "
                "VALUES (1, 1, 1, 1, NULL, NULL, 0, 0, 1)");
        Execute("INSERT INTO tiDKFrequencyI (DKFrequencyIID, HypothesisDKID, CedentTypeID, Row, Col, Frequency, "
                "TaskID) VALUES (1, 1, 5, 0, 0, 3, 1), (2, 1, 6, 0, 0, 4, 1), (3, 1, 2, 0, 0, 5, 1)");
        Execute("INSERT INTO tiHypothesisCF (HypothesisCFID, HypothesisID, Cols, CFLiteralDID, QuantityUpdateVer, "
                "TaskID) VALUES (2, 2, 1, NULL, 0, 2), (1, 2, 1, NULL, 0, 2)");
        Execute("INSERT INTO tiCFFrequencyI (CFFrequencyIID, HypothesisCFID, Col, Frequency, TaskID) VALUES "
                "(1, 1, 0, 8, 2), (2, 2, 0, 9, 2)");
        Execute("INSERT INTO tiHypothesisDC (HypothesisDCID, HypothesisID, Cols, CFLiteralDID, QuantityUpdateVer, "
                "TaskID) VALUES (1, 2, 1, NULL, 0, 2)");
        Execute("INSERT INTO tiDCFrequencyI (DCFrequencyIID, HypothesisDCID, CedentTypeID, Col, Frequency, TaskID) "
                "VALUES (1, 1, 6, 0, 1, 2), (2, 1, 5, 0, 2, 2)");
        ASSERT_TRUE(Reopen(true)) << m_reports.Log();
    }

    CDBHypothesisKL& KL() { return *Table<CSortDBHypothesisKLArray>().FindByID(1); }
};

TEST_P(HypothesisKLTest, DetailsAndCellsLoadIntoTheirHeaders) {
    const CDBHypothesisKL& kl = KL();
    EXPECT_EQ(Hypothesis(1).m_pHypothesisKL, &kl);
    EXPECT_EQ(Hypothesis(1).m_pHypothesisDK, Table<CSortDBHypothesisDKArray>().FindByID(1));
    EXPECT_EQ(kl.m_nRows, 2);
    EXPECT_EQ(kl.m_nCols, 3);
    EXPECT_EQ(kl.m_nQuantityColUpdateVer, 5);
    ASSERT_EQ(kl.m_frequencies.GetSize(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(kl.m_frequencies.GetAt(i)->m_nRow, i / 3);
        EXPECT_EQ(kl.m_frequencies.GetAt(i)->m_nCol, i % 3);
    }
    EXPECT_EQ(kl.m_frequencies.GetAt(4)->m_nFrequency, 14);
    const CDBKLFrequencyI& orphan = *Table<CSortDBKLFrequencyIArray>().FindByID(7);
    EXPECT_EQ(orphan.m_pOwner, nullptr);
    EXPECT_TRUE(orphan.BelongsToTask(nullptr, false));
    EXPECT_FALSE(orphan.BelongsToTask(&Task(1), false));
    EXPECT_TRUE(kl.m_frequencies.GetAt(0)->BelongsToTask(&Task(1), false));
    EXPECT_FALSE(kl.m_frequencies.GetAt(0)->BelongsToTask(&Task(2), false));

    // Only cedent type 6 is the second set.
    const CDBHypothesisDK& dk = *Hypothesis(1).m_pHypothesisDK;
    ASSERT_EQ(dk.m_frequencies.m_firstSet.GetSize(), 2);
    EXPECT_EQ(dk.m_frequencies.m_firstSet.GetAt(1)->GetID(), 3);
    ASSERT_EQ(dk.m_frequencies.m_secondSet.GetSize(), 1);
    EXPECT_EQ(dk.m_frequencies.m_secondSet.GetAt(0)->m_nFrequency, 4);

    // Of two details of one header the one with the larger ID is the link.
    const CDBHypothesisCF& cf = *Hypothesis(2).m_pHypothesisCF;
    EXPECT_EQ(cf.GetID(), 2);
    ASSERT_EQ(cf.m_frequencies.GetSize(), 1);
    EXPECT_EQ(cf.m_frequencies.GetAt(0)->m_nFrequency, 9);
    const CDBHypothesisDC& dc = *Hypothesis(2).m_pHypothesisDC;
    EXPECT_EQ(dc.m_frequencies.m_firstSet.GetAt(0)->m_nFrequency, 2);
    EXPECT_EQ(dc.m_frequencies.m_secondSet.GetAt(0)->m_nFrequency, 1);
    EXPECT_TRUE(dc.BelongsToTask(&Task(2), false));
    EXPECT_FALSE(dc.BelongsToTask(&Task(1), false));

    ExpectTaskColumnOnlyInInserts<CDBHypothesisKL, CDBKLFrequencyI, CDBHypothesisCF, CDBCFFrequencyI,
                                  CDBHypothesisDK, CDBDKFrequencyI, CDBHypothesisDC, CDBDCFrequencyI>();
    EXPECT_EQ(ColumnList<CDBDKFrequencyI>(true),
              "DKFrequencyIID, HypothesisDKID, CedentTypeID, Row, Col, Frequency, TaskID");
}

// A new cell takes the next ID of its table when it is stored, and its row carries the task of its hypothesis; a
// deleted cell leaves its list and its table and lives on until its caller frees it.
TEST_P(HypothesisKLTest, NewCellsTakeTheNextIDAndCarryTheirTask) {
    auto* pCell = new CDBKLFrequencyI(&KL(), 1, 2, 16);
    EXPECT_EQ(pCell->GetID(), -1);
    ASSERT_TRUE(pCell->DBInsert()) << m_reports.Log();
    EXPECT_EQ(pCell->GetID(), 8);
    EXPECT_EQ(Rows("tiKLFrequencyI", "KLFrequencyIID = 8 AND TaskID = 1 AND Frequency = 16"), 1);
    EXPECT_EQ(KL().m_frequencies.GetAt(6), pCell);
    CDBHypothesisDC& dc = *Hypothesis(2).m_pHypothesisDC;
    auto* pSecond = new CDBDCFrequencyI(&dc, FindDBCedentType(6), 1, 3);
    ASSERT_TRUE(pSecond->DBInsert()) << m_reports.Log();
    EXPECT_EQ(Rows("tiDCFrequencyI", "DCFrequencyIID = 3 AND TaskID = 2 AND CedentTypeID = 6"), 1);
    EXPECT_EQ(dc.m_frequencies.m_secondSet.GetSize(), 2);

    ASSERT_TRUE(pCell->DBDelete()) << m_reports.Log();
    EXPECT_EQ(KL().m_frequencies.GetSize(), 6);
    EXPECT_EQ(Table<CSortDBKLFrequencyIArray>().FindByID(8), nullptr);
    EXPECT_EQ(pCell->m_nFrequency, 16) << "still alive";
    delete pCell;
    EXPECT_EQ(Rows("tiKLFrequencyI", "KLFrequencyIID = 8"), 0);

    // A detail deleted after its cells clears the header's link.
    CDBHypothesisCF* pCF = Hypothesis(2).m_pHypothesisCF;
    Delete(pCF->m_frequencies.GetAt(0));
    Delete(pCF);
    EXPECT_EQ(Hypothesis(2).m_pHypothesisCF, nullptr);
    EXPECT_EQ(Rows("tiHypothesisCF"), 1);
}

TEST_P(HypothesisKLTest, TheResultsOfATaskAreDeletedByOneStatementPerTable) {
    ExpectDeletedByTask({"tiKLFrequencyI", "tiHypothesisKL", "tiCFFrequencyI", "tiHypothesisCF", "tiDKFrequencyI",
                         "tiHypothesisDK", "tiDCFrequencyI", "tiHypothesisDC"});
}

OV_METABASE_STORES(HypothesisKLTest);

} // namespace
