// The CF settings classes of ov.tasks.settings as scripts meet them: ovexec running tests/scripts/task_settings_cf.lua
// on the loans metabase with a CF task beside the 4ft one. Quantifiers are made, changed, refused and deleted, and
// what was stored is read back from the metabase.
#include "persist/tasks/DBTaskCF.h"
#include "tests/host/ExpectLoggedInOrder.h"
#include "tests/host/RunOVExec.h"
#include "tests/script/tasks/LoanTaskScript.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Prepares a metabase that holds a CF task, hands it to a Lua script through ovexec, and judges
// the result twice: first by the order of the logged texts, then by the rows left in
// tdCFQuantifier. SetUp adds the task on top of what the base fixture stores, RunScript starts a
// script by its file name, and Stored counts the rows that meet a condition. The parts lean on one
// another through IDs, since the expected texts and the row conditions both name the task and its
// quantifiers by number.
class OVLuaCFSettingsTest : public LoanTaskScriptTest {
protected:
    void SetUp() override {
        LoanTaskScriptTest::SetUp();
        // A skip or a fatal failure in the base SetUp only leaves that function, so it has to be
        // asked for here. Without this return the lines below would go on with a metabase that was
        // not set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The assertion leaves SetUp when the reload fails, because the look-ups of the group and
        // of the Loans table below need a loaded metabase.
        ASSERT_TRUE(Reload()) << m_reports.Log();
        // The pointer is kept because the CF record is built from this task and SetValid is called
        // on it afterwards.
        auto* pTask = Store(new CDBTask(CDBTask::NewID(), "Amounts", FindDBTaskSubType(7),
                                        GetMainMetabase().GetTable<CSortDBTaskGroupArray>()->FindByID(1),
                                        Table("Loans")->GetRecord()));
        // The CF record takes pTask, so the general task has to be made before it.
        Store(new CDBTaskCF(CDBTaskCF::NewID(), pTask));
        EXPECT_TRUE(pTask->SetValid(1));
        g_OVMetabase.Clear();
    }

    // The name is relative to the scripts directory, so "task_settings_cf.lua" becomes "-Input:",
    // the directory, a slash and that name. Nothing is checked here; the caller has to look at the
    // exit code itself.
    RunResult RunScript(const std::string& script) {
        return RunOVExec({"-Quiet", "-Input:" + std::string(OV_TEST_SCRIPTS_DIR) + "/" + script});
    }
    // The condition is SQL text on the columns of the table. The result is a number of rows, so a
    // test can demand one exact row, several at once, or none.
    long Stored(const std::string& table, const std::string& condition) {
        return Count(GetMainMetabase(), table, condition);
    }
};

