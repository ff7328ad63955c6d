/*
 * Runs a script from the main window and keeps buttons, texts and progress in step with it. The
 * constructor builds the layout, registers the window as the main progress window and starts a
 * timer that turns interrupt requests into Cancel. OnRun stays on the stack for the whole script,
 * so clicks during a run arrive as nested calls while events are pumped. The handlers therefore
 * check m_bRunning and m_bPaused themselves, and OnPause holds the script simply by not returning.
 * After a change of state UpdateButtons, EnableControls and UpdateTexts derive the display from
 * these flags, the script path and the log history.
 */
#include "host/gui/OVExecDlg.h"

#include "base/AutoGuards.h"
#include "base/Clipboard.h"
#include "base/FileDialogs.h"
#include "base/MessageBoxes.h"
#include "base/QuietMode.h"
#include "base/StringResources.h"
#include "base/gui/QtUiBackend.h"
#include "binding/OVLuaOV.h"
#include "host/AppState.h"
#include "host/InterruptAsCancel.h"
#include "host/OVLuaExec.h"
#include "host/gui/AboutDlg.h"
#include "host/gui/GenerovaniInfoStepListBox.h"
#include "host/gui/ScriptParamSeznDlg.h"
#include "host/gui/SetOptionsDlg.h"

#include <QAction>
#include <QEventLoop>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace {

constexpr int kMainDialogTemplate = 135;
constexpr int kAboutText = 102;
constexpr int kScriptFileTexts = 1000;
// An interrupt is noticed within about a fifth of a second, provided that events are being
// processed.
constexpr int kInterruptPollMs = 200;

struct ButtonRow {
    int command;
    const char* text;
    void (COVExecDlg::*handler)();
};

// In the order of the dialog's button row.
constexpr ButtonRow kButtonRows[] = {
    {kExecRun, "&Run", &COVExecDlg::OnRun},
    {kExecPause, "&Pause", &COVExecDlg::OnPause},
    {kExecParams, "P&arams", &COVExecDlg::OnParams},
    {kExecCopyLog, "Copy &log", &COVExecDlg::OnCopyLog},
    {kExecOptions, "Op&tions", &COVExecDlg::OnOptions},
    {kExecCancel, "Cancel", &COVExecDlg::OnCancel},
};

QLabel* ValueLabel(const char* text) {
    return new QLabel(QString::fromUtf8(text));
}

} // namespace

COVExecDlg::COVExecDlg(QWidget* parent) : CGenerovaniInfoWindow(kMainDialogTemplate, parent) {
    setWindowTitle(QStringLiteral("OV Zevo - Orveda Control Language Script Interpreter"));
    setWindowFlags(windowFlags() | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);

    SGenerovaniInfoControls controls;
    controls.stepList = CreateStepList();
    controls.totalDuration = ValueLabel("-");
    controls.stepDuration = ValueLabel("-");
    controls.infoLine1 = ValueLabel("-");
    controls.infoLine2 = ValueLabel("-");
    controls.stepBar = new QProgressBar;
    controls.overallBar = new QProgressBar;
    // The bar stays hidden but exists, so the base window can go on setting it like the visible
    // one.
    controls.overallBar->hide();
    controls.spinner = CreateSpinner();
    m_pScriptLabel = new QLabel;
    m_pScriptLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_pStatusLabel = new QLabel;
    for (QLabel* value : {m_pScriptLabel, controls.totalDuration, controls.stepDuration})
        StyleValueText(value);

    // Open sits in the script row and not in the button row, so it is made and connected apart
    // from the table.
    auto* open = AddButton(kExecOpen, "&Open");
    QObject::connect(open, &QPushButton::clicked, [this] { OnOpen(); });
    auto* scriptRow = new QHBoxLayout;
    scriptRow->addWidget(new QLabel(QStringLiteral("Script:")));
    scriptRow->addWidget(m_pScriptLabel, 1);
    scriptRow->addWidget(open);

    auto* progress = new QGroupBox(QStringLiteral("Script progress information"));
    auto* progressLayout = new QGridLayout(progress);
    progressLayout->addWidget(new QLabel(QStringLiteral("Total duration:")), 0, 0);
    progressLayout->addWidget(controls.totalDuration, 0, 1);
    progressLayout->setColumnStretch(1, 1);
    auto* step = new QGroupBox(QStringLiteral("Actual step"));
    auto* stepLayout = new QGridLayout(step);
    stepLayout->addWidget(controls.stepBar, 0, 0);
    stepLayout->addWidget(controls.stepDuration, 0, 1);
    stepLayout->addWidget(controls.infoLine1, 1, 0, 1, 2);
    stepLayout->addWidget(controls.infoLine2, 2, 0, 1, 2);
    stepLayout->setColumnStretch(0, 1);
    progressLayout->addWidget(step, 1, 0, 1, 2);

    auto* statusRow = new QHBoxLayout;
    statusRow->addWidget(m_pStatusLabel, 1);
    statusRow->addWidget(controls.overallBar);
    statusRow->addWidget(controls.spinner);

    auto* buttonRow = new QHBoxLayout;
    for (const ButtonRow& row : kButtonRows) {
        QPushButton* button = AddButton(row.command, row.text);
        const auto handler = row.handler;
        QObject::connect(button, &QPushButton::clicked, [this, handler] { (this->*handler)(); });
        buttonRow->addWidget(button);
    }
    // Enter presses Cancel, since AddButton switches off the automatic default of the other
    // buttons.
    GetButton(kExecCancel)->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(scriptRow);
    layout->addWidget(new QLabel(QStringLiteral("Log output window")));
    layout->addWidget(controls.stepList, 1);
    layout->addWidget(progress);
    layout->addLayout(statusRow);
    layout->addLayout(buttonRow);
    SetControls(controls);
    resize(DialogUnitsToPixelsX(400), DialogUnitsToPixelsY(280));

    // Control+O opens a script before any control of the dialog sees the key.
    auto* openShortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), this);
    QObject::connect(openShortcut, &QShortcut::activated, [this] { OnOpen(); });
    // From here on the window is reachable from outside through this registration; the destructor
    // takes it back so that no pointer to a destroyed window remains.
    SetMainProgressWindow(this);
    AllowCancel(true);

    auto* interruptPoll = new QTimer(this);
    QObject::connect(interruptPoll, &QTimer::timeout, [this] {
        // Taking the request consumes it, so one interrupt leads to one call of OnInterrupt.
        if (TakeInterruptRequest())
            OnInterrupt();
    });
    interruptPoll->start(kInterruptPollMs);
}

