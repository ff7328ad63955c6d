// The 4ft settings classes of ov.tasks.settings as scripts meet them: ovexec running tests/scripts/task_settings_ft.lua
// on a metabase with the loans and their 4ft task. Whole cedents, partial cedents, literals and quantifiers are made,
// changed and deleted, their error texts checked, and what was stored read back after a reload; then the task gets a
// hypothesis, which guards its settings against deletes.
#include "tests/host/ExpectLoggedInOrder.h"
#include "tests/host/RunOVExec.h"
#include "tests/script/tasks/LoanTaskScript.h"
#include "tests/support/BuildPaths.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Drives one Lua script in two phases, chosen by a script parameter, on the metabase the base
// fixture prepares. RunPhase builds the command line and returns the run; each test then checks
// the exit code and compares the logged texts in order. The "edit" phase is followed by a look at
// the stored quantifier rows, while the "results" phase needs a hypothesis row in place before the
// script starts. GoogleTest gives each test its own fixture object, so neither test builds on what
// the other one changed.
class OVLuaFTSettingsTest : public LoanTaskScriptTest {
protected:
    // The phase reaches the script as a parameter, for example "-ScriptParam:phase=edit". The file
    // name is fixed here, so a new phase needs a matching branch in the script and no second file.
    RunResult RunPhase(const std::string& phase) {
        return RunOVExec({"-Quiet", "-Input:" + std::string(kTestScriptsDir) + "/task_settings_ft.lua",
                          "-ScriptParam:phase=" + phase});
    }
};

