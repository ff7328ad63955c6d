// A metabase of an older schema version as a script meets it: tests/scripts/upgraded_metabase.lua run by ovexec
// on the loans metabase taken back to version 100. The open upgrades it to the current version with its 4ft task,
// which the pooler then runs.
#include "persist/DBMetabase.h"
#include "tests/host/ExpectLoggedInOrder.h"
#include "tests/host/RunOVExec.h"
#include "tests/persist/upgrade/OlderMetabase.h"
#include "tests/script/tasks/LoanTaskScript.h"
#include "tests/support/BuildPaths.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class OVLuaUpgradedMetabaseTest : public LoanTaskScriptTest {};

} // namespace

TEST_P(OVLuaUpgradedMetabaseTest, AScriptOpensAnOlderMetabaseAndRunsItsFourFoldTask) {
    {
        CDBMetabase older;
        older.SetUseConnectionString(true);
        older.SetConnectionString(m_connect);
        ASSERT_TRUE(older.DBInit()) << m_reports.Log();
        ASSERT_TRUE(older.GetParams().DBLoadTable());
        ASSERT_TRUE(MakeReachedSchema(older)) << m_reports.Log();
        ASSERT_TRUE(TakeBackRowsFrom(older, 100)) << m_reports.Log();
        older.DBDone();
    }
    ASSERT_EQ(StoredLong("SELECT longValue FROM tpParamsDB WHERE Name = 'VersionDB'"), 100);

    const RunResult run = RunOVExec({"-Quiet", "-Input:" + std::string(kTestScriptsDir) + "/upgraded_metabase.lua"});
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    EXPECT_EQ(StoredLong("SELECT longValue FROM tpParamsDB WHERE Name = 'VersionDB'"), 157);
    const std::string repayment = "'Repayment' (TaskFT, ID= " + std::to_string(m_nTaskID) + ")";
    ExpectLoggedInOrder(run.logTexts,
                        {"CDBMetabase::DBLoadData - the metabase schema is upgraded from version 100 to version 157",
                         "task: " + repayment + " 2", "state: 3 true"});
    const long nStored = StoredLong("SELECT COUNT(*) FROM tiHypothesis WHERE TaskID = " + std::to_string(m_nTaskID));
    EXPECT_GT(nStored, 0);
    long nRules = 0;
    for (const std::string& line : run.logTexts)
        if (line.find("rule: ") != std::string::npos) {
            ++nRules;
            EXPECT_NE(line.find("rule: " + std::to_string(kLoans) + " true"), std::string::npos) << line;
        }
    EXPECT_EQ(nRules, nStored);
}

OV_METABASE_STORES(OVLuaUpgradedMetabaseTest);
