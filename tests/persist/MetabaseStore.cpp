/*
 * Gives each store test a fresh metabase database, either a SQLite file in the test's folder or a
 * PostgreSQL schema. SetUp prepares the connection string, Open connects any number of metabases
 * with it and makes the tables once, and TearDown drops the schema.
 */
#include "tests/persist/MetabaseStore.h"

#include "persist/MetabaseTables.h"
#include "platform/odbc/OdbcConnectionString.h"
#include "platform/odbc/OdbcStatement.h"
#include "tests/persist/StoreStatements.h"
#include "tests/support/PostgresTestServer.h"

#include <unistd.h>

namespace {

// Runs a statement on a connection of its own to the server's default schema.
bool RunOnServer(const std::string& connect, const std::string& sql) {
    CDBDatabase database;
    database.SetUseConnectionString(true);
    database.SetConnectionString(connect);
    if (!database.DBInit()) {
        return false;
    }
    // The temporary statement is destroyed at the end of this line, before DBDone closes its
    // connection.
    const bool bDone = OdbcStatement(database.GetConnection()).executeDirect(sql);
    database.DBDone();
    return bDone;
}

} // namespace

void MetabaseStoreTest::SetUp() {
    // The options are global, so changes made by an earlier test would otherwise carry over.
    g_LoadOptions = SMetabaseLoadOptions{};
    if (!IsPostgreSql()) {
        m_connect = *SqliteConnectionString(m_folder.Path("meta.db"), SqliteOpen::CreateIfMissing, 2000);
        return;
    }
    std::string server;
    OV_USE_POSTGRES_TEST_SERVER(server);
    // The process id keeps test programs running at the same time apart; tests within one process
    // share the name, hence the drop before the create.
    m_strSchema = "ovmeta" + std::to_string(getpid());
    ASSERT_TRUE(RunOnServer(server, "DROP SCHEMA IF EXISTS " + m_strSchema + " CASCADE"));
    ASSERT_TRUE(RunOnServer(server, "CREATE SCHEMA " + m_strSchema));
    // Every connection of the test, whichever metabase opens it, works in the test's own schema.
    m_connect = server + ";ConnSettings=SET search_path TO " + m_strSchema;
}

void MetabaseStoreTest::TearDown() {
    // The name stays empty on SQLite, where there is nothing to drop.
    if (!m_strSchema.empty()) {
        RunOnServer(PostgresTestConnect(), "DROP SCHEMA IF EXISTS " + m_strSchema + " CASCADE");
    }
}

void MetabaseStoreTest::Open(CDBMetabase& metabase) {
    metabase.SetUseConnectionString(true);
    metabase.SetConnectionString(m_connect);
    ASSERT_TRUE(metabase.DBInit()) << m_reports.Log();
    if (!m_bTablesMade) {
        // The arrays write their script on the current metabase.
        CurrentMetabaseScope current(&metabase);
        ASSERT_TRUE(CreateMetabaseTables(metabase)) << m_reports.Log();
        m_bTablesMade = true;
    }
}

void MetabaseStoreTest::Run(CDBDatabase& database, const std::string& sql) {
    RunStatement(database, sql);
}

long MetabaseStoreTest::Count(CDBDatabase& database, const std::string& table, const std::string& condition) {
    return CountRows(database, table, condition);
}
