#include "script/tasks/PoolerLaunch.h"

#include "base/QuietMode.h"
#include "base/TimeLog.h"
#include "model/OVTask.h"
#include "tests/model/TaskModel.h"
#include "tests/support/ScopedRootFolder.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// A stand-in for a pooler: it writes its arguments, its working folder and the password it received into
// "launched.txt" of the folder it runs in, and ends.
constexpr const char* kFakePooler = R"SH(#!/bin/sh
{ for a in "$@"; do printf '%s\n' "$a"; done
  printf 'folder=%s\n' "$(pwd)"
  printf 'password=%s\n' "$OV_POOLER_PASSWORD"; } > launched.tmp && mv launched.tmp launched.txt
)SH";

class PoolerLaunchTest : public TaskModelTest {
protected:
    void SetUp() override {
        TaskModelTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        StoreTask("Rules", 1);
        StoreTask("Tavix", 3);
        ASSERT_TRUE(Reload()) << m_reports.Log();
        g_bQuietMode = true;
        SetPoolerShowProgressFlag(true);
        SetPoolerShutdownDelay(15);
    }
    void TearDown() override {
        g_bQuietMode = false;
        SetPoolerShowProgressFlag(true);
        SetPoolerShutdownDelay(0);
        TaskModelTest::TearDown();
    }

    void InstallFakePooler(const std::string& name) {
        const std::string path = m_root.Path("Tools/" + name);
        std::ofstream(path) << kFakePooler;
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    }
    // Waits until the condition holds: a minute at most, for a start on a busy machine.
    static void WaitFor(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!condition() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    // The lines the fake pooler wrote, once it has ended.
    std::vector<std::string> LaunchedLines(long nTaskID) {
        WaitFor([nTaskID] { return HasPoolerOfTaskEnded(nTaskID); });
        std::ifstream file(m_root.Path("Tools/launched.txt"));
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);) {
            lines.push_back(line);
        }
        return lines;
    }
    std::string StoredText(const std::string& column, long nTaskID) {
        std::string text;
        GetMainMetabase().SelectValue(&text, kDBKindText, column, "taTask", "TaskID = " + std::to_string(nTaskID), "");
        return text;
    }

    ScopedRootFolder m_root;
};

TEST_P(PoolerLaunchTest, ALaunchStartsThePoolerInItsFolderWithThePasswordOutsideItsArguments) {
    InstallFakePooler("OVSamePooler");
    CDBMetabase& metabase = GetMainMetabase();
    metabase.SetUseConnectionString(true);
    metabase.SetConnectionString("Driver=SQLite3;Database=/data/m.db;PWD={se;cret}");
    SetPoolerShowProgressFlag(false);
    COVTask& task = *FindTask("Rules");

    ASSERT_TRUE(RunPooler(&task, PoolerPlatform::SamePooler)) << m_reports.Log();

    EXPECT_TRUE(IsPoolerStarted(PoolerPlatform::SamePooler));
    EXPECT_TRUE(task.GetRecord()->IsGenerationRequested());
    EXPECT_EQ(StoredLong("GenerationPlatformType", "taTask", "TaskID = 1"), PoolerPlatform::SamePooler);
    const std::vector<std::string> expected = {"/ODBCConnectionString=Driver=SQLite3;Database=/data/m.db;PWD=***",
                                               "/TaskID:1",
                                               "/Quiet",
                                               "/ShutdownDelaySec:15",
                                               "/NoProgress",
                                               "folder=" + std::filesystem::canonical(m_root.Path("Tools")).string(),
                                               "password={se;cret}"};
    EXPECT_EQ(LaunchedLines(1), expected);
}

