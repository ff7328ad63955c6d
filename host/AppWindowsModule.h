#pragma once

// The windows of an interactive run come from a module beside the program ("ovwindows.so"), loaded only when the
// environment names a display: the toolkit's libraries are a large part of the start-up, and an unattended run
// without a display never needs them.

#include "host/OVExecApp.h"

#include <memory>

// The module's windows; null without a display, or when the module cannot be loaded (the reason goes to stderr,
// and the program runs without windows).
std::unique_ptr<CAppWindows> LoadAppWindowsModule();
