/*
 * Stores one task for each kind of procedure, spoils one stored setting at a time with an SQL
 * UPDATE, and checks that the run then fails with a message naming what was refused. StoreTask
 * keeps the task the base fixture makes and adds seven more, leaving their IDs in the members. The
 * test walks a table of cases that share those tasks, so each case must put its rows back before
 * the next one begins. The fixture's m_nTaskID is what moves from task to task along the way.
 */
#include "persist/tasks/DBCFSettings.h"
#include "persist/tasks/DBDFSettings.h"
#include "persist/tasks/DBKLSettings.h"
#include "persist/tasks/DBTaskCF.h"
#include "persist/tasks/DBTaskDF.h"
#include "persist/tasks/DBTaskET.h"
#include "persist/tasks/DBTaskKL.h"
#include "tests/pooler/PoolerRunFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Beside the 4ft task of the loans, an ETree task with its parameters alone, and a task of each procedure of
// paired four-fold tables, histograms and contingency tables with its parameters and one quantifier of the sum of
// frequencies: the refusal comes before anything else of the task is looked at.
class UnsupportedSettingsTest : public PoolerRunTest {
protected:
    // The base call comes first because it leaves the ID of the four-fold task in m_nTaskID. That
    // ID is copied at once: the test later overwrites m_nTaskID for each case, and the four-fold
    // cases could not find their task again without the copy.
    void StoreTask() override {
        PoolerRunTest::StoreTask();
        m_nFourFoldTaskID = m_nTaskID;
        // The forest gets no quantifier, so it goes straight to StoreBareTask and takes the ID
        // from the returned task. The parameter class has to be named, since it appears in no
        // argument and cannot be deduced.
        m_nForestTaskID = StoreBareTask<CDBTaskET>("Forest", 12)->GetID();
        // Each quantifier: type 1 (the sum), compare ">=", value type 4 (absolute); the pairs' with source type 1.
        const auto pGreater = FindDBCompareType(5);
        // The rows after the type number go to the quantifier's constructor in just this order:
        // quantifier type, compare type, value type. A task over one histogram or one table has no
        // source type among them.
        m_nHistogramTaskID = StoreWithQuantifier<CDBTaskCF, CDBCFQuantifierSettings>(
            "Histograms", 7, FindDBCFQuantifierType(1), pGreater, FindDBCFQuantifierValueType(4));
        m_nTableTaskID = StoreWithQuantifier<CDBTaskKL, CDBKLQuantifierSettings>(
            "Tables", 6, FindDBKLQuantifierType(1), pGreater, FindDBKLQuantifierValueType(4));
        // For a pair, the source type stands between the quantifier type and the compare type, so
        // four rows are passed in place of three.
        m_nHistogramPairTaskID = StoreWithQuantifier<CDBTaskDC, CDBDCQuantifierSettings>(
            "Histogram pairs", 10, FindDBDCQuantifierType(1), FindDBSDQuantifierSourceType(1), pGreater,
            FindDBDCQuantifierValueType(4));
        m_nTablePairTaskID = StoreWithQuantifier<CDBTaskDK, CDBDKQuantifierSettings>(
            "Table pairs", 8, FindDBDKQuantifierType(1), FindDBSDQuantifierSourceType(1), pGreater,
            FindDBDKQuantifierValueType(4));
        m_nSetPairTaskID = StoreWithQuantifier<CDBTaskDF, CDBDFQuantifierSettings>(
            "Two sets", 9, FindDBDFQuantifierType(1), FindDBSDQuantifierSourceType(1), pGreater,
            FindDBDFQuantifierValueType(4));
        // The source row comes from the AC lookup here, not the SD one that the pairs use. The
        // cases follow the same split: they change ACQuantifierSourceTypeID for this task and
        // SDQuantifierSourceTypeID for the two sets.
        m_nActionTaskID = StoreWithQuantifier<CDBTaskAF, CDBAFQuantifierSettings>(
            "Action", 11, FindDBAFQuantifierType(1), FindDBACQuantifierSourceType(1), pGreater,
            FindDBAFQuantifierValueType(4));
    }
    // Stores the task row, then the parameters that refer to it, and marks the task valid. The
    // check is an EXPECT because GoogleTest's ASSERT macros return without a value and do not
    // compile in a function that returns a pointer.
    template <class Parameters> CDBTask* StoreBareTask(const std::string& strName, long nType) {
        CDBTask* pTask = StoreTaskRow(strName, nType);
        Store(new Parameters(Parameters::NewID(), pTask));
        EXPECT_TRUE(pTask->SetValid(1));
        return pTask;
    }
    // A task with its parameters and one quantifier of those rows, the first of its list; its ID.
    template <class Parameters, class Quantifier, class... Rows>
    long StoreWithQuantifier(const std::string& strName, long nType, Rows*... rows) {
        // The task must exist before the quantifier, whose constructor takes a pointer to it.
        // Parameters and Quantifier are named by the caller, while Rows is deduced from the row
        // pointers and passed on in the same order.
        CDBTask* pTask = StoreBareTask<Parameters>(strName, nType);
        Store(new Quantifier(Quantifier::NewID(), pTask, rows..., 1));
        return pTask->GetID();
    }

public:
    // Public, so that the test's table of cases may point at them.
    long m_nFourFoldTaskID = -1;
    // This and the IDs below stay -1 until StoreTask has stored their tasks.
    long m_nForestTaskID = -1;
    long m_nHistogramTaskID = -1;
    long m_nTableTaskID = -1;
    long m_nHistogramPairTaskID = -1;
    long m_nTablePairTaskID = -1;
    long m_nSetPairTaskID = -1;
    long m_nActionTaskID = -1;
};

