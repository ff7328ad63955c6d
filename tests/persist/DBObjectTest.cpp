#include "persist/DBObject.h"

#include "base/AutoGuards.h"
#include "base/QuietMode.h"
#include "persist/DatabaseMode.h"
#include "platform/odbc/OdbcConnectionString.h"
#include "platform/odbc/OdbcStatement.h"
#include "tests/base/TestProgress.h"
#include "tests/persist/HeldFileLock.h"
#include "tests/persist/TestRecords.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace {

// A failure report: the message, then a TAB and the statement, then a TAB and the driver's text (whose own
// line breaks the log indents the same way).
void ExpectStatementReport(const std::string& log, const std::string& message, const std::string& statementStart) {
    std::vector<std::string> lines;
    for (std::size_t pos = 0; pos < log.size();) {
        const std::size_t end = log.find('\n', pos);
        lines.push_back(log.substr(pos, end - pos));
        pos = end == std::string::npos ? log.size() : end + 1;
    }
    ASSERT_GE(lines.size(), 3u) << log;
    EXPECT_EQ(lines[0], message) << log;
    EXPECT_EQ(lines[1].rfind("\t" + statementStart, 0), 0u) << log;
    for (std::size_t i = 2; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].rfind('\t', 0), 0u) << log;
    }
}

class DBObjectTest : public RecordStoreTest {};

TEST_P(DBObjectTest, InsertUpdateDeleteAndReload) {
    CTestRecord* first = AddAwkwardRecord(m_database, 1);
    std::unique_ptr<CTestRecord> second(m_database.NewRecord(2));
    second->m_strName.clear();
    second->m_strNotice.clear();
    second->m_pParent = first;
    CTestRecord* third = m_database.NewRecord(3);
    // Longer than a bound buffer and than one chunk of a text read.
    third->m_strNotice = std::string(5000, 'x') + "\r\nend";
    third->m_nTaskID = 77;
    third->m_pParent = first;

    for (CTestRecord* record : {first, second.get(), third}) {
        ASSERT_TRUE(record->DBInsert()) << m_reports.Log();
    }
    second.release();
    ASSERT_EQ(m_records.GetSize(), 3);
    EXPECT_EQ(m_records.GetAt(1)->GetID(), 2);
    // An empty text is stored as NULL; a memo's line breaks as "||"; the insert-only column is written.
    EXPECT_EQ(Count(Quoted("Name") + " IS NULL AND " + Quoted("Notice") + " IS NULL"), 1);
    EXPECT_EQ(Count(Quoted("Notice") + " LIKE '%x||end'"), 1);
    EXPECT_EQ(Count(Quoted("TaskID") + " = 77"), 1);

    first->m_strCode = "changed, again";
    first->m_nAmount = 42;
    ASSERT_TRUE(first->DBUpdate()) << m_reports.Log();
    EXPECT_EQ(first->m_nUpdatedCalls, 1);
    CTestRecord* removed = m_records.GetAt(1);
    ASSERT_TRUE(removed->DBDelete()) << m_reports.Log();
    delete removed;
    ASSERT_EQ(m_records.GetSize(), 2);

    CTestRecordDatabase reloaded;
    reloaded.SetUseConnectionString(true);
    reloaded.SetConnectionString(m_connect);
    ASSERT_TRUE(reloaded.DBInit()) << m_reports.Log();
    ASSERT_TRUE(reloaded.m_records.DBLoadTable()) << m_reports.Log();
    ASSERT_EQ(reloaded.m_records.GetSize(), 2);
    EXPECT_TRUE(SameRecord(*first, *reloaded.m_records.GetAt(0)));
    // The insert-only column is not read back; the reference finds the reloaded record.
    third->m_nTaskID = 0;
    EXPECT_TRUE(SameRecord(*third, *reloaded.m_records.GetAt(1)));
    EXPECT_EQ(reloaded.m_records.GetAt(1)->m_pParent, reloaded.m_records.GetAt(0));
    EXPECT_EQ(m_reports.Log(), "");
    reloaded.m_records.DeleteAll();
}

