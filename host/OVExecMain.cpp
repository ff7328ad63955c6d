// The program: the windows come from their module when there is a display, then the application runs one mode.
#include "host/AppWindowsModule.h"
#include "host/OVExecApp.h"

int main(int argc, char** argv) {
    const auto windows = LoadAppWindowsModule();
    COVExecApp app(windows.get());
    return app.InitInstance(argc, argv);
}
