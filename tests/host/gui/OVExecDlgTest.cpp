// The main dialog as a user meets it: a script run with Pause and Cancel pressed in between, Copy
// log, Control+O, and a quiet run that closes the dialog by itself.
#include "host/gui/OVExecDlg.h"
#include "base/MessageBoxes.h"
#include "base/QuietMode.h"
#include "binding/OVLuaOV.h"
#include "host/AppState.h"
#include "host/GenerovaniInfoDlg.h"
#include "host/InterruptAsCancel.h"
#include "host/gui/GenerovaniInfoStepListBox.h"
#include "tests/base/TestSharedSettings.h"
#include "tests/base/gui/UiScript.h"
#include "tests/support/BuildPaths.h"

#include <QClipboard>
#include <QEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <functional>
#include <memory>
#include <utility>

namespace {

std::string Script(const char* name) {
    return std::string(kTestScriptsDir) + "/" + name;
}

// The whole line must match, indent included: "  sleeping" is found but "sleeping" is not. The
// history belongs to the one shared COVLuaOV object, so SetUp has to reset it or lines of an
// earlier test would count.
bool Logged(const std::string& line) {
    const auto& history = COVLuaOV::Get().GetLogHistory();
    return std::find(history.begin(), history.end(), line) != history.end();
}

// For messages whose full text the test does not fix, such as an error line of which just the
// middle part is known.
bool LoggedContaining(const std::string& part) {
    const auto& history = COVLuaOV::Get().GetLogHistory();
    return std::any_of(history.begin(), history.end(),
                       [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

// Runs the action as the object receives an event of the type, before the object handles it.
class OnEvent : public QObject {
public:
    // The watched object must be alive here. Qt forgets a filter that is destroyed, so an OnEvent
    // declared after the dialog may go first without being removed by hand.
    OnEvent(QObject* watched, QEvent::Type type, std::function<void()> action)
        : m_type(type), m_action(std::move(action)) {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == m_type)
            m_action();
        // False lets the event go on to the watched object. True would swallow it, and a swallowed
        // Show would never reach the dialog.
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_action;
};

// The script path, the quiet flags and the log history are globals of the process, so they are put
// to known values before a test, and the path and flags again after it.
class OVExecDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_AppState = AppState{};
        // Keeps the dialog from starting the script as it opens, so a test can queue its UiScript
        // steps first and press Run itself. The quiet run test turns this back.
        g_AppState.noScriptStartAuto = true;
        g_bQuietMode = false;
        g_bNoProgress = false;
        m_settings.m_bFileDialogNewStyle = false;
        COVLuaOV::Get().ResetLogHistory();
    }
    void TearDown() override {
        // The dialog goes before the globals are reset, so it never lives on with a state it was
        // not opened with.
        m_dialog.reset();
        g_AppState = AppState{};
        g_bQuietMode = false;
        g_bNoProgress = false;
    }

    // The path must be in g_AppState before the dialog is initialised, since the Run button and
    // the script label depend on it. The dialog is shown without DoModal, so control comes back to
    // the test. A second call would destroy the first dialog and leave the reference to it
    // dangling.
    COVExecDlg& OpenDialog(const std::string& script) {
        g_AppState.scriptPath = script;
        m_dialog = std::make_unique<COVExecDlg>();
        m_dialog->OnInitDialog();
        m_dialog->show();
        return *m_dialog;
    }

    // Needs OpenDialog first, as m_dialog is dereferenced without a check.
    QPushButton& Button(int command) { return *m_dialog->GetButton(command); }

    TestSharedSettings m_settings;
    // Stays null in the quiet run test, which keeps a dialog of its own on the stack.
    std::unique_ptr<COVExecDlg> m_dialog;
};

// The steps are queued before Run is clicked and are carried out while that click is still busy
// with the script. Each step waits for its condition or its box, in order, so one that never comes
// leaves the later ones undone and Finished() false.
TEST_F(OVExecDlgTest, ButtonsFollowARunThroughPauseAndCancel) {
    COVExecDlg& dialog = OpenDialog(Script("long_sleep.lua"));
    EXPECT_TRUE(Button(kExecRun).isEnabled());
    EXPECT_FALSE(Button(kExecPause).isEnabled());
    EXPECT_EQ(Button(kExecCancel).text(), "Close");
    EXPECT_FALSE(Button(kExecCopyLog).isEnabled()) << "nothing logged yet";

    UiScript ui;
    // IsRunning() alone could hold before the script reaches its sleep. The logged line places the
    // run there, where the break is expected to be reported.
    ui.When([&] { return dialog.IsRunning() && Logged("  sleeping"); },
            [&] {
                EXPECT_FALSE(Button(kExecRun).isEnabled());
                EXPECT_TRUE(Button(kExecPause).isEnabled());
                EXPECT_EQ(Button(kExecPause).text(), "&Pause");
                EXPECT_EQ(Button(kExecCancel).text(), "Cancel");
                EXPECT_TRUE(Button(kExecCancel).isEnabled());
                EXPECT_FALSE(Button(kExecOpen).isEnabled());
                EXPECT_FALSE(Button(kExecCopyLog).isEnabled()) << "the log still grows";
                EXPECT_EQ(dialog.GetStatusLabel()->text(), "Wait please...");
                // Open is ignored while a script runs, from the keyboard too.
                QTest::keyClick(&dialog, Qt::Key_O, Qt::ControlModifier);
                // The cast gives null both when no modal window is open and when the open one is
                // of another kind.
                EXPECT_EQ(dynamic_cast<QFileDialog*>(QApplication::activeModalWidget()), nullptr);
                // The click comes last in the step, and the next step waits for IsPaused() instead
                // of taking the pause for granted.
                Button(kExecPause).click();
            })
        .When([&] { return dialog.IsPaused(); },
              [&] {
                  EXPECT_EQ(Button(kExecPause).text(), "Un&pause");
                  EXPECT_FALSE(Button(kExecCancel).isEnabled()) << "a paused script cannot be cancelled";
                  EXPECT_TRUE(Button(kExecCopyLog).isEnabled());
                  EXPECT_FALSE(Button(kExecRun).isEnabled());
                  // The same button ends the pause, so no second command is needed.
                  Button(kExecPause).click();
              })
        .When([&] { return !dialog.IsPaused(); },
              [&] {
                  EXPECT_TRUE(Button(kExecCancel).isEnabled());
                  EXPECT_FALSE(Button(kExecCopyLog).isEnabled());
                  // This opens the question box, which the next step has to answer before the run
                  // can go on.
                  Button(kExecCancel).click();
              })
        .OnModal<QMessageBox>([](QMessageBox& box) {
            EXPECT_EQ(box.text(), "Do you really want to interrupt generation?");
            EXPECT_EQ(box.windowTitle(), "Orveda OVExec module");
            // After No the script must still be running: the next step waits for that and presses
            // Cancel a second time. Had No ended the run, that step would have nothing to cancel.
            box.button(QMessageBox::No)->click();
        })
        .When([&] { return dialog.IsRunning(); }, [&] { Button(kExecCancel).click(); })
        .OnModal<QMessageBox>([](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); })
        // The broken run is reported like any failed run.
        .OnModal<QMessageBox>([](QMessageBox& box) {
            EXPECT_TRUE(box.text().startsWith("** ")) << box.text().toStdString();
            EXPECT_EQ(box.icon(), QMessageBox::Critical);
            box.button(QMessageBox::Ok)->click();
        });

    // Returns when the run is over, so the checks below see the final state without waiting.
    Button(kExecRun).click();

    EXPECT_TRUE(ui.Finished());
    EXPECT_FALSE(dialog.IsRunning());
    EXPECT_TRUE(dialog.LastRunFailed());
    EXPECT_TRUE(LoggedContaining("*** Error: User-break in the sleep-function"));
    EXPECT_FALSE(Logged("  woke up"));
    // The closing line is logged for a broken run too, so it does not tell success from failure;
    // LastRunFailed() does.
    EXPECT_TRUE(Logged("ScriptExec - end"));
    EXPECT_EQ(Button(kExecCancel).text(), "Close");
    EXPECT_TRUE(Button(kExecRun).isEnabled());
    EXPECT_TRUE(Button(kExecCopyLog).isEnabled());
    EXPECT_EQ(dialog.GetStatusLabel()->text(), QStringLiteral("Idle \u2013 no script processed."));
    // Every line of the run is in the step list, the last one closed.
    const auto& shown = dialog.GetControls().stepList->GetShownLevels();
    // Stops the test here on an empty list, because back() on an empty container is undefined.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().text, "ScriptExec - end");
    EXPECT_TRUE(shown.back().finished);
}

// SIGTERM stands for Cancel, which cannot be pressed while the script is paused: a SIGTERM that comes then is kept,
// and as soon as the pause ends the dialog asks whether to interrupt, as Cancel does, and breaks the run.
TEST_F(OVExecDlgTest, ASigtermWhilePausedIsAnsweredWhenThePauseEnds) {
    // Must exist before the signal is raised, since by default SIGTERM would end the test process.
    CInterruptAsCancel interrupts;
    COVExecDlg& dialog = OpenDialog(Script("long_sleep.lua"));
    // Long enough to pause it and send the signal on a busy machine; a lost signal lets the run end well, later.
    g_AppState.scriptParamNames = {"ms"};
    g_AppState.scriptParamValues = {"20000"};
    using Clock = std::chrono::steady_clock;
    // The default value, the clock's epoch, stands for "not sent yet"; the waiting step checks it
    // before it measures the time passed.
    Clock::time_point sent;
    bool asked = false;
    UiScript ui;
    ui.When([&] { return dialog.IsRunning() && Logged("  sleeping"); }, [&] { Button(kExecPause).click(); })
        .When([&] { return dialog.IsPaused(); },
              [&] {
                  // raise() returns after the handler has run in this thread, so the time taken
                  // next is later than the arrival of the signal.
                  std::raise(SIGTERM);
                  sent = Clock::now();
              })
        // The dialog's poll of interrupts has taken the signal while the script stood paused.
        .When([&] { return sent != Clock::time_point() && Clock::now() - sent > std::chrono::seconds(1); },
              [&] {
                  EXPECT_TRUE(dialog.IsPaused()) << "the signal does not end the pause";
                  Button(kExecPause).click();
              })
        .OnModal<QMessageBox>([&](QMessageBox& box) {
            EXPECT_EQ(box.text(), "Do you really want to interrupt generation?");
            asked = true;
            // Yes breaks the run, and the failure is then reported in a second box. That box needs
            // its own step, or the click on Run would not return.
            box.button(QMessageBox::Yes)->click();
        })
        .OnModal<QMessageBox>([](QMessageBox& box) { box.button(QMessageBox::Ok)->click(); });

    Button(kExecRun).click();

    EXPECT_TRUE(ui.Finished());
    EXPECT_TRUE(asked);
    EXPECT_TRUE(LoggedContaining("User-break"));
    // The sleep did not run to its end, so the signal was kept through the pause and not lost.
    EXPECT_FALSE(Logged("  woke up"));
}

TEST_F(OVExecDlgTest, CopyLogPutsTheHistoryOnTheClipboard) {
    COVExecDlg& dialog = OpenDialog(Script("empty.lua"));
    // No steps are queued, because this script ends by itself without opening a box.
    Button(kExecRun).click();
    // A reference to the live history, not a copy. The expected text is built from it after the
    // copying, so a line logged by Copy log itself would make the comparison fail.
    const auto& history = COVLuaOV::Get().GetLogHistory();
    ASSERT_GT(history.size(), 3u);
    ASSERT_TRUE(Button(kExecCopyLog).isEnabled());

    QString boxText;
    UiScript ui;
    // Queued before the click, since the message box holds the click until it is answered.
    ui.OnModal<QMessageBox>([&](QMessageBox& box) {
        boxText = box.text();
        box.button(QMessageBox::Ok)->click();
    });
    Button(kExecCopyLog).click();

    EXPECT_TRUE(ui.Finished());
    EXPECT_EQ(boxText, "The log-history was copied into clipboard");
    std::string expected;
    // The last line gets its line end too: the lines "a" and "b" are expected as "a\r\nb\r\n".
    for (const std::string& line : history)
        expected += line + "\r\n";
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), expected);
    EXPECT_FALSE(dialog.IsRunning());
}

