#include "persist/tasks/DBETMCSettings.h"
#include "persist/tasks/DBTaskET.h"
#include "pooler/MemoryBudget.h"

#include "tests/pooler/MemoryGroup.h"
#include "tests/pooler/WideTaskStore.h"
#include "tests/support/OptimizedProgram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr char kTwoGigabytes[] = "--as=2147483648";
constexpr int kWideAttributes = 30;
constexpr int kWideRows = 2000;
constexpr long kEarlyRules = 100;
constexpr char kBoundMessage[] = "The hypotheses found filled the memory the pooler may hold";

// A task of the shape that made the pooler grow without bound: 2,000 rows of 30 attributes of 5 to 8 categories,
// antecedents of up to 6 one-category literals of 29 of them, the succedent a category of the last, a >= 1 and a
// confidence of at least 0.01, so that almost every table is a rule.
class PoolerAddressSpaceTest : public WideTaskStoreTest {
protected:
    PoolerAddressSpaceTest() : WideTaskStoreTest(kWideAttributes, kWideRows, 6) {}

    void SetUp() override {
        const std::optional<std::string> pooler = kOptimizedPooler.Path(kPoolerPath);
        if (!pooler) {
            GTEST_SKIP() << kOptimizedPooler.Missing();
        }
        m_strOptimized = *pooler;
        if (!std::filesystem::exists("/usr/bin/prlimit")) {
            GTEST_SKIP() << "prlimit (util-linux) sets the limit";
        }
        PoolerRunTest::SetUp();
        // The pooler runs from the test's own root, as the optimized program.
        UseOwnRoot();
        std::filesystem::remove(m_strPooler);
        std::filesystem::copy_file(m_strOptimized, m_strPooler);
    }

    void StoreTask() override {
        WideTaskStoreTest::StoreTask();
        StoreForest();
    }

    // An ETree task on the same table that grew the pooler without bound: the last attribute the class, the others
    // split at every node of trees eight levels deep, nodes of one row, as many trees as it may grow.
    void StoreForest() {
        auto* pTask = Store(new CDBTask(CDBTask::NewID(), "WideForest", FindDBTaskSubType(12),
                                        GetMainMetabase().GetTable<CSortDBTaskGroupArray>()->FindByID(1),
                                        Table("Wide")->GetRecord()));
        auto* pParameters = new CDBTaskET(CDBTaskET::NewID(), pTask);
        pParameters->m_nTreeDepthMax = 8;
        pParameters->m_nNodeFreqMin = 1;
        pParameters->m_nSplitAttributesMax = kWideAttributes;
        pParameters->m_nTreeCountMax = 1000000;
        pParameters->m_bStoreDecisionTrees = true;
        Store(pParameters);
        auto* pAttributes =
            Store(new CDBETCedentSettings(CDBETCedentSettings::NewID(), pTask, FindDBCedentType(12), "Attributes", 1));
        for (int k = 0; k + 1 < kWideAttributes; ++k) {
            Store(new CDBETLiteralSettings(CDBETLiteralSettings::NewID(), pAttributes,
                                           AttributeRecord("A" + std::to_string(k)), FindDBAttributeBinarizeType(1),
                                           k + 1));
        }
        auto* pClass =
            Store(new CDBETCedentSettings(CDBETCedentSettings::NewID(), pTask, FindDBCedentType(13), "Class", 1));
        Store(new CDBETLiteralSettings(CDBETLiteralSettings::NewID(), pClass,
                                       AttributeRecord("A" + std::to_string(kWideAttributes - 1)),
                                       FindDBAttributeBinarizeType(1), 1));
        EXPECT_TRUE(pTask->SetValid(1));
        m_nForestID = pTask->GetID();
    }

    // The optimized pooler under the address-space limit (prlimit's option), from the test's own root.
    PoolerProcess StartLimited(const std::string& strLimit, const std::vector<std::string>& environment = {}) {
        Request();
        std::vector<std::string> arguments{strLimit, m_strPooler};
        for (const std::string& argument : Arguments()) {
            arguments.push_back(argument);
        }
        arguments.push_back("/ShutdownDelaySec:0");
        return PoolerProcess(arguments, "/usr/bin/prlimit", environment);
    }

