#include "persist/BaseRecordset.h"

#include "base/Numbers.h"
#include "base/QuietMode.h"
#include "persist/ColumnSet.h"
#include "persist/DBDataMiningDatabase.h"
#include "persist/DBModule.h"
#include "persist/DatabaseMode.h"
#include "persist/TableSet.h"
#include "platform/odbc/OdbcConnectionString.h"
#include "platform/odbc/OdbcStatement.h"
#include "tests/base/TempFolder.h"
#include "tests/persist/ReportCapture.h"
#include "tests/support/PostgresTestServer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// The catalog recordsets on an analysed-data file of one table with a NOT NULL column and one view.

namespace {

class BaseRecordsetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The program only reads the analysed data; the user's own program writes them.
        const std::string connect =
            *SqliteConnectionString(m_folder.Path("data.mdb"), SqliteOpen::CreateIfMissing, 2000);
        CDBDatabase writer;
        writer.SetUseConnectionString(true);
        writer.SetConnectionString(connect);
        ASSERT_TRUE(writer.DBInit()) << m_reports.Log();
        for (const char* sql : {"CREATE TABLE Loans (id INTEGER NOT NULL, amount REAL, note TEXT)",
                                "CREATE VIEW BigLoans AS SELECT id FROM Loans WHERE amount > 1000"}) {
            OdbcStatement statement(writer.GetConnection());
            ASSERT_TRUE(statement.executeDirect(sql)) << statement.lastError().text;
        }
        writer.DBDone();
        m_database.SetUseConnectionString(true);
        m_database.SetConnectionString(connect);
        ASSERT_TRUE(m_database.DBInit()) << m_reports.Log();
    }

    void TearDown() override { m_database.DBDone(); }

    // The key texts of the rows from the current one to the end.
    template <typename Recordset> std::vector<std::string> KeyTexts(Recordset& recordset) {
        std::vector<std::string> keys;
        while (!recordset.IsEOF()) {
            std::string key;
            EXPECT_TRUE(recordset.GetKeyText(key));
            keys.push_back(key);
            EXPECT_TRUE(recordset.MoveNext()) << recordset.GetErrorText();
        }
        return keys;
    }

    TempFolder m_folder;
    ReportCapture m_reports;
    CDBDataMiningDatabase m_database;
};

TEST_F(BaseRecordsetTest, TableSetListsTheTablesOfTheTypesAsked) {
    CTableSet tables(m_database);
    tables.m_strFilter = "'TABLE', 'VIEW'";
    ASSERT_TRUE(tables.OpenCatalog()) << m_reports.Log();
    // ODBC orders the listing by type first.
    EXPECT_EQ(tables.m_strTABLE_NAME, "Loans") << "the first row is read by the open";
    // The base joins every field in the order of the result columns.
    std::string all;
    EXPECT_TRUE(tables.CBaseRecordset::GetKeyText(all));
    EXPECT_EQ(all,
              tables.m_strTABLE_QUALIFIER + '\1' + tables.m_strTABLE_OWNER + "\1Loans\1TABLE\1" + tables.m_strREMARKS);
    EXPECT_EQ(KeyTexts(tables), (std::vector<std::string>{"Loans\1TABLE", "BigLoans\1VIEW"}));

    ASSERT_TRUE(tables.Open(std::nullopt, std::nullopt, std::nullopt, "'TABLE'"));
    EXPECT_EQ(KeyTexts(tables), std::vector<std::string>{"Loans\1TABLE"});
    ASSERT_TRUE(tables.Open(std::nullopt, std::nullopt, "Loans", std::nullopt));
    EXPECT_EQ(KeyTexts(tables), std::vector<std::string>{"Loans\1TABLE"});
    EXPECT_EQ(m_reports.Log(), "");
}

