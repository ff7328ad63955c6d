// The server of the metabase restarts while programs run tasks: tests/scripts/server_restart.lua run by two or three
// ovexec processes at once on a loans metabase of a server of the test's own (a restart of the test run's server would
// break the tests beside it). One task generates, the others wait, when the server stops; every program and pooler
// ends within the bound the README states, each program with the error of the lost connection, and a forced rerun
// then solves every task.
#include "persist/SortDBParamsMBArray.h"
#include "tests/host/RunOVExec.h"
#include "tests/script/tasks/LoanTaskScript.h"
#include "tests/script/tasks/PoolerRoot.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/PrivateTestServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <future>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The bound within which a program or pooler that lost its connection has ended.
constexpr auto kLossBound = std::chrono::seconds(10);
// The bound of a wait for something that a hang alone keeps from happening.
constexpr auto kHangBound = std::chrono::minutes(10);

class ServerRestartTest : public LoanTaskScriptTest {
protected:
    // Enough loans that a run still generates when the server stops.
    ServerRestartTest() { m_nLoanCopies = 1000; }

    void SetUp() override {
        if (!m_server.IsRunning()) {
            if (PostgresTestRequired())
                FAIL() << "no server of the test's own could be started";
            GTEST_SKIP() << "no PostgreSQL server could be started";
        }
        LoanTaskScriptTest::SetUp();
    }
    void TearDown() override {
        // Poolers that outlived the test's bound go with it.
        for (pid_t pid : m_root.RunningPoolers())
            kill(pid, SIGKILL);
        LoanTaskScriptTest::TearDown();
    }

