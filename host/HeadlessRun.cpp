#include "host/HeadlessRun.h"

#include "host/GenerovaniInfoDlg.h"
#include "host/OVLuaExec.h"

#include <atomic>
#include <csignal>

namespace {

std::atomic<bool> g_interrupted{false};

void OnInterrupt(int) { g_interrupted = true; }

// The main window's progress state without a window: an interrupt is its Cancel button.
class CHeadlessProgress : public CGenerovaniInfoDlg {
public:
    CHeadlessProgress() : CGenerovaniInfoDlg(false) {}

protected:
    bool CheckCancel() override {
        if (g_interrupted.exchange(false))
            RequestCancel();
        return CGenerovaniInfoDlg::CheckCancel();
    }
};

// Installs the interrupt handlers for the length of a run.
class InterruptAsCancel {
public:
    InterruptAsCancel() {
        struct sigaction action = {};
        action.sa_handler = &OnInterrupt;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &m_previousInt);
        sigaction(SIGTERM, &action, &m_previousTerm);
    }
    ~InterruptAsCancel() {
        sigaction(SIGINT, &m_previousInt, nullptr);
        sigaction(SIGTERM, &m_previousTerm, nullptr);
    }
    InterruptAsCancel(const InterruptAsCancel&) = delete;
    InterruptAsCancel& operator=(const InterruptAsCancel&) = delete;

private:
    struct sigaction m_previousInt = {};
    struct sigaction m_previousTerm = {};
};

} // namespace

bool RunScriptHeadless(const std::string& scriptPath) {
    InterruptAsCancel interrupts;
    CHeadlessProgress progress;
    SetMainProgressWindow(&progress);
    progress.ResetProgress();
    COVLuaExec exec;
    bool succeeded = false;
    exec.Prepare();
    exec.ScriptExec(scriptPath, &succeeded);
    exec.Finish();
    SetMainProgressWindow(nullptr);
    return succeeded;
}