TEST_F(OVExecDlgTest, ControlOChoosesAnotherScriptWhenIdle) {
    COVExecDlg& dialog = OpenDialog(Script("empty.lua"));
    // Fills the log first; otherwise finding it empty at the end would prove nothing.
    Button(kExecRun).click();
    ASSERT_FALSE(COVLuaOV::Get().GetLogHistory().empty());

    const std::string chosen = Script("params.lua");
    UiScript ui;
    ui.OnModal<QFileDialog>([&](QFileDialog& files) {
        // The file dialog opens in the folder of the current script.
        EXPECT_EQ(files.directory().absolutePath().toStdString(), kTestScriptsDir);
        // Typed into the name field, as the user does.
        auto* name = files.findChild<QLineEdit*>("fileNameEdit");
        // The field is looked up by the object name it has inside Qt's own file dialog. The check
        // comes before the pointer is used.
        ASSERT_NE(name, nullptr);
        name->setText(QString::fromStdString(chosen));
        // accept() is protected in QFileDialog but public in QDialog, hence the cast. The call is
        // virtual, so the file dialog's own version still runs.
        static_cast<QDialog&>(files).accept();
    });
    QTest::keyClick(&dialog, Qt::Key_O, Qt::ControlModifier);

    EXPECT_TRUE(ui.Finished());
    EXPECT_EQ(g_AppState.scriptPath, chosen);
    EXPECT_EQ(dialog.GetScriptLabel()->text().toStdString(), chosen);
    EXPECT_TRUE(COVLuaOV::Get().GetLogHistory().empty()) << "a new script starts with an empty log";
    EXPECT_FALSE(Button(kExecCopyLog).isEnabled());
    EXPECT_TRUE(Button(kExecRun).isEnabled());
}

