#pragma once

#include <string>

// How a failed run reaches its user. With a window the box shows it; a quiet run or one without a
// display has nobody looking at boxes, so the failure is also one line on the terminal.

// Someone watches the run's windows: a display is open and the run is not quiet. Otherwise nothing is
// shown and nothing is started that would wait for a user.
bool RunHasWindow();

// The text on the terminal when the run has no window.
void TellTerminalWithoutWindow(const std::string& text);

// ReportErrorMessage, and TellTerminalWithoutWindow.
void ReportRunFailure(const std::string& text);
