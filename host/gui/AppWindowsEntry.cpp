// The entry of the window module: ovexec loads the module only when there is a display to open, so a run
// without one never loads the toolkit's libraries.
#include "host/gui/QtAppWindows.h"

extern "C" CAppWindows* OVCreateAppWindows() {
    return CreateQtAppWindows().release();
}