TEST_P(OVLuaCFSettingsTest, ScriptsDefineTheQuantifiersOfACFTask) {
    const RunResult run = RunScript("task_settings_cf.lua");
    // A failed run ends the test here with the script's error output, before a log that broke off
    // midway is compared.
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    const std::string error = "error *** Error: ";
    // The last range set, 2 to 4, is the one the first row check finds as FromCol and ToCol of
    // quantifier 1. The third value of a range line is the relative flag, which scripts can read
    // but not set: 0 to -100 gives true, -10 to 5 gives false.
    ExpectLoggedInOrder(
        run.logTexts,
        {
            "task: 'Amounts' (TaskCF, ID= 2)",
            "plain: Avg GreaterOrEqual Abs Abs 0 -100 true 5 true 1 Abs Abs false 1 - Amounts",
            "steps: Steps-up 3 1 2.5 0 1",
            "range -10 5: -10 5 false",
            "range 0 -100: 0 -100 true",
            "range 2 4: 2 4 false",
            // 0 is true to a boolean setter.
            "changed: StepsDown RelCategory GreaterOrEqual RelAll RelRange Relative [%] to max frequency true 0.25 "
            "7 down down 9",
            "tolerant: true false",
            "histogram 4: " + error +
                "Invalid code 4 for 'CFQuantifierHistogramValueType' - CFQuantifierSetting (ID= 3)",
            "type 24: " + error + "Invalid code 24 for 'CFQuantifierType' - CFQuantifierSetting (ID= 4)",
            "step size 0: " + error + "Invalid code 0 for 'CFQuantifierStepSizeType' - CFQuantifierSetting (ID= 5)",
            "threshold infinite: " + error +
                "The value of 'ThresholdValue' must be a finite number - CFQuantifierSetting (ID= 6)",
            "range relative: error Property CFQuantifierSetting.RangeRelFlag is read-only!",
            "no table: " + error + "COVLuaCFQuantifierSetting::new - parameters must be passed as a table",
            "OVLuaTable::findKeyPtr - value of key 'pTaskCF' is not an object of class TaskCF",
            "no task: " + error + "COVLuaCFQuantifierSetting::new - no TaskCF specified",
            "no type: " + error +
                "OVLuaTable::findKeyLong - value of key 'nCFQuantifierTypeCode' not found or has an invalid type "
                "('<nil>')",
            "type 24 new: " + error + "COVCFQuantifierSetting::new - unknown nCFQuantifierTypeCode of 24",
            "compare 7 new: " + error + "COVCFQuantifierSetting::new - unknown nCompareTypeCode of 7",
            "value type 5 new: " + error + "COVCFQuantifierSetting::new - unknown nCFQuantifierValueTypeCode of 5",
            "infinite new: " + error + "COVCFQuantifierSetting::new - dThresholdValue must be a finite number",
            "delete: 8 true",
            "deleted: " + error +
                "CFQuantifierSetting (ID= -1) no longer valid (probably after an ov.metabase.reload() occured)",
            "reloaded: 'Amounts' (TaskCF, ID= 2)",
        });
    // As stored: the changed quantifier, the refused setters' quantifiers unchanged, the deleted one gone.
    EXPECT_EQ(Stored("tdCFQuantifier", "CFQuantifierID = 1 AND CFQuantifierTypeID = 4 AND FromCol = 2 AND ToCol = 4 "
                                       "AND ValuePar = 5 AND Ord = 1"),
              1);
    // The step size 0.25, threshold 7, notice "down" and order 9 of the "changed" line must all
    // sit in the one row of quantifier 2.
    EXPECT_EQ(Stored("tdCFQuantifier",
                     "CFQuantifierID = 2 AND CFQuantifierTypeID = 18 AND CFQuantifierHistogramValueTypeID = 3 AND "
                     "CompareTypeID = 5 AND CFQuantifierValueTypeID = 2 AND CFQuantifierStepCountTypeID = 2 AND "
                     "CFQuantifierStepSizeTypeID = 5 AND StepsConsecutiveFlag = 0 AND StepSize = 0.25 AND "
                     "ValuePar = 7 AND Notice = 'down' AND Ord = 9"),
              1);
    // IDs 3 to 6 are the objects named in the refusals of histogram 4, type 24, step size 0 and
    // the infinite threshold. A count of 4 needs every one of them to have kept its values, so a
    // single refused value that got through would lower it.
    EXPECT_EQ(Stored("tdCFQuantifier", "CFQuantifierID IN (3, 4, 5, 6) AND CFQuantifierTypeID = 4 AND "
                                       "CFQuantifierHistogramValueTypeID = 1 AND CFQuantifierStepSizeTypeID = 1 AND "
                                       "ValuePar = 5"),
              4);
    // A count of 0 would also come from a row that never existed; the logged "delete: 8 true" is
    // what shows that there was one to delete.
    EXPECT_EQ(Stored("tdCFQuantifier", "CFQuantifierID = 8"), 0);
}

// A TEST_P body runs only for parameter values given to its suite, so this line has to name the
// same fixture class as the tests above.
OV_METABASE_STORES(OVLuaCFSettingsTest);

} // namespace
