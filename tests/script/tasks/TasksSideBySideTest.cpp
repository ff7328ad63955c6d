// Tasks of every procedure started side by side, as users run them: tests/scripts/tasks_side_by_side.lua run by two
// or three ovexec processes at once on one loans metabase, each starting its tasks before any wait, round after
// round.
// One generation runs in a metabase at a time, so the poolers started in the same second queue for the generation
// lock: none may take it from another, and each task ends as it ends when run alone.
#include "tests/base/TempFolder.h"
#include "tests/host/RunOVExec.h"
#include "tests/script/tasks/PoolerRoot.h"
#include "tests/script/tasks/LoanTaskScript.h"
#include "tests/support/BuildPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr const char* kProcedures[] = {"4ft", "CF", "KL", "ETree", "MCluster", "Ra4ze", "RI4vi"};
constexpr int kRounds = 3;

std::string Joined(const std::vector<std::string>& sets) {
    std::string joined;
    for (const std::string& set : sets)
        joined += (joined.empty() ? "" : ",") + set;
    return joined;
}

class TasksSideBySideTest : public LoanTaskScriptTest {
protected:
    // The sets of tasks each of the two scripts runs, one task of each procedure per set. The more poolers start in
    // one second, the more of them meet at a free lock; between reading the lock and writing it a pooler spends less
    // time on a local file than on a server, so the embedded store gets more of them.
    const std::vector<std::string>& ScriptSets(int nScript) const {
        static const std::vector<std::string> kEmbedded[] = {{"A", "C", "E"}, {"B", "D", "F"}};
        static const std::vector<std::string> kServer[] = {{"A", "C"}, {"B", "D"}};
        return (IsPostgreSql() ? kServer : kEmbedded)[nScript];
    }

    RunResult Run(const std::string& phase, const std::vector<std::string>& sets, const std::string& at = "0") {
        RunSetup setup;
        setup.program = m_root.Program();
        return RunOVExec({"-Quiet", "-Input:" + std::string(kTestScriptsDir) + "/tasks_side_by_side.lua",
                          "-ScriptParam:phase=" + phase, "-ScriptParam:sets=" + Joined(sets), "-ScriptParam:at=" + at},
                         setup);
    }

    // What the run logged of each task's hypotheses, by the task's name: "<count> | <hypotheses>".
    static std::map<std::string, std::string> Hypotheses(const RunResult& run) {
        const std::string label = "hypotheses ";
        std::map<std::string, std::string> found;
        for (const std::string& line : run.logTexts) {
            const std::string text = line.substr(std::min(line.find_first_not_of(' '), line.size()));
            const auto colon = text.find(": ");
            if (text.starts_with(label) && colon != std::string::npos)
                found[text.substr(label.size(), colon - label.size())] = text.substr(colon + 2);
        }
        return found;
    }

    // Each task's state and messages as stored, by the task's name: "<status> <messages>".
    std::map<std::string, std::string> StoredStates() {
        std::map<std::string, std::string> states;
        OdbcStatement statement(GetMainMetabase().GetConnection());
        EXPECT_TRUE(statement.executeDirect("SELECT Name, TaskGenerationStatus, GenerationMsg FROM taTask"));
        while (statement.fetch() == OdbcFetch::Row) {
            std::optional<std::string> name, status, messages;
            EXPECT_TRUE(statement.getText(1, name) && statement.getText(2, status) && statement.getText(3, messages));
            states[name.value_or("")] = status.value_or("") + " " + messages.value_or("");
        }
        return states;
    }

    // The sets' tasks made, and the hypotheses of each procedure's task run alone, which every task of the
    // procedure must find again, by the procedure.
    std::map<std::string, std::string> DefineAndRunAlone(const std::vector<std::string>& allSets) {
        std::map<std::string, std::string> expected;
        EXPECT_EQ(Run("define", allSets).exitCode, 0);
        const std::string model = allSets.front();
        const RunResult alone = Run("alone", {model});
        EXPECT_EQ(alone.exitCode, 0) << alone.errorOutput;
        const std::map<std::string, std::string> aloneStates = StoredStates();
        const std::map<std::string, std::string> aloneHypotheses = Hypotheses(alone);
        for (const char* procedure : kProcedures) {
            SCOPED_TRACE(procedure);
            const std::string name = std::string(procedure) + " " + model;
            EXPECT_EQ(aloneStates.count(name) ? aloneStates.at(name) : "none", "3 ");
            expected[procedure] = aloneHypotheses.count(name) ? aloneHypotheses.at(name) : "none";
            EXPECT_FALSE(expected[procedure].starts_with("0 ")) << "the fixture should give some hypotheses";
        }
        return expected;
    }

