// The main dialog's progress while the demo script works, watched as a user watches it: the script imports its
// loans, builds categories and waits for its 4ft task in the pooler of the build's root folder. Each of these is
// a step line with its percentage; the wait's information lines say how many tasks have ended and which one is
// waited for, and a run that has ended reads full.
#include "base/ApplicationFolder.h"
#include "base/ProgressService.h"
#include "base/QuietMode.h"
#include "host/AppState.h"
#include "host/HostProgressService.h"
#include "host/OVDataParams.h"
#include "host/gui/GenerovaniInfoStepListBox.h"
#include "host/gui/OVExecDlg.h"
#include "persist/DBModule.h"
#include "persist/MetabaseLoadOptions.h"
#include "pooler/GenerationSignal.h"
#include "tests/base/TempFolder.h"
#include "tests/base/gui/UiScript.h"
#include "tests/platform/registry/EnvOverride.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/ChildProcesses.h"
#include "tests/support/ScopedOdbcIni.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

std::string ExamplesFolder() {
    return std::filesystem::canonical(std::filesystem::path(kTestScriptsDir) / "../../examples").string();
}

// The dialog as the program opens it: the build's root folder, its settings and its progress service.
class DialogInBuildRoot {
public:
    DialogInBuildRoot() : m_savedFolder(GetApplicationFolder()) {
        SetApplicationFolder(std::filesystem::path(kExecPath).parent_path().string());
        InitApplicationFolder();
        InitDBModule();
        m_savedLoadOptions = g_LoadOptions;
        SetStartupLoadOptions(g_LoadOptions);
        GetOVDataParams().Load(GetProgramRootFolder());
        InstallSharedSettings(&GetOVDataParams());
        InstallProgressService(&GetHostProgressService());
    }
    ~DialogInBuildRoot() {
        InstallProgressService(nullptr);
        InstallSharedSettings(nullptr);
        g_LoadOptions = m_savedLoadOptions;
        SetApplicationFolder(m_savedFolder);
        InitApplicationFolder();
        InitDBModule();
        g_AppState = AppState{};
        g_bQuietMode = false;
    }

private:
    std::string m_savedFolder;
    SMetabaseLoadOptions m_savedLoadOptions;
};

// The poolers of the build's root folder that this process started and that stand still.
std::vector<ChildProcess> StoppedPoolers() {
    std::vector<ChildProcess> stopped = ChildrenNamed(std::filesystem::path(kPoolerPath).filename().string());
    std::erase_if(stopped, [](const ChildProcess& pooler) { return pooler.state != 'T'; });
    return stopped;
}

TEST(OVExecDlgProgressTest, TheBarAndTheStepLinesFollowTheImportTheCategoriesAndTheWait) {
    TempFolder folder;
    ScopedOdbcIni odbcIni(folder.Path("odbc.ini"));
    DialogInBuildRoot root;
    g_AppState = AppState{};
    g_AppState.noScriptStartAuto = true;
    g_AppState.scriptPath = ExamplesFolder() + "/demo.lua";
    g_AppState.scriptParamNames = {"folder"};
    g_AppState.scriptParamValues = {folder.Path()};
    g_bQuietMode = true;
    COVExecDlg dialog;
    dialog.OnInitDialog();
    dialog.show();
    const SGenerovaniInfoControls& controls = dialog.GetControls();

    // While the task runs, the wait is the current step: nothing has ended yet, and the task is named. A fast
    // pooler could end the task before any look at the window, so the pooler stands still in its generation until
    // the window has been read. The time bound only keeps a window that never shows the wait from holding the run
    // for good.
    const EnvOverride stopInGeneration(kPoolerSignalVariable, std::to_string(SIGSTOP).c_str());
    const auto waitShown = [&] {
        const auto& levels = dialog.GetLevels();
        const int current = dialog.GetCurrentLevel();
        return current >= 0 && current < static_cast<int>(levels.size()) &&
               levels[current].text == "Waiting for results" && levels[current].total == 1 &&
               controls.infoLine1->text() == "Tasks ended: 0 of 1";
    };
    std::vector<ChildProcess> held;
    std::optional<std::chrono::steady_clock::time_point> heldSince;
    UiScript ui;
    ui.When(
        [&] {
            held = StoppedPoolers();
            if (held.empty())
                return false;
            heldSince = heldSince.value_or(std::chrono::steady_clock::now());
            return waitShown() || std::chrono::steady_clock::now() - *heldSince > std::chrono::seconds(60);
        },
        [&] {
            EXPECT_TRUE(waitShown());
            EXPECT_EQ(controls.stepBar->value(), 0);
            EXPECT_TRUE(controls.infoLine2->text().startsWith("'Who defaults': "))
                << controls.infoLine2->text().toStdString();
            for (const ChildProcess& pooler : held)
                kill(pooler.pid, SIGCONT);
        });
    dialog.GetButton(kExecRun)->click();

    EXPECT_TRUE(ui.Finished()) << "the pooler did not stand still in its generation";
    EXPECT_FALSE(dialog.LastRunFailed());
    EXPECT_EQ(controls.infoLine1->text(), "Tasks ended: 1 of 1");
    EXPECT_EQ(controls.stepBar->value(), 100) << "a run that has ended reads full";
    // Every operation left its line, closed.
    controls.stepList->ApplyQueue();
    const auto& shown = controls.stepList->GetShownLevels();
    for (const std::string& text :
         {"Importing data from text file '" + ExamplesFolder() + "/loans.txt'",
          std::string("Creating categories of attribute 'Age'"),
          std::string("Creating categories of attribute 'Status'"), std::string("Waiting for results")}) {
        const auto line =
            std::find_if(shown.begin(), shown.end(), [&](const SGenerovaniLevel& level) { return level.text == text; });
        ASSERT_NE(line, shown.end()) << text;
        EXPECT_TRUE(line->finished) << text;
    }
}

} // namespace
