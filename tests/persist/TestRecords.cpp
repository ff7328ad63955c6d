/*
 * Gives the record layer's tests a concrete record class, a sorted array of such records and a
 * fixture that runs on SQLite or PostgreSQL. One column list, extended from the base class, serves
 * loading as well as building the table, so the two cannot drift apart. Records keep a plain
 * pointer to their database, which NewRecord and NewObject set, and they attach and detach through
 * it. SetUp opens the database before it drops and rebuilds the table; TearDown empties the array,
 * drops the table and only then closes the database.
 */
#include "tests/persist/TestRecords.h"

#include "tests/persist/StoreStatements.h"
#include "tests/support/PostgresTestServer.h"

#include "persist/DBColumnArray.h"
#include "persist/DBColumnDef.h"
#include "persist/SQLIdentifier.h"
#include "platform/odbc/OdbcConnectionString.h"
#include "platform/odbc/OdbcStatement.h"

#include <unistd.h>

#include <cstdlib>

namespace {

// A null pointer or a database of another class makes the cast yield null, so the caller gets no
// array instead of a member read from the wrong object.
const CDBReferencedTable* TestRecordTable(const CDBDatabase* pDatabase) {
    const auto* pTestDatabase = dynamic_cast<const CTestRecordDatabase*>(pDatabase);
    return pTestDatabase != nullptr ? &pTestDatabase->m_records : nullptr;
}

// ParentID finds its array through a function because that array belongs to a database object that
// exists only at run time. TaskID refers to its table by name alone.
constexpr DBColumnDef kTestColumns[] = {
    {"Code", kDBKindText, DBMember<&CTestRecord::m_strCode>},
    {"Amount", kDBKindInteger, DBMember<&CTestRecord::m_nAmount>},
    {"Ratio", kDBKindDouble, DBMember<&CTestRecord::m_dRatio>},
    {"Flag", kDBKindBoolean, DBMember<&CTestRecord::m_bFlag>},
    {"Birth", kDBKindDate, DBMember<&CTestRecord::m_birth>},
    {"Stamp", kDBKindDateTime, DBMember<&CTestRecord::m_stamp>},
    {"wSavedCountUsed", kDBKindInteger, DBMember<&CTestRecord::m_nUsedCount>},
    {.name = "ParentID",
     .kind = kDBKindInteger,
     .member = DBMember<&CTestRecord::m_pParent>,
     .referencedArray = &TestRecordTable},
    {.name = "TaskID",
     .kind = kDBKindInteger,
     .member = DBMember<&CTestRecord::m_nTaskID>,
     .insertOnly = true,
     .referencedTable = "taTask"},
};

// Dates and date-times share one type name, and a kind without a case of its own falls back to the
// text type.
std::string TypeName(const CDBDatabase& database, int nKind) {
    switch (nKind) {
    case kDBKindBoolean:
        return database.GetSQLBooleanName();
    case kDBKindInteger:
        return database.GetSQLIntegerName();
    case kDBKindDouble:
        return database.GetSQLFloatName();
    case kDBKindDate:
    case kDBKindDateTime:
        return database.GetSQLDateTimeName();
    case kDBKindMemo:
        return database.GetSQLMemoName();
    default:
        return database.GetSQLTextName();
    }
}

} // namespace

CDBObjectDatabase* CTestRecord::GetDatabase() const {
    return m_pDatabase;
}

void CTestRecord::AttachToOwner() {
    if (m_pDatabase != nullptr) {
        m_pDatabase->m_records.AddSorted(this);
    }
}

void CTestRecord::DetachFromOwner() {
    if (m_pDatabase != nullptr) {
        CSortTestRecordArray& records = m_pDatabase->m_records;
        // A negative index means the record is not in the array, so detaching a record that was
        // never attached changes nothing.
        if (const int nIndex = records.CExtObArray::Find(this); nIndex >= 0) {
            records.RemoveAt(nIndex);
        }
    }
}

// CreateTestRecordTable starts at index 1 and so relies on the base class putting the ID column
// first.
void CTestRecord::DefineTableColumns(CDBColumnArray& columns) {
    CDBObjectName::DefineTableColumns(columns);
    AddColumnDefs(columns, kTestColumns);
    NameTableColumns(columns, TableName(), IDColumnName());
}

std::string CTestRecord::TableName() {
    return "tmRecord" + std::to_string(getpid());
}

// Dropping the two-letter prefix turns tmRecord4711 into Record4711ID, so the column name varies
// with the process as the table name does.
std::string CTestRecord::IDColumnName() {
    return TableName().substr(2) + "ID";
}

// The owning database is still being constructed at this point, so its reference is only stored
// and not used.
CSortTestRecordArray::CSortTestRecordArray(CTestRecordDatabase& database) : m_database(database) {
    SetTable(900, CTestRecord::TableName());
}

CDBObjectDatabase* CSortTestRecordArray::GetDatabase() const {
    return &m_database;
}

