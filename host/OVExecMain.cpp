#include "host/OVExecApp.h"

int main(int argc, char** argv) {
    COVExecApp app;
    return app.InitInstance(argc, argv);
}
