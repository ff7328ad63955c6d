// The windowed user interface: message boxes with the application's title, their buttons and
// answers, quiet mode, and the wait window of long operations over its owner.
#include "base/gui/QtUiBackend.h"
#include "base/AppLog.h"
#include "base/QuietMode.h"
#include "base/WaitDlg.h"
#include "base/gui/ProgressDialogWindow.h"
#include "tests/base/gui/UiScript.h"

#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

#include <fstream>

namespace {

TEST(QtMessageBoxTest, ButtonsAndAnswers) {
    struct Case {
        MessageIcon icon;
        MessageButtons buttons;
        QMessageBox::Icon shownIcon;
        QMessageBox::StandardButtons shown;
        QMessageBox::StandardButton pressed;
        int answer;
    };
    const Case cases[] = {
        {MessageIcon::Information, MessageButtons::Ok, QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok,
         IDOK},
        {MessageIcon::Error, MessageButtons::Ok, QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok, IDOK},
        {MessageIcon::Information, MessageButtons::OkCancel, QMessageBox::Information,
         QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel, IDCANCEL},
        {MessageIcon::Warning, MessageButtons::YesNo, QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No,
         QMessageBox::No, IDNO},
        {MessageIcon::Question, MessageButtons::YesNoCancel, QMessageBox::Question,
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes, IDYES},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        UiScript ui;
        // The callback may refer to the loop's case because ShowMessageBox returns only once the
        // box is closed, within the same round.
        ui.OnModal<QMessageBox>([&](QMessageBox& box) {
            // The title is the one the test program gave to the backend when it created it.
            EXPECT_EQ(box.windowTitle(), "Orveda OVExec module");
            EXPECT_EQ(box.text(), "Proceed with ěšč?");
            EXPECT_EQ(box.icon(), c.shownIcon);
            EXPECT_EQ(box.standardButtons(), c.shown);
            // Each case presses one button of its set, and the call must answer with the matching
            // ID: Cancel of OkCancel gives IDCANCEL, No of YesNo gives IDNO.
            box.button(c.pressed)->click();
        });
        EXPECT_EQ(ShowMessageBox("Proceed with ěšč?", c.icon, c.buttons), c.answer);
        EXPECT_TRUE(ui.Finished());
    }
}

TEST(QtMessageBoxTest, QuietModeLogsInsteadOfWaiting) {
    // No script stands ready to press a button, so a box shown here would block the test. The flag
    // is global and goes back off right after the call, because other tests need their boxes
    // shown.
    g_bQuietMode = true;
    const int answer = AskYesNoCancel("Go on unattended?");
    g_bQuietMode = false;
    EXPECT_EQ(answer, IDYES);
    std::ifstream log(GetAppLogPathName());
    std::string line, last;
    // Other tests write to the same log, so only its last line is compared.
    while (std::getline(log, line))
        last = line;
    EXPECT_NE(last.find("\tGo on unattended?"), std::string::npos) << last;
}

TEST(QtWaitDlgTest, ShowsTheCountOverItsOwnerAndReportsCancelOnce) {
    QWidget owner;
    owner.show();
    {
        CWaitDlg wait;
        // Set before the window is created, so that it comes up with a Cancel button that can be
        // pressed.
        wait.m_bCancelAllowed = true;
        ASSERT_TRUE(wait.CreateModeless(ToUiWindow(&owner)));
        EXPECT_FALSE(owner.isEnabled()) << "the owner waits while the operation works";
        CProgressDialogWindow* window = nullptr;
        // The window is looked up among the application's top-level widgets; a hidden one left
        // from elsewhere is passed over. The checks below need it, hence the ASSERT.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* candidate = dynamic_cast<CProgressDialogWindow*>(widget); candidate && candidate->isVisible())
                window = candidate;
        ASSERT_NE(window, nullptr);
        wait.SetText("Loading rows");
        wait.SetRange(0, 200);
        wait.SetPos(250);
        EXPECT_EQ(window->GetTextLabel()->text(), "Loading rows");
        EXPECT_EQ(window->GetPercentLabel()->text(), "25 %");
        EXPECT_EQ(window->GetBar()->value(), 100) << "the bar stops at its end";
        // CheckCancel hands over a press and forgets it: false before the click, true once after
        // it, then false again until another press.
        EXPECT_FALSE(wait.CheckCancel());
        window->GetCancelButton()->click();
        EXPECT_TRUE(wait.CheckCancel());
        EXPECT_FALSE(wait.CheckCancel()) << "each press is reported once";
        EXPECT_TRUE(window->isVisible()) << "Cancel does not close the window";
    }
    // The wait dialog went out of scope with the block above, and that gives the owner back its
    // enabled state.
    EXPECT_TRUE(owner.isEnabled());

    // An owner that was disabled before stays disabled.
    owner.setEnabled(false);
    {
        CInfoDlg info;
        ASSERT_TRUE(info.CreateModeless(ToUiWindow(&owner)));
    }
    // The dialog restores the state it found instead of simply enabling the owner.
    EXPECT_FALSE(owner.isEnabled());
}

TEST(QtWaitDlgTest, CancelThatIsNotAllowedIsHiddenOrGreyed) {
    for (int templateId : {kWaitDialogTemplate, kInfoDialogTemplate}) {
        SCOPED_TRACE(templateId);
        CProgressDialogWindow window(templateId, nullptr, false);
        // The two templates show a refused Cancel differently: the wait window hides the button,
        // while the info window keeps it in view but greyed.
        if (templateId == kWaitDialogTemplate)
            EXPECT_TRUE(window.GetCancelButton()->isHidden());
        else
            EXPECT_FALSE(window.GetCancelButton()->isEnabled());
        // Allowing Cancel later must work from either starting state, since an operation may
        // permit it only after the window is up.
        window.SetCancelEnabled(true);
        EXPECT_TRUE(window.GetCancelButton()->isEnabled());
    }
}

} // namespace
