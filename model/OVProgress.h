#pragma once

// The progress of a long operation of the model: a level of the host's progress dialog when progress is shown,
// the dialog exists and the operation has enough steps for a level; otherwise, when progress is shown and the
// operation has more steps than the wait dialog waits for, the modeless wait dialog with its Cancel; otherwise
// nothing. Either way the operation steps it and asks it whether to stop.

#include "base/ProgressService.h"
#include "base/WaitDlg.h"

#include <memory>
#include <optional>
#include <string>

class COVProgress {
public:
    // No level below nLevelFrom steps; no wait dialog unless there are more than nWaitAbove steps.
    COVProgress(const std::string& strText, int nSteps, int nLevelFrom, int nWaitAbove);

    bool HasLevel() const { return m_level.has_value(); }
    bool HasWaitDialog() const { return m_pWait != nullptr; }
    void Step();
    // Cancel pressed in the wait dialog, or the user's break while a level is shown.
    bool IsCancelled();

    // Steps a level can never reach, and a count the wait dialog never waits for.
    static constexpr int kNever = 0x7fffffff;

private:
    std::optional<CProgressLevel> m_level;
    std::unique_ptr<CWaitDlg> m_pWait;
};
