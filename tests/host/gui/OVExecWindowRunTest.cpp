// ovexec with its window, drawn off screen: a quiet run shows the main dialog, runs the script
// and closes by itself; an interrupt is a press of Cancel whose question a quiet run answers Yes.
#include "tests/base/gui/VirtualDisplay.h"
#include "tests/host/RunOVExec.h"
#include "tests/support/BuildPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <utility>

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

// Every log line of a script opens and closes a line of the window's log and moves its bar. Shown on an X display
// (a virtual one), the window draws what changed at a bounded rate, not at every change: ten thousand lines take a
// few times as long as the same run without a display, not sixty.
// Under the sanitizers, starting Qt and its connection to the display alone costs about 0.8 s, which the run without
// a display never pays: with the rest of a busy test run about it, the ratio there comes near three without any
// fault (2.1 to 2.6 on a quiet machine). The optimized program keeps to three with room to spare
// (bench/window_log_lines.sh), so the sanitized build allows ten, still far below the sixty of drawing every change.
#if defined(__SANITIZE_ADDRESS__)
constexpr long kMostTimes = 10;
#else
constexpr long kMostTimes = 3;
#endif

TEST(OVExecWindowRunTest, ManyLogLinesWithTheWindowShownTakeAFewTimesTheRunWithoutADisplay) {
    const VirtualDisplay display;
    ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start; scripts/install-deps.sh installs it";
    const std::vector<std::string> arguments = {"-Quiet", "-Input:" + Script("log_lines.lua"),
                                                "-ScriptParam:lines=10000"};
    RunSetup withoutDisplay;
    withoutDisplay.headless = true;
    RunSetup onDisplay;
    onDisplay.xDisplay = display.Name();
    // The fastest of three runs each, taken in turns, as the machine may be busy with other work meanwhile.
    RunResult bare;
    RunResult shown;
    for (int round = 0; round < 3; ++round) {
        for (auto [setup, best] : {std::pair{&withoutDisplay, &bare}, std::pair{&onDisplay, &shown}}) {
            RunResult result = RunOVExec(arguments, *setup);
            EXPECT_EQ(result.exitCode, 0) << result.errorOutput;
            EXPECT_TRUE(result.Logged("  line 10000"));
            if (round == 0 || result.milliseconds < best->milliseconds)
                *best = std::move(result);
        }
    }
    std::printf("10000 log lines: %ld ms without a display, %ld ms with the window shown: %.1f times\n",
                bare.milliseconds, shown.milliseconds,
                static_cast<double>(shown.milliseconds) / static_cast<double>(std::max(bare.milliseconds, 1L)));
    EXPECT_LE(shown.milliseconds, kMostTimes * bare.milliseconds);
}

} // namespace
