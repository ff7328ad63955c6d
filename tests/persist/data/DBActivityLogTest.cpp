/*
 * Checks the activity log's records and their table, first on an event in memory and then through
 * the store. Rows are planted with plain SQL, which the loaded table sees only after the next
 * Reopen, while DBInsert and DBDelete change store and table together. The table is ordered by
 * event date and not by ID, so its last element need not hold the largest ID.
 */
#include "persist/data/DBActivityLog.h"

#include "tests/persist/data/LoadedMetabase.h"

#include <string>
#include <vector>

namespace {

class ActivityLogTest : public WorkspaceMetabaseTest {
protected:
    // Returns the IDs in table order, so a comparison with a list checks the sorting as well as
    // the contents.
    std::vector<long> LoadedIDs() {
        std::vector<long> ids;
        const CSortDBActivityLogArray& log = Table<CSortDBActivityLogArray>();
        for (int i = 0; i < log.GetSize(); ++i) {
            ids.push_back(log.GetAt(i)->GetID());
        }
        return ids;
    }
};

TEST(ActivityLogRecordTest, ANewEventHasNoObjectYetAndCollectsItsParameters) {
    const SDateTime before = GetCurrentDateTime();
    CDBActivityLog event(16, 400, "Task 1", 2);
    EXPECT_EQ(event.m_nModul, 16);
    EXPECT_EQ(event.m_nGroupType, 400);
    EXPECT_EQ(event.m_strName, "Task 1");
    EXPECT_EQ(event.m_nLogLevel, 2);
    EXPECT_EQ(event.m_nActivityCode, 0);
    EXPECT_EQ(event.m_nSubTypeCode, -1);
    EXPECT_EQ(event.m_nDBObjectID, -1);
    EXPECT_EQ(event.m_nDBObjectType, -1);
    EXPECT_EQ(event.m_nParentDBObjectID, -1);
    EXPECT_EQ(event.m_strNotice, "");
    EXPECT_EQ(event.m_strParamText, "");
    // The constructor stamps the event with the current time, which may have moved on since the
    // line above, hence not an equality.
    EXPECT_GE(event.m_LogDate.FormatCompact(), before.FormatCompact());

    event.AddParam("a", "1");
    event.AddParam("b", "2");
    EXPECT_EQ(event.m_strParamText, "a=1;b=2");
    event.AddParamInt("HypoCount", -12);
    // Numbers are turned into text when they are added; a double gets three decimals, so 0.5
    // becomes 0.500.
    event.AddParamDouble("Share", 0.5);
    EXPECT_EQ(event.m_strParamText, "a=1;b=2;HypoCount=-12;Share=0.500");
}

// The stored events load in the order they happened, whatever their IDs; a new one takes the largest ID + 1, is
// appended, and is found and deleted by its identity.
TEST_P(ActivityLogTest, EventsLoadInDateOrderAndNewOnesTakeTheLargestIDPlusOne) {
    ASSERT_TRUE(Reopen());
    // The three dates run March, January, February for the IDs 9, 3, 5, so date order gives 3, 5,
    // 9, which is not the order of insertion.
    Execute("INSERT INTO tpActivityLog (ActivityLogID, Name, LogDate, ActivityCode) "
            "VALUES (9, 'opened', '2026-03-01 10:00:00', 90001)");
    Execute("INSERT INTO tpActivityLog (ActivityLogID, Name, LogDate, ActivityCode) "
            "VALUES (3, 'created', '2026-01-15 08:30:00', 101)");
    Execute("INSERT INTO tpActivityLog (ActivityLogID, Name, LogDate, ActivityCode) "
            "VALUES (5, 'changed', '2026-02-01 23:59:59', 103)");
    ASSERT_TRUE(Reopen()) << m_reports.Log();
    EXPECT_EQ(LoadedIDs(), (std::vector<long>{3, 5, 9}));
    CSortDBActivityLogArray& log = Table<CSortDBActivityLogArray>();
    EXPECT_EQ(log.FindByID(5)->m_strName, "changed");
    EXPECT_EQ(log.FindByID(4), nullptr);

    // This moves event 9 to the front and leaves 5 as the last one. Taking the last ID + 1 would
    // now give 6; the largest ID + 1 is 10.
    Execute("UPDATE tpActivityLog SET LogDate = '2025-12-31 00:00:00' WHERE ActivityLogID = 9");
    ASSERT_TRUE(Reopen()) << m_reports.Log();
    EXPECT_EQ(LoadedIDs(), (std::vector<long>{9, 3, 5}));
    EXPECT_EQ(Table<CSortDBActivityLogArray>().GetNewID(), 10) << "not the last event's ID + 1";

    // The new event has its ID, 10, from construction on, before it is inserted.
    auto* pClosed = new CDBActivityLog(16, 999, "closed", 2);
    pClosed->m_nActivityCode = 90002;
    pClosed->AddParamInt("IterationIndex", 1);
    ASSERT_EQ(pClosed->GetID(), 10);
    ASSERT_TRUE(pClosed->DBInsert()) << m_reports.Log();
    EXPECT_EQ(LoadedIDs(), (std::vector<long>{9, 3, 5, 10}));
    EXPECT_EQ(Count(*m_pMetabase, "tpActivityLog",
                    "ActivityLogID = 10 AND Modul = 16 AND GroupType = 999 AND ActivityCode = 90002 AND "
                    "SubTypeCode = -1 AND DBObjectType = -1 AND ParamText = 'IterationIndex=1'"),
              1);

    // DBDelete takes the event out of store and table but does not free it, so the test deletes
    // the object itself.
    CDBActivityLog& created = *Table<CSortDBActivityLogArray>().FindByID(3);
    ASSERT_TRUE(created.DBDelete());
    delete &created;
    EXPECT_EQ(LoadedIDs(), (std::vector<long>{9, 5, 10}));
    ASSERT_TRUE(Reopen()) << m_reports.Log();
    EXPECT_EQ(LoadedIDs(), (std::vector<long>{9, 5, 10}));
}

OV_METABASE_STORES(ActivityLogTest);

} // namespace