// Another program stored a row with the ID meanwhile: the record takes the table's largest ID + 1, without a
// report, also when each statement runs in a transaction of its own.
TEST_P(DBObjectTest, ATakenIdentifierIsRepaired) {
    for (const bool bSendCommit : {false, true}) {
        SCOPED_TRACE(bSendCommit);
        m_database.m_bSendCommit = bSendCommit;
        const long nBase = bSendCommit ? 100 : 0;
        Run("INSERT INTO " + Quoted(CTestRecord::TableName()) + " (" + Quoted(CTestRecord::IDColumnName()) +
            ") VALUES (" + std::to_string(nBase + 5) + ")");
        Run("INSERT INTO " + Quoted(CTestRecord::TableName()) + " (" + Quoted(CTestRecord::IDColumnName()) +
            ") VALUES (" + std::to_string(nBase + 9) + ")");
        CTestRecord* record = m_database.NewRecord(nBase + 5);
        ASSERT_TRUE(record->DBInsert()) << m_reports.Log();
        EXPECT_EQ(record->GetID(), nBase + 10);
        EXPECT_EQ(m_records.FindByID(nBase + 10), record);
        EXPECT_EQ(Count(Quoted("Name") + " = 'Record " + std::to_string(nBase + 5) + "'"), 1);
    }
    EXPECT_EQ(m_reports.Log(), "");
}

// A built-in row is stored once: where another program stored it meanwhile, by its ID or by its name, the record
// takes that row (its values, and the ID that program gave it) and no second row is written; a name nobody stored
// whose ID another row took is stored under a free ID.
TEST_P(DBObjectTest, ABuiltInRowIsStoredOnce) {
    const std::string table = Quoted(CTestRecord::TableName());
    const std::string columns =
        " (" + Quoted(CTestRecord::IDColumnName()) + ", " + Quoted("Name") + ", " + Quoted("Amount") + ") VALUES ";
    Run("INSERT INTO " + table + columns + "(5, 'Record 5', 7)");
    Run("INSERT INTO " + table + columns + "(9, 'Shared', 8)");
    const struct {
        long nID;
        const char* pszName;
        BuiltInRowKey key;
        long nStoredID;
        long nAmount;
    } cases[] = {
        {5, "Record 5", BuiltInRowKey::ID, 5, 7},
        {12, "Shared", BuiltInRowKey::Name, 9, 8},
        {9, "New", BuiltInRowKey::Name, 10, 0},
    };
    for (const auto& builtIn : cases) {
        SCOPED_TRACE(builtIn.pszName);
        CTestRecord* record = m_database.NewRecord(builtIn.nID);
        record->m_strName = builtIn.pszName;
        ASSERT_TRUE(record->DBInsertBuiltIn(builtIn.key)) << m_reports.Log();
        EXPECT_EQ(record->GetID(), builtIn.nStoredID);
        EXPECT_EQ(record->m_nAmount, builtIn.nAmount);
        EXPECT_EQ(m_records.FindByID(builtIn.nStoredID), record);
        EXPECT_EQ(Count(Quoted("Name") + " = '" + builtIn.pszName + "'"), 1);
    }
    EXPECT_EQ(Count({}), 3);
    EXPECT_EQ(m_reports.Log(), "");
}

// Built-in rows stored together, more than one INSERT takes: each row is stored once, a row another program stored
// first is read back into its record, and every record is linked; where the step fails, none is.
TEST_P(DBObjectTest, BuiltInRowsStoredTogetherAreEachStoredOnce) {
    const std::string table = Quoted(CTestRecord::TableName());
    const std::string columns =
        " (" + Quoted(CTestRecord::IDColumnName()) + ", " + Quoted("Name") + ", " + Quoted("Amount") + ") VALUES ";
    constexpr long kStoredFirst[] = {3, 64, 65, 130};
    for (const long nID : kStoredFirst) {
        Run("INSERT INTO " + table + columns + "(" + std::to_string(nID) + ", 'Stored first', 7)");
    }
    std::vector<CDBObject*> records;
    for (long nID = 1; nID <= 140; ++nID) {
        CTestRecord* record = m_database.NewRecord(nID);
        record->m_strName = "Built in";
        records.push_back(record);
    }
    ASSERT_TRUE(CDBObject::DBInsertBuiltIns(records)) << m_reports.Log();
    EXPECT_EQ(Count({}), 140);
    EXPECT_EQ(Count(Quoted("Name") + " = 'Stored first'"), 4);
    EXPECT_EQ(m_records.GetSize(), 140);
    for (const long nID : kStoredFirst) {
        const auto* record = static_cast<const CTestRecord*>(m_records.FindByID(nID));
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->m_strName, "Stored first");
        EXPECT_EQ(record->m_nAmount, 7);
    }
    EXPECT_EQ(m_reports.Log(), "");

    Run("DROP TABLE " + table);
    std::vector<std::unique_ptr<CTestRecord>> unstored;
    records.clear();
    for (long nID = 141; nID <= 142; ++nID) {
        unstored.emplace_back(m_database.NewRecord(nID));
        records.push_back(unstored.back().get());
    }
    EXPECT_FALSE(CDBObject::DBInsertBuiltIns(records));
    EXPECT_EQ(m_records.FindByID(141), nullptr);
    EXPECT_NE(m_reports.Log().find("Error adding row to table '" + CTestRecord::TableName() + "'!"), std::string::npos)
        << m_reports.Log();
}

