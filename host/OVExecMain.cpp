// The program: the windows come from their module when there is a display, then the application runs one mode.
#include "host/AppWindowsModule.h"
#include "host/OVExecApp.h"
#include "platform/process/AbandonedThreads.h"
#include "platform/process/FileSizeSignal.h"

int main(int argc, char** argv) {
    IgnoreFileSizeSignal();
    const auto windows = LoadAppWindowsModule();
    COVExecApp app(windows.get());
    const int status = app.InitInstance(argc, argv);
    EndProcessIfThreadsAbandoned(status);
    return status;
}
