/*
 * Checks that rows written straight into the queue tables, as a pooler writes them, load with
 * their values and are linked to their tasks. The rows are inserted by SQL, the metabase is
 * reopened, and the loaded arrays are compared.
 */
#include "persist/tasks/DBTaskQueueRows.h"

#include "tests/persist/tasks/TaskMetabase.h"

namespace {

class TaskQueueRowsTest : public TaskMetabaseTest {};

// The rows a pooler keeps are loaded as they are; a row naming a task that is not loaded names none.
TEST_P(TaskQueueRowsTest, ThePoolersRowsNameTheirTasks) {
    // This is the only task, with ID 1, so the waiting row that names task 99 has nothing to link
    // to.
    AddTask("Queued");
    Execute("INSERT INTO taTaskWaitie (TaskWaitieID, TaskID, WaitieTimeStamp, StubTaskID, StubTaskName) "
            "VALUES (1, 1, '2026-12-14 07:05:00', 31, 'stub'), (2, 99, '2026-12-14 07:06:00', -1, '-1')");
    Execute("INSERT INTO taTaskGridie (TaskGridieID, TaskID, JobsCompletedProc, PartialResultsCount, StubTaskID) "
            "VALUES (1, 1, 40, 3, 5)");
    ASSERT_TRUE(Reopen(true)) << m_reports.Log();
    const CSortDBTaskWaitieArray& waiting = Table<CSortDBTaskWaitieArray>();
    ASSERT_EQ(waiting.GetSize(), 2);
    EXPECT_EQ(waiting.GetAt(0)->m_pTask, &Task(1));
    EXPECT_EQ(waiting.GetAt(0)->m_nStubTaskID, 31);
    EXPECT_EQ(waiting.GetAt(0)->m_strStubTaskName, "stub");
    EXPECT_EQ(waiting.GetAt(0)->m_TimeStamp.minute, 5);
    EXPECT_EQ(waiting.GetAt(1)->m_pTask, nullptr);
    const CDBTaskGridie& grid = *Table<CSortDBTaskGridieArray>().GetAt(0);
    EXPECT_EQ(grid.m_pTask, &Task(1));
    EXPECT_EQ(grid.m_nJobsCompletedProc, 40);
    EXPECT_EQ(grid.m_nPartialResultsCount, 3);
    // The INSERT gives no data group, and a row without one loads as -1.
    EXPECT_EQ(grid.GetDataGroup(), -1);
}

OV_METABASE_STORES(TaskQueueRowsTest);

} // namespace
