#pragma once

#include "base/UiBackend.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <string>
#include <utility>

// The user interface on a display: message boxes with the application's title, the clipboard, the
// wait cursor, file dialogs and the windows of long operations, all on the one GUI thread. What it
// does not show itself it leaves to the headless behaviour. A box that reaches it in quiet mode
// (only those shown even when quiet do) is logged instead, so an unattended run never waits.
class QtUiBackend : public HeadlessUiBackend {
public:
    explicit QtUiBackend(std::string title);

    // The application's main window (the main dialog), or null.
    void SetMainWidget(QWidget* widget) { m_pMainWidget = widget; }
    // What F1 in the output window opens, given the window's caption: the program's window help,
    // which the base library cannot reach itself. Without one F1 does nothing.
    void SetWindowHelp(std::function<bool(const std::string&)> help) { m_windowHelp = std::move(help); }

    UiWindow* GetMainWindow() override;
    bool SetClipboardText(UiWindow* owner, const std::string& text) override;
    int ShowMessageBox(const std::string& text, MessageIcon icon, MessageButtons buttons) override;
    void PumpMessages() override;
    int AskExportDestination(int& destination) override;
    // Over the dialog's parent, or the active modal window, or the main window.
    void ShowOutputWindow(COutputASCIIDlg& dialog) override;
    std::unique_ptr<UiProgressDialog> CreateProgressDialog(int templateId, UiWindow* parent,
                                                           bool cancelAllowed) override;
    void BeginWaitCursor(UiWindow* capture) override;
    void EndWaitCursor(UiWindow* capture) override;
    FileDialogOutcome ShowFileDialog(const UiFileDialogRequest& request, std::string& chosen, int& errorCode) override;
    int GetScreenResolution() override;
    void GetIconTitleFont(std::string& face, int& points) override;
    bool IsInteractive() const override { return true; }
    bool ChooseItem(const std::string& title, const std::vector<std::string>& items, std::string& chosen) override;

private:
    // The window that a box or dialog belongs to: the active modal one, else the main window.
    QWidget* DialogParent() const;

    std::string m_strTitle;
    QPointer<QWidget> m_pMainWidget;
    std::function<bool(const std::string&)> m_windowHelp;
};

// A window handle of the core is a widget here.
QWidget* ToWidget(UiWindow* window);
UiWindow* ToUiWindow(QWidget* widget);
