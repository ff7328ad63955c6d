#include "script/tasks/TaskRuns.h"

#include "base/ClockSource.h"
#include "base/QuietMode.h"
#include "binding/OVLuaOV.h"
#include "model/OVTask.h"
#include "persist/DBMetabase.h"
#include "persist/TaskPoolerClaim.h"
#include "platform/process/ProcessHolder.h"
#include "script/tasks/PoolerLaunch.h"
#include "tests/base/TestProgress.h"
#include "tests/model/GenerationLockRow.h"
#include "tests/model/TaskModel.h"
#include "tests/support/EndedProcess.h"
#include "tests/support/ScopedRootFolder.h"
#include "tests/support/StatementHold.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace {

TEST(TaskRunsTest, ThePollIntervalIsAtLeastFiftyMilliseconds) {
    const std::pair<int, int> cases[] = {{-5, 500}, {0, 500}, {1, 50}, {10, 50}, {50, 50}, {51, 51}, {2000, 2000}};
    for (const auto& [nSleepTime, nInterval] : cases) {
        EXPECT_EQ(PollInterval(nSleepTime), nInterval) << nSleepTime;
    }
}

// Tasks of the loaded model whose pooler is a script in the root's Tools folder that ends at once, without
// touching the metabase: a pooler that died. The ages of claims and locks are judged by a clock that stands still
// at the case's start, so that a stamp written some seconds before stays that old however slowly a busy machine
// runs the case.
class TaskRunsStoreTest : public TaskModelTest {
protected:
    // Judges the task as a wait does (a live holder keeps it until the user breaks) or as a run's start does.
    static void WaitOrLookBeforeARun(COVTask& task, bool bWait, bool bAlive) {
        if (bWait) {
            int nAsked = 0;
            std::string strDied;
            EXPECT_EQ(WaitForTasks(
                          {&task}, 50, [&nAsked] { return ++nAsked > 5; }, strDied),
                      bAlive ? WaitEnd::UserBreak : WaitEnd::PoolerDied);
        } else {
            RefreshTasksInProcess({&task});
        }
    }
    void SetUp() override {
        TaskModelTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        SetClockSource([now = GetCurrentDateTime()] { return SClockReading{now, 0}; });
        StoreTask("Rules", 1);
        StoreTask("Solved", 1);
        ASSERT_TRUE(Reload()) << m_reports.Log();
        FindTask("Solved")->GetRecord()->m_nTaskGenerationStatus = TaskGenerationStatus::Solved;
        g_bQuietMode = true;
        const std::string pooler = m_root.Path("Tools/OVSamePooler");
        std::ofstream(pooler) << "#!/bin/sh\ntouch \"$0.started\"\nexit 0\n";
        std::filesystem::permissions(pooler, std::filesystem::perms::owner_all);
    }
    // Waits, a minute at most, until the pooler this program launched for task 1 has ended and left its claim to
    // be judged; true once it has.
    static bool OwnPoolerEnded() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (GetClaimOfEndedPooler(1).empty()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }
    void TearDown() override {
        SetClockSource({});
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
    ASSERT_EQ(LaunchTask(rules, PoolerPlatform::SamePooler), LaunchResult::Launched) << m_reports.Log();
    std::string strDied;
    EXPECT_EQ(WaitForTasks(
                  {&rules}, 50, [] { return false; }, strDied),
              WaitEnd::PoolerDied);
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
    EXPECT_EQ(WaitForTasks(
                  {&task}, 60000, [&nAsked] { return ++nAsked > 3; }, strDied),
              WaitEnd::UserBreak);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30)) << "half the interval";

    // Finished by the other program: the wait ends at once.
    Run(GetMainMetabase(), "UPDATE taTask SET TaskGenerationStatus = 3 WHERE TaskID = 2");
    EXPECT_EQ(WaitForTasks(
                  {&task}, 60000, [] { return false; }, strDied),
              WaitEnd::Done);
}

