#pragma once

#include <string>

// The only way a message reaches the user: each call goes to the installed user-interface backend
// (a box with the application's title as caption, or only the log when there is no display).
// Each caller decides itself whether quiet mode suppresses the box.

// The button codes a box answers with.
enum MessageBoxResult { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };
enum class MessageIcon { Information, Warning, Error, Question };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };

int ShowMessageBox(const std::string& text, MessageIcon icon, MessageButtons buttons);

int ShowInfoMessage(const std::string& text);
int ShowInfoMessageID(int textId);
int ShowErrorMessage(const std::string& text);
int ShowErrorMessageID(int textId);
int AskYesNoCancel(const std::string& text);
int AskYesNoCancelID(int textId);

// A result the user should know of: written to the application log and shown in the error (information) box
// unless the program runs quietly.
void ReportErrorMessage(const std::string& text);
void ReportInfoMessage(const std::string& text);
// An error box that quiet mode does not suppress; since nobody would see it there, it is logged instead.
void ShowErrorMessageEvenWhenQuiet(const std::string& text);
void ShowInfoMessageEvenWhenQuiet(const std::string& text);
