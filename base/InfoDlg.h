#pragma once

#include <memory>
#include <string>

class UiProgressDialog;
class UiWindow;

// The modeless window that a long operation shows while it works: a text and a Cancel button that
// the operation asks about between its steps. The object keeps the state; the window comes from the
// user interface, so without a display nothing is shown and Cancel is never pressed.

constexpr int kInfoDialogTemplate = 24577;

class CInfoDlg {
public:
    explicit CInfoDlg(int templateId = kInfoDialogTemplate, int textId = 0);
    virtual ~CInfoDlg();
    CInfoDlg(const CInfoDlg&) = delete;
    CInfoDlg& operator=(const CInfoDlg&) = delete;

    // Shows the window, disabling its owner (the parent's top-level window, or the main window)
    // while it exists; true when the window exists.
    virtual bool CreateModeless(UiWindow* parent = nullptr);
    // Closes the window; its owner is enabled again unless it was disabled before.
    void DestroyWindow();
    bool HasWindow() const { return m_pWindow != nullptr; }

    void SetText(const std::string& text);
    // The numbered text; empty when the number is unknown.
    void SetTextID(int textId);

    // Brings the Cancel button up to date when the allowed flag changed, keeps the interface
    // responsive, and reports a press of Cancel once; never while Cancel is not allowed.
    bool CheckCancel();

    // Set by the operation before (or, with the changed flag, after) the window is created.
    bool m_bCancelAllowed = false;
    bool m_bCancelChanged = false;

protected:
    UiProgressDialog* GetWindow() const { return m_pWindow.get(); }

private:
    int m_nTemplateId;
    int m_nTextId;
    bool m_bCancelPressed = false;
    std::unique_ptr<UiProgressDialog> m_pWindow;
};
