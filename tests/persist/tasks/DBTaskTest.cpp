/*
 * Checks the life of a task record: storing, validity, membership in a group, soft deletion,
 * polling of a run's state, refusal of deletion, and copying. Most cases change the stored row by
 * SQL, reopen the metabase and look at the record loaded from it; the polling case instead reads
 * through a record that stays open while a second connection writes. The last two tests need no
 * metabase, since they work on a bare record or on static functions.
 */
#include "persist/tasks/DBTask.h"

#include "base/QuietMode.h"
#include "tests/persist/tasks/TaskMetabase.h"

#include <string>
#include <vector>

namespace {

class TaskRecordTest : public TaskMetabaseTest {};

TEST_P(TaskRecordTest, ANewTaskIsStoredInvalidAndJoinsItsGroupOnceValid) {
    // The second argument leaves the task invalid, so the state of a record that is not finished
    // yet can be seen.
    CDBTask& task = AddTask("Defaults", false);
    EXPECT_EQ(task.m_nTaskGenerationStatus, 0);
    EXPECT_EQ(task.m_nGridProjectIDNumber, -1);
    EXPECT_FALSE(task.IsGridProcessing());
    EXPECT_FALSE(task.IsValid());
    EXPECT_EQ(task.m_strNotice, "-");
    EXPECT_EQ(task.m_strDescription, "-");
    EXPECT_FALSE(task.m_bPrimeCheck);
    EXPECT_TRUE(task.m_bPrimeCheckMinLen && task.m_bIncludeSameFreqExtensionCoefficient &&
                task.m_bIncludeSameFreqExtensionLiteral && task.m_bIncludeWorseExtensionCondition);
    EXPECT_EQ(task.m_nHypothesesCountMax, 1000) << "the metabase's parameter";
    EXPECT_EQ(task.m_pUser, &User(2));
    // The task counts as a use of its user and its data table in the store.
    EXPECT_EQ(StoredLong("tpUser", "wSavedCountUsed", "UserID = 2"), 1);
    EXPECT_EQ(StoredLong("tmMatrix", "wSavedCountUsed", "MatrixID = 1"), 1);

    // Unfinished tasks are loaded but listed nowhere.
    ASSERT_TRUE(Reopen(true)) << m_reports.Log();
    ASSERT_EQ(Table<CSortDBTaskArray>().GetSize(), 1);
    EXPECT_TRUE(DefaultGroup().m_tasks.IsEmpty());
    EXPECT_EQ(Task(1).m_pDataTable, &Loans());
    EXPECT_EQ(Task(1).m_pTaskSubType->GetID(), 1);
    // A task that has not run has a start time in year 1, which serves as its empty value.
    EXPECT_EQ(Task(1).m_GenerationStartTime.year, 1);

    // The task is already stored and needs no DBUpdate here: SetValid writes the flag itself, and
    // the next loading puts the task on its group's list.
    ASSERT_TRUE(Task(1).SetValid(1));
    EXPECT_TRUE(Task(1).IsValid());
    ASSERT_TRUE(Reopen(true)) << m_reports.Log();
    ASSERT_EQ(DefaultGroup().m_tasks.GetSize(), 1);
    EXPECT_EQ(DefaultGroup().m_tasks.GetAt(0), &Task(1));
}

// No DELETE runs for a task: its row stays, marked invalid, and so does its record; a group whose only task
// was deleted can go.
TEST_P(TaskRecordTest, ASoftDeletedTaskStaysDeletedAfterAReload) {
    AddTask("Kept");
    CDBTask& deleted = AddTask("Deleted");
    // Each of the two valid tasks counts as one use of user 2.
    EXPECT_EQ(StoredLong("tpUser", "wSavedCountUsed", "UserID = 2"), 2);
    auto* pGroup = new CDBTaskGroup(CDBTaskGroup::NewID(), "Old");
    ASSERT_TRUE(pGroup->DBInsert());
    const long nGroupID = pGroup->GetID();
    // SetTaskGroup changes the record only; DBUpdate below brings the new group to the store.
    deleted.SetTaskGroup(pGroup);
    ASSERT_TRUE(deleted.DBUpdate());

    // Deletion goes in this order: ask whether it is allowed, mark the task invalid, then call
    // DBDelete. Afterwards the task is off its group's list and the counts of its user and data
    // table are down by one. The record stays in the table of tasks, so unlike a deleted group it
    // is not freed here.
    ASSERT_TRUE(deleted.CanDelete(true)) << m_reports.Log();
    ASSERT_TRUE(deleted.SetValid(0));
    EXPECT_FALSE(deleted.IsValid()) << "the flag in memory is the value written";
    ASSERT_TRUE(deleted.DBDelete());
    EXPECT_EQ(Table<CSortDBTaskArray>().FindByID(2), &deleted);
    EXPECT_TRUE(pGroup->m_tasks.IsEmpty());
    EXPECT_EQ(StoredLong("tpUser", "wSavedCountUsed", "UserID = 2"), 1);
    EXPECT_EQ(StoredLong("tmMatrix", "wSavedCountUsed", "MatrixID = 1"), 1);

    ASSERT_TRUE(Reopen(true)) << m_reports.Log();
    EXPECT_EQ(Count(*m_pMetabase, "taTask"), 2);
    EXPECT_EQ(StoredLong("taTask", "DBObjectValid", "TaskID = 2"), 0);
    ASSERT_EQ(Table<CSortDBTaskArray>().GetSize(), 2);
    // The deleted task is still loaded, so code that walks the table of tasks has to ask IsValid.
    EXPECT_FALSE(Task(2).IsValid());
    CDBTaskGroup& old = *Table<CSortDBTaskGroupArray>().FindByID(nGroupID);
    EXPECT_TRUE(old.m_tasks.IsEmpty());
    EXPECT_TRUE(old.CanDelete(true));
    ASSERT_EQ(DefaultGroup().m_tasks.GetSize(), 1);
    EXPECT_EQ(DefaultGroup().m_tasks.GetAt(0)->m_strName, "Kept");
}

// A pooler writes the state of the run on its own connection; each poll sees the latest and holds nothing
// that keeps the pooler from writing again.
TEST_P(TaskRecordTest, ReadGenerationStateSeesAStateWrittenByAnotherConnection) {
    CDBTask& task = AddTask("Polled");
    CDBMetabase pooler;
    Open(pooler);
    // The last two columns, HypothesisGenerated and Name, are changed as well to show that a poll
    // reads the state of the run and nothing else.
    Run(pooler, "UPDATE taTask SET TaskGenerationStatus = 2, GenerationNrOfTests = -1, GenerationNrOfTests_Hi = 1, "
                "GenerationStartTime = '2026-12-14 07:05:00', GenerationMsg = 'half way', GridProjectIDNumber = 4, "
                "GridProjectStatus = 1, GridDebugLog = 1, HypothesisGenerated = 1, Name = 'Renamed' WHERE TaskID = 1");
    task.ReadGenerationState();
    EXPECT_TRUE(task.IsGenerationRunning());
    // The number of tests is kept in two 32-bit columns, and the low one is taken as unsigned.
    // Here -1 stands for 4294967295 and a high part of 1 adds 4294967296, giving 8589934591.
    EXPECT_EQ(task.GetGenerationNrOfTests(), (std::int64_t{1} << 32) + 0xFFFFFFFF);
    EXPECT_EQ(task.m_GenerationStartTime.FormatCompact(), "20261214070500");
    EXPECT_EQ(task.m_strGenerationMsg, "half way");
    EXPECT_TRUE(task.m_bGridDebugLog);
    EXPECT_TRUE(task.IsGridProcessing());
    EXPECT_FALSE(task.m_bHypothesisGenerated) << "not a state column";
    EXPECT_EQ(task.m_strName, "Polled");

    // Status 3 ends both kinds of work: the generation counts as solved, and the grid project as
    // no longer processing.
    Run(pooler, "UPDATE taTask SET TaskGenerationStatus = 3, GridProjectStatus = 3 WHERE TaskID = 1");
    task.ReadGenerationState();
    EXPECT_TRUE(task.IsGenerationSolved());
    EXPECT_FALSE(task.IsGridProcessing());

    // Reads that find no row leave what was read before.
    Run(pooler, "DELETE FROM taTask WHERE TaskID = 1");
    task.ReadGenerationState();
    EXPECT_TRUE(task.IsGenerationSolved());
    EXPECT_EQ(task.m_strGenerationMsg, "half way");
    pooler.DBDone();
}

TEST_P(TaskRecordTest, ADeletionIsRefusedForAnotherUserABusyTaskAndAUsedTask) {
    struct Case {
        const char* change;
        const char* message;
    };
    // The cases also fix the order of the checks. A busy task that is on the grid too gets the
    // plain message about processing, and one that is both on the grid and used gets the message
    // about the grid.
    const Case cases[] = {
        {"UserID = 1, TaskGenerationStatus = 6", "You don't have sufficient rights to delete this task!"},
        {"TaskGenerationStatus = 6, GridProjectIDNumber = 0, GridProjectStatus = 1",
         "Cannot delete task while it is processed!"},
        {"TaskGenerationStatus = 1", "Cannot delete task while it is processed!"},
        {"GridProjectIDNumber = 0, GridProjectStatus = -1, wSavedCountUsed = 1",
         "Cannot delete task while it is processed on the grid!"},
        {"wSavedCountUsed = 1", "Task 'Busy' cannot be deleted because it is used!"},
    };
    AddTask("Busy");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // Changes stay in the store from one case to the next, so each starts from a task that
        // could be deleted. GridProjectStatus needs no reset, because with project -1 it has no
        // effect.
        Execute("UPDATE taTask SET UserID = 2, TaskGenerationStatus = 0, GridProjectIDNumber = -1, "
                "wSavedCountUsed = 0 WHERE TaskID = 1");
        Execute(std::string("UPDATE taTask SET ") + c.change + " WHERE TaskID = 1");
        ASSERT_TRUE(Reopen(true)) << m_reports.Log();
        m_reports.Clear();
        // With false the refusal is silent; with true exactly one box tells the reason.
        EXPECT_FALSE(Task(1).CanDelete(false));
        EXPECT_TRUE(m_reports.Boxes().empty());
        EXPECT_FALSE(Task(1).CanDelete(true));
        EXPECT_EQ(m_reports.Boxes(), std::vector<std::string>{c.message});
        g_bQuietMode = true;
        EXPECT_FALSE(Task(1).CanDelete(true));
        // The flag is global and has to be cleared before the next case, which expects a box
        // again.
        g_bQuietMode = false;
        EXPECT_EQ(m_reports.Boxes().size(), 1u) << "no box when quiet";
    }
}

