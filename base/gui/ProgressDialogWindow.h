#pragma once

#include "base/UiBackend.h"
#include "base/gui/BaseDialog.h"

#include <QPointer>

class QLabel;
class QProgressBar;
class QPushButton;

// The window of a modeless wait or information dialog of a long operation: an icon, the text, for
// the wait dialog a bar and its percentage, and Cancel. Enter does nothing and Cancel (the button,
// Escape, closing) only records a press for the operation to ask about; it never closes the window.
class CProgressDialogWindow : public CBaseDialog, public UiProgressDialog {
public:
    // The owner is disabled while the window exists, unless it was disabled already.
    CProgressDialogWindow(int templateId, QWidget* owner, bool cancelAllowed);
    ~CProgressDialogWindow() override;

    void SetText(const std::string& text) override;
    void SetBarPos(int percent) override;
    void SetPercentText(const std::string& text) override;
    void SetCancelEnabled(bool enabled) override;
    bool TakeCancelPress() override;

    QLabel* GetTextLabel() const { return m_pText; }
    QLabel* GetPercentLabel() const { return m_pPercent; }
    QProgressBar* GetBar() const { return m_pBar; }
    QPushButton* GetCancelButton() const { return m_pCancel; }

protected:
    void accept() override {}
    void reject() override { m_bCancelPressed = true; }

private:
    QPointer<QWidget> m_pOwner;
    bool m_bOwnerDisabled = false;
    bool m_bCancelPressed = false;
    QLabel* m_pText = nullptr;
    QLabel* m_pPercent = nullptr;
    QProgressBar* m_pBar = nullptr;
    QPushButton* m_pCancel = nullptr;
};
