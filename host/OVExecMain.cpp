#include "host/OVExecApp.h"
#include "host/gui/QtAppWindows.h"

int main(int argc, char** argv) {
    const auto windows = CreateQtAppWindows();
    COVExecApp app(windows.get());
    return app.InitInstance(argc, argv);
}
