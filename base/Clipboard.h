#pragma once

#include <string>

class CExtStringArray;
class UiWindow;

// Putting text on the clipboard for the user to paste elsewhere (the log history, text reports).

// Places the text on the clipboard on behalf of the window, or of the main window when none is
// given. False when there is no window or the clipboard cannot be opened or filled (so always
// without a display).
bool CopyTextToClipboard(const std::string &text, UiWindow *window = nullptr);
// The lines, each followed by "\r\n" (the last one too), as one text on the clipboard.
bool CopyLinesToClipboard(const CExtStringArray &lines, UiWindow *window = nullptr);
