/*
 * Sends the box helpers through one backend call and passes its button code back. The Report
 * functions log in either mode and add a box when the program is not quiet. The EvenWhenQuiet
 * functions do one or the other, so outside quiet mode they write no log entry themselves.
 */
#include "base/MessageBoxes.h"

#include "base/AppLog.h"
#include "base/QuietMode.h"
#include "base/StringResources.h"
#include "base/UiBackend.h"

// g_bQuietMode is not read on this path, so AskYesNoCancel reaches the backend in quiet mode too.
int ShowMessageBox(const std::string& text, MessageIcon icon, MessageButtons buttons) {
    return GetUiBackend().ShowMessageBox(text, icon, buttons);
}

int ShowInfoMessage(const std::string& text) {
    return ShowMessageBox(text, MessageIcon::Information, MessageButtons::Ok);
}
int ShowInfoMessageID(int textId) {
    return ShowInfoMessage(LoadStringResource(textId));
}

int ShowErrorMessage(const std::string& text) {
    return ShowMessageBox(text, MessageIcon::Error, MessageButtons::Ok);
}
int ShowErrorMessageID(int textId) {
    return ShowErrorMessage(LoadStringResource(textId));
}

int AskYesNoCancel(const std::string& text) {
    return ShowMessageBox(text, MessageIcon::Question, MessageButtons::YesNoCancel);
}
int AskYesNoCancelID(int textId) {
    return AskYesNoCancel(LoadStringResource(textId));
}

void ReportErrorMessage(const std::string& text) {
    // Logged first, so the entry does not wait for the user to answer the box.
    WriteAppLog(text);
    if (!g_bQuietMode) {
        ShowErrorMessage(text);
    }
}

void ReportInfoMessage(const std::string& text) {
    WriteAppLog(text);
    if (!g_bQuietMode) {
        ShowInfoMessage(text);
    }
}

void ShowErrorMessageEvenWhenQuiet(const std::string& text) {
    if (g_bQuietMode)
        WriteAppLog(text);
    else
        ShowErrorMessage(text);
}

void ShowInfoMessageEvenWhenQuiet(const std::string& text) {
    if (g_bQuietMode)
        WriteAppLog(text);
    else
        ShowInfoMessage(text);
}
