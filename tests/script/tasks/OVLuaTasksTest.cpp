// ov.tasks as a script meets it without a metabase: ovexec running tests/scripts/tasks_namespace.lua.
#include "tests/host/RunOVExec.h"
#include "tests/support/BuildPaths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs the script in a separate ovexec process and, once that has exited with 0, picks out of its
// log the lines that equal an expected text. The picked lines must then match the expected list in
// order and number.
TEST(OVLuaTasksTest, PoolerSettingsAndRunsOverNoTasks) {
    const RunResult run = RunOVExec({"-Quiet", "-Input:" + std::string(kTestScriptsDir) + "/tasks_namespace.lua"});
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    const std::string ns = " - namespace OVNamespace (address)";
    // The order is that of the script's steps: 3600 is accepted and 3601 refused, and 2.9 is
    // accepted but reads back as 2.
    const std::vector<std::string> expected = {
        "progress flag: true",
        "progress flag cleared: false",
        "delay at start: 15",
        "delay 3600: ok",
        "delay: 3600",
        "delay 3601: error *** Error: COVLuaTasks::SetPoolerShutdownDelay - number out of range: 3601" + ns,
        "delay -1: error *** Error: COVLuaTasks::SetPoolerShutdownDelay - number out of range: -1" + ns,
        "delay 2.9: ok",
        "delay truncated: 2",
        "runAllAsync no table: error *** Error: COVLuaTasks::RunAllAsync - parameters must be passed as a table",
        "runAllAsync: ok 0",
        "query: ok 0",
        "wait no table: error *** Error: COVLuaTasks::WaitForResultsAll - parameters must be passed as a table" + ns,
        "wait: ok 0",
        "run and wait: ok 0",
        "shutdown: ok",
    };
    std::vector<std::string> shown;
    for (const std::string& line : run.logTexts) {
        // A line that is empty or all spaces gives npos, on which substr would throw; the minimum
        // turns it into an empty text.
        const std::string text = line.substr(std::min(line.find_first_not_of(' '), line.size()));
        for (const std::string& label : expected) {
            // Other log lines are dropped, so a changed message shows up below as a missing entry.
            // The expected texts all differ, so a line is added once at most.
            if (text == label) {
                shown.push_back(text);
            }
        }
    }
    EXPECT_EQ(shown, expected) << run.errorOutput;
}

} // namespace
