// The quantifier classes of the CF and KL tasks in ov.tasks.settings as scripts meet them: ovexec running
// tests/scripts/task_settings_cf.lua and task_settings_kl.lua on the loans metabase with a CF and a KL task beside
// the 4ft one. Quantifiers are made, changed, refused and deleted, and what was stored is read back.
#include "tests/host/ExpectLoggedInOrder.h"
#include "tests/script/settings/ProcedureTaskScript.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class OVLuaProcedureQuantifiersTest : public ProcedureTaskScriptTest {};

TEST_P(OVLuaProcedureQuantifiersTest, ScriptsDefineTheQuantifiersOfACFTask) {
    const RunResult run = RunScript("task_settings_cf.lua");
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    const std::string error = "error *** Error: ";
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
    EXPECT_EQ(Stored("tdCFQuantifier",
                     "CFQuantifierID = 2 AND CFQuantifierTypeID = 18 AND CFQuantifierHistogramValueTypeID = 3 AND "
                     "CompareTypeID = 5 AND CFQuantifierValueTypeID = 2 AND CFQuantifierStepCountTypeID = 2 AND "
                     "CFQuantifierStepSizeTypeID = 5 AND StepsConsecutiveFlag = 0 AND StepSize = 0.25 AND "
                     "ValuePar = 7 AND Notice = 'down' AND Ord = 9"),
              1);
    EXPECT_EQ(Stored("tdCFQuantifier", "CFQuantifierID IN (3, 4, 5, 6) AND CFQuantifierTypeID = 4 AND "
                                       "CFQuantifierHistogramValueTypeID = 1 AND CFQuantifierStepSizeTypeID = 1 AND "
                                       "ValuePar = 5"),
              4);
    EXPECT_EQ(Stored("tdCFQuantifier", "CFQuantifierID = 8"), 0);
}

TEST_P(OVLuaProcedureQuantifiersTest, ScriptsDefineTheQuantifiersOfAKLTask) {
    const RunResult run = RunScript("task_settings_kl.lua");
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    const std::string error = "error *** Error: ";
    ExpectLoggedInOrder(
        run.logTexts,
        {
            "plain: 'Regions' (TaskKL, ID= 3) Kendall GreaterOrEqual Abs 0 -100 0 -100 true 5 true false 1 - Regions",
            "chi: Chi-square test 3 2 0.5 4",
            // Rows do not make a range relative; either column end does.
            "range 0 -100 0 3: 0 -100 0 3 false",
            "range 0 5 -20 3: 0 5 -20 3 true",
            "range 1 2 0 -50: 1 2 0 -50 true",
            "changed: CramerV Greater RelFrequencyMax 0.75 cramer 2 true false",
            "type 20: " + error + "Invalid code 20 for 'KLQuantifierType' - KLQuantifierSetting (ID= 3)",
            "value type 0: " + error + "Invalid code 0 for 'KLQuantifierValueType' - KLQuantifierSetting (ID= 4)",
            "no table: " + error + "COVLuaKLQuantifierSetting::new - parameters must be passed as a table",
            "no task: " + error + "COVLuaKLQuantifierSetting::new - no TaskKL specified",
            "type 20 new: " + error + "COVKLQuantifierSetting::new - unknown nKLQuantifierTypeCode of 20",
            "compare 0 new: " + error + "COVKLQuantifierSetting::new - unknown nCompareTypeCode of 0",
            "value type 5 new: " + error + "COVKLQuantifierSetting::new - unknown nKLQuantifierValueTypeCode of 5",
            "delete: 5 true",
        });
    EXPECT_EQ(Stored("tdKLQuantifier", "KLQuantifierID = 1 AND KLQuantifierTypeID = 14 AND FromRow = 1 AND ToRow = 2 "
                                       "AND FromCol = 0 AND ToCol = -50 AND ValuePar = 5 AND Ord = 1"),
              1);
    // The record's own second threshold is left as it was.
    EXPECT_EQ(Stored("tdKLQuantifier", "KLQuantifierID = 2 AND KLQuantifierTypeID = 16 AND CompareTypeID = 4 AND "
                                       "KLQuantifierValueTypeID = 3 AND ValuePar = 0.75 AND Threshold = 1 AND "
                                       "KendalAbsValueTauB = 0 AND Notice = 'cramer' AND Ord = 2"),
              1);
    EXPECT_EQ(Stored("tdKLQuantifier", "KLQuantifierID IN (3, 4) AND KLQuantifierTypeID = 1 AND "
                                       "KLQuantifierValueTypeID = 4"),
              2);
    EXPECT_EQ(Stored("tdKLQuantifier", "KLQuantifierID = 5"), 0);
}

OV_METABASE_STORES(OVLuaProcedureQuantifiersTest);

} // namespace
