#include "model/OVMetabase.h"
#include "model/OVTask.h"
#include "persist/DBRetry.h"
#include "script/tasks/TaskRuns.h"
#include "tests/base/TestProgress.h"
#include "tests/model/GenerationLockRow.h"
#include "tests/pooler/WideTaskStore.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// The metabase on a disk of its own that fills up: a small memory-backed file system mounted over the test's
// folder, which a file then fills to a few kilobytes short of full. Mounting needs the right to mount; without
// it the cases skip.
class FullDiskTest : public WideTaskStoreTest {
protected:
    // About 7,000 rules: their rows take far more than the room that is left.
    FullDiskTest() : WideTaskStoreTest(8, 500, 3) {}

    void SetUp() override {
        if (mount("tmpfs", m_folder.Path().c_str(), "tmpfs", 0, "size=16m") != 0) {
            GTEST_SKIP() << "a small file system cannot be mounted here: " << std::strerror(errno);
        }
        m_bMounted = true;
        WideTaskStoreTest::SetUp();
    }
    void TearDown() override {
        WideTaskStoreTest::TearDown();
        if (m_bMounted) {
            umount2(m_folder.Path().c_str(), MNT_DETACH);
        }
    }

    // Leaves the disk with about nFreeKB kilobytes free, the metabase's write-ahead log emptied first so that
    // every later write needs new room.
    void FillDisk(long nFreeKB) {
        const auto checkpoint = Rows("PRAGMA wal_checkpoint(TRUNCATE)");
        ASSERT_EQ(checkpoint.size(), 1u);
        ASSERT_EQ(checkpoint[0][0], "0") << "the write-ahead log could not be emptied";
        struct statvfs disk {};
        ASSERT_EQ(statvfs(m_folder.Path().c_str(), &disk), 0);
        const long long nFree = static_cast<long long>(disk.f_bavail) * static_cast<long long>(disk.f_frsize);
        const long long nFill = nFree - nFreeKB * 1024;
        ASSERT_GT(nFill, 0);
        const int file = open(m_folder.Path("filler").c_str(), O_CREAT | O_WRONLY, 0600);
        ASSERT_GE(file, 0);
        EXPECT_EQ(posix_fallocate(file, 0, nFill), 0);
        close(file);
    }
    long Count(const std::string& strTable) { return StoredLong("SELECT COUNT(*) FROM " + strTable); }
    std::string TaskColumn(const std::string& strColumn) {
        const auto rows = Rows("SELECT " + strColumn + " FROM taTask WHERE TaskID = " + std::to_string(m_nTaskID));
        return rows.empty() ? std::string() : rows[0][0];
    }

    bool m_bMounted = false;
};

// The disk fills while the pooler stores its rules: not one rule row stays, the task ends failed with the
// driver's reason, and the generation lock is free again.
TEST_P(FullDiskTest, AStoreThatFillsTheDiskLeavesNoRuleAndFailsTheTask) {
    Run(GetMainMetabase(),
        "UPDATE taTask SET HypothesesCountMax = 20000 WHERE TaskID = " + std::to_string(m_nTaskID));
    FillDisk(256);
    EXPECT_EQ(RunPoolerProcess(), 1);
    EXPECT_EQ(TaskColumn("TaskGenerationStatus"), "5");
    const std::string strMessage = TaskColumn("GenerationMsg");
    EXPECT_NE(strMessage.find("The hypotheses of task 'Wide' could not be stored: "), std::string::npos) << strMessage;
    EXPECT_NE(strMessage.find("full"), std::string::npos) << strMessage;
    for (const char* table : {"tiHypothesis", "tiLiteralI", "tiCoefficient"}) {
        EXPECT_EQ(Count(table), 0) << table;
    }
    EXPECT_EQ(StoredLong("SELECT longValue FROM tpParamsDB WHERE Name = 'TaskGenLock'"), -1);
}

// A run whose pooler died is judged by the wait, whose writes the full disk refuses: the wait ends with that
// reason at its first look, instead of trying again at every look for good. What bounds its time is that one look:
// each write it tries is repeated at most kDBAttemptCount times, kDBRetryPause apart, and every pause asks the
// user-break question, which the test counts.
TEST_P(FullDiskTest, AWaitThatCannotEndADeadRunEndsWithTheReason) {
    Run(GetMainMetabase(), "UPDATE taTask SET TaskGenerationStatus = 2 WHERE TaskID = " + std::to_string(m_nTaskID));
    Run(GetMainMetabase(), HoldGenerationLockSQL(m_nTaskID, ClockSecondsFromNow(-3600)));
    g_LoadOptions.LoadMain = true;
    g_LoadOptions.LoadTaskDescription = true;
    ASSERT_TRUE(Reload()) << m_reports.Log();
    COVTask* pTask = g_OVMetabase.GetAllTasks().GetAt(0);
    ASSERT_TRUE(pTask->GetRecord()->IsGenerationRunning());
    FillDisk(0);
    TestProgressService progress;
    int nLooks = 0;
    // Only a guard against a wait without end.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    std::string strDied;
    EXPECT_EQ(WaitForTasks(
                  {pTask}, 50,
                  [&] {
                      ++nLooks;
                      return std::chrono::steady_clock::now() > giveUp;
                  },
                  strDied),
              WaitEnd::ReadFailed);
    EXPECT_EQ(nLooks, 1) << "the wait looked again after the pooler was found gone";
    EXPECT_LE(progress.m_nBreakQuestions, kDBAttemptCount - 1) << "more than one write was tried again and again";
    EXPECT_NE(strDied.find("The run of task (" + std::to_string(m_nTaskID) +
                           ", Wide), whose pooler is gone, could not be ended: "),
              std::string::npos)
        << strDied;
    EXPECT_NE(strDied.find("full"), std::string::npos) << strDied;
    g_OVMetabase.Clear();
}

INSTANTIATE_TEST_SUITE_P(Stores, FullDiskTest, ::testing::Values(kStores[0]), StoreName);

} // namespace