// GoogleTest builds a new fixture object for each parameter, so the whole table of cases is walked
// again with IDs of its own every time. Within one walk the tasks are shared, and the order of the
// cases matters only as far as an undo leaves something behind.
TEST_P(UnsupportedSettingsTest, ATaskAskingForWhatThePoolerDoesNotDoEndsFailedNamingTheSetting) {
    const struct {
        // A pointer to a member, not an ID: the loop reads the value through this->*, so a row of
        // the table only says which task it means.
        long UnsupportedSettingsTest::*task;
        // The task's rows of the table take the change; the undoing gives them back what the pooler does.
        const char* pszTable;
        // Pasted after SET, so it may list several columns. The forest's cases use this to choose
        // a TestingTypeID together with the number refused under it, as in "TestingTypeID = 2,
        // TestingFolds = 1".
        const char* pszChange;
        // Must name every column that the change names. It writes fixed values and does not
        // restore what was read before, so they have to be ones the pooler accepts for the later
        // cases of the same task.
        const char* pszUndo;
        // The setting named here need not be the column changed: setting AggregateTypeID to 2 or 5
        // is refused under the name of AggregateIndexNormalizeFlag, which the case itself never
        // writes. Many texts stop at the colon and leave the reason out.
        const char* pszMessage;
    } cases[] = {
        {&UnsupportedSettingsTest::m_nFourFoldTaskID, "tdCedentD", "LinkedCoefficientsFlag = 1",
         "LinkedCoefficientsFlag = 0", "LinkedCoefficientsFlag = 1 (partial cedent 'Money') is not supported: "},
        {&UnsupportedSettingsTest::m_nFourFoldTaskID, "tdCedentD", "SequenceOfLiteralsOnlyFlag = 1",
         "SequenceOfLiteralsOnlyFlag = 0",
         "SequenceOfLiteralsOnlyFlag = 1 (partial cedent 'Money') is not supported: "},
        {&UnsupportedSettingsTest::m_nFourFoldTaskID, "taTask", "PrimeCheck = 1", "PrimeCheck = 0",
         "PrimeCheck = 1 is not supported: "},
        {&UnsupportedSettingsTest::m_nFourFoldTaskID, "taTaskFT", "PrimeCheck = 1", "PrimeCheck = 0",
         "PrimeCheck = 1 is not supported: "},
        {&UnsupportedSettingsTest::m_nFourFoldTaskID, "taTaskFT", "Prolong100S = 0", "Prolong100S = 1",
         "Prolong100S = 0 is not supported: "},
        {&UnsupportedSettingsTest::m_nFourFoldTaskID, "taTaskFT", "TestingTypeID = 3", "TestingTypeID = 2",
         "TestingTypeID = 3 is not supported: "},
        {&UnsupportedSettingsTest::m_nForestTaskID, "taTaskET", "TestingTypeID = 2, TestingFolds = 1",
         "TestingTypeID = 1, TestingFolds = 10", "TestingFolds = 1 is not supported: "},
        {&UnsupportedSettingsTest::m_nForestTaskID, "taTaskET", "TestingTypeID = 3, TestingPercSplit = 100",
         "TestingTypeID = 1, TestingPercSplit = 66", "TestingPercSplit = 100 is not supported: "},
        {&UnsupportedSettingsTest::m_nForestTaskID, "taTaskET", "TestingTypeID = 3, TestingPercSplit = 0",
         "TestingTypeID = 1, TestingPercSplit = 66", "TestingPercSplit = 0 is not supported: "},
        {&UnsupportedSettingsTest::m_nHistogramTaskID, "taTaskCF", "AggregateTypeID = 2", "AggregateTypeID = 1",
         "AggregateIndexNormalizeFlag = 1 is not supported: "},
        {&UnsupportedSettingsTest::m_nTableTaskID, "taTaskKL", "AggregateTypeID = 5", "AggregateTypeID = 1",
         "AggregateIndexNormalizeFlag = 1 is not supported: "},
        // Numbers out of the ranges that the script setters refuse, stored by an import or another program.
        {&UnsupportedSettingsTest::m_nFourFoldTaskID, "taTask", "HypothesesCountMax = -5", "HypothesesCountMax = 0",
         "HypothesesCountMax = -5 is not supported: it must be at least 0"},
        {&UnsupportedSettingsTest::m_nForestTaskID, "taTaskET", "TreeDepthMax = -5", "TreeDepthMax = 5",
         "TreeDepthMax = -5 is not supported: it must be at least 1"},
        {&UnsupportedSettingsTest::m_nForestTaskID, "taTaskET", "NodePurityMin = 1.5", "NodePurityMin = 0.99",
         "NodePurityMin = 1.5 is not supported: it must be from 0 to 1"},
        {&UnsupportedSettingsTest::m_nFourFoldTaskID, "tdCedentD", "MinLen = -3", "MinLen = 1",
         "MinLen = -3 (partial cedent 'Money') is not supported: it must be at least 0"},
        // Quantifiers that their procedure gives the value 0 on any data.
        {&UnsupportedSettingsTest::m_nSetPairTaskID, "tdDFQuantifier", "DFQuantifierTypeID = 7",
         "DFQuantifierTypeID = 1",
         "The quantifier Lower Critical Implication (LCI) is not supported in RI4vi tasks: the procedure gives it the "
         "value 0 whatever the data"},
        {&UnsupportedSettingsTest::m_nActionTaskID, "tdAFQuantifier", "AFQuantifierTypeID = 16",
         "AFQuantifierTypeID = 1", "The quantifier Fisher quantifier (FSH) is not supported in Ra4ze tasks: "},
        // Measures of one table at a source that combines the two tables' values.
        {&UnsupportedSettingsTest::m_nActionTaskID, "tdAFQuantifier",
         "AFQuantifierTypeID = 20, ACQuantifierSourceTypeID = 5",
         "AFQuantifierTypeID = 1, ACQuantifierSourceTypeID = 1",
         "The quantifier a-frequency (a (BASE)) with the source ValDiff is not supported in Ra4ze tasks: the procedure "
         "gives it the value 0 whatever the data"},
        {&UnsupportedSettingsTest::m_nActionTaskID, "tdAFQuantifier", "ACQuantifierSourceTypeID = 8",
         "ACQuantifierSourceTypeID = 1",
         "The quantifier Sum of frequencies (SUM) with the source ValRatioMax is not supported in Ra4ze tasks: the "
         "procedure gives it no value whatever the data"},
        {&UnsupportedSettingsTest::m_nSetPairTaskID, "tdDFQuantifier",
         "DFQuantifierTypeID = 20, SDQuantifierSourceTypeID = 7",
         "DFQuantifierTypeID = 1, SDQuantifierSourceTypeID = 1",
         "The quantifier a-frequency (a (BASE)) with the source ValRation is not supported in RI4vi tasks: "},
        {&UnsupportedSettingsTest::m_nHistogramTaskID, "tdCFQuantifier", "CFQuantifierTypeID = 5",
         "CFQuantifierTypeID = 1", "The quantifier Some frequency (SOME) is not supported in CF tasks: "},
        {&UnsupportedSettingsTest::m_nTableTaskID, "tdKLQuantifier", "KLQuantifierTypeID = 9", "KLQuantifierTypeID = 1",
         "The quantifier Function - each row (FncR) is not supported in KL tasks: "},
        {&UnsupportedSettingsTest::m_nHistogramPairTaskID, "tdDCQuantifier", "DCQuantifierTypeID = 6",
         "DCQuantifierTypeID = 1", "The quantifier Variation from pattern (VAR) is not supported in SDCF tasks: "},
        {&UnsupportedSettingsTest::m_nTablePairTaskID, "tdDKQuantifier", "DKQuantifierTypeID = 2",
         "DKQuantifierTypeID = 1", "The quantifier User-defined function (USR) is not supported in SDKL tasks: "},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.pszChange);
        // ExpectRunFailsWith is given only the message, so the task to run has to be set in the
        // fixture beforehand.
        m_nTaskID = this->*test.task;
        const std::string strWhere = " WHERE TaskID = " + std::to_string(m_nTaskID);
        Run(GetMainMetabase(), std::string("UPDATE ") + test.pszTable + " SET " + test.pszChange + strWhere);
        ExpectRunFailsWith(test.pszMessage);
        // Without this a later case could pass for the wrong reason. PrimeCheck = 1 is tried in
        // taTask and then in taTaskFT with the same expected message, so a value left in taTask
        // would hide whether the one in taTaskFT is refused. A fatal assertion inside
        // ExpectRunFailsWith returns only from that function, so the undo still runs.
        Run(GetMainMetabase(), std::string("UPDATE ") + test.pszTable + " SET " + test.pszUndo + strWhere);
    }
}

OV_METABASE_STORES(UnsupportedSettingsTest);

} // namespace
