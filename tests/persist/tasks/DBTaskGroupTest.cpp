/*
 * Checks task groups against a stored metabase: how the default group is kept, and when a group
 * may be deleted. Rows are changed by direct SQL or through records, the metabase is reopened, and
 * then the loaded records and the stored rows are both compared. Groups and tasks are looked up
 * again after each reopening.
 */
#include "persist/tasks/DBTaskGroup.h"

#include "base/QuietMode.h"
#include "tests/persist/tasks/TaskMetabase.h"

#include <string>
#include <vector>

namespace {

class TaskGroupTest : public TaskMetabaseTest {};

TEST_P(TaskGroupTest, EveryMetabaseHasTheDefaultGroupWithItsTexts) {
    ASSERT_EQ(Table<CSortDBTaskGroupArray>().GetSize(), 1);
    EXPECT_EQ(DefaultGroup().m_strName, "Default group of tasks");
    EXPECT_EQ(DefaultGroup().m_strShortName, "Default");
    EXPECT_EQ(DefaultGroup().m_strNotice, "Default group of tasks cannot be deleted!");
    EXPECT_TRUE(DefaultGroup().IsRootGroup());

    // Reopening has to repair the stored row as well as the loaded record, first when its name was
    // changed and then when the table is empty, so the rows are counted too.
    Execute("UPDATE taTaskGroup SET Name = 'Mine' WHERE TaskGroupID = 1");
    ASSERT_TRUE(Reopen(true)) << m_reports.Log();
    EXPECT_EQ(DefaultGroup().m_strName, "Default group of tasks");
    EXPECT_EQ(Count(*m_pMetabase, "taTaskGroup", "Name = 'Default group of tasks'"), 1);
    Execute("DELETE FROM taTaskGroup");
    ASSERT_TRUE(Reopen(true)) << m_reports.Log();
    EXPECT_EQ(Count(*m_pMetabase, "taTaskGroup", "TaskGroupID = 1 AND ShortName = 'Default'"), 1);
}

TEST_P(TaskGroupTest, TheDefaultGroupAndAGroupWithATaskAreNotDeleted) {
    auto* pOther = new CDBTaskGroup(CDBTaskGroup::NewID(), "Other");
    ASSERT_TRUE(pOther->DBInsert());
    EXPECT_FALSE(pOther->IsRootGroup());
    CDBTask& task = AddTask("Listed");
    task.SetTaskGroup(pOther);
    ASSERT_TRUE(task.DBUpdate());
    ASSERT_TRUE(Reopen(true)) << m_reports.Log();
    // The default group has ID 1, so the next group made has ID 2.
    CDBTaskGroup& other = *Table<CSortDBTaskGroupArray>().FindByID(2);
    m_reports.Clear();

    g_bQuietMode = true;
    EXPECT_FALSE(DefaultGroup().CanDelete(true)) << "empty, but the default";
    EXPECT_FALSE(other.CanDelete(true));
    g_bQuietMode = false;
    EXPECT_EQ(m_reports.Log(), "Default item cannot be deleted!\n"
                               "Group of tasks cannot be deleted because it is not empty!\n")
        << "shown also when quiet, where it is logged instead";
    EXPECT_TRUE(other.BelongsToTask(nullptr, false));
    EXPECT_TRUE(other.BelongsToTask(&Task(1), false));
    EXPECT_FALSE(DefaultGroup().BelongsToTask(&Task(1), false));

    // Moving the group's only task in memory is enough to empty it; CanDelete passes with no
    // DBUpdate of the task.
    Task(1).SetTaskGroup(&DefaultGroup());
    EXPECT_TRUE(other.CanDelete(false));
    ASSERT_TRUE(other.DBDelete());
    // DBDelete removes the row but leaves the record for the caller to free.
    delete &other;
    EXPECT_EQ(Count(*m_pMetabase, "taTaskGroup"), 1);
}

OV_METABASE_STORES(TaskGroupTest);

} // namespace
