#include "pooler/MemoryBudget.h"

#include "tests/pooler/WideTaskStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// An address-space limit is what the sanitizers cannot run under: they reserve terabytes of it for their shadow
// memory. These cases run the optimized pooler, named by OV_TEST_OPTIMIZED_POOLER (build/Tools/OVSamePooler after
// `make build`), and skip without it.
constexpr char kOptimizedPoolerVariable[] = "OV_TEST_OPTIMIZED_POOLER";
constexpr char kTwoGigabytes[] = "--as=2147483648";
// A task of the shape that made the pooler grow without bound: 2,000 rows of 30 attributes, antecedents of up to 6
// literals.
class PoolerAddressSpaceTest : public WideTaskStoreTest {
protected:
    PoolerAddressSpaceTest() : WideTaskStoreTest(30, 2000, 6) {}

    void SetUp() override {
        const char* pszPooler = std::getenv(kOptimizedPoolerVariable);
        if (pszPooler == nullptr || *pszPooler == '\0') {
#if defined(__SANITIZE_ADDRESS__)
            GTEST_SKIP() << "the sanitizers reserve more address space than the limit; set " << kOptimizedPoolerVariable
                         << " to the optimized pooler (make build: build/Tools/OVSamePooler)";
#else
            m_strOptimized = kPoolerPath;
#endif
        } else {
            m_strOptimized = pszPooler;
        }
        if (!std::filesystem::exists("/usr/bin/prlimit")) {
            GTEST_SKIP() << "prlimit (util-linux) sets the limit";
        }
        WideTaskStoreTest::SetUp();
        // The pooler runs from the test's own root, as the optimized program.
        UseOwnRoot();
        std::filesystem::remove(m_strPooler);
        std::filesystem::copy_file(m_strOptimized, m_strPooler);
    }

    // The optimized pooler under 2 GB of address space, from the test's own root.
    PoolerProcess StartLimited(const std::vector<std::string>& environment) {
        Request();
        std::vector<std::string> arguments{kTwoGigabytes, m_strPooler};
        for (const std::string& argument : Arguments()) {
            arguments.push_back(argument);
        }
        arguments.push_back("/ShutdownDelaySec:0");
        return PoolerProcess(arguments, "/usr/bin/prlimit", environment);
    }

    std::string TaskColumn(const std::string& strColumn) {
        const auto rows = Rows("SELECT " + strColumn + " FROM taTask WHERE TaskID = " + std::to_string(m_nTaskID));
        return rows.empty() ? std::string() : rows[0][0];
    }

    std::string m_strOptimized;
};

// Kept out of the metabase, the rules go into the file as they are found: the pooler does not grow while it runs,
// and stopped, it ends at once, leaving the task interrupted with every rule it found in the file, whole.
TEST_P(PoolerAddressSpaceTest, RulesWrittenAsFoundKeepThePoolerSmall) {
    MakeExportFolder();
    SetNotice("Hypo-to-File-CSV Hypo-no-DBStore");
    Run(GetMainMetabase(),
        "UPDATE taTask SET HypothesesCountMax = 2000000000 WHERE TaskID = " + std::to_string(m_nTaskID));
    PoolerProcess pooler = StartLimited({});
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const long nEarlyKB = pooler.PeakKB();
    std::this_thread::sleep_for(std::chrono::seconds(4));
    long nPeakKB = pooler.PeakKB();
    kill(pooler.pid, SIGTERM);
    ASSERT_EQ(pooler.WaitWithin(10, &nPeakKB), 0) << PoolerLog();
    EXPECT_LT(nPeakKB - nEarlyKB, 32L * 1024) << "grown from " << nEarlyKB << " kB";
    std::printf("peak address space %ld kB, %ld kB after 2 s\n", nPeakKB, nEarlyKB);
    EXPECT_EQ(TaskColumn("TaskGenerationStatus"), "4") << TaskColumn("GenerationMsg");
    const long nFound = std::stol(TaskColumn("HypothesesInTxtCount"));
    EXPECT_GT(nFound, 100);
    const std::string strCSV = ExportedFileOf("Wide", "csv");
    ASSERT_FALSE(strCSV.empty());
    EXPECT_EQ(strCSV.back(), '\n');
    std::istringstream lines(strCSV);
    long nLines = -1;
    for (std::string line; std::getline(lines, line);) {
        ++nLines;
    }
    EXPECT_EQ(nLines, nFound);
    std::printf("%ld rules written\n", nFound);
}