TEST_F(BaseRecordsetTest, ColumnSetReadsTypesAndNullability) {
    CColumnSet columns(m_database);
    columns.m_strFilter = "Loans";
    ASSERT_TRUE(columns.OpenCatalog()) << m_reports.Log();
    struct Row {
        std::string table;
        std::string name;
        int dataType;
        std::string typeName;
        int nullable;
    };
    std::vector<Row> rows;
    std::vector<std::string> keys;
    while (!columns.IsEOF()) {
        rows.push_back({columns.m_strTABLE_NAME, columns.m_strCOLUMN_NAME, columns.m_nDATA_TYPE, columns.m_strTYPE_NAME,
                        columns.m_nNULLABLE});
        std::string key;
        EXPECT_TRUE(columns.GetKeyText(key));
        keys.push_back(key);
        ASSERT_TRUE(columns.MoveNext()) << columns.GetErrorText();
    }
    ASSERT_EQ(rows.size(), 3u);
    const Row expected[] = {
        {"Loans", "id", static_cast<int>(OdbcSqlType::Integer), "INTEGER", 0},
        {"Loans", "amount", static_cast<int>(OdbcSqlType::Double), "REAL", 1},
        {"Loans", "note", static_cast<int>(OdbcSqlType::VarChar), "TEXT", 1},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(rows[i].table, expected[i].table);
        EXPECT_EQ(rows[i].name, expected[i].name);
        EXPECT_EQ(rows[i].typeName, expected[i].typeName);
        EXPECT_EQ(rows[i].nullable, expected[i].nullable);
    }
    EXPECT_EQ(rows[0].dataType, expected[0].dataType);
    EXPECT_EQ(keys[0], "id\1INTEGER\1" + YesNoText(false));
    EXPECT_EQ(keys[2], "note\1TEXT\1" + YesNoText(true));

    // A table without columns, or no such table, is an empty result, not a failure.
    ASSERT_TRUE(columns.Open(std::nullopt, std::nullopt, "Missing", std::nullopt));
    EXPECT_TRUE(columns.IsOpen());
    EXPECT_TRUE(columns.IsEOF());
    EXPECT_EQ(m_reports.Log(), "");
}

// With no current row every field stands as a TAB, and the error is shown even to a quiet program.
TEST_F(BaseRecordsetTest, KeyTextWithoutARowHoldsTabs) {
    CTableSet tables(m_database);
    ASSERT_TRUE(tables.Open(std::nullopt, std::nullopt, "Missing", std::nullopt));
    g_bQuietMode = true;
    std::string key = "old";
    const bool made = tables.CBaseRecordset::GetKeyText(key);
    g_bQuietMode = false;
    EXPECT_TRUE(made);
    EXPECT_EQ(key, "\t\1\t\1\t\1\t\1\t");
    EXPECT_EQ(m_reports.Boxes(), std::vector<std::string>(5, "No current record."));
}

