#include "script/tasks/PoolerLaunch.h"

#include "base/QuietMode.h"
#include "base/TimeLog.h"
#include "binding/OVLuaOV.h"
#include "model/OVTask.h"
#include "platform/process/ProcessHolder.h"
#include "pooler/GenerationSignal.h"
#include "script/tasks/TaskRuns.h"
#include "tests/model/TaskModel.h"
#include "tests/pooler/PoolerRunFixture.h"
#include "tests/support/ScopedRootFolder.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <poll.h>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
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
        WaitFor([nTaskID] { return !GetClaimOfEndedPooler(nTaskID).empty(); });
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
    // The program's login timeout goes along, as it is not the default.
    const std::vector<std::string> expected = {"/ODBCConnectionString=Driver=SQLite3;Database=/data/m.db;PWD=***",
                                               "/TaskID:1",
                                               "/Quiet",
                                               "/ShutdownDelaySec:15",
                                               "/NoProgress",
                                               "/ODBCLoginTimeout:" + std::to_string(kSuiteLoginTimeoutSeconds),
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
    ASSERT_GE(lines.size(), 3U);
    EXPECT_EQ(lines[1], "/ShutdownOnIdle");
    EXPECT_EQ(lines[2], "/ODBCLoginTimeout:" + std::to_string(kSuiteLoginTimeoutSeconds));

    // The users' default goes unsaid: the pooler has it anyway.
    m_settings.m_nLoginTimeout = kDefaultODBCLoginTimeoutSeconds;
    std::filesystem::remove(m_root.Path("Tools/launched.txt"));
    EXPECT_TRUE(ShutdownSamePoolerOnIdle());
    WaitFor([this] { return std::filesystem::exists(m_root.Path("Tools/launched.txt")); });
    const std::vector<std::string> defaultLines = LaunchedLines(1);
    ASSERT_GE(defaultLines.size(), 3U);
    EXPECT_TRUE(defaultLines[2].starts_with("folder=")) << defaultLines[2];
}

// The loans' task launched by programs whose root folder holds the built pooler.
class KilledLauncherTest : public PoolerRunTest {
protected:
    void SetUp() override {
        PoolerRunTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        const std::string pooler = m_root.Path("Tools/OVSamePooler");
        std::error_code error;
        std::filesystem::create_hard_link(kPoolerPath, pooler, error);
        if (error) {
            std::filesystem::copy_file(kPoolerPath, pooler);
        }
        g_bQuietMode = true;
    }
    void TearDown() override {
        g_bQuietMode = false;
        PoolerRunTest::TearDown();
    }

    // A launcher is a child of this process that goes on with its memory. It is forked only while this process
    // runs a thread alone: a thread that ends (a connect's, or a pooler waiter's) may hold the allocator's lock at
    // the fork, and the child would wait for it for good.
    static pid_t ForkLauncher() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        while (ThreadCount() > 1 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return ThreadCount() == 1 ? fork() : -1;
    }
    static long ThreadCount() {
        const auto threads = std::filesystem::directory_iterator("/proc/self/task");
        return std::distance(std::filesystem::begin(threads), std::filesystem::end(threads));
    }

    // The task, once the model is loaded.
    COVTask* Task() const {
        const CSortOVTaskNameArray& tasks = g_OVMetabase.GetAllTasks();
        for (int i = 0; i < tasks.GetSize(); ++i) {
            if (tasks.GetAt(i)->GetID() == m_nTaskID) {
                return tasks.GetAt(i);
            }
        }
        return nullptr;
    }

    ScopedRootFolder m_root;
};

// Where a stopped launcher tells the test that it stands between its request and its pooler.
int g_nLauncherStopped = -1;

void StopLauncher(long) {
    const char byte = 1;
    if (write(g_nLauncherStopped, &byte, 1) == 1) {
        for (;;) {
            pause();
        }
    }
}

