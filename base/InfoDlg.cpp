/*
 * Drives a progress window that may be absent, in which case setting a text does nothing. The
 * working operation has to call CheckCancel again and again, because that call pumps the messages
 * and collects the button press.
 */
#include "base/InfoDlg.h"

#include "base/StringResources.h"
#include "base/UiBackend.h"

CInfoDlg::CInfoDlg(int templateId, int textId) : m_nTemplateId(templateId), m_nTextId(textId) {}

CInfoDlg::~CInfoDlg() = default;

bool CInfoDlg::CreateModeless(UiWindow* parent) {
    m_pWindow = GetUiBackend().CreateProgressDialog(m_nTemplateId, parent, m_bCancelAllowed);
    if (m_pWindow && m_nTextId != 0)
        SetTextID(m_nTextId);
    return m_pWindow != nullptr;
}

void CInfoDlg::DestroyWindow() {
    m_pWindow.reset();
}

void CInfoDlg::SetText(const std::string& text) {
    if (m_pWindow)
        m_pWindow->SetText(text);
}

void CInfoDlg::SetTextID(int textId) {
    SetText(LoadStringResource(textId));
}

bool CInfoDlg::CheckCancel() {
    if (m_bCancelChanged) {
        if (m_pWindow)
            m_pWindow->SetCancelEnabled(m_bCancelAllowed);
        m_bCancelChanged = false;
    }
    // Pumped before the press is taken, so that a click still waiting in the queue can count in
    // this call.
    GetUiBackend().PumpMessages();
    if (m_pWindow && m_pWindow->TakeCancelPress())
        m_bCancelPressed = true;
    // Returning here keeps a recorded press, which is reported once Cancel is allowed.
    if (!m_bCancelAllowed)
        return false;
    const bool pressed = m_bCancelPressed;
    m_bCancelPressed = false;
    return pressed;
}
