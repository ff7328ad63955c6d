#pragma once

#include "persist/DBObjectDatabase.h"
#include "persist/DBObjectName.h"
#include "persist/SortDBObjectArray.h"
#include "tests/base/TempFolder.h"
#include "tests/persist/ReportCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

// A record class of every column kind for the tests of the record layer, its table array and a database that
// holds the array, on both stores: the embedded SQLite file and a PostgreSQL server. The server cases run when
// OV_TEST_PG_CONNECT holds a connection string; with OV_TEST_PG_REQUIRED=1 (as `make test` sets it) a missing
// server fails them instead of skipping.

class CTestRecordDatabase;

// A named record with a text, an integer, a double, a Boolean, a date, a date-time, a use count, a reference
// to another record of its table and a task ID that only an INSERT writes.
class CTestRecord : public CDBObjectName {
public:
    CTestRecord() = default;
    explicit CTestRecord(long nID) : CDBObjectName(nID, "Record " + std::to_string(nID)) {}

    std::string TableNameSQL() const override { return TableName(); }
    std::string ColumnIDNameSQL() const override { return IDColumnName(); }
    void DefineColumns(CDBColumnArray& columns) const override { DefineTableColumns(columns); }
    CDBObjectDatabase* GetDatabase() const override;
    bool IsValid() const override { return m_bValid; }
    bool SkipDBDelete() const override { return m_bSkipDelete; }
    void AttachToOwner() override;
    void DetachFromOwner() override;
    void OnDBUpdated() override { ++m_nUpdatedCalls; }

    static void DefineTableColumns(CDBColumnArray& columns);
    // The table of this test process: test programs run side by side on one server.
    static std::string TableName();
    static std::string IDColumnName();

    std::string m_strCode;
    std::int32_t m_nAmount = 0;
    double m_dRatio = 0.0;
    bool m_bFlag = false;
    SDate m_birth;
    SDateTime m_stamp;
    std::int32_t m_nUsedCount = 0;
    CTestRecord* m_pParent = nullptr;
    std::int32_t m_nTaskID = 0;

    CTestRecordDatabase* m_pDatabase = nullptr;
    bool m_bValid = true;
    bool m_bSkipDelete = false;
    int m_nUpdatedCalls = 0;
};

// The table of the test records, owned by its database.
class CSortTestRecordArray : public CSortDBObjectArray {
public:
    explicit CSortTestRecordArray(CTestRecordDatabase& database);

    CTestRecord* GetAt(int nIndex) const { return static_cast<CTestRecord*>(GetRecordAt(nIndex)); }
    CDBObjectDatabase* GetDatabase() const override;
    CDBObject* NewObject() const override;
    bool DBLoadTable() override;

private:
    CTestRecordDatabase& m_database;
};

class CTestRecordDatabase : public CDBObjectDatabase {
public:
    CTestRecordDatabase() : m_records(*this) {}
    bool IsSendCommit() const override { return m_bSendCommit; }

    // A new record of this database, not yet stored.
    CTestRecord* NewRecord(long nID);

    CSortTestRecordArray m_records;
    bool m_bSendCommit = false;
};

enum class StoreKind { Sqlite, PostgreSql };

struct Store {
    StoreKind kind;
    const char* name;
};

inline constexpr Store kStores[] = {{StoreKind::Sqlite, "Sqlite"}, {StoreKind::PostgreSql, "PostgreSql"}};

inline void PrintTo(const Store& store, std::ostream* out) {
    *out << store.name;
}

inline std::string StoreName(const ::testing::TestParamInfo<Store>& info) {
    return info.param.name;
}

// A test database on the store of the parameter, with the records' table created (ID column with a unique
// index, then one ADD COLUMN per column) and dropped again at the end.
class RecordStoreTest : public ::testing::TestWithParam<Store> {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs a statement on the connection, as another program would.
    void Run(const std::string& sql);
    // The table and a column name as statements of the store name them.
    std::string Quoted(const std::string& name) const;
    long Count(const std::string& condition);

    TempFolder m_folder;
    ReportCapture m_reports;
    std::string m_connect;
    CTestRecordDatabase m_database;
    CSortTestRecordArray& m_records = m_database.m_records;
};

// Creates the records' table in the database: the ID column with a unique index, then one ADD COLUMN per column
// with the database's type names.
void CreateTestRecordTable(CTestRecordDatabase& database);

// A record of every kind's awkward values: quotes, commas, line breaks, a backslash, a text that reads NULL.
CTestRecord* AddAwkwardRecord(CTestRecordDatabase& database, long nID);
// Whether two records hold the same values in every column (the parent by ID).
::testing::AssertionResult SameRecord(const CTestRecord& expected, const CTestRecord& actual);
