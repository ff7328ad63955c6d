#pragma once

#include "host/OVExecApp.h"

#include <memory>

// The windows of an interactive run on a display: the toolkit's application object, the windowed
// user interface and the main dialog. Without a display (or when the toolkit cannot reach one) the
// program stays headless. The entry makes them without seeing the toolkit.
std::unique_ptr<CAppWindows> CreateQtAppWindows();
