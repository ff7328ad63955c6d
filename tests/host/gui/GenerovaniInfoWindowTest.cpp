// The stand-alone progress window: made by the first scope, its step list showing nested levels
// (a removed one gone, a closed one "Ok"), and gone with the last scope; the status line that the lower layers
// set through the progress service.
#include "host/gui/GenerovaniInfoWindow.h"
#include "host/GenerovaniInfoDlgObal.h"
#include "host/HostProgressService.h"
#include "host/HostScriptService.h"
#include "host/gui/GenerovaniInfoStepListBox.h"
#include "tests/base/FakeClock.h"

#include <QLabel>
#include <QProgressBar>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace {

TEST(GenerovaniInfoWindowTest, StandAloneWindowShowsNestedLevelsAndGoesWithTheLastScope) {
    InstallProgressWindowFactory();
    FakeClock clock;
    {
        CGenerovaniInfoDlgObal outer("Loading", 4);
        auto* window = dynamic_cast<CGenerovaniInfoWindow*>(outer.GetWindow());
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        { CGenerovaniInfoDlgObal removed("Temporary", 0, true); }
        { CGenerovaniInfoDlgObal inner("Columns", 0); }
        window->StepProgress();
        clock.Advance(2000);
        // The window draws what changed at the next check once the changes have waited their interval.
        window->CheckUserBreak();

        CGenerovaniInfoStepListBox& list = *window->GetControls().stepList;
        list.ApplyQueue();
        ASSERT_EQ(list.count(), 2);
        std::string line;
        list.GetItemText(0, line);
        EXPECT_EQ(line, "0h 0m 2s\t25 %\tLoading");
        list.GetItemText(1, line);
        EXPECT_EQ(line, "\t  Ok\t. Columns");
        EXPECT_EQ(window->GetControls().stepBar->value(), 25);
    }
    EXPECT_EQ(GetProgressWindow(), nullptr);
    SetProgressWindowFactory(nullptr);
}

// What the lower layers' long work is doing now shows on the window's status line, under the level's bar.
TEST(GenerovaniInfoWindowTest, TheStatusTextOfTheLowerLayersShowsInTheStandAloneWindow) {
    InstallProgressWindowFactory();
    InstallProgressService(&GetHostProgressService());
    FakeClock clock;
    {
        CProgressLevel progress("Storing Decision-rules into metabase", 8);
        auto* window = dynamic_cast<CGenerovaniInfoWindow*>(GetProgressWindow());
        ASSERT_NE(window, nullptr);
        clock.Advance(1000);
        progress.SetStatusText("Storing results into metabase");
        EXPECT_EQ(window->GetControls().stepText->text().toStdString(), "Storing results into metabase");
    }
    EXPECT_EQ(GetProgressWindow(), nullptr);
    InstallProgressService(nullptr);
    SetProgressWindowFactory(nullptr);
}

// Each log line of a script opens and closes a line of the window and sets its bars and labels several times. Ten
// thousand lines, one a millisecond, hand the widgets their values at most once every 40 ms of that clock, and once
// every 40 ms of real time when the window's timer shows what waited, not at every line: a showing sets at most
// both bars (range and position) and all nine labels.
TEST(GenerovaniInfoWindowTest, TenThousandLogLinesSetTheBarsAndLabelsAtABoundedRate) {
    constexpr int kLines = 10000;
    constexpr long kIntervalMs = 40;
    constexpr long kMostPerShowing = 2 * 2 + 9;
    InstallProgressWindowFactory();
    FakeClock clock;
    {
        CGenerovaniInfoDlgObal script("Script", 0);
        auto* window = dynamic_cast<CGenerovaniInfoWindow*>(script.GetWindow());
        ASSERT_NE(window, nullptr);
        const std::uint64_t before = window->GetShownValues().HandedToWidgets();
        const auto started = std::chrono::steady_clock::now();
        for (int line = 1; line <= kLines; ++line) {
            clock.Advance(1);
            GetHostScriptService().ShowLogLine("line " + std::to_string(line));
        }
        const long realMs = static_cast<long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count());
        const auto handed = static_cast<long>(window->GetShownValues().HandedToWidgets() - before);
        std::printf("%d log lines in %ld ms: %ld values handed to the bars and labels\n", kLines, realMs, handed);
        EXPECT_GT(handed, 0);
        EXPECT_LE(handed, kMostPerShowing * (kLines / kIntervalMs + realMs / kIntervalMs + 2));
    }
    SetProgressWindowFactory(nullptr);
}

} // namespace