    // The scripts started at once, each starting its tasks at the start of the same second; while they run, the
    // store is read again and again for the tasks it shows running, each of which holds the generation lock then.
    struct Round {
        std::vector<RunResult> runs;
        long nMostRunning = 0;
    };
    Round RunTogether(const std::vector<std::vector<std::string>>& scriptSets) {
        // Time for every program to start and open the metabase before that second comes.
        const std::string at = std::to_string(std::time(nullptr) + 2);
        std::vector<std::future<RunResult>> runs;
        for (const std::vector<std::string>& sets : scriptSets)
            runs.push_back(std::async(std::launch::async, [this, sets, at] { return Run("together", sets, at); }));
        const auto running = [&runs] {
            return std::any_of(runs.begin(), runs.end(), [](const std::future<RunResult>& run) {
                return run.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
            });
        };
        Round round;
        while (running()) {
            round.nMostRunning =
                std::max(round.nMostRunning, StoredLong("SELECT COUNT(*) FROM taTask WHERE TaskGenerationStatus = 2"));
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        for (std::future<RunResult>& run : runs)
            round.runs.push_back(run.get());
        return round;
    }

    // Rounds of the scripts run together: in each, every script's waits end well and every task of its sets ends
    // solved, with the hypotheses of its procedure's task run alone and as the script read them; the tasks of a
    // script that no other one runs were started by it. The poolers never took a task from another one, nor found
    // one that they were started for given up.
    void ExpectRoundsEndSolved(const std::vector<std::vector<std::string>>& scriptSets,
                               const std::map<std::string, std::string>& expected) {
        std::map<std::string, int> scriptsOfSet;
        for (const std::vector<std::string>& sets : scriptSets)
            for (const std::string& set : sets)
                ++scriptsOfSet[set];
        for (int nRound = 1; nRound <= kRounds; ++nRound) {
            SCOPED_TRACE("round " + std::to_string(nRound));
            const Round round = RunTogether(scriptSets);
            EXPECT_LE(round.nMostRunning, 1) << "tasks stored as running at once, each under the generation lock";
            const std::map<std::string, std::string> states = StoredStates();
            for (std::size_t i = 0; i < scriptSets.size(); ++i) {
                const RunResult& run = round.runs[i];
                EXPECT_EQ(run.exitCode, 0) << run.errorOutput;
                EXPECT_FALSE(run.LoggedMatching(" *wait .*: error .*"));
                const std::map<std::string, std::string> found = Hypotheses(run);
                for (const std::string& set : scriptSets[i]) {
                    for (const char* procedure : kProcedures) {
                        const std::string name = std::string(procedure) + " " + set;
                        SCOPED_TRACE(name);
                        if (scriptsOfSet[set] == 1) {
                            EXPECT_TRUE(run.LoggedMatching(" *run " + name + ": 1")) << "not started";
                        }
                        // Solved, without a message of a lock lost or refused, or of a run given up.
                        EXPECT_EQ(states.at(name), "3 ");
                        // A task that another script forces too may be read while that script's run of it is in
                        // process, with none of its hypotheses stored yet; it is read whole otherwise.
                        const std::string strFound = found.contains(name) ? found.at(name) : "none";
                        if (scriptsOfSet[set] == 1 || strFound != "0 | ") {
                            EXPECT_EQ(strFound, expected.at(procedure));
                        }
                    }
                }
            }
        }
        for (const std::string& line : m_root.PoolerLogLines()) {
            EXPECT_EQ(line.find("The generation lock was lost to another program"), std::string::npos) << line;
            EXPECT_EQ(line.find("Simultaneous running"), std::string::npos) << line;
            EXPECT_EQ(line.find("is not waiting for a pooler"), std::string::npos) << line;
        }
    }

    PoolerRoot m_root;
};

TEST_P(TasksSideBySideTest, EveryProcedureStartedByTwoScriptsAtOnceEndsSolvedAsWhenRunAlone) {
    std::vector<std::string> allSets;
    for (int i = 0; i < 2; ++i)
        allSets.insert(allSets.end(), ScriptSets(i).begin(), ScriptSets(i).end());
    const std::map<std::string, std::string> expected = DefineAndRunAlone(allSets);
    ASSERT_FALSE(HasFailure());
    ExpectRoundsEndSolved({ScriptSets(0), ScriptSets(1)}, expected);
}

// Three scripts force overlapping sets of tasks at once: a task that one program has run is requested again by
// another while the first still waits for its tasks. The run is then the other program's, and the first waits for
// it instead of taking its own ended pooler for the run's.
TEST_P(TasksSideBySideTest, TasksForcedByThreeScriptsWithOverlappingSetsEndSolved) {
    const std::vector<std::vector<std::string>> scriptSets = {{"A", "B"}, {"B", "C"}, {"C", "A"}};
    const std::map<std::string, std::string> expected = DefineAndRunAlone({"A", "B", "C"});
    ASSERT_FALSE(HasFailure());
    ExpectRoundsEndSolved(scriptSets, expected);
}

OV_METABASE_STORES(TasksSideBySideTest);

} // namespace