// The failed launch leaves the task failed, so it can be launched again at once.
TEST_P(PoolerLaunchTest, ALaunchThatCannotStartLeavesTheTaskFailedWithItsMessages) {
    COVTask& task = *FindTask("Rules");
    EXPECT_FALSE(RunDoreVovazu(&task));
    EXPECT_FALSE(RunRaveDoriva(&task));

    const std::string tools = m_root.Path("Tools") + "/";
    EXPECT_EQ(StoredText("GenerationMsg", 1),
              "Cannot find the OVDoreVovazu application in " + tools +
                  "! Download the full version of the Orveda.; Cannot find the OVRaveDoriva application in " + tools +
                  "! Download and unpack the OV.RaveDoriva.zip add-on.");
    EXPECT_EQ(StoredLong("TaskGenerationStatus", "taTask", "TaskID = 1"), TaskGenerationStatus::Failed);
    EXPECT_FALSE(IsPoolerStarted(PoolerPlatform::DoreVovazu));
}

TEST_P(PoolerLaunchTest, RefusedLaunchesLeaveTheTaskAsItWas) {
    COVTask& tavix = *FindTask("Tavix");
    EXPECT_FALSE(RunSamePooler(&tavix));
    EXPECT_FALSE(RunRaveDoriva(&tavix));
    EXPECT_EQ(StoredText("GenerationMsg", 2), "Background generation of Tavix tasks is not supported yet!; "
                                              "Grid generation of Tavix tasks is not supported yet!");
    EXPECT_EQ(StoredLong("TaskGenerationStatus", "taTask", "TaskID = 2"), TaskGenerationStatus::NotGenerated);

    COVTask& rules = *FindTask("Rules");
    for (int nCode : {0, 1, 6}) {
        EXPECT_FALSE(RunPooler(&rules, nCode));
        EXPECT_NE(m_reports.Log().find("RunPooler -- unknown target platform type (" + std::to_string(nCode) + ")"),
                  std::string::npos);
    }
    rules.GetRecord()->m_nTaskGenerationStatus = TaskGenerationStatus::Running;
    EXPECT_FALSE(RunSamePooler(&rules));
    EXPECT_NE(m_reports.Log().find("Task is already running!"), std::string::npos);
    EXPECT_EQ(StoredLong("TaskGenerationStatus", "taTask", "TaskID = 1"), TaskGenerationStatus::NotGenerated);
}

TEST_P(PoolerLaunchTest, IdleShutdownGoesToEveryStartedPoolerAndClearsItsFlag) {
    EXPECT_TRUE(ShutdownStartedPoolersOnIdle());
    EXPECT_FALSE(std::filesystem::exists(m_root.Path("Tools/launched.txt")));

    // Sent even to a pooler never started; a missing one is only logged.
    InstallFakePooler("OVRireVizodi");
    EXPECT_TRUE(ShutdownRireVizodiOnIdle());
    EXPECT_FALSE(ShutdownSamePoolerOnIdle());
    EXPECT_TRUE(m_reports.Boxes().empty());

    InstallFakePooler("OVSamePooler");
    ASSERT_TRUE(RunSamePooler(FindTask("Rules")));
    ASSERT_FALSE(LaunchedLines(1).empty());
    std::filesystem::remove(m_root.Path("Tools/launched.txt"));
    EXPECT_TRUE(ShutdownStartedPoolersOnIdle());
    EXPECT_FALSE(IsPoolerStarted(PoolerPlatform::SamePooler));
    WaitFor([this] { return std::filesystem::exists(m_root.Path("Tools/launched.txt")); });
    const std::vector<std::string> lines = LaunchedLines(1);
    ASSERT_GE(lines.size(), 2U);
    EXPECT_EQ(lines[1], "/ShutdownOnIdle");
}

TEST(PoolerLaunchPathTest, SiblingProgramsLieInTheToolsFolder) {
    ScopedRootFolder root;
    const std::string base = root.Path() + "/";
    for (const char* name : {"OVSamePooler", "ovsamepooler.EXE", "OVZurImporter.exe", "OVRaveDoriva"}) {
        EXPECT_EQ(GetModuleExePath(name), base + "Tools/") << name;
    }
    for (const char* name : {"ovexec", "OVSamePooler.dll", ".exe"}) {
        EXPECT_EQ(GetModuleExePath(name), base) << name;
    }
}

OV_METABASE_STORES(PoolerLaunchTest);

} // namespace