// A statement that fails is reported once, after its last attempt, and the record stays as it was in memory:
// not linked after a failed INSERT, still linked after a failed DELETE, no update hook after a failed UPDATE.
TEST_P(DBObjectTest, AFailedStatementLeavesTheRecordAsItWas) {
    CTestRecord* stored = m_database.NewRecord(1);
    ASSERT_TRUE(stored->DBInsert()) << m_reports.Log();
    Run("DROP TABLE " + Quoted(CTestRecord::TableName()));
    const std::string table = CTestRecord::TableName();

    std::unique_ptr<CTestRecord> unstored(m_database.NewRecord(2));
    EXPECT_FALSE(unstored->DBInsert());
    EXPECT_EQ(m_records.Find(unstored.get()), -1);
    ExpectStatementReport(m_reports.Log(), "Error adding row to table '" + table + "'!", "INSERT INTO ");

    m_reports.Clear();
    EXPECT_FALSE(stored->DBUpdate());
    EXPECT_EQ(stored->m_nUpdatedCalls, 0);
    ExpectStatementReport(m_reports.Log(), "Error updating row in table '" + table + "'!", "UPDATE ");

    m_reports.Clear();
    EXPECT_FALSE(stored->DBDelete());
    EXPECT_EQ(m_records.Find(stored), 0);
    ExpectStatementReport(m_reports.Log(), "Error deleting row from table '" + table + "'!", "DELETE FROM ");
    EXPECT_EQ(m_reports.Boxes().size(), 1u);
}

TEST_P(DBObjectTest, UseCountChangesInTheStoreAndReadsBackWhatOthersWrote) {
    CTestRecord* record = AddAwkwardRecord(m_database, 1);
    ASSERT_TRUE(record->DBInsert()) << m_reports.Log();
    Run("UPDATE " + Quoted(CTestRecord::TableName()) + " SET " + Quoted("wSavedCountUsed") + " = 10");
    long nCounter = record->m_nUsedCount;
    record->IncrementUsedCount(nCounter);
    EXPECT_EQ(nCounter, 11);
    EXPECT_EQ(Count(Quoted("wSavedCountUsed") + " = 11"), 1);
    record->DecrementUsedCount(nCounter);
    record->DecrementUsedCount(nCounter);
    EXPECT_EQ(nCounter, 9);
    EXPECT_EQ(Count(Quoted("wSavedCountUsed") + " = 9"), 1);

    // The single-value reads and writes of one row.
    EXPECT_TRUE(record->WriteColumnLong("Amount", 5));
    long nAmount = 0;
    std::string code;
    SDateTime stamp;
    EXPECT_TRUE(record->ReadColumnLong("Amount", nAmount));
    EXPECT_TRUE(record->ReadColumnString("Code", code));
    EXPECT_TRUE(record->ReadColumnDateTime("Stamp", stamp));
    EXPECT_EQ(nAmount, 5);
    EXPECT_EQ(code, "NULL");
    EXPECT_EQ(stamp.Format(), record->m_stamp.Format());
    EXPECT_EQ(m_reports.Log(), "");
}

INSTANTIATE_TEST_SUITE_P(Stores, DBObjectTest, ::testing::ValuesIn(kStores), StoreName);