// The wait is a level of the progress window with a step per task that ends, and its information lines say how
// many have ended and which task is waited for.
TEST_P(TaskRunsStoreTest, AWaitShowsHowManyTasksHaveEndedAndWhichOneItWaitsFor) {
    COVTask& task = *FindTask("Solved");
    task.GetRecord()->m_nTaskGenerationStatus = TaskGenerationStatus::Requested;
    ASSERT_TRUE(task.Update());
    // Another program finishes the task while the wait looks at it.
    class FinishingProgress : public TestProgressService {
    public:
        explicit FinishingProgress(std::function<void()> finish) : m_finish(std::move(finish)) {}
        bool IsUserBreak() override {
            if (++m_nAsked == 2)
                m_finish();
            return false;
        }

    private:
        std::function<void()> m_finish;
        int m_nAsked = 0;
    } progress([this] { Run(GetMainMetabase(), "UPDATE taTask SET TaskGenerationStatus = 3 WHERE TaskID = 2"); });
    std::string strDied;
    EXPECT_EQ(WaitForTasksInProgress({&task, FindTask("Rules")}, 50, strDied), WaitEnd::Done);
    EXPECT_EQ(progress.m_levels, std::vector<std::string>{"Waiting for results"});
    EXPECT_EQ(progress.m_totals, std::vector<int>{1}) << "only the task in process is waited for";
    EXPECT_EQ(progress.m_positions, (std::vector<int>{0, 1}));
    EXPECT_EQ(progress.m_infoLines,
              (std::vector<std::string>{"Tasks ended: 0 of 1 | 'Solved': Request", "Tasks ended: 1 of 1 | -"}));
}

// A task stored as running whose generation lock nobody keeps for it was left by a pooler that is gone, whether or
// not this program started it: the wait, or the look before a run, ends it failed with the reason (logged as the
// task's end), and a forced run may start it again. A lock kept fresh for the task means its pooler works on.
TEST_P(TaskRunsStoreTest, ARunningTaskWhoseLockNobodyKeepsEndsFailed) {
    COVTask& task = *FindTask("Solved");
    const struct {
        const char* pszCase;
        std::string lock;
        bool bAlive;
    } cases[] = {
        {"lock free", "UPDATE tpParamsDB SET longValue = -1 WHERE Name = 'TaskGenLock'", false},
        {"lock stale", HoldGenerationLockSQL(2, ClockSecondsFromNow(-20)), false},
        {"lock of another task", HoldGenerationLockSQL(1, ClockSecondsFromNow(0)), false},
        {"lock kept fresh by a process that has ended",
         HoldGenerationLockSQL(2, ClockSecondsFromNow(0), EndedProcessIdentity() + " 00000000000000ff"), false},
        {"lock of a live process, not rewritten for a minute",
         HoldGenerationLockSQL(2, ClockSecondsFromNow(-60), NewHolderToken()), true},
        {"lock kept for the task", HoldGenerationLockSQL(2, ClockSecondsFromNow(0)), true},
    };
    const std::string strReason = "The pooler of task (2, Solved) ended without finishing it";
    for (bool bWait : {true, false}) {
        for (const auto& test : cases) {
            SCOPED_TRACE(std::string(test.pszCase) + (bWait ? ", waiting" : ", before a run"));
            COVLuaOV::Get().ResetLogHistory();
            Run(GetMainMetabase(), "UPDATE taTask SET TaskGenerationStatus = 2, GenerationMsg = '' WHERE TaskID = 2");
            task.GetRecord()->m_nTaskGenerationStatus = TaskGenerationStatus::Running;
            Run(GetMainMetabase(), test.lock);
            if (bWait) {
                int nAsked = 0;
                std::string strDied;
                const WaitEnd end = WaitForTasks(
                    {&task}, 50, [&nAsked] { return ++nAsked > 5; }, strDied);
                EXPECT_EQ(end, test.bAlive ? WaitEnd::UserBreak : WaitEnd::PoolerDied);
                EXPECT_EQ(strDied, test.bAlive ? "" : strReason);
            } else {
                RefreshTasksInProcess({&task});
            }
            EXPECT_EQ(StoredLong("TaskGenerationStatus", "taTask", "TaskID = 2"),
                      test.bAlive ? TaskGenerationStatus::Running : TaskGenerationStatus::Failed);
            EXPECT_EQ(IsTaskStartable(task, true), !test.bAlive);
            if (!test.bAlive) {
                EXPECT_EQ(task.GetRecord()->m_strGenerationMsg, strReason);
                const auto& log = COVLuaOV::Get().GetLogHistory();
                EXPECT_NE(
                    std::find(log.begin(), log.end(), bWait ? "Task (2, Solved): Failed - " + strReason : strReason),
                    log.end());
            }
        }
    }
}

