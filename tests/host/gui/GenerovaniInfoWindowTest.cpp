// The stand-alone progress window: made by the first scope, its step list showing nested levels
// (a removed one gone, a closed one "Ok"), and gone with the last scope.
#include "host/gui/GenerovaniInfoWindow.h"
#include "host/GenerovaniInfoDlgObal.h"
#include "host/gui/GenerovaniInfoStepListBox.h"
#include "tests/base/FakeClock.h"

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

} // namespace