// A launcher killed after it stored its request and before its pooler started (handing over the cards may take a
// while) leaves the task requested under its own claim, which names a process that has ended: a forced run of
// another program gives the run up and starts the task, which its pooler solves.
TEST_P(KilledLauncherTest, AForcedRunSolvesATaskWhoseLauncherWasKilledBeforeItsPoolerStarted) {
    // The launcher is another program: a child of this one on a connection of its own.
    g_OVMetabase.CloseDatabases();
    int stopped[2];
    ASSERT_EQ(pipe(stopped), 0);
    const pid_t launcher = ForkLauncher();
    ASSERT_GE(launcher, 0) << "this process kept threads beside its own";
    if (launcher == 0) {
        close(stopped[0]);
        g_nLauncherStopped = stopped[1];
        LaunchRequestedHook = StopLauncher;
        const bool bLoaded = GetMainMetabase().DBInit() && g_OVMetabase.LoadData();
        _exit(bLoaded && Task() != nullptr && RunSamePooler(Task()) ? 0 : 1);
    }
    close(stopped[1]);
    pollfd ready{stopped[0], POLLIN, 0};
    char byte = 0;
    const bool bStopped = poll(&ready, 1, 120000) == 1 && read(stopped[0], &byte, 1) == 1;
    close(stopped[0]);
    kill(launcher, SIGKILL);
    waitpid(launcher, nullptr, 0);
    ASSERT_TRUE(bStopped) << "the launcher did not reach the start of its pooler";

    ASSERT_TRUE(GetMainMetabase().DBInit()) << m_reports.Log();
    ASSERT_TRUE(Reload()) << m_reports.Log();
    const std::string state = "SELECT TaskGenerationStatus FROM taTask WHERE TaskID = " + std::to_string(m_nTaskID);
    EXPECT_EQ(StoredLong(state), TaskGenerationStatus::Requested);
    int nLaunched = 0;
    EXPECT_EQ(LaunchStartableTasks({Task()}, PoolerPlatform::SamePooler, true, nLaunched), nullptr) << m_reports.Log();
    ASSERT_EQ(nLaunched, 1) << "the forced run left the task to the killed launcher";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    std::string strDied;
    EXPECT_EQ(WaitForTasks(
                  {Task()}, 50, [deadline] { return std::chrono::steady_clock::now() > deadline; }, strDied),
              WaitEnd::Done)
        << strDied;
    EXPECT_EQ(StoredLong(state), TaskGenerationStatus::Solved);
    EXPECT_GT(StoredLong("SELECT COUNT(*) FROM tiHypothesis"), 0);
}

// The loans many times over, so that a run of their task goes on for a while: a pooler killed in it dies in its
// midst. Its hypotheses go into the metabase and into a JSON file.
class KilledPoolerTest : public KilledLauncherTest {
protected:
    KilledPoolerTest() { m_nLoanCopies = 2500; }
    void SetUp() override {
        KilledLauncherTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        m_strPooler = m_root.Path("Tools/OVSamePooler");
        std::filesystem::create_directories(m_root.Path("ImEx/Export"));
        SetNotice("Hypo-to-File-JSON");
    }

    std::set<std::string> ExportedFiles() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_root.Path("ImEx/Export"))) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }
    // The log of the pooler, which runs from this test's root.
    std::string PoolerLog() const { return m_root.ReadFile("Tools/_OVSamePooler.log"); }
    std::string State() const {
        return "SELECT TaskGenerationStatus FROM taTask WHERE TaskID = " + std::to_string(m_nTaskID);
    }
    std::string Reason() const {
        return "The pooler of task (" + std::to_string(m_nTaskID) + ", Repayment) ended without finishing it";
    }
};

// A pooler killed in its run, at once after it made its hypothesis file or later in its generation, leaves a run
// that the judgement of a dead pooler ends failed, as any failed run: without the hypotheses of the run before,
// which would pass for its own, and with no file of the run under a hypothesis file's name, whole or not.
TEST_P(KilledPoolerTest, AKilledPoolersRunKeepsNeitherTheEarlierHypothesesNorAnUnfinishedFile) {
    SearchEveryAmountAndRegion();
    Request();
    ASSERT_EQ(PoolerProcess(Arguments(), m_strPooler).Wait(), 0) << m_reports.Log();
    ASSERT_GT(StoredLong("SELECT COUNT(*) FROM tiHypothesis"), 0);
    const std::set<std::string> earlier = ExportedFiles();
    ASSERT_EQ(earlier.size(), 1u);
    const struct {
        const char* pszCase;
        // Killed by itself once its generation has evaluated its first tables, else by the test once its file is
        // there.
        bool bInGeneration;
    } cases[] = {{"right after it made its file", false}, {"in its generation", true}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.pszCase);
        Request();
        std::vector<std::string> arguments = Arguments();
        const std::string strTimeLog = m_folder.Path("times.log");
        std::filesystem::remove(strTimeLog);
        arguments.push_back("/TimeLog:" + strTimeLog);
        std::vector<std::string> environment;
        if (test.bInGeneration) {
            environment.push_back(std::string(kPoolerSignalVariable) + "=" + std::to_string(SIGKILL));
        }
        PoolerProcess pooler(arguments, m_strPooler, environment);
        const bool bMade = WaitUntil([&] { return ExportedFiles().size() > earlier.size(); });
        if (!test.bInGeneration) {
            kill(pooler.pid, SIGKILL);
        }
        EXPECT_EQ(pooler.Wait(), -1) << "the pooler was not killed";
        ASSERT_TRUE(bMade) << "the pooler made no file";
        ASSERT_EQ(StoredLong(State()), TaskGenerationStatus::Running) << "the pooler was not killed in its run";
        if (test.bInGeneration) {
            // The time log names each part of the run as it ends: the cards were read, the generation was not over.
            const std::string strTimes = m_folder.ReadFile("times.log");
            EXPECT_NE(strTimes.find("Cards"), std::string::npos) << strTimes;
            EXPECT_EQ(strTimes.find("Generation"), std::string::npos) << strTimes;
        }

        ASSERT_TRUE(Reload()) << m_reports.Log();
        std::string strDied;
        EXPECT_EQ(WaitForTasks(
                      {Task()}, 50, [] { return false; }, strDied),
                  WaitEnd::PoolerDied);
        EXPECT_EQ(strDied, Reason());
        EXPECT_EQ(StoredLong(State()), TaskGenerationStatus::Failed);
        EXPECT_EQ(StoredLong("SELECT COUNT(*) FROM tiHypothesis"), 0);
        EXPECT_EQ(StoredLong("SELECT COUNT(*) FROM tiLiteralI"), 0);
        EXPECT_EQ(ExportedFiles(), earlier);
        g_OVMetabase.Clear();
    }
}