    // The lines that the run's hypothesis file, the one file of the export folder, holds so far, its header among
    // them: it only grows while the run goes on.
    long LinesWritten() const {
        long nLines = 0;
        for (const auto& entry : std::filesystem::directory_iterator(ExportFolder())) {
            std::ifstream file(entry.path(), std::ios::binary);
            nLines += std::count(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>(), '\n');
        }
        return nLines;
    }

    // Every stored rule with its antecedent and its succedent. The checks are set against set, so that they take
    // moments over a million rows.
    void ExpectRulesWhole() {
        for (const char* pszCedentType : {"2", "3"}) {
            EXPECT_EQ(StoredLong(std::string("SELECT COUNT(*) FROM tiHypothesis WHERE HypothesisID NOT IN (SELECT "
                                             "HypothesisID FROM tiLiteralI WHERE CedentTypeID = ") +
                                 pszCedentType + ")"),
                      0)
                << "cedent type " << pszCedentType;
        }
    }

    // The forest stored as one hypothesis with at least a tree, each split with its branches, each node with its
    // parent in its own tree.
    void ExpectForestWhole() {
        EXPECT_EQ(StoredLong("SELECT COUNT(*) FROM tiHypothesisET"), 1);
        EXPECT_GE(StoredLong("SELECT COUNT(*) FROM tiETTree"), 1);
        EXPECT_EQ(StoredLong("SELECT COUNT(*) FROM tiETSplit WHERE ETSplitID NOT IN (SELECT ETSplitID FROM "
                             "tiETBranch)"),
                  0);
        EXPECT_EQ(StoredLong("SELECT COUNT(*) FROM tiETNode WHERE ETParentNodeID <> -1 AND (ETParentNodeID, ETTreeID) "
                             "NOT IN (SELECT ETNodeID, ETTreeID FROM tiETNode)"),
                  0);
    }

    void RunUnderEachLimit(const std::function<void()>& expectStoredWhole);

    std::string m_strOptimized;
    long m_nForestID = -1;
};

// Kept out of the metabase, the rules go into the file as they are found: the pooler does not grow while it runs,
// and stopped, it ends at once, leaving the task interrupted with every rule it found in the file, whole.
TEST_P(PoolerAddressSpaceTest, RulesWrittenAsFoundKeepThePoolerSmall) {
    MakeExportFolder();
    SetNotice("Hypo-to-File-CSV Hypo-no-DBStore");
    Run(GetMainMetabase(),
        "UPDATE taTask SET HypothesesCountMax = 2000000000 WHERE TaskID = " + std::to_string(m_nTaskID));
    PoolerProcess pooler = StartLimited(kTwoGigabytes);
    // The growth is measured over 4 s of the generation, from the moment the file holds its first 100 rules, however
    // long a busy machine takes to get there.
    const bool bWritten = WaitUntil([&] { return LinesWritten() > kEarlyRules + 1 || pooler.PeakKB() == 0; });
    const long nEarlyKB = pooler.PeakKB();
    if (!bWritten || nEarlyKB == 0) {
        kill(pooler.pid, SIGKILL);
        pooler.Wait();
        FAIL() << "the pooler did not write " << kEarlyRules << " rules: " << PoolerLog();
    }
    std::this_thread::sleep_for(std::chrono::seconds(4));
    long nPeakKB = pooler.PeakKB();
    kill(pooler.pid, SIGTERM);
    ASSERT_EQ(pooler.WaitWithin(10, &nPeakKB), 0) << PoolerLog();
    EXPECT_LT(nPeakKB - nEarlyKB, 32L * 1024) << "grown from " << nEarlyKB << " kB";
    std::printf("peak address space %ld kB, %ld kB once %ld rules were written\n", nPeakKB, nEarlyKB, kEarlyRules);
    EXPECT_EQ(TaskColumn("TaskGenerationStatus"), "4") << TaskColumn("GenerationMsg");
    const long nFound = std::stol(TaskColumn("HypothesesInTxtCount"));
    EXPECT_GT(nFound, kEarlyRules);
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
    PoolerProcess pooler = StartLimited(kTwoGigabytes, {std::string(kPoolerMemoryVariable) + "=1024"});
    long nPeakKB = 0;
    ASSERT_EQ(pooler.WaitWithin(120, &nPeakKB), 0) << PoolerLog();
    EXPECT_LT(nPeakKB, 2L * 1024 * 1024);
    std::printf("peak address space %ld kB\n", nPeakKB);
    EXPECT_EQ(TaskColumn("TaskGenerationStatus"), "4");
    const long nFound = FoundBeforeTheCut();
    EXPECT_GT(nFound, 0);
    EXPECT_LT(nFound, 50000);
    EXPECT_EQ(StoredLong("SELECT COUNT(*) FROM tiHypothesis"), nFound);
    ExpectRulesWhole();
    std::printf("%ld rules stored\n", nFound);
}

