#include "persist/DBDataMiningDatabase.h"

#include "platform/odbc/OdbcConnectionString.h"
#include "platform/odbc/OdbcStatement.h"
#include "tests/base/TempFolder.h"
#include "tests/persist/ReportCapture.h"
#include "tests/persist/StoreStatements.h"
#include "tests/support/PostgresTestServer.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace {

const char kOffline[] =
    "CDBDataMiningDatabase::GetRecordset - This operation cannot be processed in the offline mode!\n";

// The one statement is refused while offline (logged, boxed only when asked), shared while connected, and
// refused again after the disconnect.
TEST(DataMiningDatabaseTest, TheRecordsetFollowsTheConnection) {
    TempFolder folder;
    ReportCapture reports;
    CDBDataMiningDatabase database;
    EXPECT_EQ(database.GetRecordset(false), nullptr);
    EXPECT_EQ(reports.Log(), kOffline);
    EXPECT_TRUE(reports.Boxes().empty());

    database.SetUseConnectionString(true);
    database.SetConnectionString(*SqliteConnectionString(folder.Path("data.db"), SqliteOpen::CreateIfMissing, 2000));
    ASSERT_TRUE(database.DBInit()) << reports.Log();
    EXPECT_EQ(database.GetQueryTimeout(), 1800);
    OdbcStatement* pRecordset = database.GetRecordset(true);
    ASSERT_NE(pRecordset, nullptr);
    ASSERT_TRUE(pRecordset->executeDirect("SELECT 1"));
    EXPECT_EQ(database.GetRecordset(true), pRecordset) << "asking again closes the earlier query";
    EXPECT_TRUE(pRecordset->executeDirect("SELECT 2"));

    database.Disconnect();
    reports.Clear();
    EXPECT_EQ(database.GetRecordset(true), nullptr);
    EXPECT_EQ(reports.Boxes().size(), 1u);
    database.DBDone();
}

// A query of the shared statement read only partly is closed when the statement is asked for again, and then
// keeps no old view of the data: another program's new table and new row are seen.
TEST(DataMiningDatabaseTest, AQueryReadPartlyHidesNoLaterWriteOnceTheRecordsetIsAskedForAgain) {
    TempFolder folder;
    ReportCapture reports;
    const std::string connect = *SqliteConnectionString(folder.Path("data.db"), SqliteOpen::CreateIfMissing, 2000);
    CDBDataMiningDatabase database;
    CDBDatabase other;
    for (CDBDatabase* pDatabase : {static_cast<CDBDatabase*>(&database), &other}) {
        pDatabase->SetUseConnectionString(true);
        pDatabase->SetConnectionString(connect);
        ASSERT_TRUE(pDatabase->DBInit()) << reports.Log();
    }
    RunStatement(other, "CREATE TABLE Loans (id INTEGER)");
    RunStatement(other, "INSERT INTO Loans (id) VALUES (1), (2), (3)");

    OdbcStatement* pRecordset = database.GetRecordset(true);
    ASSERT_NE(pRecordset, nullptr);
    ASSERT_TRUE(pRecordset->executeDirect("SELECT id FROM Loans"));
    ASSERT_EQ(pRecordset->fetch(), OdbcFetch::Row);
    ASSERT_EQ(database.GetRecordset(true), pRecordset);

    RunStatement(other, "CREATE TABLE Clients (id INTEGER)");
    RunStatement(other, "INSERT INTO Loans (id) VALUES (4)");
    EXPECT_TRUE(database.TableExists("Clients"));
    EXPECT_EQ(CountRows(database, "Loans"), 4);
    EXPECT_EQ(reports.Log(), "");
    other.DBDone();
    database.DBDone();
}

// The server's driver reads a large result in batches through a cursor on every connection to the analysed data,
// whatever the connect text says, so that a column of a large table is never held whole: while the query is read
// the session has its cursor.
TEST(DataMiningDatabaseServerTest, ALargeResultIsReadInBatchesWhateverTheConnectTextSays) {
    std::string server;
    OV_USE_POSTGRES_TEST_SERVER(server);
    ReportCapture reports;
    CDBDataMiningDatabase database;
    database.SetUseConnectionString(true);
    database.SetConnectionString(server + ";UseDeclareFetch=0;Fetch=100;");
    ASSERT_TRUE(database.DBInit()) << reports.Log();
    const auto cursorsOf = [](OdbcConnection& connection) {
        OdbcStatement statement(connection);
        std::optional<std::string> count;
        EXPECT_TRUE(statement.executeDirect(
            "SELECT COUNT(*) FROM pg_cursors WHERE strpos(statement, 'generate_' || 'series') > 0"));
        EXPECT_EQ(statement.fetch(), OdbcFetch::Row);
        EXPECT_TRUE(statement.getText(1, count));
        return count.value_or("");
    };
    const std::string query = "SELECT generate_series(1, 100000)";
    OdbcStatement* pRecordset = database.GetRecordset(true);
    ASSERT_NE(pRecordset, nullptr);
    ASSERT_TRUE(pRecordset->executeDirect(query));
    ASSERT_EQ(pRecordset->fetch(), OdbcFetch::Row);
    EXPECT_EQ(cursorsOf(database.GetConnection()), "1");

    const std::unique_ptr<SAnalysedSideConnection> pSide = database.OpenSideConnection();
    ASSERT_NE(pSide, nullptr);
    ASSERT_TRUE(pSide->pStatement->executeDirect(query));
    ASSERT_EQ(pSide->pStatement->fetch(), OdbcFetch::Row);
    EXPECT_EQ(cursorsOf(pSide->connection), "1");
    EXPECT_EQ(reports.Log(), "");
    database.DBDone();
}

} // namespace
