#pragma once

#include "base/gui/BaseDialog.h"

#include <functional>
#include <string>

class COutputASCIIDlg;
class QKeyEvent;
class QPlainTextEdit;
class QPushButton;

// The output window on the display: a text report read-only in the dialog font, its columns at the
// report's tab stops, with Export (the clipboard or a file) and Close. What it shows and exports
// belongs to the core's output dialog; F1 asks for the help topic named by the caption.
class COutputASCIIWindow : public CBaseDialog {
public:
    // Opens the help topic of a window's caption.
    using HelpHandler = std::function<bool(const std::string&)>;

    // Without a help handler F1 does nothing (and still counts as handled).
    COutputASCIIWindow(COutputASCIIDlg& dialog, HelpHandler help, QWidget* parent = nullptr);

    bool OnInitDialog() override;
    // Shows the document as it is now, from its start and with nothing selected.
    void Refresh();
    void OnExport();
    // Always true: the request is handled whether or not a topic opened.
    bool OnHelpInfo();

    QPlainTextEdit* GetEdit() const { return m_pEdit; }
    QPushButton* GetExportButton() const { return m_pExport; }
    QPushButton* GetCloseButton() const { return m_pClose; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ApplyTabStops();

    COutputASCIIDlg& m_dialog;
    HelpHandler m_help;
    QPlainTextEdit* m_pEdit;
    QPushButton* m_pExport;
    QPushButton* m_pClose;
};