// Under an address-space limit that leaves the run no memory of its own, the pooler ends by itself before the run,
// saying which limit is too small, what the pooler itself holds of it and the least limit that would do; under
// that least limit the same task runs.
TEST_P(PoolerAddressSpaceTest, ALimitTooSmallForAnyRunIsRefusedNamingTheLeastThatWouldDo) {
    constexpr char kTooSmall[] = "The pooler's memory is too small for any run: the address-space limit is 32 MB, of "
                                 "which the pooler itself holds ";
    constexpr char kLeast[] = "a limit of at least ";
    PoolerProcess pooler = StartLimited("--as=" + std::to_string(32 << 20));
    EXPECT_EQ(pooler.WaitWithin(60), 1) << PoolerLog();
    EXPECT_EQ(TaskColumn("TaskGenerationStatus"), "5");
    const std::string strMessage = TaskColumn("GenerationMsg");
    EXPECT_NE(strMessage.find(kTooSmall), std::string::npos) << strMessage;
    EXPECT_NE(PoolerLog().find(kTooSmall), std::string::npos) << PoolerLog();
    EXPECT_EQ(StoredLong("SELECT COUNT(*) FROM tiHypothesis"), 0);
    const std::size_t nLeast = strMessage.find(kLeast);
    ASSERT_NE(nLeast, std::string::npos) << strMessage;
    const long nLeastMB = std::stol(strMessage.substr(nLeast + std::strlen(kLeast)));
    Run(GetMainMetabase(), "UPDATE taTask SET HypothesesCountMax = 0 WHERE TaskID = " + std::to_string(m_nTaskID));
    PoolerProcess enough = StartLimited("--as=" + std::to_string(nLeastMB << 20));
    EXPECT_EQ(enough.WaitWithin(300), 0) << PoolerLog();
    EXPECT_EQ(TaskColumn("TaskGenerationStatus"), "4") << TaskColumn("GenerationMsg");
    EXPECT_EQ(StoredLong("SELECT COUNT(*) FROM tiHypothesis"), FoundBeforeTheCut());
    std::printf("%s\n%ld MB: %s\n", strMessage.c_str(), nLeastMB, TaskColumn("GenerationMsg").c_str());
}

// The runs under a table of limits take minutes, as they store millions of rows: a suite each, so that they run
// beside each other and beside the rest.
class PoolerRulesUnderLimitsTest : public PoolerAddressSpaceTest {};
class PoolerForestUnderLimitsTest : public PoolerAddressSpaceTest {};

// The task run under each limit, from one a little above the least at which the pooler runs to one where the bound
// comes at hundreds of megabytes, ends interrupted at the bound of that limit with all it found stored whole, and
// the pooler's peak stays below the limit: storing takes little beyond what the run holds. The bound, which the
// message names, grows with the limit. Each run replaces the results of the one before.
void PoolerAddressSpaceTest::RunUnderEachLimit(const std::function<void()>& expectStoredWhole) {
    long nBoundBeforeMB = 0;
    for (const long nLimitMB : {128L, 160L, 192L, 256L, 384L, 512L}) {
        SCOPED_TRACE(std::to_string(nLimitMB) + " MB");
        PoolerProcess pooler = StartLimited("--as=" + std::to_string(nLimitMB << 20));
        long nPeakKB = 0;
        EXPECT_EQ(pooler.WaitWithin(600, &nPeakKB), 0) << PoolerLog();
        EXPECT_LT(nPeakKB, nLimitMB << 10);
        const std::string strMessage = TaskColumn("GenerationMsg");
        EXPECT_EQ(TaskColumn("TaskGenerationStatus"), "4") << strMessage;
        const std::size_t nBound = strMessage.find(kBoundMessage);
        EXPECT_NE(nBound, std::string::npos) << strMessage;
        if (nBound != std::string::npos) {
            const long nBoundMB = std::stol(strMessage.substr(nBound + std::strlen(kBoundMessage) + 2));
            EXPECT_GT(nBoundMB, nBoundBeforeMB);
            nBoundBeforeMB = nBoundMB;
        }
        expectStoredWhole();
        std::printf("%ld MB: peak address space %ld kB; %s\n", nLimitMB, nPeakKB, strMessage.c_str());
    }
}