// Each condition alone stops the recordsets before they touch the database: no result, no message, and an open
// recordset stays as it was.
TEST_F(BaseRecordsetTest, RefusesWhileAConditionFails) {
    struct Case {
        const char* name;
        std::function<void(bool)> set;
    };
    const Case cases[] = {
        {"analysed data unavailable", [](bool on) { AnalysedDataUnavailable = on; }},
        {"database mode off", [](bool on) { g_bDatabaseMode = !on; }},
        {"off the main thread", [](bool on) { g_bAnyThread = !on; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTableSet tables(m_database);
        CColumnSet columns(m_database);
        tables.m_strFilter = "'TABLE'";
        columns.m_strFilter = "Loans";
        ASSERT_TRUE(tables.OpenCatalog());
        c.set(true);
        bool opened[4] = {};
        std::string key = "kept";
        bool keyMade = true;
        // The thread test counts only off the thread that started the module.
        std::thread([&] {
            opened[0] = tables.OpenCatalog();
            opened[1] = tables.Open(std::nullopt, std::nullopt, "BigLoans", std::nullopt);
            opened[2] = columns.OpenCatalog();
            opened[3] = columns.Open(std::nullopt, std::nullopt, "Loans", std::nullopt);
            keyMade = tables.CBaseRecordset::GetKeyText(key);
        }).join();
        c.set(false);
        EXPECT_FALSE(opened[0] || opened[1] || opened[2] || opened[3]);
        EXPECT_FALSE(keyMade);
        EXPECT_EQ(key, "kept");
        EXPECT_TRUE(tables.IsOpen());
        EXPECT_EQ(tables.m_strTABLE_NAME, "Loans");
        EXPECT_FALSE(columns.IsOpen());
        EXPECT_EQ(m_reports.Log(), "");
        EXPECT_TRUE(m_reports.Boxes().empty());
    }
}

// A file that is no database: the driver lists no tables but fails the columns, which is reported once, with
// the driver's text in the log, and leaves the recordset closed.
TEST_F(BaseRecordsetTest, FailingColumnCatalogIsReportedOnce) {
    m_folder.WriteFile("garbage.mdb", std::string(8192, 'x'));
    CDBDataMiningDatabase garbage;
    garbage.SetUseConnectionString(true);
    garbage.SetConnectionString(*SqliteConnectionString(m_folder.Path("garbage.mdb"), SqliteOpen::MustExist, 100));
    ASSERT_TRUE(garbage.DBInit()) << m_reports.Log();
    m_reports.Clear();
    CColumnSet columns(garbage);
    EXPECT_FALSE(columns.Open(std::nullopt, std::nullopt, "Loans", std::nullopt));
    EXPECT_FALSE(columns.IsOpen());
    const std::string log = m_reports.Log();
    EXPECT_EQ(log.substr(0, log.find('\n')), "SQLColumns error (-1, , , Loans, )");
    EXPECT_NE(log.find("\t[HY000]"), std::string::npos) << log;
    EXPECT_EQ(m_reports.Boxes(), std::vector<std::string>{"SQLColumns error (-1, , , Loans, )"});

    m_reports.Clear();
    g_bQuietMode = true;
    EXPECT_FALSE(columns.Open("main", std::nullopt, "Loans", "id"));
    g_bQuietMode = false;
    EXPECT_EQ(m_reports.Log().substr(0, m_reports.Log().find('\n')), "SQLColumns error (-1, main, , Loans, id)");
    EXPECT_TRUE(m_reports.Boxes().empty());
    garbage.DBDone();
}

TEST_F(BaseRecordsetTest, ClosedDatabaseOpensNothingSilently) {
    m_database.DBDone();
    CTableSet tables(m_database);
    CColumnSet columns(m_database);
    EXPECT_FALSE(tables.Open(std::nullopt, std::nullopt, std::nullopt, "'TABLE'"));
    EXPECT_FALSE(columns.Open(std::nullopt, std::nullopt, "Loans", std::nullopt));
    EXPECT_FALSE(tables.IsOpen());
    EXPECT_FALSE(columns.IsOpen());
    EXPECT_EQ(m_reports.Log(), "");
}

// A server connection that is gone fails both catalog calls: the table listing reports the call and then the
// open, the column listing only the call. Runs against the test server (see DBDatabaseTest).
TEST(BaseRecordsetServerTest, LostConnectionFailsTheCatalogCalls) {
    ReportCapture reports;
    std::string connect;
    OV_USE_POSTGRES_TEST_SERVER(connect);
    CDBDataMiningDatabase database;
    database.SetUseConnectionString(true);
    database.SetConnectionString(connect);
    ASSERT_TRUE(database.DBInit()) << reports.Log();
    OdbcStatement(database.GetConnection()).executeDirect("SELECT pg_terminate_backend(pg_backend_pid())");
    reports.Clear();

    CTableSet tables(database);
    EXPECT_FALSE(tables.Open(std::nullopt, std::nullopt, std::nullopt, "'TABLE'"));
    EXPECT_FALSE(tables.IsOpen());
    CColumnSet columns(database);
    EXPECT_FALSE(columns.Open(std::nullopt, "public", "Loans", std::nullopt));
    EXPECT_FALSE(columns.IsOpen());
    // Each message is followed by the driver's text on an indented line.
    std::vector<std::string> messages;
    const std::string log = reports.Log();
    for (std::size_t pos = 0, end; pos < log.size(); pos = end + 1) {
        end = log.find('\n', pos);
        if (log[pos] != '\t') {
            messages.push_back(log.substr(pos, end - pos));
        }
    }
    const std::vector<std::string> expected = {
        "SQLTables error (-1, , , , 'TABLE')",
        "CTableSet::Open error (, , , 'TABLE')",
        "SQLColumns error (-1, , public, Loans, )",
    };
    EXPECT_EQ(messages, expected) << log;
    EXPECT_EQ(reports.Boxes(), expected);
    database.DBDone();
}

} // namespace
