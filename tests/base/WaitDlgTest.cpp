// The wait dialog's counting (bar, throttled percentage, an empty range), its Cancel, and the nested
// wait cursor, against a user interface that records what it is asked to show.
#include "base/WaitDlg.h"
#include "base/AutoWaitCursor.h"
#include "base/UiBackend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Lives in the backend rather than in the window, so a test can read it whatever the dialog does
// with its window.
struct Shown {
    std::string text;
    std::vector<int> bar;
    std::vector<std::string> percents;
    bool cancelEnabled = true;
    bool cancelPressed = false;
};

class RecordingWindow : public UiProgressDialog {
public:
    explicit RecordingWindow(Shown& shown) : m_shown(shown) {}
    void SetText(const std::string& text) override { m_shown.text = text; }
    void SetBarPos(int percent) override { m_shown.bar.push_back(percent); }
    void SetPercentText(const std::string& text) override { m_shown.percents.push_back(text); }
    void SetCancelEnabled(bool enabled) override { m_shown.cancelEnabled = enabled; }
    bool TakeCancelPress() override {
        // Reading the press also clears it, so one press is handed over once.
        const bool pressed = m_shown.cancelPressed;
        m_shown.cancelPressed = false;
        return pressed;
    }

private:
    Shown& m_shown;
};

class RecordingBackend : public HeadlessUiBackend {
public:
    std::unique_ptr<UiProgressDialog> CreateProgressDialog(int templateId, UiWindow*, bool) override {
        m_nTemplate = templateId;
        return std::make_unique<RecordingWindow>(m_shown);
    }
    // Only whether a window was passed is noted, which is enough to tell capturing from not
    // capturing.
    void BeginWaitCursor(UiWindow* capture) override { m_cursor.push_back(capture ? "begin+capture" : "begin"); }
    void EndWaitCursor(UiWindow* capture) override { m_cursor.push_back(capture ? "end+release" : "end"); }

    Shown m_shown;
    int m_nTemplate = 0;
    std::vector<std::string> m_cursor;
};

class WaitDlgTest : public ::testing::Test {
protected:
    void SetUp() override { InstallUiBackend(&m_backend); }
    // The backend was installed by plain pointer and dies with the fixture, so it is taken out
    // before that.
    void TearDown() override { InstallUiBackend(nullptr); }

    RecordingBackend m_backend;
};

TEST_F(WaitDlgTest, BarAndPercentageOfACount) {
    struct Case {
        int minimum, maximum, count;
        int bar;
        const char* percent;
    };
    // The bar is not wrapped: 250 of 200 gives 125. The text wraps to 50 of 200, so 25 %, yet
    // exactly 200 still reads 100 % and not 0 %. A minimum other than 0 is subtracted first: 15 in
    // 10 to 20 is 5 of 10.
    const Case cases[] = {
        {0, 200, 250, 125, "25 %"}, // beyond the range the text wraps
        {0, 200, 200, 100, "100 %"}, {0, 100, 0, 0, "0 %"},
        {10, 20, 15, 50, "50 %"},    {5, 5, 4, 0, "0 %"}, // an empty range is done once the count reaches it
        {5, 5, 5, 100, "100 %"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        // A fresh record for each case, as the check below expects exactly one percentage text.
        m_backend.m_shown = Shown{};
        CWaitDlg wait;
        ASSERT_TRUE(wait.CreateModeless());
        wait.SetRange(c.minimum, c.maximum);
        wait.SetPos(c.count);
        EXPECT_EQ(wait.GetBarPos(), c.bar);
        // Creating the dialog and setting its range write no percentage; the single text comes
        // from SetPos.
        ASSERT_EQ(m_backend.m_shown.percents.size(), 1u);
        EXPECT_EQ(m_backend.m_shown.percents.back(), c.percent);
    }
    EXPECT_EQ(m_backend.m_nTemplate, kWaitDialogTemplate);
}

TEST_F(WaitDlgTest, SmallChangesDoNotRepaintThePercentage) {
    CWaitDlg wait;
    wait.CreateModeless();
    wait.SetRange(0, 100);
    wait.SetPos(10);
    // A move below the minimum change is refused whole; -1 always moves.
    EXPECT_EQ(wait.SetPos(11, 3), 0);
    EXPECT_EQ(wait.GetBarPos(), 10);
    // An accepted move returns the position before it, here 10; the refused one above returned 0.
    EXPECT_EQ(wait.SetPos(11, -1), 10);
    EXPECT_EQ(wait.GetBarPos(), 11);

    // Steps of 1 with a minimum change of 3: the text follows every third percent.
    wait.SetStep(1, 3);
    // Drops the texts from the earlier moves, so only those of the six steps are compared.
    m_backend.m_shown.percents.clear();
    for (int step = 0; step < 6; ++step)
        wait.StepIt();
    EXPECT_EQ(wait.GetBarPos(), 17);
    // The steps run from 11 to 17. The text changes once the position is 3 away from the one last
    // shown: 14, then 17.
    EXPECT_EQ(m_backend.m_shown.percents, (std::vector<std::string>{"14 %", "17 %"}));
}

TEST_F(WaitDlgTest, CancelIsReportedOnceAndOnlyWhenAllowed) {
    CWaitDlg wait;
    wait.m_bCancelAllowed = true;
    wait.CreateModeless();
    EXPECT_FALSE(wait.CheckCancel());
    m_backend.m_shown.cancelPressed = true;
    EXPECT_TRUE(wait.CheckCancel());
    EXPECT_FALSE(wait.CheckCancel());

    // Switching Cancel off updates the button at the next check, and a press is then never reported.
    wait.m_bCancelAllowed = false;
    // The dialog looks at the changed permission only when this flag is set along with it.
    wait.m_bCancelChanged = true;
    m_backend.m_shown.cancelPressed = true;
    EXPECT_FALSE(wait.CheckCancel());
    EXPECT_FALSE(m_backend.m_shown.cancelEnabled);
    // The press made above is still not reported at a later check.
    EXPECT_FALSE(wait.CheckCancel());
}

TEST_F(WaitDlgTest, WithoutADisplayNothingIsShownAndNothingBreaks) {
    // Takes out the recording backend that the fixture installed; creating the dialog then returns
    // false, and the later calls must cope with having no window.
    InstallUiBackend(nullptr);
    CInfoDlg info(kInfoDialogTemplate, 28672);
    info.m_bCancelAllowed = true;
    EXPECT_FALSE(info.CreateModeless());
    info.SetText("ignored");
    EXPECT_FALSE(info.CheckCancel());
}

TEST_F(WaitDlgTest, OnlyTheOutermostWaitCursorChangesTheCursor) {
    // Invented addresses: the recording backend tests them against null and never follows them.
    auto* window = reinterpret_cast<UiWindow*>(0x10);
    {
        CAutoWaitCursor outer(window);
        {
            CAutoWaitCursor inner(reinterpret_cast<UiWindow*>(0x20));
            EXPECT_EQ(CAutoWaitCursor::GetNesting(), 2);
        }
        // The inner cursor has come and gone without an entry, although it was given a different
        // window.
        EXPECT_EQ(m_backend.m_cursor, (std::vector<std::string>{"begin+capture"}));
    }
    EXPECT_EQ(m_backend.m_cursor, (std::vector<std::string>{"begin+capture", "end+release"}));
    EXPECT_EQ(CAutoWaitCursor::GetNesting(), 0);
}

} // namespace
