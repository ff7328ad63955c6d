// The quantifier classes of the CF, KL, RI4vi and Ra4ze tasks in ov.tasks.settings as scripts meet them: ovexec
// running tests/scripts/task_settings_cf.lua, task_settings_kl.lua and task_settings_fourfold_pairs.lua on the loans
// metabase with a task of each procedure beside the 4ft one. Quantifiers are made, changed, refused and deleted,
// and what was stored is read back.
#include "tests/host/ExpectLoggedInOrder.h"
#include "tests/script/settings/ProcedureTaskScript.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs one Lua script per test against the tasks of the base fixture and compares the logged texts
// in order, then queries the quantifier tables. The scripts share a pattern: quantifier 1 is made
// plainly, quantifier 2 is changed, later ones have a setter refused, and the last one checked is
// deleted. The row conditions rely on the IDs that follow from this order, so cases cannot be
// swapped in a script without changing the numbers here. CF and KL have expectations written out
// in full, while the two fourfold families share one list filled from a small table.
class OVLuaProcedureQuantifiersTest : public ProcedureTaskScriptTest {};

// The metabase here holds tasks of several procedures, yet the CF task is still expected as ID 2.
// The script finds its own task among them, and the quantifiers count from 1 in their own table.
TEST_P(OVLuaProcedureQuantifiersTest, ScriptsDefineTheQuantifiersOfACFTask) {
    const RunResult run = RunScript("task_settings_cf.lua");
    // Stops with the script's error output when the run failed, so that the missing log lines do
    // not hide the real cause.
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    const std::string error = "error *** Error: ";
    // The cases with "new" in their label are refused while the quantifier is being made, so their
    // texts name no object. The setter cases above them end with the ID of the quantifier they
    // were tried on, and that ID is what the row checks use later.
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
    // All changed properties are asked for in one condition, so a single one that was not saved
    // turns the count from 1 to 0. The values 0.25, 7, "down" and 9 can be followed from the end
    // of the "changed" line.
    EXPECT_EQ(Stored("tdCFQuantifier",
                     "CFQuantifierID = 2 AND CFQuantifierTypeID = 18 AND CFQuantifierHistogramValueTypeID = 3 AND "
                     "CompareTypeID = 5 AND CFQuantifierValueTypeID = 2 AND CFQuantifierStepCountTypeID = 2 AND "
                     "CFQuantifierStepSizeTypeID = 5 AND StepsConsecutiveFlag = 0 AND StepSize = 0.25 AND "
                     "ValuePar = 7 AND Notice = 'down' AND Ord = 9"),
              1);
    // Each refused setter had its own quantifier: 3 for the histogram code, 4 for the type, 5 for
    // the step size and 6 for the threshold. The unchanged columns are tested for all of them
    // together, hence the count of 4.
    EXPECT_EQ(Stored("tdCFQuantifier", "CFQuantifierID IN (3, 4, 5, 6) AND CFQuantifierTypeID = 4 AND "
                                       "CFQuantifierHistogramValueTypeID = 1 AND CFQuantifierStepSizeTypeID = 1 AND "
                                       "ValuePar = 5"),
              4);
    // The script logs the ID 8 before the delete; afterwards the object reports ID -1, so the row
    // has to be looked for by the number written here.
    EXPECT_EQ(Stored("tdCFQuantifier", "CFQuantifierID = 8"), 0);
}

