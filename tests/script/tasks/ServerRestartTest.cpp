// The server of the metabase restarts while programs run tasks: tests/scripts/server_restart.lua run by two ovexec
// processes at once on a loans metabase of a server of the test's own (a restart of the test run's server would
// break the tests beside it). One task generates, the others wait, when the server stops; every program and pooler
// ends within the bound the README states, each program with the error of the lost connection, and a forced rerun
// then solves every task.
#include "tests/host/RunOVExec.h"
#include "tests/script/tasks/LoanTaskScript.h"
#include "tests/script/tasks/PoolerRoot.h"
#include "tests/support/BuildPaths.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The bound within which a program or pooler that lost its connection has ended.
constexpr auto kLossBound = std::chrono::seconds(10);

std::string TestServerScript() {
    return std::string(kTestScriptsDir) + "/../../scripts/test-postgres.sh";
}

// The value of an `export NAME='value'` line of the server script's output.
std::optional<std::string> ExportedValue(const std::string& output, const std::string& name) {
    const std::string prefix = "export " + name + "='";
    const std::size_t at = output.find(prefix);
    if (at == std::string::npos)
        return std::nullopt;
    const std::size_t begin = at + prefix.size();
    return output.substr(begin, output.find('\'', begin) - begin);
}

// A throwaway server of this test alone; its connection string stands in OV_TEST_PG_CONNECT while it runs.
class PrivateServer {
public:
    PrivateServer() {
        if (const char* connect = std::getenv("OV_TEST_PG_CONNECT"))
            m_previousConnect = connect;
        std::string output;
        if (FILE* pipe = popen(("bash '" + TestServerScript() + "' start 2>/dev/null").c_str(), "r")) {
            char buffer[512];
            while (fgets(buffer, sizeof buffer, pipe) != nullptr)
                output += buffer;
            pclose(pipe);
        }
        const std::optional<std::string> folder = ExportedValue(output, "OV_TEST_PG_DIR");
        const std::optional<std::string> connect = ExportedValue(output, "OV_TEST_PG_CONNECT");
        if (folder && connect) {
            m_folder = *folder;
            setenv("OV_TEST_PG_CONNECT", connect->c_str(), 1);
        }
    }
    ~PrivateServer() {
        if (!m_folder.empty())
            std::system(("bash '" + TestServerScript() + "' stop '" + m_folder + "'").c_str());
        if (m_previousConnect)
            setenv("OV_TEST_PG_CONNECT", m_previousConnect->c_str(), 1);
        else
            unsetenv("OV_TEST_PG_CONNECT");
    }
    PrivateServer(const PrivateServer&) = delete;
    PrivateServer& operator=(const PrivateServer&) = delete;

    bool IsRunning() const { return !m_folder.empty(); }
    // Stops the server as an administrator's fast shutdown does, ending every session, and starts it again
    // after the pause; the moment the server had stopped goes into `stopped`.
    bool Restart(int nPauseSeconds, Clock::time_point& stopped) const {
        FILE* pipe = popen(("bash '" + TestServerScript() + "' restart '" + m_folder + "' " +
                            std::to_string(nPauseSeconds))
                               .c_str(),
                           "r");
        if (pipe == nullptr)
            return false;
        bool bStopped = false;
        char buffer[64];
        while (fgets(buffer, sizeof buffer, pipe) != nullptr) {
            if (std::string(buffer) == "stopped\n") {
                stopped = Clock::now();
                bStopped = true;
            }
        }
        return pclose(pipe) == 0 && bStopped;
    }

private:
    std::string m_folder;
    std::optional<std::string> m_previousConnect;
};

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

    PrivateServer m_server;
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

    Clock::time_point stopped;
    ASSERT_TRUE(m_server.Restart(2, stopped));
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