CDBObject* CSortTestRecordArray::NewObject() const {
    auto* pRecord = new CTestRecord;
    pRecord->m_pDatabase = &m_database;
    return pRecord;
}

bool CSortTestRecordArray::DBLoadTable() {
    CDBColumnArray columns(&m_database);
    CTestRecord::DefineTableColumns(columns);
    return DBLoad(columns);
}

// The record is not yet in m_records. The pointer set here is what lets AttachToOwner put it there
// later.
CTestRecord* CTestRecordDatabase::NewRecord(long nID) {
    auto* pRecord = new CTestRecord(nID);
    pRecord->m_pDatabase = this;
    return pRecord;
}

void RecordStoreTest::SetUp() {
    if (GetParam().kind == StoreKind::Sqlite) {
        m_connect = *SqliteConnectionString(m_folder.Path("store.db"), SqliteOpen::CreateIfMissing, 2000);
    } else {
        OV_USE_POSTGRES_TEST_SERVER(m_connect);
    }
    m_database.SetUseConnectionString(true);
    m_database.SetConnectionString(m_connect);
    ASSERT_TRUE(m_database.DBInit()) << m_reports.Log();
    // Process IDs recur, so a run that ended before its TearDown can have left a table of this
    // name on the server.
    Run("DROP TABLE IF EXISTS " + Quoted(CTestRecord::TableName()));
    CreateTestRecordTable(m_database);
    ASSERT_EQ(m_reports.Log(), "");
}

void RecordStoreTest::TearDown() {
    m_records.DeleteAll();
    // GoogleTest calls TearDown even when SetUp failed or skipped, and then there may be no open
    // connection.
    if (m_database.IsOpen()) {
        OdbcStatement(m_database.GetConnection())
            .executeDirect("DROP TABLE IF EXISTS " + Quoted(CTestRecord::TableName()));
    }
    m_database.DBDone();
}

void RecordStoreTest::Run(const std::string& sql) {
    RunStatement(m_database, sql);
}

std::string RecordStoreTest::Quoted(const std::string& name) const {
    return QuoteSQLIdentifier(name, m_database.GetDialect());
}

long RecordStoreTest::Count(const std::string& condition) {
    return CountRows(m_database, CTestRecord::TableName(), condition);
}

void CreateTestRecordTable(CTestRecordDatabase& database) {
    ASSERT_TRUE(database.m_records.CreateTable(true));
    CDBColumnArray columns(&database);
    // Marked for insert before the columns are defined, so that the insert-only TaskID gets its
    // column too.
    columns.SetForInsert(true);
    CTestRecord::DefineTableColumns(columns);
    // Index 0 is the ID column, which CreateTable has already made.
    for (int i = 1; i < columns.GetSize(); ++i) {
        const CDBColumn& column = *columns.GetColumn(i);
        ASSERT_TRUE(database.m_records.AddColumn(column.GetName(), TypeName(database, column.GetKind()), "", false));
    }
}

CTestRecord* AddAwkwardRecord(CTestRecordDatabase& database, long nID) {
    CTestRecord* pRecord = database.NewRecord(nID);
    pRecord->m_strName = "O'Neil, \"Jr.\"; Příliš žluťoučký kůň";
    pRecord->m_strNotice = "first line\r\nsecond, with a \\ backslash\nthird";
    pRecord->m_strCode = "NULL";
    // One above the smallest 32-bit integer.
    pRecord->m_nAmount = -2147483647;
    // 0.1 has no exact binary form, so a store or text conversion that loses digits shows up in
    // the exact comparison of SameRecord.
    pRecord->m_dRatio = 0.1;
    pRecord->m_bFlag = true;
    pRecord->m_birth.Set(2012, 3, 5);
    pRecord->m_stamp.Set(2026, 12, 14, 7, 5, 9);
    pRecord->m_nUsedCount = 4;
    return pRecord;
}

::testing::AssertionResult SameRecord(const CTestRecord& expected, const CTestRecord& actual) {
    const auto parentID = [](const CTestRecord& record) { return record.m_pParent ? record.m_pParent->GetID() : 0; };
    const auto text = [&](const CTestRecord& record) {
        return std::to_string(record.GetID()) + "|" + record.m_strName + "|" + record.m_strNotice + "|" +
               record.m_strCode + "|" + std::to_string(record.m_nAmount) + "|" + std::to_string(record.m_bFlag) + "|" +
               record.m_birth.Format() + "|" + record.m_stamp.Format() + "|" + std::to_string(record.m_nUsedCount) +
               "|" + std::to_string(parentID(record));
    };
    // The ratio is compared as a double because std::to_string keeps six decimals and would make
    // 0.1 and 0.10000001 look alike.
    if (text(expected) != text(actual) || expected.m_dRatio != actual.m_dRatio) {
        return ::testing::AssertionFailure() << "expected " << text(expected) << " ratio " << expected.m_dRatio
                                             << "\n  actual " << text(actual) << " ratio " << actual.m_dRatio;
    }
    return ::testing::AssertionSuccess();
}