COVExecDlg::~COVExecDlg() {
    SetMainProgressWindow(nullptr);
}

QPushButton* COVExecDlg::AddButton(int command, const char* text) {
    auto* button = new QPushButton(QString::fromUtf8(text));
    button->setAutoDefault(false);
    m_buttons[command] = button;
    return button;
}

// Null for a command without a button. The update methods use the result unchecked, so each
// command they name has to be added in the constructor.
QPushButton* COVExecDlg::GetButton(int command) const {
    const auto found = m_buttons.find(command);
    return found != m_buttons.end() ? found->second : nullptr;
}

bool COVExecDlg::OnInitDialog() {
    CGenerovaniInfoWindow::OnInitDialog();
    // The action is added only once, even if the dialog is initialised again.
    if (actions().isEmpty()) {
        // The window's menu: the about box, reached by the dialog's context menu.
        auto* about = new QAction(QString::fromStdString(LoadStringResource(kAboutText)), this);
        QObject::connect(about, &QAction::triggered, [this] { OnAbout(); });
        addAction(about);
        setContextMenuPolicy(Qt::ActionsContextMenu);
    }
    setWindowIcon(style()->standardIcon(QStyle::SP_ComputerIcon));
    UpdateTexts();
    EnableControls();
    UpdateButtons();
    ResetProgress();
    // The run is queued instead of called, because OnRun returns only after the script has ended
    // and would hold up the initialisation. It starts once the event loop gets to it.
    if (!g_AppState.scriptPath.empty() && !g_AppState.noScriptStartAuto)
        QMetaObject::invokeMethod(
            this, [this] { OnRun(); }, Qt::QueuedConnection);
    if (g_bNoProgress) {
        setAttribute(Qt::WA_ShowWithoutActivating);
        setWindowState(Qt::WindowMinimized);
    } else {
        // Only the minimized bit is removed, so a maximized window stays maximized.
        setWindowState(windowState() & ~Qt::WindowMinimized);
    }
    return true;
}

void COVExecDlg::OnRun() {
    // The check also stops a second run from being started by an event that is handled during the
    // first.
    if (m_bRunning || g_AppState.scriptPath.empty())
        return;
    {
        // The flag is on for this block only. It has to be off again before the updates below,
        // which would otherwise show a running script.
        CAutoOnOff running(&m_bRunning);
        ResetProgress();
        UpdateButtons();
        UpdateTexts();
        COVLuaExec exec;
        // Starts as false, so a run that does not report success counts as failed.
        bool succeeded = false;
        exec.Prepare();
        exec.ScriptExec(g_AppState.scriptPath, &succeeded);
        exec.Finish();
        m_bLastRunFailed = !succeeded;
    }
    // What is still to be drawn (the closing of the last log line) is shown now that nothing pumps.
    ShowEverythingNow();
    UpdateButtons();
    EnableControls();
    UpdateTexts();
    // In quiet mode nobody is expected to close the window, so it closes itself after the run.
    if (g_bQuietMode)
        done(IDCANCEL);
}