// The program-wide switches and the record's own answers that keep statements from running.
class DBObjectSwitchTest : public RecordStoreTest {};

TEST_P(DBObjectSwitchTest, SwitchesAndBulkDeletesKeepStatementsFromRunning) {
    CTestRecord* stored = m_database.NewRecord(1);
    stored->m_nTaskID = 7;
    ASSERT_TRUE(stored->DBInsert()) << m_reports.Log();

    std::unique_ptr<CTestRecord> memoryOnly(m_database.NewRecord(2));
    {
        CAutoOffOn fileMode(&g_bDatabaseMode);
        EXPECT_TRUE(memoryOnly->DBInsert());
        EXPECT_EQ(m_records.Find(memoryOnly.get()), 1);
        m_records.RemoveAt(1);
        EXPECT_FALSE(stored->DBUpdate());
        EXPECT_FALSE(stored->DBDelete());
        long nAmount = -1;
        EXPECT_TRUE(stored->ReadColumnLong("Amount", nAmount));
        EXPECT_EQ(nAmount, -1);
        EXPECT_TRUE(stored->SetValid(0));
    }
    EXPECT_EQ(m_records.Find(stored), 0);
    EXPECT_EQ(Count(""), 1);

    // While row writes are suspended, inserts and deletes are answered without SQL; updates still write.
    {
        CAutoOnOff suspended(&g_bRowWritesSuspended);
        std::unique_ptr<CTestRecord> unwritten(m_database.NewRecord(3));
        EXPECT_TRUE(unwritten->DBInsert());
        m_records.RemoveAt(m_records.Find(unwritten.get()));
        stored->m_nAmount = 12;
        EXPECT_TRUE(stored->DBUpdate());
        EXPECT_TRUE(stored->DBDelete());
    }
    EXPECT_EQ(Count(Quoted("Amount") + " = 12"), 1);
    stored->AttachToOwner();

    // A record that skips its DELETE, and any record while bulk deletes are collected, is only unlinked.
    stored->m_bSkipDelete = true;
    EXPECT_TRUE(stored->DBDelete());
    EXPECT_EQ(m_records.GetSize(), 0);
    stored->m_bSkipDelete = false;
    stored->AttachToOwner();
    m_database.GetPendingDeletes().Add(new CGroupDBData(&m_records, "TaskID", 7));
    EXPECT_TRUE(stored->DBDelete());
    EXPECT_EQ(Count(""), 1);
    m_database.GetPendingDeletes().ExecuteDeletes();
    EXPECT_TRUE(m_database.GetPendingDeletes().IsEmpty());
    EXPECT_EQ(Count(""), 0);
    delete stored;
    EXPECT_EQ(m_reports.Log(), "");
}

INSTANTIATE_TEST_SUITE_P(Stores, DBObjectSwitchTest, ::testing::Values(kStores[0]), StoreName);

class DBObjectLockTest : public RecordStoreTest {
protected:
    // A WAL file is locked exclusively only while no other connection has it open: the test's connection
    // closes, the lock is taken, and the connection opens again on the locked file without a busy wait.
    void Lock() {
        m_database.DBDone();
        m_lock.emplace(m_folder.Path("store.db"));
        ASSERT_TRUE(m_lock->IsHeld());
        m_database.SetConnectionString(*SqliteConnectionString(m_folder.Path("store.db"), SqliteOpen::MustExist, 1));
        m_database.SetBusyTimeout(0);
        ASSERT_TRUE(m_database.DBInit());
        m_reports.Clear();
    }

    std::optional<HeldFileLock> m_lock;
};

TEST_P(DBObjectLockTest, ALockedStoreIsRetriedUntilItIsFree) {
    Lock();
    // The other program lets go while the insert waits, before its third attempt.
    TestProgressService progress;
    progress.m_onBreakQuestion = [&] {
        if (progress.m_nBreakQuestions == 2) {
            m_lock->Release();
        }
    };
    CTestRecord* record = m_database.NewRecord(1);
    EXPECT_TRUE(record->DBInsert()) << m_reports.Log();
    EXPECT_EQ(m_records.Find(record), 0);
    EXPECT_EQ(m_reports.Log(), "");
}