// A run's end, once a reading of the task's state has judged it, whichever reading, makes this program forget the
// pooler it started for the task: a long session keeps none for every task it ever ran.
TEST_P(TaskRunsStoreTest, TheLaunchOfARunThatIsJudgedEndedIsForgotten) {
    COVTask& rules = *FindTask("Rules");
    const struct {
        const char* pszCase;
        bool bSolved;
        std::function<void()> judge;
    } cases[] = {
        {"a wait, the pooler died", false,
         [&rules] {
             std::string strDied;
             WaitForTasks(
                 {&rules}, 50, [] { return false; }, strDied);
         }},
        {"a query, the pooler died", false, [&rules] { RefreshTasksInProcess({&rules}); }},
        {"a query, the task solved", true, [&rules] { RefreshTasksInProcess({&rules}); }},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.pszCase);
        ASSERT_EQ(LaunchTask(rules, PoolerPlatform::SamePooler), LaunchResult::Launched) << m_reports.Log();
        ASSERT_TRUE(OwnPoolerEnded()) << "this program's pooler has not ended";
        if (test.bSolved) {
            Run(GetMainMetabase(), "UPDATE taTask SET TaskGenerationStatus = 3 WHERE TaskID = 1");
        }
        test.judge();
        EXPECT_EQ(StoredLong("TaskGenerationStatus", "taTask", "TaskID = 1"),
                  test.bSolved ? TaskGenerationStatus::Solved : TaskGenerationStatus::Failed);
        EXPECT_EQ(GetClaimOfEndedPooler(1), "");
    }
}

// Two programs start one task at once: the request is one conditional write, so the second finds the task
// requested and starts no pooler of its own; and a pooler of this program that ended because another program's
// pooler runs the task (it holds the lock for the task) does not fail the task: the wait goes on to its end,
// which the script's log shows with the task's messages.
TEST_P(TaskRunsStoreTest, OfTwoProgramsStartingATaskOneRunsItAndTheOtherWaits) {
    COVTask& solved = *FindTask("Solved");
    Run(GetMainMetabase(), "UPDATE taTask SET TaskGenerationStatus = 6 WHERE TaskID = 2");
    ASSERT_TRUE(IsTaskStartable(solved, true)) << "this program has not seen the other's request";
    EXPECT_EQ(LaunchTask(solved, PoolerPlatform::SamePooler), LaunchResult::Skipped);
    EXPECT_FALSE(std::filesystem::exists(m_root.Path("Tools/OVSamePooler.started")));
    EXPECT_TRUE(IsTaskInProcess(solved));

    COVTask& rules = *FindTask("Rules");
    ASSERT_EQ(LaunchTask(rules, PoolerPlatform::SamePooler), LaunchResult::Launched) << m_reports.Log();
    Run(GetMainMetabase(), HoldGenerationLockSQL(1, ClockSecondsFromNow(0)));
    Run(GetMainMetabase(), "UPDATE taTask SET TaskGenerationStatus = 2 WHERE TaskID = 1");
    ASSERT_TRUE(OwnPoolerEnded()) << "this program's pooler has not ended";
    int nAsked = 0;
    std::string strDied;
    EXPECT_EQ(WaitForTasks(
                  {&rules}, 50, [&nAsked] { return ++nAsked > 10; }, strDied),
              WaitEnd::UserBreak);
    EXPECT_EQ(StoredLong("TaskGenerationStatus", "taTask", "TaskID = 1"), TaskGenerationStatus::Running);

    COVLuaOV::Get().ResetLogHistory();
    Run(GetMainMetabase(), "UPDATE taTask SET TaskGenerationStatus = 4, GenerationMsg = 'The hypothesis limit (2) "
                           "was reached; the generation stopped there' WHERE TaskID = 1");
    Run(GetMainMetabase(), "UPDATE tpParamsDB SET longValue = -1 WHERE Name = 'TaskGenLock'");
    EXPECT_EQ(WaitForTasks(
                  {&rules}, 50, [] { return false; }, strDied),
              WaitEnd::Done);
    const auto& log = COVLuaOV::Get().GetLogHistory();
    EXPECT_NE(std::find(log.begin(), log.end(),
                        "Task (1, Rules): Interrupted - The hypothesis limit (2) was reached; the generation stopped "
                        "there"),
              log.end());
}

