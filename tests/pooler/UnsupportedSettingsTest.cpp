#include "persist/tasks/DBTaskCF.h"
#include "persist/tasks/DBTaskET.h"
#include "persist/tasks/DBTaskKL.h"
#include "tests/pooler/PoolerRunFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Beside the 4ft task of the loans, an ETree, a CF and a KL task with their parameters alone: the refusal comes
// before anything else of the task is looked at.
class UnsupportedSettingsTest : public PoolerRunTest {
protected:
    void StoreTask() override {
        PoolerRunTest::StoreTask();
        m_nFourFoldTaskID = m_nTaskID;
        m_nForestTaskID = StoreBareTask<CDBTaskET>("Forest", 12);
        m_nHistogramTaskID = StoreBareTask<CDBTaskCF>("Histograms", 7);
        m_nTableTaskID = StoreBareTask<CDBTaskKL>("Tables", 6);
    }
    template <class Parameters> long StoreBareTask(const std::string& strName, long nType) {
        CDBTask* pTask = StoreTaskRow(strName, nType);
        Store(new Parameters(Parameters::NewID(), pTask));
        EXPECT_TRUE(pTask->SetValid(1));
        return pTask->GetID();
    }

public:
    // Public, so that the test's table of cases may point at them.
    long m_nFourFoldTaskID = -1;
    long m_nForestTaskID = -1;
    long m_nHistogramTaskID = -1;
    long m_nTableTaskID = -1;
};

TEST_P(UnsupportedSettingsTest, ATaskAskingForWhatThePoolerDoesNotDoEndsFailedNamingTheSetting) {
    const struct {
        long UnsupportedSettingsTest::*task;
        // The task's rows of the table take the change; the undoing gives them back what the pooler does.
        const char* pszTable;
        const char* pszChange;
        const char* pszUndo;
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
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.pszChange);
        m_nTaskID = this->*test.task;
        const std::string strWhere = " WHERE TaskID = " + std::to_string(m_nTaskID);
        Run(GetMainMetabase(), std::string("UPDATE ") + test.pszTable + " SET " + test.pszChange + strWhere);
        ExpectRunFailsWith(test.pszMessage);
        Run(GetMainMetabase(), std::string("UPDATE ") + test.pszTable + " SET " + test.pszUndo + strWhere);
    }
}

OV_METABASE_STORES(UnsupportedSettingsTest);

} // namespace
