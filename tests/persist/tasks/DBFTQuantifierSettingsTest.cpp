/*
 * Checks how a quantifier turns its parameters into row thresholds, and how quantifiers behave
 * once they are tied to a task in a metabase. The threshold test needs no metabase: it fills bare
 * objects and passes the row count in. The other tests start from the task that AddFTTask makes,
 * change quantifiers through their objects or rows through SQL, and compare memory with the stored
 * rows. Reopen(true) loads the metabase anew, so the steps after it look objects up by ID again
 * instead of using earlier references.
 */
#include "persist/tasks/DBFTQuantifierSettings.h"

#include "base/QuietMode.h"
#include "tests/persist/tasks/FTTaskMetabase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(FTQuantifierThresholdTest, ThresholdsOfBaseAndCeilFollowTheRelativeFlag) {
    struct Case {
        bool bRelativ;
        double dParamAlfa;
        double dParamBeta;
        long nRowCount;
        long nAbsolute;
        double dRelative;
    };
    const Case cases[] = {
        {true, 0, 5, 101, 6, 0.05},    // the ceiling of 5.05 rows
        {true, 0, 5, 100, 5, 0.05},    // a whole number stays
        {true, 0, 5, 0, 0, 0.05},      // no rows
        {false, 30.7, 5, 101, 30, 30.7 / 101},
        {false, 30, 0, 600, 30, 0.05},
        {false, 30, 0, 0, 30, 0.0},    // no rows: no fraction
        {false, -2.5, 0, 10, -2, -0.25}, // truncated toward zero
    };
    for (const Case& c : cases) {
        // EXPECT failures do not stop the loop, so the trace tells which parameters and row count
        // a failure belongs to.
        SCOPED_TRACE(std::to_string(c.dParamAlfa) + " " + std::to_string(c.dParamBeta) + " " +
                     std::to_string(c.nRowCount));
        CDBFTQuantifierSettings quantifier;
        quantifier.m_bParamRelativ = c.bRelativ;
        quantifier.m_dParamAlfa = c.dParamAlfa;
        quantifier.m_dParamBeta = c.dParamBeta;
        EXPECT_EQ(quantifier.GetAbsoluteThreshold(c.nRowCount), c.nAbsolute);
        EXPECT_DOUBLE_EQ(quantifier.GetRelativeThreshold(c.nRowCount), c.dRelative);
    }
}

class FTQuantifierSettingsTest : public FTTaskMetabaseTest {
protected:
    // The ID must be that of a loaded quantifier, because the result of FindByID is dereferenced
    // unchecked.
    CDBFTQuantifierSettings& Quantifier(long nID) { return *Table<CSortDBFTQuantifierSettingsArray>().FindByID(nID); }
    long ValueTypeOf(long nID) { return Quantifier(nID).m_pValueType->GetID(); }
};

// The flag of BASE and CEIL decides the value type: in the task's list, on load, and after a reset.
TEST_P(FTQuantifierSettingsTest, TheValueTypeOfBaseAndCeilFollowsTheRelativeFlag) {
    CDBTask& task = AddFTTask("Rules");
    CDBFTQuantifierSettings& base = Quantifier(1);
    ASSERT_EQ(task.m_pTaskFT->GetQuantifiers().GetSize(), 1);
    EXPECT_EQ(ValueTypeOf(1), 2) << "RelAll";
    // The setter moves the value type link along with the flag, from 2 to 4, and the task's list
    // still holds the same object. Repeating the call with the same value changes nothing.
    base.SetParamRelativ(false);
    EXPECT_EQ(ValueTypeOf(1), 4) << "Abs";
    EXPECT_EQ(task.m_pTaskFT->GetQuantifiers().GetAt(0), &base);
    base.SetParamRelativ(false);
    EXPECT_EQ(ValueTypeOf(1), 4);

    // A CEIL row stored relative with the absolute value type; another kind keeps what is stored.
    Execute("INSERT INTO tdFTQuantifier (FTQuantifierID, Ord, TaskID, FTQuantifierTypeID, CompareTypeID, ValuePar, "
            "FTQuantifierValueTypeID, ParamP, ParamAlfa, ParamBeta, ParamDelta, ParamRelativ, PatternNormalizeFlag, "
            "HistogramOnConditionFlag, PrimaryIM, PrimaryIMNormalize, PrimaryIMNormalizeMin, PrimaryIMNormalizeMax, "
            "GenerationInfoFlag, GenerationInfoValueMin, GenerationInfoValueMax, Notice) VALUES "
            "(2, 2, 1, 19, 5, 0, 4, 0, 0, 50, 0, 1, 0, 1, 0, 0, 0, 1, 0, -1, -1, '-'), "
            "(3, 3, 1, 1, 5, 0.9, 4, 0.9, 0, 0, 0, 1, 0, 1, 0, 0, 0, 1, 0, -1, -1, '-')");
    ASSERT_TRUE(Reopen(true)) << m_reports.Log();
    EXPECT_EQ(Task(1).m_pTaskFT->GetQuantifiers().GetSize(), 3);
    // SetParamRelativ(false) was not followed by DBUpdate, so the reload brings back the stored
    // flag and with it value type 2.
    EXPECT_EQ(ValueTypeOf(1), 2) << "stored relative";
    EXPECT_EQ(ValueTypeOf(2), 2) << "in memory only";
    // Loading corrects the link of quantifier 2 but does not write the correction back: the row
    // keeps 4 while the object has 2.
    EXPECT_EQ(StoredLong("tdFTQuantifier", "FTQuantifierValueTypeID", "FTQuantifierID = 2"), 4);
    EXPECT_EQ(ValueTypeOf(3), 4);

    // The reset takes Alfa from the record count of the task's data table, so the stored 0 becomes
    // 700. It also clears the relative flag, which brings the value type to 4.
    Task(1).m_pDataTable->m_nRecordCount = 700;
    Quantifier(2).ResetParams();
    EXPECT_FALSE(Quantifier(2).GetParamRelativ());
    EXPECT_EQ(ValueTypeOf(2), 4);
    EXPECT_DOUBLE_EQ(Quantifier(2).m_dParamAlfa, 700);
    EXPECT_DOUBLE_EQ(Quantifier(2).m_dParamBeta, 50);
}

