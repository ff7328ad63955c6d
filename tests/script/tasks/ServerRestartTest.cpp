// The server of the metabase restarts while programs run tasks: tests/scripts/server_restart.lua run by two ovexec
// processes at once on a loans metabase of a server of the test's own (a restart of the test run's server would
// break the tests beside it). One task generates, the others wait, when the server stops; every program and pooler
// ends within the bound the README states, each program with the error of the lost connection, and a forced rerun
// then solves every task.
#include "tests/host/RunOVExec.h"
#include "tests/script/tasks/LoanTaskScript.h"
#include "tests/script/tasks/PoolerRoot.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/PrivateTestServer.h"

#include <gtest/gtest.h>

#include <csignal>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The bound within which a program or pooler that lost its connection has ended.
constexpr auto kLossBound = std::chrono::seconds(10);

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
        // A program wedged by the loss is killed, which fails the test by its time.
        setup.giveUpAfterMs = 90000;
        return RunOVExec({"-Quiet", "-Input:" + std::string(kTestScriptsDir) + "/server_restart.lua",
                          "-ScriptParam:phase=" + phase, "-ScriptParam:tasks=" + tasks},
                         setup);
    }
    long CountTasks(const std::string& statuses) {
        return StoredLong("SELECT COUNT(*) FROM taTask WHERE TaskGenerationStatus IN (" + statuses + ")");
    }

    PrivateTestServer m_server;
    PoolerRoot m_root;
};

TEST_P(ServerRestartTest, ProgramsThatLoseTheServerEndAndAForcedRerunSolves) {
    const std::vector<std::string> scripts = {"4ft A,4ft B", "4ft C,4ft D"};
    ASSERT_EQ(Run("define", scripts[0] + "," + scripts[1]).exitCode, 0);

    struct Program {
        Clock::time_point started;
        std::future<RunResult> run;
    };
    std::vector<Program> programs;
    for (const std::string& tasks : scripts)
        programs.push_back({Clock::now(), std::async(std::launch::async, [this, tasks] { return Run("run", tasks); })});
    // Every task in process, one of them generating.
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    while ((CountTasks("2") < 1 || CountTasks("1, 2, 6") < 4) && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(CountTasks("2"), 1);
    ASSERT_EQ(CountTasks("1, 2, 6"), 4);

    const Clock::time_point stopped = Clock::now();
    ASSERT_TRUE(m_server.Restart(2));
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

} // namespace
