// A metabase of many stored rules opened by ovexec under address-space limits (`ulimit -v`), from too small to
// enough: each run either reads every rule or ends with status 1 and says that memory ran out, naming the limit;
// never by a signal. The metabase stays as it was.
#include "tests/host/RunOVExec.h"
#include "tests/pooler/WideTaskStore.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/OptimizedProgram.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// The pooler finds this many rules; the metabase holds them again under new IDs until it holds kRules.
constexpr long kFoundRules = 500;
constexpr long kRules = 10000;
constexpr char kOutOfMemory[] = "ran out of memory";
constexpr char kLimitNamed[] = "address-space limit";

// The rules of the wide table's task, found by the pooler and copied in the metabase by SQL, for ovexec to load.
class OVLuaMBAddressSpaceTest : public WideTaskStoreTest {
protected:
    OVLuaMBAddressSpaceTest() : WideTaskStoreTest(8, 200, 4) {}

    void SetUp() override {
        const std::optional<std::string> ovexec = kOptimizedOvexec.Path(kExecPath);
        if (!ovexec) {
            GTEST_SKIP() << kOptimizedOvexec.Missing();
        }
        m_strProgram = *ovexec;
        WideTaskStoreTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        Run(GetMainMetabase(), "UPDATE taTask SET HypothesesCountMax = " + std::to_string(kFoundRules) +
                                   " WHERE TaskID = " + std::to_string(m_nTaskID));
        ASSERT_EQ(RunPoolerProcess(), 0);
        ASSERT_EQ(StoredLong("SELECT COUNT(*) FROM tiHypothesis"), kFoundRules);
        CopyRules(kRules / kFoundRules);
        ASSERT_EQ(StoredLong("SELECT COUNT(*) FROM tiHypothesis"), kRules);
        // The connection string may hold the server's password: it reaches the program through its environment.
        setenv("OV_TEST_METABASE_CONNECT", m_connect.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("OV_TEST_METABASE_CONNECT");
        WideTaskStoreTest::TearDown();
    }

    // The stored rules again and again, each copy under IDs of its own, until there are `nCopies` times as many.
    void CopyRules(long nCopies) {
        const auto span = [&](const std::string& strColumn, const std::string& strTable) {
            return std::to_string(StoredLong("SELECT MAX(" + strColumn + ") FROM " + strTable));
        };
        const std::string hypotheses = span("HypothesisID", "tiHypothesis");
        const std::string orders = span("Ord", "tiHypothesis");
        const std::string literals = span("LiteralIID", "tiLiteralI");
        const std::string coefficients = span("CoefficientID", "tiCoefficient");
        const std::string copies = "(WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < " +
                                   std::to_string(nCopies - 1) + ") SELECT k FROM n) c";
        Run(GetMainMetabase(),
            "INSERT INTO tiHypothesis (HypothesisID, Ord, TaskID, DBObjectValid, FreqA, FreqB, FreqC, FreqD, Weight, "
            "wSavedCountUsed) SELECT HypothesisID + c.k * " +
                hypotheses + ", Ord + c.k * " + orders +
                ", TaskID, DBObjectValid, FreqA, FreqB, FreqC, FreqD, Weight, wSavedCountUsed FROM tiHypothesis, " +
                copies);
        Run(GetMainMetabase(),
            "INSERT INTO tiLiteralI (LiteralIID, HypothesisID, CedentTypeID, ActionStateTypeID, LiteralDID, "
            "ChildIndex, "
            "Negation, TaskID) SELECT LiteralIID + c.k * " +
                literals + ", HypothesisID + c.k * " + hypotheses +
                ", CedentTypeID, ActionStateTypeID, LiteralDID, ChildIndex, Negation, TaskID FROM tiLiteralI, " +
                copies);
        Run(GetMainMetabase(), "INSERT INTO tiCoefficient (CoefficientID, LiteralIID, CategoryID, TaskID) SELECT "
                               "CoefficientID + c.k * " +
                                   coefficients + ", LiteralIID + c.k * " + literals +
                                   ", CategoryID, TaskID FROM tiCoefficient, " + copies);
    }

    // What a change of the stored results would change: their counts and sums of their columns, and the task's row.
    std::string Fingerprint() {
        std::string text;
        for (const char* sql :
             {"SELECT COUNT(*), SUM(HypothesisID), SUM(Ord), SUM(FreqA + 2 * FreqB + 3 * FreqC + 5 * FreqD) FROM "
              "tiHypothesis",
              "SELECT COUNT(*), SUM(LiteralIID), SUM(HypothesisID), SUM(LiteralDID), SUM(Negation) FROM tiLiteralI",
              "SELECT COUNT(*), SUM(CoefficientID), SUM(LiteralIID), SUM(CategoryID) FROM tiCoefficient",
              "SELECT TaskID, Name, TaskGenerationStatus, HypothesesCountMax FROM taTask"}) {
            for (const auto& row : Rows(sql)) {
                for (const std::string& value : row) {
                    text += value + " ";
                }
                text += "\n";
            }
        }
        return text;
    }

    RunResult RunUnder(const std::string& strScript, std::uint64_t nLimit) {
        RunSetup setup;
        setup.program = m_strProgram;
        setup.addressSpaceLimit = nLimit;
        setup.giveUpAfterMs = 300000;
        return RunOVExec({"-Quiet", "-Input:" + std::string(kTestScriptsDir) + "/" + strScript}, setup);
    }
    RunResult ReadUnder(std::uint64_t nLimit) {
        return RunUnder("many_rules_read.lua", nLimit);
    }

    // The lines of the run's log that tell what it read, for a failure's message.
    static std::string LoggedCounts(const RunResult& run) {
        std::string text;
        for (const std::string& line : run.logTexts) {
            if (line.find("opened: ") != std::string::npos || line.find("rules read: ") != std::string::npos) {
                text += line + "\n";
            }
        }
        return text + run.errorOutput;
    }

    std::string m_strProgram;
};

TEST_P(OVLuaMBAddressSpaceTest, EachLimitReadsEveryRuleOrSaysMemoryRanOut) {
    const std::string before = Fingerprint();
    const std::string read = "rules read: " + std::to_string(kRules);
    // From a limit under which the program has just room to start to one under which it reads everything, 4 MB
    // apart: memory runs out in the connects, in SQLite, in the load of the rules and in the reload.
    for (std::uint64_t nMegabytes = 20; nMegabytes <= 160; nMegabytes += 4) {
        SCOPED_TRACE(std::to_string(nMegabytes) + " MB");
        const RunResult run = ReadUnder(nMegabytes << 20);
        std::printf("%llu MB: status %d in %ld ms\n", static_cast<unsigned long long>(nMegabytes), run.exitCode,
                    run.milliseconds);
        if (run.exitCode == 0) {
            EXPECT_TRUE(run.LoggedMatching(" *" + read)) << LoggedCounts(run);
        } else {
            EXPECT_EQ(run.exitCode, 1) << run.errorOutput;
            EXPECT_NE(run.errorOutput.find(kOutOfMemory), std::string::npos) << run.errorOutput;
            EXPECT_NE(run.errorOutput.find(kLimitNamed), std::string::npos) << run.errorOutput;
            EXPECT_FALSE(run.LoggedMatching(" *" + read));
        }
        EXPECT_EQ(Fingerprint(), before);
    }
    // With memory enough, a later run reads everything.
    const RunResult run = ReadUnder(0);
    EXPECT_EQ(run.exitCode, 0) << run.errorOutput;
    EXPECT_TRUE(run.LoggedMatching(" *" + read)) << LoggedCounts(run);
    // The interpreter's own memory that runs out ends the run in the same words.
    const RunResult filled = RunUnder("memory_filler.lua", 64 << 20);
    EXPECT_EQ(filled.exitCode, 1) << filled.errorOutput;
    EXPECT_NE(filled.errorOutput.find(kOutOfMemory), std::string::npos) << filled.errorOutput;
    EXPECT_NE(filled.errorOutput.find(kLimitNamed), std::string::npos) << filled.errorOutput;
}

INSTANTIATE_TEST_SUITE_P(Stores, OVLuaMBAddressSpaceTest, ::testing::Values(kStores[0]), StoreName);

} // namespace