TEST_P(DBObjectLockTest, ALockedStoreIsReportedAfterTheLastAttempt) {
    Lock();
    for (const bool bQuiet : {false, true}) {
        SCOPED_TRACE(bQuiet);
        m_reports.Clear();
        g_bQuietMode = bQuiet;
        std::unique_ptr<CTestRecord> record(m_database.NewRecord(1));
        const auto started = std::chrono::steady_clock::now();
        const bool bInserted = record->DBInsert();
        const auto elapsed = std::chrono::steady_clock::now() - started;
        g_bQuietMode = false;
        EXPECT_FALSE(bInserted);
        EXPECT_GE(elapsed, std::chrono::milliseconds(99 * 5));
        ExpectStatementReport(m_reports.Log(), "Error adding row to table '" + CTestRecord::TableName() + "'!",
                              "INSERT INTO ");
        EXPECT_NE(m_reports.Log().find("locked"), std::string::npos) << m_reports.Log();
        EXPECT_EQ(m_reports.Boxes().size(), bQuiet ? 0u : 1u);
    }
}

// A user break ends the wait for a store that another program holds: the first failed attempt is the last, and
// the failure is reported as after the last one.
TEST_P(DBObjectLockTest, AUserBreakEndsTheWaitForALockedStore) {
    CTestRecord* stored = m_database.NewRecord(1);
    ASSERT_TRUE(stored->DBInsert()) << m_reports.Log();
    Lock();
    TestProgressService progress;
    progress.m_bBreak = true;
    std::unique_ptr<CTestRecord> added(m_database.NewRecord(2));
    const struct {
        const char* operation;
        CDBObject* record;
        bool (CDBObject::*run)();
        const char* message;
    } cases[] = {
        {"insert", added.get(), &CDBObject::DBInsert, "Error adding row to table '"},
        {"update", stored, &CDBObject::DBUpdate, "Error updating row in table '"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        m_reports.Clear();
        progress.m_nBreakQuestions = 0;
        EXPECT_FALSE((c.record->*c.run)());
        EXPECT_EQ(progress.m_nBreakQuestions, 1) << "not 100 attempts";
        EXPECT_NE(m_reports.Log().find(c.message + CTestRecord::TableName()), std::string::npos) << m_reports.Log();
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, DBObjectLockTest, ::testing::Values(kStores[0]), StoreName);

// The texts of columns, as the names of texts and exports give them.
TEST(DBObjectColumnValueTest, ColumnsAreNamedWithOrWithoutTheirIDAndFollowedThroughReferences) {
    CTestRecordDatabase database;
    std::unique_ptr<CTestRecord> parent(AddAwkwardRecord(database, 1));
    std::unique_ptr<CTestRecord> child(database.NewRecord(2));
    child->m_pParent = parent.get();
    child->m_bFlag = true;
    child->m_dRatio = 0.1;
    child->m_stamp.Set(2026, 12, 14, 7, 5, 9);

    struct Case {
        CTestRecord* record;
        const char* name;
        bool answer;
        const char* text;
        const CTestRecord* next;
        const char* rest;
    };
    const Case cases[] = {
        {child.get(), "", true, "Record 2", nullptr, ""},
        {child.get(), "id", true, "2", nullptr, ""},
        {child.get(), "flag", true, "Yes", nullptr, ""},
        {parent.get(), "Amount", true, "-2147483647", nullptr, ""},
        {child.get(), "Ratio", true, "0.1", nullptr, ""},
        {child.get(), "Stamp", true, "14.12.2026 07:05:09", nullptr, ""},
        {child.get(), "Parent", true, parent->m_strName.c_str(), nullptr, ""},
        {child.get(), "ParentID.Code", false, "", parent.get(), "Code"},
        {child.get(), "Parent.Code", false, "", parent.get(), "Code"},
        {parent.get(), "Parent.Code", true, "NULL", nullptr, ""},
        {child.get(), "Nothing.Name", false, "Unknown column name - Nothing", nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text;
        std::string rest;
        CDBObject* next = child.get();
        EXPECT_EQ(c.record->GetColumnValue(text, c.name, next, rest), c.answer);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(next, c.next);
        EXPECT_EQ(rest, c.rest);
    }
}

} // namespace
