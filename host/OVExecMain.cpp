#include "host/OVExecApp.h"
#include "host/gui/QtAppWindows.h"

int main(int argc, char** argv) {
    CQtAppWindows windows;
    COVExecApp app(&windows);
    return app.InitInstance(argc, argv);
}
