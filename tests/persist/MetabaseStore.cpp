#include "tests/persist/MetabaseStore.h"

#include "persist/DBColumn.h"
#include "persist/DBColumnArray.h"
#include "persist/DBParams.h"
#include "platform/odbc/OdbcConnectionString.h"
#include "platform/odbc/OdbcStatement.h"

#include <memory>

namespace {

std::string StoreType(int nKind) {
    switch (nKind) {
    case kDBKindText:
    case kDBKindMemo:
    case kDBKindDateTime:
        return "TEXT";
    case kDBKindDouble:
        return "REAL";
    default:
        return "INTEGER";
    }
}

bool CreateTableOf(CSortDBObjectArray& array) {
    if (!array.CreateTable(true)) {
        return false;
    }
    const std::unique_ptr<CDBObject> pRow(array.NewObject());
    CDBColumnArray columns(nullptr);
    pRow->DefineColumns(columns);
    for (int c = 0; c < columns.GetSize(); ++c) {
        const CDBColumn* pColumn = columns.GetColumn(c);
        if (!pColumn->IsIDColumn() && !array.AddColumn(pColumn->GetName(), StoreType(pColumn->GetKind()), "", false)) {
            return false;
        }
    }
    return true;
}

} // namespace

void MetabaseStoreTest::SetUp() {
    g_LoadOptions = SMetabaseLoadOptions{};
}

void MetabaseStoreTest::Open(CDBMetabase& metabase) {
    metabase.SetUseConnectionString(true);
    metabase.SetConnectionString(*SqliteConnectionString(m_folder.Path("meta.db"), SqliteOpen::CreateIfMissing, 2000));
    ASSERT_TRUE(metabase.DBInit()) << m_reports.Log();
    if (!m_bTablesMade) {
        CreateTables(metabase);
        m_bTablesMade = true;
    }
}

void MetabaseStoreTest::CreateTables(CDBMetabase& metabase) {
    // The arrays create their tables on the current metabase.
    CDBObjectDatabase* pCurrent = g_pCurrentMetabase;
    g_pCurrentMetabase = &metabase;
    // Its ID column is not named after the table, so the generic CREATE does not fit it.
    Run(metabase, "CREATE TABLE tpParamsDB (ParamsID INTEGER PRIMARY KEY, Name TEXT, Notice TEXT, strValue TEXT, "
                  "longValue INTEGER, doubleValue REAL, dateValue TEXT, boolValue INTEGER)");
    const CCodeTableSet& tables = metabase.GetCodeTableSet();
    for (int i = 0; i < tables.GetSize(); ++i) {
        EXPECT_TRUE(CreateTableOf(tables.GetAt(i))) << tables.GetAt(i).GetTableName();
    }
    g_pCurrentMetabase = pCurrent;
}

void MetabaseStoreTest::Run(CDBDatabase& database, const std::string& sql) {
    OdbcStatement statement(database.GetConnection());
    EXPECT_TRUE(statement.executeDirect(sql)) << sql << "\n" << statement.lastError().text;
}

long MetabaseStoreTest::Count(CDBDatabase& database, const std::string& table, const std::string& condition) {
    long count = -1;
    EXPECT_TRUE(database.SelectValue(&count, kDBKindInteger, "COUNT(*)", table, condition, ""));
    return count;
}
