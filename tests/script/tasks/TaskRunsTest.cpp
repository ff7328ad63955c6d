#include "script/tasks/TaskRuns.h"

#include "base/QuietMode.h"
#include "model/OVTask.h"
#include "script/tasks/PoolerLaunch.h"
#include "tests/model/TaskModel.h"
#include "tests/support/ScopedRootFolder.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

TEST(TaskRunsTest, ThePollIntervalIsAtLeastFiftyMilliseconds) {
    const std::pair<int, int> cases[] = {{-5, 500}, {0, 500}, {1, 50}, {10, 50}, {50, 50}, {51, 51}, {2000, 2000}};
    for (const auto& [nSleepTime, nInterval] : cases) {
        EXPECT_EQ(PollInterval(nSleepTime), nInterval) << nSleepTime;
    }
}

// Tasks of the loaded model whose pooler is a script in the root's Tools folder that ends at once, without
// touching the metabase: a pooler that died.
class TaskRunsStoreTest : public TaskModelTest {
protected:
    void SetUp() override {
        TaskModelTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        StoreTask("Rules", 1);
        StoreTask("Solved", 1);
        ASSERT_TRUE(Reload()) << m_reports.Log();
        FindTask("Solved")->GetRecord()->m_nTaskGenerationStatus = TaskGenerationStatus::Solved;
        g_bQuietMode = true;
        const std::string pooler = m_root.Path("Tools/OVSamePooler");
        std::ofstream(pooler) << "#!/bin/sh\nexit 0\n";
        std::filesystem::permissions(pooler, std::filesystem::perms::owner_all);
    }
    void TearDown() override {
        g_bQuietMode = false;
        TaskModelTest::TearDown();
    }

    ScopedRootFolder m_root;
};

TEST_P(TaskRunsStoreTest, OnlyTasksNeitherInProcessNorFinishedStartUnlessForced) {
    COVTask& rules = *FindTask("Rules");
    COVTask& solved = *FindTask("Solved");
    EXPECT_TRUE(IsTaskStartable(rules, false));
    EXPECT_FALSE(IsTaskStartable(solved, false));
    EXPECT_TRUE(IsTaskStartable(solved, true));
    for (int nState : {TaskGenerationStatus::Requested, TaskGenerationStatus::Waiting, TaskGenerationStatus::Running}) {
        rules.GetRecord()->m_nTaskGenerationStatus = nState;
        EXPECT_FALSE(IsTaskStartable(rules, true)) << nState;
    }
}

TEST_P(TaskRunsStoreTest, AWaitEndsWithAFailedTaskWhenItsPoolerDiedWithoutFinishingIt) {
    COVTask& rules = *FindTask("Rules");
    ASSERT_TRUE(LaunchTask(rules, PoolerPlatform::SamePooler)) << m_reports.Log();
    std::string strDied;
    EXPECT_EQ(WaitForTasks({&rules}, 50, [] { return false; }, strDied), WaitEnd::PoolerDied);
    EXPECT_EQ(strDied, "The pooler of task (1, Rules) ended without finishing it");
    EXPECT_EQ(StoredLong("TaskGenerationStatus", "taTask", "TaskID = 1"), TaskGenerationStatus::Failed);
    // Failed, it is finished: a forced run may start it again.
    EXPECT_TRUE(IsTaskStartable(rules, true));
}

TEST_P(TaskRunsStoreTest, AWaitEndsOnAUserBreakWithinAShortSliceOfALongInterval) {
    // Requested by another program: no pooler of this one to watch.
    COVTask& task = *FindTask("Solved");
    task.GetRecord()->m_nTaskGenerationStatus = TaskGenerationStatus::Requested;
    ASSERT_TRUE(task.Update());
    int nAsked = 0;
    std::string strDied;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(WaitForTasks({&task}, 60000, [&nAsked] { return ++nAsked > 3; }, strDied), WaitEnd::UserBreak);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));

    // Finished by the other program: the wait ends at once.
    Run(GetMainMetabase(), "UPDATE taTask SET TaskGenerationStatus = 3 WHERE TaskID = 2");
    EXPECT_EQ(WaitForTasks({&task}, 60000, [] { return false; }, strDied), WaitEnd::Done);
}

OV_METABASE_STORES(TaskRunsStoreTest);

} // namespace
