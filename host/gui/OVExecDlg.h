#pragma once

#include "host/gui/GenerovaniInfoWindow.h"

#include <map>

class QEventLoop;
class QLabel;
class QPushButton;

// The one window of an interactive run: the script path, the log of the running script with its
// progress, and the buttons that open, run, pause and cancel a script, copy the log and open the
// option and parameter dialogs. The script runs inside the Run handler on the one GUI thread; the
// clicks reach the window while it runs through the user-break check, which pumps the events. While
// the dialog exists it is the progress window of every long operation.

enum : int {
    kExecRun = 4,
    kExecCancel = 2,
    kExecPause = 3,
    kExecParams = 1013,
    kExecCopyLog = 1011,
    kExecOptions = 1012,
    kExecOpen = 1030,
};

class COVExecDlg : public CGenerovaniInfoWindow {
public:
    explicit COVExecDlg(QWidget* parent = nullptr);
    ~COVExecDlg() override;

    bool OnInitDialog() override;

    void OnRun();
    // Pauses a running script, or resumes it: while paused the script stands still inside the
    // event loop of the first press, which the second press ends.
    void OnPause();
    // While running, a request that the next user-break check asks about; when idle, closes.
    void OnCancel();
    // An interrupt of the process (Ctrl+C, SIGTERM) is a press of Cancel, which the dialog polls for. While the
    // script is paused, when Cancel cannot be pressed, it is kept and pressed as soon as the pause ends.
    void OnInterrupt();
    void OnOpen();
    void OnCopyLog();
    void OnOptions();
    void OnParams();
    void OnAbout();

    void UpdateButtons();
    void EnableControls();
    void UpdateTexts();

    bool IsRunning() const { return m_bRunning; }
    bool IsPaused() const { return m_bPaused; }
    // Whether the last run failed to load or stopped on an error.
    bool LastRunFailed() const { return m_bLastRunFailed; }
    QPushButton* GetButton(int command) const;
    QLabel* GetScriptLabel() const { return m_pScriptLabel; }
    QLabel* GetStatusLabel() const { return m_pStatusLabel; }

protected:
    void reject() override { OnCancel(); }

private:
    QPushButton* AddButton(int command, const char* text);

    bool m_bRunning = false;
    bool m_bPaused = false;
    bool m_bLastRunFailed = false;
    bool m_bInterruptedWhilePaused = false;
    QEventLoop* m_pPauseLoop = nullptr;
    std::map<int, QPushButton*> m_buttons;
    QLabel* m_pScriptLabel = nullptr;
    QLabel* m_pStatusLabel = nullptr;
};