// A copy takes the definition and none of the run: it starts invalid, not generated and the current user's.
TEST_P(TaskRecordTest, ACopyTakesTheDefinitionButNotTheRun) {
    // The source is given to a user other than the current one, user 2, so that the copy's owner
    // shows where it was taken from.
    Execute("INSERT INTO tpUser (UserID, Name, UserGroupID, wSavedCountUsed) VALUES (4, 'Eve', 1, 0)");
    AddTask("Solved");
    Execute("UPDATE taTask SET UserID = 4, TaskGenerationStatus = 3, GenerationIterationIndex = 7, "
            "Notice = 'n', Description = 'd', PrimeCheck = 1, IncludeWorseExtensionCondition = 0, "
            "HypothesesCountMax = 77, HypothesesInTxtFlag = 1, HypothesesInTxtCount = 5, DisabledFlag = 1, "
            "ReadOnly = 1, CTFrequencyGuidingRuleFlag = 1, GenerationMsg = 'done', GridProjectIDNumber = 3, "
            "GenerationNrOfTests = 9 WHERE TaskID = 1");
    ASSERT_TRUE(Reopen(true)) << m_reports.Log();
    CDBTask* pCopy = Task(1).CreateCopy();
    ASSERT_TRUE(pCopy->DBInsert());
    ASSERT_TRUE(Reopen(true)) << m_reports.Log();
    const CDBTask& copy = Task(2);
    EXPECT_EQ(copy.m_strName, "Solved");
    EXPECT_EQ(copy.m_pUser, &User(2));
    EXPECT_FALSE(copy.IsValid());
    EXPECT_EQ(copy.m_nTaskGenerationStatus, 0);
    // The iteration index goes with the definition and is copied, while the status, the message
    // and the number of tests start anew.
    EXPECT_EQ(copy.m_nGenerationIterationIndex, 7);
    EXPECT_EQ(copy.m_strNotice, "n");
    EXPECT_EQ(copy.m_strDescription, "d");
    EXPECT_TRUE(copy.m_bPrimeCheck);
    EXPECT_FALSE(copy.m_bIncludeWorseExtensionCondition);
    EXPECT_EQ(copy.m_nHypothesesCountMax, 77);
    EXPECT_TRUE(copy.m_bHypothesesInTxtFlag);
    EXPECT_EQ(copy.m_nHypothesesInTxtCount, 5);
    EXPECT_TRUE(copy.m_bDisabledFlag && copy.m_bReadOnly);
    // This flag was 1 in the source and is not taken over, unlike the flags for text output,
    // disabling and read-only above.
    EXPECT_FALSE(copy.m_bCTFrequencyGuidingRuleFlag);
    EXPECT_EQ(copy.m_strGenerationMsg, "");
    EXPECT_EQ(copy.m_nGridProjectIDNumber, -1);
    EXPECT_EQ(copy.GetGenerationNrOfTests(), 0);
    EXPECT_EQ(copy.m_pTaskGroup, &DefaultGroup());
    EXPECT_EQ(copy.m_pDataTable, &Loans());
}