// KL ranges have two ends for rows and two for columns, logged in the order from row, to row, from
// column, to column, and then the relative flag.
TEST_P(OVLuaProcedureQuantifiersTest, ScriptsDefineTheQuantifiersOfAKLTask) {
    const RunResult run = RunScript("task_settings_kl.lua");
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    const std::string error = "error *** Error: ";
    // With rows 0 to -100 and columns 0 to 3 the flag is false; columns -20 to 3 or 0 to -50 make
    // it true. The ranges are set one after the other on the same quantifier, so only the last
    // one, 1 2 0 -50, is left for the row check.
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
    // FromRow, ToRow, FromCol and ToCol are the last range set, 1 2 0 -50, and the negative end is
    // stored as the script gave it.
    EXPECT_EQ(Stored("tdKLQuantifier", "KLQuantifierID = 1 AND KLQuantifierTypeID = 14 AND FromRow = 1 AND ToRow = 2 "
                                       "AND FromCol = 0 AND ToCol = -50 AND ValuePar = 5 AND Ord = 1"),
              1);
    // The record's own second threshold is left as it was.
    EXPECT_EQ(Stored("tdKLQuantifier", "KLQuantifierID = 2 AND KLQuantifierTypeID = 16 AND CompareTypeID = 4 AND "
                                       "KLQuantifierValueTypeID = 3 AND ValuePar = 0.75 AND Threshold = 1 AND "
                                       "KendalAbsValueTauB = 0 AND Notice = 'cramer' AND Ord = 2"),
              1);
    // Quantifier 3 refused type 20 and quantifier 4 refused value type 0. Both must still have
    // type 1 and value type 4, so the count is 2.
    EXPECT_EQ(Stored("tdKLQuantifier", "KLQuantifierID IN (3, 4) AND KLQuantifierTypeID = 1 AND "
                                       "KLQuantifierValueTypeID = 4"),
              2);
    // The number 5 comes from the "delete: 5 true" line, which shows that the quantifier existed
    // before it was looked for in vain here.
    EXPECT_EQ(Stored("tdKLQuantifier", "KLQuantifierID = 5"), 0);
}