// Rules stored in the metabase, as many as the bound lets the run find: all of them, each with its antecedent and
// its succedent.
TEST_P(PoolerRulesUnderLimitsTest, RulesCutAtTheBoundOfALimitAreStoredWhole) {
    Run(GetMainMetabase(), "UPDATE taTask SET HypothesesCountMax = 0 WHERE TaskID = " + std::to_string(m_nTaskID));
    RunUnderEachLimit([this] {
        EXPECT_EQ(StoredLong("SELECT COUNT(*) FROM tiHypothesis"), FoundBeforeTheCut());
        ExpectRulesWhole();
    });
}

// A forest that would grow without bound, cut by the bound while it makes its trees, is stored as grown.
TEST_P(PoolerForestUnderLimitsTest, AForestCutAtTheBoundOfALimitIsStoredWhole) {
    m_nTaskID = m_nForestID;
    RunUnderEachLimit([this] {
        EXPECT_NE(PoolerLog().find(kBoundMessage), std::string::npos) << PoolerLog();
        ExpectForestWhole();
    });
}

// Under its control group's memory limit, where a store past the limit would end by the kernel's kill rather than
// by a failed allocation, a run cut at the bound is stored whole too, and the kernel kills nothing.
TEST_P(PoolerAddressSpaceTest, ARunCutAtTheBoundOfItsGroupsLimitIsStoredWhole) {
    constexpr long kLimitMB = 128;
    MemoryGroup group(kLimitMB << 20);
    if (!group.IsMade()) {
        GTEST_SKIP() << "no memory control group can be made here: " << group.Why();
    }
    const long nRulesID = m_nTaskID;
    for (const long nTaskID : {nRulesID, m_nForestID}) {
        SCOPED_TRACE("task " + std::to_string(nTaskID));
        m_nTaskID = nTaskID;
        Run(GetMainMetabase(), "UPDATE taTask SET HypothesesCountMax = 0 WHERE TaskID = " + std::to_string(nTaskID));
        Request();
        // The shell joins the group, then becomes the pooler: the pooler is in the group from its first allocation.
        std::vector<std::string> arguments{"-c", "echo $$ > \"$0\" && exec \"$@\"", group.ProcessesFile(),
                                           m_strPooler};
        for (const std::string& argument : Arguments()) {
            arguments.push_back(argument);
        }
        arguments.push_back("/ShutdownDelaySec:0");
        PoolerProcess pooler(arguments, "/bin/sh");
        ASSERT_EQ(pooler.WaitWithin(600), 0) << PoolerLog();
        // Without swap (as here), memory past the limit is killed for, not reclaimed: no kill is the peak below it.
        EXPECT_EQ(group.KernelKills(), 0);
        EXPECT_EQ(TaskColumn("TaskGenerationStatus"), "4") << TaskColumn("GenerationMsg");
        EXPECT_NE(TaskColumn("GenerationMsg").find(kBoundMessage), std::string::npos) << TaskColumn("GenerationMsg");
        if (nTaskID == m_nForestID) {
            ExpectForestWhole();
        } else {
            EXPECT_EQ(StoredLong("SELECT COUNT(*) FROM tiHypothesis"), FoundBeforeTheCut());
            ExpectRulesWhole();
        }
        std::printf("%s\n", TaskColumn("GenerationMsg").c_str());
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, PoolerAddressSpaceTest, ::testing::Values(kStores[0]), StoreName);
INSTANTIATE_TEST_SUITE_P(Stores, PoolerRulesUnderLimitsTest, ::testing::Values(kStores[0]), StoreName);
INSTANTIATE_TEST_SUITE_P(Stores, PoolerForestUnderLimitsTest, ::testing::Values(kStores[0]), StoreName);

} // namespace