OV_METABASE_STORES(TaskRecordTest);

TEST(TaskState, GridProcessingByProjectAndStatus) {
    struct Case {
        int projectID;
        int status;
        bool processing;
    };
    // A task is on the grid when its project number is 0 or more and its status is -1, 1 or 2. So
    // project 0 with status 2 is processing, project 0 with status 3 is not, and a negative
    // project is not, whatever the status.
    const Case cases[] = {
        {0, -1, true}, {0, 1, true},  {0, 2, true},   {7, 2, true},    {0, 0, false},
        {0, 3, false}, {0, 4, false}, {-1, 1, false}, {-1, -1, false}, {-5, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.projectID) + " " + std::to_string(c.status));
        CDBTask task;
        task.m_nGridProjectIDNumber = c.projectID;
        task.m_nGridProjectStatus = c.status;
        EXPECT_EQ(task.IsGridProcessing(), c.processing);
    }
}

TEST(TaskState, StatusAndPlatformNames) {
    EXPECT_EQ(CDBTask::GetGenerationStatusName(0), "Not generated");
    EXPECT_EQ(CDBTask::GetGenerationStatusName(6), "Request");
    EXPECT_EQ(CDBTask::GetGenerationStatusName(7), "Standard");
    EXPECT_EQ(CDBTask::GetGenerationStatusName(12), "SamePooler");
    // Status 12 is the last with a name; numbers past either end give an empty text.
    EXPECT_EQ(CDBTask::GetGenerationStatusName(13), "");
    EXPECT_EQ(CDBTask::GetGenerationStatusName(-1), "");
}

} // namespace