// A quiet run of a short script opens, runs and closes the dialog faster than any poll looks: its state is read as
// it is shown.
TEST_F(OVExecDlgTest, QuietRunStartsByItselfMinimisedAndCloses) {
    // Undoes the fixture's setting, because here the start without a click is what is tested.
    g_AppState.noScriptStartAuto = false;
    g_bQuietMode = true;
    g_bNoProgress = true;
    g_AppState.scriptPath = Script("empty.lua");
    COVExecDlg dialog;
    bool shown = false;
    bool minimised = false;
    // Must be installed before DoModal, as the dialog is already closed when that returns. It is
    // declared after the dialog and both flags, so it is destroyed before what it refers to.
    const OnEvent showing(&dialog, QEvent::Show, [&] {
        shown = true;
        minimised = dialog.isMinimized();
    });

    // Closing by itself gives IDCANCEL after a good run as well, so success is read from
    // LastRunFailed() below.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(minimised);
    EXPECT_FALSE(dialog.LastRunFailed());
    EXPECT_TRUE(Logged("ScriptExec - end"));
}

TEST_F(OVExecDlgTest, WithoutAScriptRunIsDisabledAndTheLabelSaysSo) {
    COVExecDlg& dialog = OpenDialog("");
    EXPECT_FALSE(Button(kExecRun).isEnabled());
    EXPECT_EQ(dialog.GetScriptLabel()->text(), "No script opened - use the Open button to select one");
    // Idle, Cancel closes the dialog.
    Button(kExecCancel).click();
    // The same button that asks its question during a run closes the idle dialog at once, with no
    // box to answer.
    EXPECT_EQ(dialog.result(), IDCANCEL);
}

} // namespace
