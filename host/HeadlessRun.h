#pragma once

#include <string>

// Runs a script without a window, as the main window's Run does: the progress state lives without
// being shown, and an interrupt (Ctrl+C, SIGTERM) stands for the Cancel button. Answers whether
// the script loaded and ran without an error.
bool RunScriptHeadless(const std::string& scriptPath);