// Another program ran the task between this program's look at it and its request, and that run has ended already:
// the request finds the task changed, and the run was the other program's; no pooler starts and nothing fails.
TEST_P(TaskRunsStoreTest, ARunThatAnotherProgramEndedSinceThisOneLookedIsSkipped) {
    COVTask& solved = *FindTask("Solved");
    Run(GetMainMetabase(), "UPDATE taTask SET TaskGenerationStatus = 5, GenerationMsg = 'elsewhere' WHERE TaskID = 2");
    ASSERT_TRUE(IsTaskStartable(solved, true)) << "this program has not seen the other's run";
    EXPECT_EQ(LaunchTask(solved, PoolerPlatform::SamePooler), LaunchResult::Skipped) << m_reports.Log();
    EXPECT_FALSE(std::filesystem::exists(m_root.Path("Tools/OVSamePooler.started")));
    EXPECT_EQ(StoredLong("TaskGenerationStatus", "taTask", "TaskID = 2"), TaskGenerationStatus::Failed);
    EXPECT_EQ(solved.GetRecord()->m_strGenerationMsg, "elsewhere");
}

// A run that passes over a task says why in the script's log: the task has ended and the run is not forced, its
// run is under way (its pooler lives), or another program requested it since this program read its state.
TEST_P(TaskRunsStoreTest, ARunLogsWhyItPassesOverATask) {
    COVTask& task = *FindTask("Solved");
    const struct {
        const char* pszCase;
        const char* pszStored;
        int nSeen;
        bool bForce;
        std::string strWhy;
    } cases[] = {
        {"ended, not forced", "0", TaskGenerationStatus::Solved, false,
         "it has ended (Solved) and the run is not forced"},
        {"in process, its pooler alive", "6", TaskGenerationStatus::Requested, true,
         "its run (Request) is under way: its pooler was not found gone"},
        {"requested by another program meanwhile", "6", TaskGenerationStatus::Solved, true,
         "another program requested it since this program read its state"},
    };
    ASSERT_TRUE(WriteTaskPoolerClaim(GetMainMetabase(), 2, GetOwnProcessIdentity())) << m_reports.Log();
    for (const auto& test : cases) {
        SCOPED_TRACE(test.pszCase);
        Run(GetMainMetabase(),
            std::string("UPDATE taTask SET TaskGenerationStatus = ") + test.pszStored + " WHERE TaskID = 2");
        task.GetRecord()->m_nTaskGenerationStatus = test.nSeen;
        COVLuaOV::Get().ResetLogHistory();
        int nLaunched = -1;
        EXPECT_EQ(LaunchStartableTasks({&task}, PoolerPlatform::SamePooler, test.bForce, nLaunched), nullptr);
        EXPECT_EQ(nLaunched, 0);
        const auto& log = COVLuaOV::Get().GetLogHistory();
        EXPECT_NE(std::find(log.begin(), log.end(), "Task (2, Solved) not started: " + test.strWhy), log.end());
    }
    EXPECT_FALSE(std::filesystem::exists(m_root.Path("Tools/OVSamePooler.started")));
}

