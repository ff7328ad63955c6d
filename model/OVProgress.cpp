/*
 * Chooses one display at construction, or none, and passes the later steps and cancel queries to
 * it.
 */
#include "model/OVProgress.h"

COVProgress::COVProgress(const std::string& strText, int nSteps, int nLevelFrom, int nWaitAbove) {
    ProgressService& progress = GetProgressService();
    if (!progress.IsProgressShown()) {
        return;
    }
    // Too few steps for a level still reach the wait test: with nLevelFrom 100 and nWaitAbove 10,
    // 50 steps get the wait dialog.
    if (progress.HasProgressDialog() && nSteps >= nLevelFrom) {
        m_level.emplace(strText, nSteps);
    } else if (nSteps > nWaitAbove) {
        m_pWait = std::make_unique<CWaitDlg>();
        m_pWait->m_bCancelAllowed = true;
        m_pWait->CreateModeless();
        m_pWait->SetText(strText);
        m_pWait->SetRange(0, nSteps);
    }
}

void COVProgress::Step() {
    if (m_level) {
        m_level->Step();
    } else if (m_pWait) {
        m_pWait->StepIt();
    }
}

bool COVProgress::IsCancelled() {
    if (m_level) {
        return m_level->IsUserBreak();
    }
    return m_pWait != nullptr && m_pWait->CheckCancel();
}