// The script works on objects whose IDs follow from the order in which it makes them, and the
// expected texts quote these IDs. Making one more setting early in the script would therefore
// shift numbers in later lines and in the row checks at the end.
TEST_P(OVLuaFTSettingsTest, ScriptsDefineTheCedentsLiteralsAndQuantifiersOfA4ftTask) {
    const RunResult run = RunPhase("edit");
    // The run must have ended normally before its log means anything; otherwise the test stops
    // here and prints the error output.
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    // Shared start of the errors a script catches and logs. The line about key 'pTask' is expected
    // without it and without a label, as a log text of its own just before the "no Task specified"
    // error.
    const std::string error = "error *** Error: ";
    // Partial cedents are listed as name/order, sorted by order. Giving the one at 2 the order -5
    // brings it to the front, ahead of 12/0 and Money/1, and after the deletes the reload lists
    // Wealth/-5, Money/1 and Default Partial Cedent/3. Several refusals are followed by a line
    // that reads the property again, such as "bool op kept: Disjunction", to show that a refused
    // setter leaves the old value. The "reloaded" lines come last because they compare against the
    // changes made above them.
    ExpectLoggedInOrder(
        run.logTexts,
        {
            "whole: FTWholeCedentSetting (ID= 1) Repayment 2 Antecedent Antecedent 0 5 1 1",
            "whole of type 9: " + error + "COVLuaTask::FindFTWholeCedentSetting - unknown nCedentTypeCode of 9",
            "whole without type: " + error +
                "OVLuaTable::findKeyLong - value of key 'nCedentTypeCode' not found or has an invalid type ('<nil>')",
            "whole created: " + error +
                "An object of class 'FTWholeCedentSetting' could not be created from Lua-script",
            "find partial no table: " + error +
                "COVFTWholeCedentSetting::FindFTPartialCedentSetting - parameters must be passed as a table - "
                "FTWholeCedentSetting (ID= 1)",
            "partial: Default Partial Cedent 0 5 Conjunction - 2 Repayment Antecedent",
            "partials: 4 12/0,Money/1,Default Partial Cedent/2,Default Partial Cedent/3",
            "moved: Default Partial Cedent/-5,12/0,Money/1,Default Partial Cedent/3 -5 nil",
            "renamed: Wealth Wealth rich 2 Disjunction",
            "bool op 3: " + error + "Invalid code 3 for 'BoolOpType' - FTPartialCedentSetting (ID= 3)",
            "bool op kept: Disjunction",
            "partial no table: " + error + "COVLuaFTPartialCedentSetting::new - parameters must be passed as a table",
            "OVLuaTable::findKeyPtr - value of key 'pTask' is not an object of class Task",
            "partial no task: " + error + "COVLuaFTPartialCedentSetting::new - no Task specified",
            "partial type 9: " + error + "COVFTPartialCedentSetting::new - unknown nCedentTypeCode of 9",
            "partial type 1: " + error + "COVFTPartialCedentSetting::new - unknown nCedentTypeCode of 1",
            "partial no type: " + error +
                "OVLuaTable::findKeyLong - value of key 'nCedentTypeCode' not found or has an invalid type ('<nil>')",
            "min real: 3 1 2",
            // The whole cedent's real maximal length, not its minimal one.
            "max real: 2 2 0",
            "bounded: 1 1 7 1",
            "condition: 0 2",
            "literal: Amount Wealth Subset 1 1 Positive Basic false - nil nil 1",
            "found: true true nil nil 2 2",
            "changed: Sequences 3 Remaining Region1 5 2 true amount",
            "attribute: Region Region1 false",
            "cleared: Region nil",
            "coefficient 11: " + error + "Invalid code 11 for 'FTCoefficientType' - FTLiteralSetting (ID= 1)",
            "coefficient kept: Sequence",
            "category of attribute: " + error +
                "SetOVWrap parameter ('Amount' (Attribute, ID= 1)) is not an object of class Category - "
                "FTLiteralSetting (ID= 1)",
            "nil attribute: " + error +
                "SetOVWrap parameter (nil) is not an object of class Attribute: FTLiteralSetting.setAttribute was "
                "given nil (a look-up that finds nothing gives nil) - FTLiteralSetting (ID= 1)",
            "category not found: " + error +
                "SetOVWrap parameter (nil) is not an object of class Category: FTLiteralSetting.setCategory was "
                "given nil (a look-up that finds nothing gives nil) - FTLiteralSetting (ID= 1)",
            "literal no partial: " + error + "COVLuaFTLiteralSetting::new - no FTPartialCedentSetting specified",
            "literal no attribute: " + error + "COVLuaFTLiteralSetting::new - no Attribute specified",
            "added: 2 3",
            "base: BASE GreaterOrEqual Abs 30 false 30 3 false Repayment -",
            "ceil relative: LessOrEqual 2 15",
            "ceil absolute: 12 false Abs 12",
            "base and ceil: 3 4.5 3 4.5",
            "value type: Relative [%] to act condition false",
            "equivalence: 0.8 0.25 -1 5 0 p",
            "ceil: LessOrEqual 0",
            "compare 7: " + error + "Invalid code 7 for 'CompareType' - FTQuantifierSetting (ID= 5)",
            "quantifier type 13: " + error + "COVFTQuantifierSetting::new - unknown nFTQuantifierTypeCode of 13",
            "quantifier compare 7: " + error + "COVFTQuantifierSetting::new - unknown nCompareTypeCode of 7",
            "quantifier value type 5: " + error +
                "COVFTQuantifierSetting::new - unknown nFTQuantifierValueTypeCode of 5",
            "quantifier no task: " + error + "COVLuaFTQuantifierSetting::new - no TaskFT specified",
            "non-finite ThresholdValue: " + error +
                "The value of 'ThresholdValue' must be a finite number - FTQuantifierSetting (ID= 4)",
            "non-finite ThresholdValue: " + error +
                "The value of 'ThresholdValue' must be a finite number - FTQuantifierSetting (ID= 4)",
            "non-finite ParamP: " + error +
                "The value of 'ParamP' must be a finite number - FTQuantifierSetting (ID= 4)",
            "non-finite ParamBASECEILRel: " + error +
                "The value of 'ParamBASECEILRel' must be a finite number - FTQuantifierSetting (ID= 4)",
            "non-finite setParamAlpha: " + error +
                "The value of 'ParamAlfa' must be a finite number - FTQuantifierSetting (ID= 4)",
            "finite kept: 0.8 0.25 0",
            "non-finite new: " + error + "COVFTQuantifierSetting::new - dThresholdValue must be a finite number",
            "nan as no threshold: 0",
            "deleted: 2 3",
            "condition whole: true 1",
            "condition gone: 1",
            "reloaded: 1 Wealth/-5,Money/1,Default Partial Cedent/3 7 1",
            "reloaded partial: Wealth rich Disjunction 2 2",
            "reloaded literal: Region Sequence Both Remaining nil 5 2 false amount 1",
            "reloaded money: 2",
        });
    // The quantifiers as stored: CEIL with its absolute and relative thresholds, p-equivalence with its threshold
    // apart from p, and CEIL made without a threshold or comparison.
    CDBMetabase& metabase = GetMainMetabase();
    // The absolute threshold 3 and the relative one 4.5 live in columns of their own, ParamAlfa
    // and ParamBeta, so neither overwrites the other. The "base and ceil: 3 4.5 3 4.5" line shows
    // the same two values as the script reads them.
    EXPECT_EQ(Count(metabase, "tdFTQuantifier",
                    "FTQuantifierID = 3 AND FTQuantifierTypeID = 19 AND CompareTypeID = 3 AND "
                    "FTQuantifierValueTypeID = 1 AND ParamAlfa = 3 AND ParamBeta = 4.5 AND ParamRelativ = 0"),
              1);
    // This row repeats the "equivalence: 0.8 0.25 -1 5 0 p" line from the store's side. The
    // non-finite values were refused on this same quantifier, ID 4, so finding 0.8 and 0.25 here
    // also shows that none of them replaced the threshold or p in the database.
    EXPECT_EQ(Count(metabase, "tdFTQuantifier",
                    "FTQuantifierID = 4 AND FTQuantifierTypeID = 7 AND ValuePar = 0.8 AND ParamP = 0.25 AND "
                    "ParamDelta = -1 AND Ord = 0 AND Notice = 'p'"),
              1);
    // Comparison code 7 was refused on this quantifier. The stored 3 is thus the comparison it was
    // made with, which the "ceil: LessOrEqual 0" line gives by name.
    EXPECT_EQ(Count(metabase, "tdFTQuantifier", "FTQuantifierID = 5 AND FTQuantifierTypeID = 19 AND CompareTypeID = 3"),
              1);
}

