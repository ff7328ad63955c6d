/*
 * Implements the lower layers' progress interface with a stack of progress scopes. PushLevel and
 * PopLevel create and destroy scopes, and the step, position and text calls go to the window of
 * the topmost one. The user-break check goes to the shared function and needs no open level.
 */
#include "host/HostProgressService.h"

#include "host/GenerovaniInfoDlg.h"
#include "host/GenerovaniInfoDlgObal.h"

HostProgressService::HostProgressService() = default;
HostProgressService::~HostProgressService() = default;

bool HostProgressService::IsProgressShown() const {
    return !g_bNoProgress;
}

bool HostProgressService::HasProgressDialog() const {
    return GetProgressWindow() != nullptr;
}

void HostProgressService::PushLevel(const std::string& strText, int nSteps) {
    // The scope opens its level on construction and keeps the default of not removing it, so a
    // popped level stays listed as finished.
    m_levels.push_back(std::make_unique<CGenerovaniInfoDlgObal>(strText.c_str(), nSteps));
}

void HostProgressService::PopLevel() {
    // A pop without a matching push is ignored.
    if (!m_levels.empty()) {
        m_levels.pop_back();
    }
}

void HostProgressService::StepProgress() {
    // Without a level opened through this service the call does nothing, even if a window exists.
    if (!m_levels.empty() && m_levels.back()->GetWindow() != nullptr) {
        m_levels.back()->GetWindow()->StepProgress();
    }
}

void HostProgressService::SetProgressPosition(int nPosition) {
    if (!m_levels.empty() && m_levels.back()->GetWindow() != nullptr) {
        m_levels.back()->GetWindow()->SetProgressPos(nPosition);
    }
}

void HostProgressService::SetInfoLines(const std::string& strLine1, const std::string& strLine2) {
    if (!m_levels.empty() && m_levels.back()->GetWindow() != nullptr) {
        m_levels.back()->GetWindow()->SetInfoLines(strLine1, strLine2);
    }
}

void HostProgressService::SetStatusText(const std::string& strText) {
    if (!m_levels.empty() && m_levels.back()->GetWindow() != nullptr) {
        m_levels.back()->GetWindow()->SetStepText(strText);
    }
}

bool HostProgressService::IsUserBreak() {
    return ::IsUserBreak();
}

HostProgressService& GetHostProgressService() {
    static HostProgressService service;
    return service;
}