// A task requested or waiting holds no lock: its pooler may wait for another task's run. It is given up when the
// pooler that claims it is gone (its process has ended here; elsewhere its claim went stale), with that reason as
// its only message, and a forced run may start it again; a live claim, or none (a pooler of another program that
// writes no claim), keeps it in process.
TEST_P(TaskRunsStoreTest, ARequestedTaskWhosePoolerIsGoneEndsFailed) {
    COVTask& task = *FindTask("Solved");
    const std::string self = GetOwnProcessIdentity();
    const std::string elsewhere = "elsewhere" + self.substr(self.find(' '));
    const struct {
        const char* pszCase;
        int nState;
        std::optional<std::string> claim;
        int nClaimAge;
        bool bAlive;
    } cases[] = {
        {"requested, its pooler killed", TaskGenerationStatus::Requested, EndedProcessIdentity(), 0, false},
        {"waiting, its pooler killed", TaskGenerationStatus::Waiting, EndedProcessIdentity(), 0, false},
        {"requested, its pooler killed and not yet reaped", TaskGenerationStatus::Requested,
         EndedProcessIdentity(false), 0, false},
        {"requested, its pooler alive", TaskGenerationStatus::Requested, self, 300, true},
        {"requested, no claim", TaskGenerationStatus::Requested, std::nullopt, 0, true},
        {"requested elsewhere, claim fresh", TaskGenerationStatus::Requested, elsewhere, 50, true},
        {"requested elsewhere, claim stale", TaskGenerationStatus::Requested, elsewhere, 70, false},
    };
    const std::string strReason = "The pooler of task (2, Solved) ended without finishing it";
    for (bool bWait : {true, false}) {
        for (const auto& test : cases) {
            SCOPED_TRACE(std::string(test.pszCase) + (bWait ? ", waiting" : ", before a run"));
            Run(GetMainMetabase(), "UPDATE taTask SET TaskGenerationStatus = " + std::to_string(test.nState) +
                                       ", GenerationMsg = 'The hypothesis limit (2) was reached' WHERE TaskID = 2");
            Run(GetMainMetabase(), "UPDATE tpParamsDB SET longValue = -1 WHERE Name = 'TaskGenLock'");
            task.RefreshGenerationState();
            RemoveTaskPoolerClaim(GetMainMetabase(), 2);
            if (test.claim) {
                ASSERT_TRUE(WriteTaskPoolerClaim(GetMainMetabase(), 2, *test.claim)) << m_reports.Log();
                Run(GetMainMetabase(), HoldClaimSinceSQL(2, ClockSecondsFromNow(-test.nClaimAge)));
            }
            WaitOrLookBeforeARun(task, bWait, test.bAlive);
            EXPECT_EQ(StoredLong("TaskGenerationStatus", "taTask", "TaskID = 2"),
                      test.bAlive ? test.nState : TaskGenerationStatus::Failed);
            EXPECT_EQ(IsTaskStartable(task, true), !test.bAlive);
            if (!test.bAlive) {
                EXPECT_EQ(task.GetRecord()->m_strGenerationMsg, strReason);
                EXPECT_EQ(IsTaskPoolerGone(GetMainMetabase(), 2), std::nullopt) << "the dead pooler's claim is removed";
            }
        }
    }
}

// After a restart the lock row still names the task of the dead pooler that ran it, and other programs take the lock
// (to end dead runs of their own, or their new poolers to run) while this program judges the task. Whatever another
// program writes between two reads of this program, what it reads of the lock is one state of the row: never the dead
// pooler's task with the live program's token, which keeps the task under way for good. The run ends failed, and a
// forced run may start the task again.
TEST_P(TaskRunsStoreTest, ARunningTaskIsJudgedOnOneStateOfALockThatAnotherProgramTakesMeanwhile) {
    COVTask& task = *FindTask("Solved");
    Run(GetMainMetabase(), "UPDATE taTask SET TaskGenerationStatus = 2, GenerationMsg = '' WHERE TaskID = 2");
    task.GetRecord()->m_nTaskGenerationStatus = TaskGenerationStatus::Running;
    Run(GetMainMetabase(),
        HoldGenerationLockSQL(2, ClockSecondsFromNow(0), EndedProcessIdentity() + " 00000000000000ff"));
    CDBMetabase other;
    Open(other);
    ASSERT_TRUE(other.GetParams().DBLoadTable()) << m_reports.Log();
    const StatementHold hold({"longValue", "tpParamsDB"},
                             [&other] { EXPECT_TRUE(other.GetParams().TryLockTaskGeneration(1)); });
    RefreshTasksInProcess({&task});
    EXPECT_TRUE(hold.HasRun()) << "the lock was never read";
    EXPECT_EQ(StoredLong("TaskGenerationStatus", "taTask", "TaskID = 2"), TaskGenerationStatus::Failed);
    EXPECT_TRUE(IsTaskStartable(task, true));
    EXPECT_EQ(task.GetRecord()->m_strGenerationMsg, "The pooler of task (2, Solved) ended without finishing it");
    other.DBDone();
}