// Pausing and resuming are two nested calls. The first one, made from within the running script,
// waits in its own event loop, so the script stands still while the window keeps responding. The
// second one arrives through that loop, clears m_bPaused and quits the loop; the first then
// returns and the script goes on.
void COVExecDlg::OnPause() {
    if (!m_bRunning && !m_bPaused)
        return;
    m_bPaused = !m_bPaused;
    UpdateButtons();
    UpdateTexts();
    if (!m_bPaused) {
        if (m_pPauseLoop != nullptr)
            m_pPauseLoop->quit();
        // An interrupt noted during the pause is carried out now. m_bPaused must already be false,
        // or OnCancel would ignore it.
        if (std::exchange(m_bInterruptedWhilePaused, false))
            OnCancel();
        return;
    }
    QEventLoop loop;
    // The pointer is valid only while the loop runs; it leads to a local object and is cleared
    // before this call returns.
    m_pPauseLoop = &loop;
    loop.exec();
    m_pPauseLoop = nullptr;
}

void COVExecDlg::OnCancel() {
    // A paused script cannot be cancelled; it has to be resumed first.
    if (m_bPaused)
        return;
    // During a run this only places a request, and the window stays open; without a run it closes
    // the window.
    if (m_bRunning)
        RequestCancel();
    else
        done(IDCANCEL);
}

// Unlike a click on Cancel, an interrupt during a pause is not dropped but kept until the script
// is resumed. With no script running, it closes the window through OnCancel.
void COVExecDlg::OnInterrupt() {
    if (m_bPaused)
        m_bInterruptedWhilePaused = true;
    else
        OnCancel();
}

void COVExecDlg::OnOpen() {
    // Control+O gets here even when the Open button is disabled, so the check cannot be left to
    // the button.
    if (m_bRunning)
        return;
    // The dialog works on a copy, so the current script stays selected when the choice is
    // abandoned.
    std::string path = g_AppState.scriptPath;
    if (!SelectFileToOpen(path, kScriptFileTexts))
        return;
    g_AppState.scriptPath = path;
    ResetProgress();
    // EnableControls reads the log history for the Copy log button, so the history is reset before
    // it is called.
    COVLuaOV::Get().ResetLogHistory();
    UpdateTexts();
    EnableControls();
}

void COVExecDlg::OnCopyLog() {
    std::string text;
    // Each line gets a line end, the last one too: "a" and "b" become "a\r\nb\r\n".
    for (const std::string& line : COVLuaOV::Get().GetLogHistory())
        text += line + "\r\n";
    CopyTextToClipboard(text, ToUiWindow(this));
    ShowInfoMessage("The log-history was copied into clipboard");
}

void COVExecDlg::OnOptions() {
    EditOptions();
}

void COVExecDlg::OnParams() {
    EditScriptParams();
}

void COVExecDlg::OnAbout() {
    CAboutDlg about(this);
    about.DoModal();
}

// Sets captions, enabled states and focus from the current flags. For a script with log lines that
// is paused, Cancel is disabled, Pause reads "Unpause" and Copy log is enabled; once resumed,
// Cancel is available again and Copy log is not.
void COVExecDlg::UpdateButtons() {
    const bool hasScript = !g_AppState.scriptPath.empty();
    const bool hasLog = !COVLuaOV::Get().GetLogHistory().empty();
    GetButton(kExecCancel)->setText(m_bRunning ? QStringLiteral("Cancel") : QStringLiteral("Close"));
    GetButton(kExecPause)->setText(m_bPaused ? QStringLiteral("Un&pause") : QStringLiteral("&Pause"));
    GetButton(kExecCancel)->setEnabled(!m_bPaused);
    GetButton(kExecRun)->setEnabled(hasScript && !m_bRunning);
    GetButton(kExecPause)->setEnabled(m_bRunning);
    GetButton(kExecOpen)->setEnabled(!m_bRunning);
    GetButton(kExecCopyLog)->setEnabled(hasLog && (!m_bRunning || m_bPaused));
    // The focus is set last, because a button that is still disabled cannot take it.
    GetButton(m_bRunning ? kExecPause : kExecRun)->setFocus();
}

void COVExecDlg::EnableControls() {
    // Run depends on the path alone here, unlike in UpdateButtons, so this method suits moments
    // without a running script, such as the end of OnRun or a newly opened file.
    GetButton(kExecRun)->setEnabled(!g_AppState.scriptPath.empty());
    GetButton(kExecPause)->setEnabled(m_bRunning);
    GetButton(kExecCopyLog)->setEnabled(!COVLuaOV::Get().GetLogHistory().empty());
    GetButton(kExecOpen)->setEnabled(!m_bRunning);
}

void COVExecDlg::UpdateTexts() {
    m_pScriptLabel->setText(g_AppState.scriptPath.empty()
                                ? QStringLiteral("No script opened - use the Open button to select one")
                                : QString::fromStdString(g_AppState.scriptPath));
    // The text follows m_bRunning only, so a paused script still shows the waiting text.
    m_pStatusLabel->setText(m_bRunning ? QStringLiteral("Wait please...")
                                       : QStringLiteral("Idle \u2013 no script processed."));
}