TEST_P(FTQuantifierSettingsTest, AQuantifierCopiesWholeRereadsItsRangeAndIsKeptWhileThereAreHypotheses) {
    g_bQuietMode = false;
    CDBTask& source = AddFTTask("Rules");
    CDBFTQuantifierSettings& base = Quantifier(1);
    base.m_dPrimaryIMNormalizeMin = 0.25;
    base.m_bGenerationInfoFlag = true;
    base.m_strNotice = "kept";
    ASSERT_TRUE(base.DBUpdate());
    // The copy is built from the top down: the task is inserted first, then its FT detail is made
    // for that task, and the quantifiers are copied into the detail last.
    CDBTask* pTarget = source.CreateCopy();
    ASSERT_TRUE(pTarget->DBInsert());
    auto* pTargetFT = Store(source.m_pTaskFT->CreateCopy(pTarget));
    ASSERT_TRUE(pTargetFT->CopyQuantifierSettings(source));
    ASSERT_EQ(pTargetFT->GetQuantifiers().GetSize(), 1);
    const CDBFTQuantifierSettings& copy = *pTargetFT->GetQuantifiers().GetAt(0);
    // The copy has an ID and a task of its own, but points to the same quantifier type and value
    // type objects as its source.
    EXPECT_NE(copy.GetID(), base.GetID());
    EXPECT_EQ(copy.m_pTask, pTarget);
    EXPECT_EQ(copy.m_pQuantifierType, base.m_pQuantifierType);
    EXPECT_EQ(copy.m_pValueType, base.m_pValueType);
    EXPECT_DOUBLE_EQ(copy.m_dParamBeta, 5);
    EXPECT_DOUBLE_EQ(copy.m_dPrimaryIMNormalizeMin, 0.25);
    EXPECT_TRUE(copy.m_bGenerationInfoFlag);
    EXPECT_EQ(copy.m_strNotice, "kept");

    CDBMetabase pooler;
    Open(pooler);
    // A second connection changes the row while the quantifier stays loaded. ReadGenerationInfo
    // takes over the two range values only, so ParamP is 2 in the row and still 0.9 in memory.
    Run(pooler, "UPDATE tdFTQuantifier SET GenerationInfoValueMin = 0.125, GenerationInfoValueMax = 0.75, ParamP = 2 "
                "WHERE FTQuantifierID = 1");
    base.ReadGenerationInfo();
    EXPECT_DOUBLE_EQ(base.m_dGenerationInfoValueMin, 0.125);
    EXPECT_DOUBLE_EQ(base.m_dGenerationInfoValueMax, 0.75);
    EXPECT_DOUBLE_EQ(base.m_dParamP, 0.9) << "not a range column";
    pooler.DBDone();

    Execute("INSERT INTO tiHypothesis (HypothesisID, Ord, TaskID, DBObjectValid, FreqA, FreqB, FreqC, FreqD, Weight, "
            "wSavedCountUsed) VALUES (1, 1, 1, 1, 1, 2, 3, 4, 0, 0)");
    ASSERT_TRUE(Reopen(true)) << m_reports.Log();
    EXPECT_FALSE(Quantifier(1).CanDelete(true));
    EXPECT_EQ(m_reports.Boxes(), std::vector<std::string>{
                                     "Cannot remove quantifier(s) from task, when there are some hypotheses generated!"});
    EXPECT_TRUE(Quantifier(2).CanDelete(true)) << "the copy's task has none";
    // A task that is itself being deleted no longer holds its quantifiers back, even though its
    // hypothesis is still there.
    Task(1).m_bBeingDeleted = true;
    EXPECT_TRUE(Quantifier(1).CanDelete(true));
    // The pointer is taken before DBDelete, which removes the quantifier from the task's list but
    // leaves the object for the caller to free.
    CDBFTQuantifierSettings* pDeleted = &Quantifier(1);
    ASSERT_TRUE(pDeleted->DBDelete());
    delete pDeleted;
    EXPECT_TRUE(Task(1).m_pTaskFT->GetQuantifiers().IsEmpty());
}

OV_METABASE_STORES(FTQuantifierSettingsTest);

} // namespace