// Stored in the metabase, the rules are held until the run ends: the bound (lowered here, so that it comes before the
// task's limit of 50,000) ends the run interrupted with all it found stored, whole.
TEST_P(PoolerAddressSpaceTest, RulesHeldForTheMetabaseStopAtTheBound) {
    Run(GetMainMetabase(), "UPDATE taTask SET HypothesesCountMax = 50000 WHERE TaskID = " + std::to_string(m_nTaskID));
    PoolerProcess pooler = StartLimited({std::string(kPoolerMemoryVariable) + "=1024"});
    long nPeakKB = 0;
    ASSERT_EQ(pooler.WaitWithin(120, &nPeakKB), 0) << PoolerLog();
    EXPECT_LT(nPeakKB, 2L * 1024 * 1024);
    std::printf("peak address space %ld kB\n", nPeakKB);
    EXPECT_EQ(TaskColumn("TaskGenerationStatus"), "4");
    const std::string strMessage = TaskColumn("GenerationMsg");
    const std::string strCount = "the generation stopped there, with ";
    const std::size_t nAt = strMessage.find(strCount);
    ASSERT_NE(nAt, std::string::npos) << strMessage;
    const long nFound = std::stol(strMessage.substr(nAt + strCount.size()));
    EXPECT_GT(nFound, 0);
    EXPECT_LT(nFound, 50000);
    EXPECT_EQ(StoredLong("SELECT COUNT(*) FROM tiHypothesis"), nFound);
    // Whole: each rule with its antecedent and its succedent.
    EXPECT_EQ(StoredLong("SELECT COUNT(*) FROM tiHypothesis h WHERE NOT EXISTS (SELECT 1 FROM tiLiteralI l WHERE "
                         "l.HypothesisID = h.HypothesisID AND l.CedentTypeID = 3)"),
              0);
    EXPECT_EQ(StoredLong("SELECT COUNT(*) FROM tiHypothesis h WHERE NOT EXISTS (SELECT 1 FROM tiLiteralI l WHERE "
                         "l.HypothesisID = h.HypothesisID AND l.CedentTypeID = 2)"),
              0);
    std::printf("%ld rules stored\n", nFound);
}

// Under an address-space limit too small for its run, the pooler ends by itself, never by an abort, and says what cut
// it short: the bound taken from the limit ends the run interrupted with what it found stored, or an allocation
// failure that comes first ends it Failed, with a message that names the failure in the task and in the log.
TEST_P(PoolerAddressSpaceTest, ALimitTooSmallEndsTheRunByItselfSayingWhatCutIt) {
    Run(GetMainMetabase(), "UPDATE taTask SET HypothesesCountMax = 50000 WHERE TaskID = " + std::to_string(m_nTaskID));
    constexpr char kOutOfMemory[] = "The pooler ran out of memory (std::bad_alloc)";
    constexpr char kBound[] = "The hypotheses found filled the memory the pooler may hold";
    int nCutByMemory = 0;
    for (int nMegabytes : {24, 32, 40}) {
        SCOPED_TRACE(nMegabytes);
        std::filesystem::remove(m_folder.Path("root/Tools/_OVSamePooler.log"));
        Request();
        std::vector<std::string> arguments{"--as=" + std::to_string(nMegabytes << 20), m_strPooler};
        for (const std::string& argument : Arguments()) {
            arguments.push_back(argument);
        }
        arguments.push_back("/ShutdownDelaySec:0");
        PoolerProcess pooler(arguments, "/usr/bin/prlimit");
        const int nStatus = pooler.WaitWithin(60);
        const std::string strLog = PoolerLog();
        EXPECT_TRUE(nStatus == 0 || nStatus == 1) << nStatus << "\n" << strLog;
        EXPECT_FALSE(strLog.empty());
        const std::string strState = TaskColumn("TaskGenerationStatus");
        if (strLog.find(kOutOfMemory) != std::string::npos) {
            ++nCutByMemory;
            if (strState != "6") {
                EXPECT_EQ(strState, "5");
                EXPECT_NE(TaskColumn("GenerationMsg").find(kOutOfMemory), std::string::npos);
            }
        } else if (strLog.find(kBound) != std::string::npos) {
            ++nCutByMemory;
            EXPECT_EQ(strState, "4");
            EXPECT_GT(StoredLong("SELECT COUNT(*) FROM tiHypothesis"), 0);
        }
    }
    EXPECT_GT(nCutByMemory, 0) << "the limits should leave the pooler short of memory";
}

INSTANTIATE_TEST_SUITE_P(Stores, PoolerAddressSpaceTest, ::testing::Values(kStores[0]), StoreName);

} // namespace
