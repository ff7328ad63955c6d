// 4ft tasks and their rules as scripts meet them: tests/scripts/task_ft.lua run by ovexec on a metabase with the
// loans and their 4ft task "Repayment". A task made by a script loses the model's default partial cedents and
// quantifiers; its switches are stored; the rules the pooler found read with their four-fold tables, measures,
// partial cedents and literals.
#include "tests/host/ExpectLoggedInOrder.h"
#include "tests/host/RunOVExec.h"
#include "tests/script/tasks/LoanTaskScript.h"
#include "tests/support/BuildPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

std::string Script() {
    return std::string(kTestScriptsDir) + "/task_ft.lua";
}

class OVLuaTaskFTTest : public LoanTaskScriptTest {
protected:
    RunResult Run(const std::string& phase) {
        return RunOVExec({"-Quiet", "-Input:" + Script(), "-ScriptParam:phase=" + phase});
    }
};

TEST_P(OVLuaTaskFTTest, ScriptsCreateFourFoldTasksAndSetTheirSwitches) {
    const RunResult run = Run("define");
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    const std::string repayment = "'Repayment' (TaskFT, ID= " + std::to_string(m_nTaskID) + ")";
    const long nNew = StoredLong("SELECT TaskID FROM taTask WHERE Name = 'repayment (01)'");
    ASSERT_GT(nNew, 0);
    const std::string created = "'repayment (01)' (TaskFT, ID= " + std::to_string(nNew) + ")";
    ExpectLoggedInOrder(
        run.logTexts,
        {
            "pushed: " + repayment + " 2",
            "quantifiers: 2 18 true nil nil",
            "quantifier unknown: error *** Error: COVLuaTaskFT::FindFTQuantifierSetting - unknown "
            "nFTQuantifierTypeCode of 13 - " +
                repayment,
            "new not a table: error *** Error: COVLuaTaskFT::new - parameters must be passed as a table",
            "new no name: error *** Error: COVLuaTaskFT::new - no name specified",
            "new no group: error *** Error: COVLuaTaskFT::new - no parent TaskGroup specified",
            "new no data table: error *** Error: COVLuaTaskFT::new - no DataTable specified",
            "* Warning: COVLuaTaskFT::new - name has to be changed to 'repayment (01)' to be unique Continue?",
            "new: " + created + " 1 0 0 Default group of tasks true true",
            "all: true false true false false true",
            "none: false true false true true true",
            "unaffected: true false true",
            "coefficient off: false false",
            "missings: 4 Ignore",
            "missings set: 2",
            "missings unknown: error *** Error: Invalid code 99 for 'MissingsType' - " + created,
            "stored: 2 true false false false",
        });
    // The model's defaults of a new task, all but the whole cedents, are gone from the store too.
    const std::string task = " WHERE TaskID = " + std::to_string(nNew);
    EXPECT_EQ(StoredLong("SELECT COUNT(*) FROM tdCedentD" + task), 0);
    EXPECT_EQ(StoredLong("SELECT COUNT(*) FROM tdFTQuantifier" + task), 0);
    EXPECT_EQ(StoredLong("SELECT COUNT(*) FROM tdFTCedentBagD" + task), 3);
}

// The measures of a rule from its four-fold table, with the undefined value where a denominator is 0.
double Ratio(double numerator, double denominator) {
    return denominator == 0 ? NAN : numerator / denominator;
}

