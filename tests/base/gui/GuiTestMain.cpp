// The test program of the windows: one application object for every test, drawn off screen, with
// the windowed user interface installed and the settings and the application log in a fresh folder.
#include "base/AppLog.h"
#include "base/DialogSupport.h"
#include "base/gui/QtUiBackend.h"
#include "tests/support/AllSkippedStatus.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    char folderTemplate[] = "/tmp/ovgui-tests-XXXXXX";
    const std::filesystem::path folder = mkdtemp(folderTemplate);
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    SetAppLogName((folder / "app.log").string());

    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QtUiBackend backend("Orveda OVExec module");
    InstallUiBackend(&backend);
    InitDialogSupport();

    const int result = RUN_ALL_TESTS();
    InstallUiBackend(nullptr);
    std::filesystem::remove_all(folder);
    return AllSkippedStatus(result);
}
