// ovexec with its window, drawn off screen: a quiet run shows the main dialog, runs the script
// and closes by itself; an interrupt is a press of Cancel whose question a quiet run answers Yes.
#include "tests/host/RunOVExec.h"
#include "tests/support/BuildPaths.h"

#include <gtest/gtest.h>

namespace {

std::string Script(const char* name) {
    return std::string(kTestScriptsDir) + "/" + name;
}

TEST(OVExecWindowRunTest, QuietRunClosesTheDialogWhenTheScriptEnds) {
    const RunResult run =
        RunOVExec({"-Quiet", "-NoProgress", "-Input:" + Script("params.lua"), "-ScriptParam:limit=7"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.Logged("  limit is 7"));
    EXPECT_TRUE(run.Logged("ScriptExec - end"));

    const RunResult failed = RunOVExec({"-Quiet", "-Input:" + Script("syntax_error.lua")});
    EXPECT_NE(failed.exitCode, 0);
    EXPECT_TRUE(failed.Logged("Script execution fatal error!"));
    EXPECT_NE(failed.errorOutput.find("syntax_error.lua:2:"), std::string::npos) << "quiet: nobody sees the box";
}

TEST(OVExecWindowRunTest, InterruptBreaksTheRunningScript) {
    const RunResult run =
        RunOVExec({"-Quiet", "-Input:" + Script("long_sleep.lua")}, {.interruptAfterMs = 1500, .settingsFiles = {}});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_LT(run.milliseconds, 60000) << "not the whole sleep";
    EXPECT_TRUE(run.Logged("Do you really want to interrupt generation?"));
    // Broken wherever the script was checking when the interrupt came.
    EXPECT_TRUE(run.LoggedMatching("\\*\\*\\* Error: User-break.*"));
    EXPECT_FALSE(run.Logged("  woke up"));
}

} // namespace