// Once the task has a hypothesis, its whole cedents, partial cedents and literals stay.
TEST_P(OVLuaFTSettingsTest, TheSettingsOfATaskWithHypothesesCannotBeDeleted) {
    // The hypothesis is written straight into the table with SQL, so no task has to be computed.
    // It belongs to the fixture's task through m_nTaskID; with another task's ID the settings
    // under test would not be guarded. The four frequencies are simply 1, 2, 3 and 4.
    Run(GetMainMetabase(), "INSERT INTO tiHypothesis (HypothesisID, Ord, TaskID, DBObjectValid, FreqA, FreqB, FreqC, "
                           "FreqD, Weight, wSavedCountUsed) VALUES (1, 1, " +
                               std::to_string(m_nTaskID) + ", 1, 1, 2, 3, 4, 0, 0)");
    // The row has to be in the table before this call, because the script counts the hypotheses
    // first and expects 1.
    const RunResult run = RunPhase("results");
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    // The three "can delete" answers tell a script beforehand that a delete will be refused.
    // Deleting the whole cedent or the literal all the same raises an error that names the object,
    // and "kept: 1 1" is logged after both attempts to show that they removed nothing.
    ExpectLoggedInOrder(run.logTexts,
                        {
                            "hypotheses: 1",
                            "can delete: false false false",
                            "delete whole: error *** Error: FTWholeCedentSetting (ID= 1) cannot be deleted",
                            "delete literal: error *** Error: FTLiteralSetting (ID= 1) cannot be deleted",
                            "kept: 1 1",
                        });
}

// The suite named here must be the fixture class used in the TEST_P lines; without parameter
// values its two tests would not run.
OV_METABASE_STORES(OVLuaFTSettingsTest);

} // namespace
