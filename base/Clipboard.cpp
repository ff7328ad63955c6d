/*
 * Hands text to the user interface backend for the clipboard, with a window as its owner; lines
 * are first joined into one text.
 */
#include "base/Clipboard.h"

#include "base/StringArrays.h"
#include "base/Texts.h"
#include "base/UiBackend.h"

bool CopyTextToClipboard(const std::string &text, UiWindow *window) {
    UiBackend &backend = GetUiBackend();
    UiWindow *owner = window != nullptr ? window : backend.GetMainWindow();
    if (owner == nullptr)
        return false;
    return backend.SetClipboardText(owner, text);
}

bool CopyLinesToClipboard(const CExtStringArray &lines, UiWindow *window) {
    std::string text;
    for (int i = 0; i < lines.GetSize(); ++i) {
        text += lines[i];
        text += kLineSeparator;
    }
    // An empty array is passed on too, as an empty text.
    return CopyTextToClipboard(text, window);
}
