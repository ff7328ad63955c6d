#pragma once

#include "base/MessageBoxes.h"

#include "base/MessageBoxes.h"

#include <string>

// What the core needs from the user interface, behind one interface so that core code never
// depends on a window toolkit: the program installs the toolkit's backend when it has a display,
// and without one the headless backend answers as if no interface were there.

// A window as core code sees it: an opaque handle that only the installed backend interprets.
class UiWindow;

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
};

// Makes the backend the process's interface; the caller keeps it alive while it is installed. Null
// reinstalls the headless backend, which is also the one in place at start.
void InstallUiBackend(UiBackend *backend);
UiBackend &GetUiBackend();