TEST_P(OVLuaTaskFTTest, ScriptsReadTheRulesWithTheirTablesPartialCedentsAndLiterals) {
    const RunResult run = Run("results");
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    const long nStored = StoredLong("SELECT COUNT(*) FROM tiHypothesis WHERE TaskID = " + std::to_string(m_nTaskID));
    ASSERT_GT(nStored, 0);
    EXPECT_TRUE(run.LoggedMatching(" *hypotheses: " + std::to_string(nStored) + " HypothesisFT \\(ID= [0-9]+\\)"));
    long nValues = 0;
    for (const std::string& line : run.logTexts) {
        const std::string text = line.substr(std::min(line.find_first_not_of(' '), line.size()));
        long a, b, c, d;
        double v[8];
        if (std::sscanf(text.c_str(), "values: %ld %ld %ld %ld %lf %lf %lf %lf %lf %lf %lf %lf", &a, &b, &c, &d, &v[0],
                        &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7]) != 12)
            continue;
        SCOPED_TRACE(text);
        ++nValues;
        EXPECT_EQ(a + b + c + d, kLoans);
        const double n = a + b + c + d;
        const double expected[] = {Ratio(a, a + b), Ratio(a, a + b + c), Ratio(a + d, n),
                                   std::max(a * n / ((a + b) * (a + c)) - 1, -1.0)};
        for (int i = 0; i < 4; ++i) {
            // Properties and get methods give the same value, printed with the script's precision.
            EXPECT_EQ(v[2 * i], v[2 * i + 1]);
            EXPECT_NEAR(v[2 * i], expected[i], 1e-9);
        }
    }
    EXPECT_EQ(nValues, nStored);
    const std::string partial = "FTPartialCedent \\(ID= [0-9]+\\)";
    const std::string literal = "FTLiteral \\(ID= [0-9]+\\)";
    EXPECT_TRUE(run.LoggedMatching(" *rule: .*Paid.* 1 1 0 0"));
    EXPECT_TRUE(run.LoggedMatching(" *partial: " + partial + " .* Repayment true 2 Antecedent 1 1 Conjunction"));
    EXPECT_TRUE(run.LoggedMatching(" *settings: Money (Amount|Region)"));
    EXPECT_TRUE(run.LoggedMatching(" *literals: true .*(Amount|Region).* (Amount|Region) (true|false) true true"));
    ExpectLoggedInOrder(run.logTexts, {
                                          "find literal: true true nil nil",
                                          "find category: true true nil nil",
                                      });
    EXPECT_TRUE(run.LoggedMatching(" *coefficient: ([12]) \\1 \\1 \\1 (Amount|Region)[0-3] Enumeration"));
    EXPECT_TRUE(
        run.LoggedMatching(" *find literal not a table: error \\*\\*\\* Error: COVFTPartialCedent::FindFTLiteral "
                           "- parameters must be passed as a table - " +
                           partial));
    EXPECT_TRUE(run.LoggedMatching(" *find category not a table: error \\*\\*\\* Error: COVLuaLiteral::FindCategory - "
                                   "parameters must be passed as a table - " +
                                   literal));
    ExpectLoggedInOrder(
        run.logTexts,
        {
            "cedent type 1: error *** Error: COVLuaHypothesis::PrepareFTPartialCedentArray - unknown nCedentTypeCode "
            "of 1",
            "cedent type 9: error *** Error: COVLuaHypothesis::PrepareFTPartialCedentArray - unknown nCedentTypeCode "
            "of 9",
            "action state 4: error *** Error: COVLuaHypothesis::PrepareFTPartialCedentArray - unknown "
            "nActionStateCode of 4",
        });
    EXPECT_TRUE(run.LoggedMatching(" *partial after reload: error \\*\\*\\* Error: FTPartialCedent \\(ID= -1\\) no "
                                   "longer valid.*"));
}

// An argument table whose reading closes or reloads the metabase ends the call with an error, before the method
// uses an object that the change destroyed; the script goes on, and no object is used after it was freed.
TEST_P(OVLuaTaskFTTest, ArgumentsThatChangeTheMetabaseEndTheCall) {
    const RunResult run =
        RunOVExec({"-Quiet", "-Input:" + std::string(kTestScriptsDir) + "/binding_changing_arguments.lua"});
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    for (const char* method : {"findHypothesis", "findFTLiteral", "findDataColumn", "prepareHistogramArray",
                               "findFTQuantifierSetting", "runAsync", "waitForResults", "runAllAsync"})
        for (const char* change : {"close", "reload"}) {
            const std::string line = std::string(method) + " " + change;
            EXPECT_TRUE(run.LoggedMatching(" *" + line +
                                           ": error \\*\\*\\* Error: OVLuaTable::findKey[A-Za-z]+ - reading the key "
                                           "'[A-Za-z]+' changed the metabase"))
                << line;
        }
    EXPECT_TRUE(run.LoggedMatching(" *after: (true|false)"));
}

OV_METABASE_STORES(OVLuaTaskFTTest);

} // namespace
