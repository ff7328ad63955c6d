// Tasks, task groups and hypotheses as scripts meet them: tests/scripts/task_runs.lua on a metabase with the loans
// and their 4ft task. Run by ovexec, the task runs in the real pooler; run in this program with a root folder of
// its own, the pooler is missing or a stand-in that ends at once.
#include "base/QuietMode.h"
#include "binding/OVLuaOV.h"
#include "host/AppState.h"
#include "host/OVLuaExec.h"
#include "tests/host/ExpectLoggedInOrder.h"
#include "tests/host/RunOVExec.h"
#include "tests/script/tasks/LoanTaskScript.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/ScopedRootFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::string Script() {
    return std::string(kTestScriptsDir) + "/task_runs.lua";
}

class OVLuaTaskTest : public LoanTaskScriptTest {
protected:
    // The launch phase run in this program; the lines it logged.
    std::vector<std::string> RunLaunchPhase() {
        const bool bQuiet = g_bQuietMode;
        g_bQuietMode = true;
        const AppState saved = g_AppState;
        g_AppState.scriptPath = Script();
        g_AppState.scriptParamNames = {"phase"};
        g_AppState.scriptParamValues = {"launch"};
        GetMainMetabase().DBDone();
        COVLuaExec exec;
        bool succeeded = false;
        exec.Prepare();
        exec.ScriptExec(g_AppState.scriptPath, &succeeded);
        exec.Finish();
        std::vector<std::string> lines;
        for (const std::string& line : COVLuaOV::Get().GetLogHistory())
            lines.push_back(line.substr(std::min(line.find_first_not_of(' '), line.size())));
        g_AppState = saved;
        g_bQuietMode = bQuiet;
        EXPECT_TRUE(succeeded);
        return lines;
    }
};

TEST_P(OVLuaTaskTest, ScriptRunsTheTaskReadsItsHypothesesAndRunsAGroupOfThree) {
    const RunResult run = RunOVExec({"-Quiet", "-Input:" + Script(), "-ScriptParam:phase=run"});
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    const std::string id = std::to_string(m_nTaskID);
    const std::string text = "'Repayment' (TaskFT, ID= " + id + ")";
    ExpectLoggedInOrder(
        run.logTexts,
        {
            "task: " + text + " 0 Not generated 1",
            "owners: Default group of tasks loans",
            "wait not started: error *** Error: COVLuaTask::WaitForResults - task not started yet - " + text,
            "run no table: error *** Error: COVLuaTask::RunAsync - parameters must be passed as a table - " + text,
            "runAsync: ok 1",
            "requested: Request true",
            "runAsync again: ok 0",
            "wait: ok 0",
            "solved: Solved true 0",
            "before reload: 0 0",
        });
    // The pooler's hypotheses, read after the reload, each "<antecedent> ... Paid(...)".
    const long nStored = StoredLong("SELECT COUNT(*) FROM tiHypothesis WHERE TaskID = " + id);
    ASSERT_GT(nStored, 0);
    EXPECT_TRUE(run.LoggedMatching(" *hypotheses: " + std::to_string(nStored) + " " + std::to_string(nStored)));
    int nTexts = 0;
    for (const std::string& line : run.logTexts)
        if (line.find_first_not_of(' ') == line.find("text: ") && line.find("text: ") != std::string::npos) {
            ++nTexts;
            EXPECT_NE(line.find("Paid"), std::string::npos) << line;
        }
    EXPECT_EQ(nTexts, nStored);
    ExpectLoggedInOrder(run.logTexts, {
                                          "weight: 2.5 true",
                                          "clones: Repayment (01) Repayment (02) 0 Three",
                                          "group: 3 Repayment (02) nil 3 0 2",
                                          "runAllAsync: ok 2",
                                          "waitForResultsAll: ok 0",
                                          "runAllAndWaitForResults: ok 3",
                                          "state: Repayment Solved",
                                          "state: Repayment (01) Solved",
                                          "state: Repayment (02) Solved",
                                      });
    const std::string hypothesis = "HypothesisFT \\(ID= [0-9]+\\)";
    EXPECT_TRUE(run.LoggedMatching(" *first: " + hypothesis + " Repayment true true 0"));
    EXPECT_TRUE(run.LoggedMatching(" *set group: error \\*\\*\\* Error: SetOVWrap parameter \\(" + hypothesis +
                                   "\\) is not an object of class TaskGroup - 'Repayment' \\(TaskFT, ID= " + id +
                                   "\\)"));
    EXPECT_TRUE(run.LoggedMatching(" *reloaded: " + std::to_string(nStored) + " 2.5"));
    // The moved task's group is stored.
    EXPECT_EQ(StoredLong("SELECT COUNT(*) FROM taTask t, taTaskGroup g WHERE t.TaskGroupID = g.TaskGroupID AND "
                         "g.Name = 'Three'"),
              3);
}

// A launch that fails leaves the task failed, and a wait for it returns at once; a pooler that ends without
// running the task fails the wait with its reason.
TEST_P(OVLuaTaskTest, MissingOrDyingPoolerFailsTheTask) {
    ScopedRootFolder root;
    const std::string text = "'Repayment' (TaskFT, ID= " + std::to_string(m_nTaskID) + ")";
    ExpectLoggedInOrder(RunLaunchPhase(),
                        {
                            "run: error *** Error: \tCOVLuaTask::RunAsync - error launching task - " + text,
                            "after run: Failed",
                            "wait: ok 0",
                            "after wait: Failed",
                        });
    const std::string pooler = root.Path("Tools/OVSamePooler");
    std::ofstream(pooler) << "#!/bin/sh\nexit 0\n";
    std::filesystem::permissions(pooler, std::filesystem::perms::owner_all);
    ExpectLoggedInOrder(RunLaunchPhase(),
                        {
                            "run: ok 1",
                            "after run: Request",
                            "wait: error *** Error: COVLuaTask::WaitForResults - The pooler of task (" +
                                std::to_string(m_nTaskID) + ", Repayment) ended without finishing it - " + text,
                            "after wait: Failed",
                        });
}

OV_METABASE_STORES(OVLuaTaskTest);

} // namespace
