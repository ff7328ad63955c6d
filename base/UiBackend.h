#pragma once

#include "base/MessageBoxes.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// What the core needs from the user interface, behind one interface so that core code never
// depends on a window toolkit: the program installs the toolkit's backend when it has a display,
// and without one the headless backend answers as if no interface were there.

// A window as core code sees it: an opaque handle that only the installed backend interprets.
class UiWindow;

// A modeless window that a long operation shows while it works: a text, for the wait window a
// progress bar with its percentage, and a Cancel button. The operation's dialog object keeps the
// state; the window shows it and records presses of Cancel. While it exists its owner is disabled,
// unless the owner was disabled already.
class UiProgressDialog {
public:
    virtual ~UiProgressDialog() = default;
    virtual void SetText(const std::string &text) = 0;
    // 0 to 100; a value beyond shows as the nearest end.
    virtual void SetBarPos(int percent) = 0;
    virtual void SetPercentText(const std::string &text) = 0;
    virtual void SetCancelEnabled(bool enabled) = 0;
    // Whether Cancel (the button, Escape or closing the window) was pressed since the last call.
    virtual bool TakeCancelPress() = 0;
};

// What a file dialog asks for.
struct UiFileDialogRequest {
    bool save = false;
    // The desktop's own dialog; otherwise the toolkit's built-in one.
    bool newStyle = true;
    std::string folder;
    std::string fileName;
    std::string defaultExtension;
    // Pairs of a description and its patterns ("*.lua", "*.exe;*.com"), in the order shown.
    std::vector<std::pair<std::string, std::string>> filters;
};

enum class FileDialogOutcome { Confirmed, Cancelled, Failed };
class COutputASCIIDlg;

class UiBackend {
public:
    virtual ~UiBackend() = default;

    // The application's main window, or null while there is none.
    virtual UiWindow *GetMainWindow() = 0;
    // Replaces the clipboard's content with the text on behalf of the window; false when the
    // clipboard cannot be opened or filled.
    virtual bool SetClipboardText(UiWindow *owner, const std::string &text) = 0;
    // Shows a message box with the application's title and answers the button pressed.
    virtual int ShowMessageBox(const std::string &text, MessageIcon icon, MessageButtons buttons) = 0;
    // Handles the events waiting for the interface, so it stays responsive during long work.
    virtual void PumpMessages() = 0;
    // Asks where a text export goes, destination preselected (0 clipboard, 1 file); on OK stores
    // the choice. Answers IDOK or IDCANCEL.
    virtual int AskExportDestination(int &destination) = 0;
    // Shows the output window modally until the user closes it.
    virtual void ShowOutputWindow(COutputASCIIDlg &dialog) = 0;

    // The window of a modeless wait (template 24576) or information (any other template) dialog,
    // owned by the parent's top-level window or, without a parent, by the main window. Cancel is
    // disabled (information) or hidden (wait) unless allowed. Null when nothing can be shown.
    virtual std::unique_ptr<UiProgressDialog> CreateProgressDialog(int templateId, UiWindow *parent,
                                                                   bool cancelAllowed) = 0;
    // The hourglass cursor, optionally with the mouse captured for the window; the callers nest them.
    virtual void BeginWaitCursor(UiWindow *capture) = 0;
    virtual void EndWaitCursor(UiWindow *capture) = 0;
    // Runs a file dialog; on confirmation `chosen` is the path. A dialog that cannot be shown
    // answers Failed with the toolkit's error code.
    virtual FileDialogOutcome ShowFileDialog(const UiFileDialogRequest &request, std::string &chosen,
                                             int &errorCode) = 0;
    // The screen's vertical logical pixels per inch.
    virtual int GetScreenResolution() = 0;
    // The face and point size of the desktop's font for window and icon titles.
    virtual void GetIconTitleFont(std::string &face, int &points) = 0;
    // Whether someone can answer a question or make a choice; without that a question takes its default answer.
    virtual bool IsInteractive() const { return false; }
    // Lets the user pick one of the items; false when nothing was chosen or nobody can choose.
    virtual bool ChooseItem(const std::string &, const std::vector<std::string> &, std::string &) { return false; }
};

// No display: there is no main window and no clipboard, and messages are only logged.
class HeadlessUiBackend : public UiBackend {
public:
    UiWindow *GetMainWindow() override { return nullptr; }
    bool SetClipboardText(UiWindow *, const std::string &) override { return false; }
    // The message goes to the application log; a question takes its default (first) button, so an
    // unattended run never waits for an answer.
    int ShowMessageBox(const std::string &text, MessageIcon icon, MessageButtons buttons) override;
    void PumpMessages() override {}
    // Nobody can choose a destination, so an export is cancelled; a window is not shown.
    int AskExportDestination(int &) override { return IDCANCEL; }
    void ShowOutputWindow(COutputASCIIDlg &) override {}
    std::unique_ptr<UiProgressDialog> CreateProgressDialog(int, UiWindow *, bool) override { return nullptr; }
    void BeginWaitCursor(UiWindow *) override {}
    void EndWaitCursor(UiWindow *) override {}
    // Nobody can choose, so the dialog counts as cancelled.
    FileDialogOutcome ShowFileDialog(const UiFileDialogRequest &, std::string &, int &) override {
        return FileDialogOutcome::Cancelled;
    }
    // The neutral values, under which no font is scaled.
    int GetScreenResolution() override { return 96; }
    void GetIconTitleFont(std::string &face, int &points) override;
};

// Makes the backend the process's interface; the caller keeps it alive while it is installed. Null
// reinstalls the headless backend, which is also the one in place at start.
void InstallUiBackend(UiBackend *backend);
UiBackend &GetUiBackend();