// The task was read running, and before it is judged its run is stored and another program requests it again,
// with the lock free: the judgement rests on the state read under the lock it takes, so the new request is left to
// its claim, and only a claim whose pooler is gone ends it.
TEST_P(TaskRunsStoreTest, ARunSeenRunningAndRequestedAgainSinceIsJudgedByItsNewState) {
    COVTask& task = *FindTask("Solved");
    const struct {
        const char* pszCase;
        std::string claim;
        bool bAlive;
    } cases[] = {
        {"the new request's pooler alive", GetOwnProcessIdentity(), true},
        {"the new request's pooler gone", EndedProcessIdentity(), false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.pszCase);
        Run(GetMainMetabase(), "UPDATE taTask SET TaskGenerationStatus = 6, GenerationMsg = '' WHERE TaskID = 2");
        Run(GetMainMetabase(), "UPDATE tpParamsDB SET longValue = -1 WHERE Name = 'TaskGenLock'");
        RemoveTaskPoolerClaim(GetMainMetabase(), 2);
        ASSERT_TRUE(WriteTaskPoolerClaim(GetMainMetabase(), 2, test.claim)) << m_reports.Log();
        task.GetRecord()->m_nTaskGenerationStatus = TaskGenerationStatus::Running;
        std::string strFailure;
        EXPECT_EQ(task.EndAbandonedRun({}, strFailure),
                  test.bAlive ? "" : "The pooler of task (2, Solved) ended without finishing it");
        EXPECT_EQ(strFailure, "");
        EXPECT_EQ(StoredLong("TaskGenerationStatus", "taTask", "TaskID = 2"),
                  test.bAlive ? TaskGenerationStatus::Requested : TaskGenerationStatus::Failed);
        EXPECT_EQ(StoredLong("longValue", "tpParamsDB", "Name = 'TaskGenLock'"), -1) << "the lock taken is freed";
    }
}

// This program's pooler of a task ended (it solved the task), and another program requested the task again: the
// run is the other program's, which this program's wait, or its look before a run, leaves to the claim on it.
TEST_P(TaskRunsStoreTest, ARunRequestedAgainElsewhereIsJudgedByItsClaimNotByThisProgramsEndedPooler) {
    COVTask& task = *FindTask("Rules");
    ASSERT_EQ(LaunchTask(task, PoolerPlatform::SamePooler), LaunchResult::Launched) << m_reports.Log();
    ASSERT_TRUE(OwnPoolerEnded()) << "this program's pooler has not ended";
    const struct {
        const char* pszCase;
        std::optional<std::string> claim;
        bool bAlive;
    } cases[] = {
        {"the other program's claim alive", NewHolderToken(), true},
        {"no claim", std::nullopt, true},
        {"the other program's claim of a process that has ended", EndedProcessIdentity(), false},
    };
    for (bool bWait : {true, false}) {
        for (const auto& test : cases) {
            SCOPED_TRACE(std::string(test.pszCase) + (bWait ? ", waiting" : ", before a run"));
            Run(GetMainMetabase(), "UPDATE taTask SET TaskGenerationStatus = 6, GenerationMsg = '' WHERE TaskID = 1");
            task.RefreshGenerationState();
            RemoveTaskPoolerClaim(GetMainMetabase(), 1);
            if (test.claim) {
                ASSERT_TRUE(WriteTaskPoolerClaim(GetMainMetabase(), 1, *test.claim)) << m_reports.Log();
            }
            WaitOrLookBeforeARun(task, bWait, test.bAlive);
            EXPECT_EQ(StoredLong("TaskGenerationStatus", "taTask", "TaskID = 1"),
                      test.bAlive ? TaskGenerationStatus::Requested : TaskGenerationStatus::Failed);
            EXPECT_EQ(IsTaskPoolerGone(GetMainMetabase(), 1),
                      test.bAlive && test.claim ? std::optional<bool>(false) : std::nullopt);
        }
    }
}

OV_METABASE_STORES(TaskRunsStoreTest);

} // namespace