// The RI4vi and Ra4ze classes walk the same script; each names its own code tables and task class.
TEST_P(OVLuaProcedureQuantifiersTest, ScriptsDefineTheQuantifiersOfRI4viAndRa4zeTasks) {
    const RunResult run = RunScript("task_settings_fourfold_pairs.lua");
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    // What the two families do not share. The members are filled by position in the table below,
    // so a member added in the middle has to be added at the same place in both rows.
    struct SFamily {
        std::string label, task, source, type12, table;
        // Repeats the ID inside the task text, 4 for TaskDF and 5 for TaskAF, as a number for the
        // SQL condition; the two must agree.
        long nTaskID;
        // Where a sum made without a source is taken: RI4vi compares the two tables' sums, Ra4ze sums one table.
        std::string sumSource;
        // The stored code of the source that sumSource names. One is compared with the log and the
        // other with the table, so they have to be changed as a pair.
        std::string sumSourceID;
    };
    // The label gives the Lua class names, the task class and most column names. The source type
    // is listed separately because it does not start with the label: SD belongs to DF, and AC to
    // AF.
    const SFamily families[] = {
        {"DF", "'Sets' (TaskDF, ID= 4)", "SDQuantifierSourceType", "PEquivalence", "tdDFQuantifier", 4, "ValDiffAbs",
         "6"},
        {"AF", "'Actions' (TaskAF, ID= 5)", "ACQuantifierSourceType", "FoundedEquivalence", "tdAFQuantifier", 5,
         "DiffAbs", "3"},
    };
    const std::string error = "error *** Error: ";
    // Each round compares its own lines with the complete log. This fixes the order within a
    // family but not between the two, and lines of the other family may stand in between.
    for (const SFamily& f : families) {
        SCOPED_TRACE(f.label);
        // Left open after "ID= " on purpose: each expected line closes it with its own number,
        // giving for example " - DFQuantifierSetting (ID= 4)".
        const std::string object = " - " + f.label + "QuantifierSetting (ID= ";
        // For values that were passed but are unknown or not finite. A missing table or task is
        // reported under COVLua instead, so those two lines are written out without this prefix.
        const std::string prefix = "COV" + f.label + "QuantifierSetting::new - ";
        // For DF the first refusal reads "DF type 30: error *** Error: Invalid code 30 for
        // 'DFQuantifierType' - DFQuantifierSetting (ID= 4)". Refused setters use quantifiers 4 to
        // 8 in turn, one each, which the row check below depends on. The line with the full
        // property name and 0.750 is output of its own between two labelled lines.
        ExpectLoggedInOrder(
            run.logTexts,
            {
                f.label + " task: " + f.task,
                f.label + " plain: afrequency DiffAbs GreaterOrEqual Abs",
                // No hints: neither the property nor its methods exist.
                f.label + " plain values: 5 1 - " + f.task + " nil nil nil",
                f.label + " full: " + f.type12 + " Delta of absolute frequencies values 3 2 0.5 4",
                f.label + " tolerant: true",
                f.label + " sum source: " + f.sumSource,
                f.label + " exact: false",
                "ov.tasks.settings." + f.label + "QuantifierSetting.Value: 0.750",
                f.label + " changed: PImplication ValRatioMax NotEqual RelCondition",
                f.label + " changed values: 0.75 changed 9",
                f.label + " type 30: " + error + "Invalid code 30 for '" + f.label + "QuantifierType'" + object + "4)",
                f.label + " source 0: " + error + "Invalid code 0 for '" + f.source + "'" + object + "5)",
                f.label + " value type 5: " + error + "Invalid code 5 for '" + f.label + "QuantifierValueType'" +
                    object + "6)",
                f.label + " compare 7: " + error + "Invalid code 7 for 'CompareType'" + object + "7)",
                f.label + " threshold infinite: " + error + "The value of 'ThresholdValue' must be a finite number" +
                    object + "8)",
                f.label + " no table: " + error + "COVLua" + f.label +
                    "QuantifierSetting::new - parameters must be passed as a table",
                f.label + " no task: " + error + "COVLua" + f.label + "QuantifierSetting::new - no Task" + f.label +
                    " specified",
                f.label + " no type: " + error + "OVLuaTable::findKeyLong - value of key 'n" + f.label +
                    "QuantifierTypeCode' not found or has an invalid type ('<nil>')",
                f.label + " type 30 new: " + error + prefix + "unknown n" + f.label + "QuantifierTypeCode of 30",
                // The source type is read before the comparison.
                f.label + " source 9 new: " + error + prefix + "unknown n" + f.source + "Code of 9",
                f.label + " compare 7 new: " + error + prefix + "unknown nCompareTypeCode of 7",
                f.label + " value type 5 new: " + error + prefix + "unknown n" + f.label +
                    "QuantifierValueTypeCode of 5",
                f.label + " infinite new: " + error + prefix + "dThresholdValue must be a finite number",
                f.label + " delete: 9 true",
                f.label + " deleted: " + error + f.label +
                    "QuantifierSetting (ID= -1) no longer valid (probably after an ov.metabase.reload() occured)",
                f.label + " reloaded: " + f.task,
            });
        const std::string id = f.label + "QuantifierID";
        const std::string columns = " AND " + f.label + "QuantifierTypeID = ";
        // The column takes its first two letters from the source type, not from the label:
        // "SDQuantifierSourceType" gives SDQuantifierSourceTypeID in the DF table.
        const std::string source = " AND " + f.source.substr(0, 2) + "QuantifierSourceTypeID = ";
        const std::string value = " AND " + f.label + "QuantifierValueTypeID = ";
        // Also proves that the quantifier was attached to the task handed to it, since the
        // metabase holds tasks of other procedures as well.
        const std::string task = " AND TaskID = " + std::to_string(f.nTaskID);
        // The plain quantifier stays as it was made: threshold 5, notice "-" and order 1, the last
        // two being values the "plain values" line shows or the store numbers from 1.
        EXPECT_EQ(Stored(f.table, id + " = 1" + columns + "20" + source + "3 AND CompareTypeID = 5" + value +
                                      "4 AND ValuePar = 5 AND Notice = '-' AND Ord = 1" + task),
                  1);
        // Type, source, comparison and value type were all changed together with the threshold
        // 0.75, the notice and the order 9, so one condition covers every setter that was
        // accepted.
        EXPECT_EQ(Stored(f.table, id + " = 2" + columns + "4" + source + "8 AND CompareTypeID = 6" + value +
                                      "1 AND ValuePar = 0.75 AND Notice = 'changed' AND Ord = 9" + task),
                  1);
        // The quantifiers of the refused setters kept their values; the deleted one is gone.
        EXPECT_EQ(Stored(f.table, id + " IN (4, 5, 6, 7, 8)" + columns + "1" + source + f.sumSourceID +
                                      " AND CompareTypeID = 5" + value + "4 AND ValuePar = 5"),
                  5);
        // Quantifier 9 is the one in the "delete: 9 true" line. It is checked apart from 4 to 8,
        // which have to be present.
        EXPECT_EQ(Stored(f.table, id + " = 9"), 0);
    }
}

// Names the fixture of the three tests above, which need parameter values from here to run.
OV_METABASE_STORES(OVLuaProcedureQuantifiersTest);

} // namespace