    RunResult Run(const std::string& phase, const std::string& tasks) {
        RunSetup setup;
        setup.program = m_root.Program();
        // A wedged program is killed, which fails the test. The bound guards against a hang only: a loaded machine
        // running the sanitized suite took over 90 s for a rerun that takes 10 s alone.
        setup.giveUpAfterMs = static_cast<int>(std::chrono::milliseconds(kHangBound).count());
        return RunOVExec({"-Quiet", "-Input:" + std::string(kTestScriptsDir) + "/server_restart.lua",
                          "-ScriptParam:phase=" + phase, "-ScriptParam:tasks=" + tasks},
                         setup);
    }
    long CountTasks(const std::string& statuses) {
        return StoredLong("SELECT COUNT(*) FROM taTask WHERE TaskGenerationStatus IN (" + statuses + ")");
    }
    // The pooler log's lines of poolers that found the test's lock in their way: one per pooler.
    long PoolersWaitingForTheTest() const {
        const std::string strEnd = "waits for the generation of task " + std::to_string(m_nTaskID);
        const std::vector<std::string> lines = m_root.PoolerLogLines();
        return std::count_if(lines.begin(), lines.end(), [&strEnd](const std::string& line) {
            return line.size() >= strEnd.size() &&
                   line.compare(line.size() - strEnd.size(), strEnd.size(), strEnd) == 0;
        });
    }
    // The test holds the generation lock while the programs it starts request their tasks.
    void HoldTheGeneration() {
        CSortDBParamsMBArray& params = GetMainMetabase().GetParams();
        ASSERT_TRUE(params.DBLoadTable() && params.LockTaskGeneration(m_nTaskID)) << m_reports.Log();
    }
    // Once nWaiting poolers wait for the test's lock, lets one of them generate and, as soon as it runs, holds
    // every pooler still, so that no machine is quick enough to finish every task before the server stops: the
    // poolers held, to be let go once it has stopped.
    std::vector<pid_t> HoldPoolersOnceOneGenerates(long nWaiting) {
        const auto deadline = Clock::now() + kHangBound;
        while (PoolersWaitingForTheTest() < nWaiting && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_EQ(PoolersWaitingForTheTest(), nWaiting);
        GetMainMetabase().GetParams().UnlockTaskGeneration();
        GetMainMetabase().UnloadData();
        while (CountTasks("2") < 1 && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        std::vector<pid_t> poolers = m_root.RunningPoolers();
        for (pid_t pid : poolers)
            kill(pid, SIGSTOP);
        return poolers;
    }
    static void LetGo(const std::vector<pid_t>& poolers) {
        for (pid_t pid : poolers)
            kill(pid, SIGCONT);
    }

    PrivateTestServer m_server;
    PoolerRoot m_root;
};

TEST_P(ServerRestartTest, ProgramsThatLoseTheServerEndAndAForcedRerunSolves) {
    const std::vector<std::string> scripts = {"4ft A,4ft B", "4ft C,4ft D"};
    ASSERT_EQ(Run("define", scripts[0] + "," + scripts[1]).exitCode, 0);

    ASSERT_NO_FATAL_FAILURE(HoldTheGeneration());
    struct Program {
        Clock::time_point started;
        std::future<RunResult> run;
    };
    std::vector<Program> programs;
    for (const std::string& tasks : scripts)
        programs.push_back({Clock::now(), std::async(std::launch::async, [this, tasks] { return Run("run", tasks); })});
    // Every task in process, one of them generating.
    const std::vector<pid_t> poolers = HoldPoolersOnceOneGenerates(4);
    const long nRunning = CountTasks("2");
    const long nInProcess = CountTasks("1, 2, 6");
    Clock::time_point stopped;
    const bool bRestarted = m_server.Restart(2, [&] {
        stopped = Clock::now();
        LetGo(poolers);
    });
    LetGo(poolers);
    ASSERT_TRUE(bRestarted);
    ASSERT_EQ(nRunning, 1);
    ASSERT_EQ(nInProcess, 4);
    for (Program& program : programs) {
        const RunResult run = program.run.get();
        const auto ended = program.started + std::chrono::milliseconds(run.milliseconds);
        EXPECT_EQ(run.exitCode, 1) << run.errorOutput;
        EXPECT_LE(ended - stopped, kLossBound);
        EXPECT_TRUE(run.LoggedMatching("\\*\\*\\* Error: .*The connection to the database '.*' was lost: .*"));
    }
    while (!m_root.RunningPoolers().empty() && Clock::now() - stopped < kLossBound)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(m_root.RunningPoolers().empty()) << "poolers still running after the bound";
    for (const std::string& line : m_root.PoolerLogLines())
        EXPECT_EQ(line.find("is being run by another program"), std::string::npos) << line;

    // The test's own connection went with the restart too.
    ASSERT_TRUE(GetMainMetabase().DBInit()) << m_reports.Log();
    const RunResult rerun = Run("rerun", scripts[0] + "," + scripts[1]);
    EXPECT_EQ(rerun.exitCode, 0) << rerun.errorOutput;
    EXPECT_EQ(CountTasks("3"), 4);
}

INSTANTIATE_TEST_SUITE_P(Stores, ServerRestartTest, ::testing::Values(kStores[1]), StoreName);

// Three programs, each with a 4ft, a CF and an ETree task, lose the server while one task generates and the others
// wait; then they rerun their tasks at once, forced. Each program that ends the dead runs of its tasks races the
// others and their new poolers for the generation lock: every run call must still start its task, and every task
// must end solved, round after round.
class ForcedRerunTest : public ServerRestartTest {
protected:
    // Quick runs: the test's own hold on the generation lock, not the size of the data, keeps the tasks in process
    // until the restart.
    ForcedRerunTest() { m_nLoanCopies = 10; }

    std::vector<RunResult> RunAtOnce(const std::vector<std::string>& scripts) {
        std::vector<std::future<RunResult>> runs;
        for (const std::string& tasks : scripts)
            runs.push_back(std::async(std::launch::async, [this, tasks] { return Run("run", tasks); }));
        std::vector<RunResult> results;
        for (std::future<RunResult>& run : runs)
            results.push_back(run.get());
        return results;
    }
    // How many of the tasks that a program runs are solved.
    long SolvedOf(const std::string& tasks) {
        return StoredLong("SELECT COUNT(*) FROM taTask WHERE TaskGenerationStatus = 3 AND Name IN ('" +
                          std::regex_replace(tasks, std::regex(","), "', '") + "')");
    }
    // The lines a failed run leaves about its tasks.
    static std::string TaskLines(const RunResult& run) {
        std::string lines = run.errorOutput;
        for (const std::string& text : run.logTexts)
            if (text.find("Task (") != std::string::npos || text.find("task (") != std::string::npos)
                lines += text + "\n";
        return lines;
    }
};

TEST_P(ForcedRerunTest, ForcedRerunsAtOnceAfterARestartStartAndSolveEveryTask) {
    const std::vector<std::string> scripts = {"4ft A,CF A,ETree A", "4ft B,CF B,ETree B", "4ft C,CF C,ETree C"};
    ASSERT_EQ(Run("define", scripts[0] + "," + scripts[1] + "," + scripts[2]).exitCode, 0);
    constexpr long kTasks = 9;
    constexpr int kRounds = 10;
    for (int nRound = 1; nRound <= kRounds; ++nRound) {
        SCOPED_TRACE("round " + std::to_string(nRound));
        // Under the test's lock every pooler waits until all the tasks are requested (each pooler of the round is
        // connected, and waits, once it says so); then one generates.
        ASSERT_NO_FATAL_FAILURE(HoldTheGeneration());
        std::future<std::vector<RunResult>> firstRuns =
            std::async(std::launch::async, [this, &scripts] { return RunAtOnce(scripts); });
        const std::vector<pid_t> poolers = HoldPoolersOnceOneGenerates(kTasks * nRound);
        // The runs the poolers had under way are left to the forced reruns.
        const bool bRestarted = m_server.Restart(0, [&poolers] { LetGo(poolers); });
        LetGo(poolers);
        ASSERT_TRUE(bRestarted);
        const std::vector<RunResult> ended = firstRuns.get();
        const auto stopped = Clock::now();
        while (!m_root.RunningPoolers().empty() && Clock::now() - stopped < kLossBound)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_TRUE(m_root.RunningPoolers().empty()) << "poolers still running after the bound";

        ASSERT_TRUE(GetMainMetabase().DBInit()) << m_reports.Log();
        // A program ends with the lost connection, or succeeds only when all of its tasks were solved before the
        // server stopped (between the first look that found a task running and the hold of the poolers).
        for (std::size_t i = 0; i < ended.size(); ++i) {
            const RunResult& run = ended[i];
            if (run.exitCode == 0)
                EXPECT_EQ(SolvedOf(scripts[i]), 3) << TaskLines(run);
            else
                EXPECT_EQ(run.exitCode, 1) << TaskLines(run);
        }
        // What the restart left: runs that lost their pooler, one of them stored as running unless it ended before
        // the server stopped (the others may have followed it then).
        const long nLeft = CountTasks("1, 2, 6");
        ASSERT_GT(nLeft, 0);
        for (const RunResult& run : RunAtOnce(scripts))
            EXPECT_EQ(run.exitCode, 0) << TaskLines(run);
        ASSERT_EQ(CountTasks("3"), kTasks);
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, ForcedRerunTest, ::testing::Values(kStores[1]), StoreName);

} // namespace
