// The stand-alone progress window: made by the first scope, its step list showing nested levels
// (a removed one gone, a closed one "Ok"), and gone with the last scope; the status line that the lower layers
// set through the progress service.
#include "host/gui/GenerovaniInfoWindow.h"
#include "host/GenerovaniInfoDlgObal.h"
#include "host/HostProgressService.h"
#include "host/HostScriptService.h"
#include "host/gui/GenerovaniInfoStepListBox.h"
#include "tests/base/FakeClock.h"

#include <QEvent>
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

// Counts the paint events of the widgets it watches.
class PaintCounter : public QObject {
public:
    void Watch(QWidget* widget) {
        if (widget != nullptr)
            widget->installEventFilter(this);
    }
    int Count() const { return m_nPaints; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++m_nPaints;
        return false;
    }

private:
    int m_nPaints = 0;
};

// Each log line of a script opens and closes a line of the window and moves what it shows; ten thousand lines, one
// a millisecond, repaint the bars and labels no more often than the window draws (every 40 ms), not at each line.
TEST(GenerovaniInfoWindowTest, TenThousandLogLinesRepaintTheBarsAndLabelsAtABoundedRate) {
    constexpr int kLines = 10000;
    constexpr int kPaintIntervalMs = 40;
    InstallProgressWindowFactory();
    FakeClock clock;
    PaintCounter paints;
    {
        CGenerovaniInfoDlgObal script("Script", 0);
        auto* window = dynamic_cast<CGenerovaniInfoWindow*>(script.GetWindow());
        ASSERT_NE(window, nullptr);
        const SGenerovaniInfoControls& controls = window->GetControls();
        for (QWidget* widget : std::initializer_list<QWidget*>{
                 controls.overallBar, controls.stepBar, controls.totalDuration, controls.stepDuration,
                 controls.infoLine1, controls.infoLine2, controls.stepText, controls.levelCounter, controls.spinner})
            paints.Watch(widget);
        for (int line = 1; line <= kLines; ++line) {
            clock.Advance(1);
            GetHostScriptService().ShowLogLine("line " + std::to_string(line));
        }
        std::printf("%d log lines: %d repaints of the bars and labels\n", kLines, paints.Count());
        EXPECT_GT(paints.Count(), 0);
        // Each drawing repaints a few of them.
        EXPECT_LE(paints.Count(), 4 * (kLines / kPaintIntervalMs + 1));
    }
    SetProgressWindowFactory(nullptr);
}

} // namespace