// Launcher and pooler both killed while the pooler runs the task: a query of the task's state by another program
// judges the dead pooler as a wait does, and answers the task finished, failed with the reason.
TEST_P(KilledPoolerTest, AQueryOfTheStateEndsARunWhoseLauncherAndPoolerWereKilled) {
    // A search long enough that its pooler stops itself in its generation, where the test finds it running.
    SearchEveryAmountAndRegion();
    g_OVMetabase.CloseDatabases();
    const pid_t launcher = ForkLauncher();
    ASSERT_GE(launcher, 0) << "this process kept threads beside its own";
    if (launcher == 0) {
        setenv(kPoolerSignalVariable, std::to_string(SIGSTOP).c_str(), 1);
        const bool bLaunched =
            GetMainMetabase().DBInit() && g_OVMetabase.LoadData() && Task() != nullptr && RunSamePooler(Task());
        if (bLaunched) {
            for (;;) {
                pause();
            }
        }
        _exit(1);
    }
    ASSERT_TRUE(GetMainMetabase().DBInit()) << m_reports.Log();
    const auto poolerID = [this]() -> pid_t {
        const auto rows =
            Rows("SELECT strValue FROM tpParamsDB WHERE Name = 'TaskGenClaim:" + std::to_string(m_nTaskID) + "'");
        std::istringstream words(rows.empty() ? std::string() : rows[0][0]);
        std::string machine, boot;
        pid_t pid = -1;
        words >> machine >> boot >> pid;
        return words ? pid : -1;
    };
    // The pooler has the claim from its launcher, and runs the task; a launcher that ended failed to launch it.
    pid_t pooler = -1;
    int launcherStatus = 0;
    bool bLauncherEnded = false;
    const bool bRunning = WaitUntil([&] {
        pooler = poolerID();
        bLauncherEnded = waitpid(launcher, &launcherStatus, WNOHANG) == launcher;
        return bLauncherEnded ||
               (pooler > 0 && pooler != launcher && StoredLong(State()) == TaskGenerationStatus::Running);
    });
    if (pooler > 0) {
        kill(pooler, SIGKILL);
    }
    if (!bLauncherEnded) {
        kill(launcher, SIGKILL);
        waitpid(launcher, nullptr, 0);
    }
    ASSERT_TRUE(bRunning && !bLauncherEnded)
        << "the launched pooler did not run the task; launcher " << (bLauncherEnded ? "ended" : "running")
        << " (status " << launcherStatus << "), claim pid " << pooler << ", state " << StoredLong(State())
        << ", pooler log:\n"
        << PoolerLog();
    ASSERT_TRUE(WaitUntil([&] { return GetProcessIdentity(pooler).empty(); }));
    ASSERT_EQ(StoredLong(State()), TaskGenerationStatus::Running) << "the pooler was not killed in its run";

    ASSERT_TRUE(Reload()) << m_reports.Log();
    COVLuaOV::Get().ResetLogHistory();
    EXPECT_EQ(RefreshTasksInProcess({Task()}), 1);
    EXPECT_EQ(StoredLong(State()), TaskGenerationStatus::Failed);
    EXPECT_EQ(Task()->GetRecord()->m_strGenerationMsg, Reason());
    const auto& log = COVLuaOV::Get().GetLogHistory();
    EXPECT_NE(std::find(log.begin(), log.end(), Reason()), log.end());
    EXPECT_EQ(RefreshTasksInProcess({Task()}), 0) << "a task finished before the query is not counted";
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
OV_METABASE_STORES(KilledLauncherTest);
OV_METABASE_STORES(KilledPoolerTest);

} // namespace
