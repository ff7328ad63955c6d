/*
 * Sends the text of a failed run to ReportErrorMessage and repeats it on the terminal when the run
 * is quiet or not windowed.
 */
#include "host/RunFailure.h"

#include "base/MessageBoxes.h"
#include "base/QuietMode.h"
#include "base/TerminalMessage.h"
#include "host/AppState.h"

bool RunHasWindow() {
    return g_AppState.windowed && !g_bQuietMode;
}

void TellTerminalWithoutWindow(const std::string& text) {
    if (!RunHasWindow())
        WriteTerminalLine(text);
}

void ReportRunFailure(const std::string& text) {
    ReportErrorMessage(text);
    TellTerminalWithoutWindow(text);
}
