/*
 * Runs a script with a progress object that displays nothing, installed as the main progress
 * window for the length of the run so that break checks reach it.
 */
#include "host/HeadlessRun.h"

#include "host/GenerovaniInfoDlg.h"
#include "host/InterruptAsCancel.h"
#include "host/OVLuaExec.h"

namespace {

// The main window's progress state without a window: an interrupt is its Cancel button.
class CHeadlessProgress : public CGenerovaniInfoDlg {
public:
    CHeadlessProgress() : CGenerovaniInfoDlg(false) {}

protected:
    bool CheckCancel() override {
        // Taking the request clears it, so one interrupt presses Cancel once; the base class then
        // applies its own rule on whether Cancel is allowed.
        if (TakeInterruptRequest())
            RequestCancel();
        return CGenerovaniInfoDlg::CheckCancel();
    }
};

} // namespace

bool RunScriptHeadless(const std::string& scriptPath) {
    CInterruptAsCancel interrupts;
    CHeadlessProgress progress;
    SetMainProgressWindow(&progress);
    progress.ResetProgress();
    COVLuaExec exec;
    bool succeeded = false;
    exec.Prepare();
    exec.ScriptExec(scriptPath, &succeeded);
    exec.Finish();
    // Uninstalled while `progress` still lives, so the global never points at a destroyed local.
    SetMainProgressWindow(nullptr);
    return succeeded;
}
