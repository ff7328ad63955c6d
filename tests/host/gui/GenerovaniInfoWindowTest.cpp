// The stand-alone progress window: made by the first scope, its step list showing nested levels
// (a removed one gone, a closed one "Ok"), and gone with the last scope; the status line that the lower layers
// set through the progress service.
#include "host/gui/GenerovaniInfoWindow.h"
#include "host/GenerovaniInfoDlgObal.h"
#include "host/HostProgressService.h"
#include "host/gui/GenerovaniInfoStepListBox.h"
#include "tests/base/FakeClock.h"

#include <QLabel>
#include <QProgressBar>

#include <gtest/gtest.h>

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

} // namespace
