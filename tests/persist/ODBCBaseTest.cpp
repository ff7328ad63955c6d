/*
 * Runs ODBCBase::CreateMDBDataSource against a real data-source file and checks what it wrote,
 * what it logged and what it showed. The fixture gives each test a temporary folder, an odbc.ini
 * path inside it and a capture of the log and message boxes. A test calls the function, then reads
 * odbc.ini back as text and counts the fragments it expects there. Refusals are told apart by
 * where they surface: a bad name or path in a message box, an unsupported request or an installer
 * failure in the log. The current folder and the quiet flag belong to the whole process, so each
 * is put back after use.
 */
#include "persist/ODBCBase.h"

#include "base/QuietMode.h"
#include "persist/DBDatabase.h"
#include "platform/odbc/OdbcConnectionString.h"
#include "platform/odbc/OdbcInstaller.h"
#include "platform/odbc/OdbcStatement.h"
#include "tests/base/TempFolder.h"
#include "tests/base/TestSharedSettings.h"
#include "tests/persist/ReportCapture.h"
#include "tests/support/ScopedOdbcIni.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Data sources are written to a data-source file of the test's own (ODBCINI), never the user's.

namespace {

class ODBCBaseTest : public ::testing::Test {
protected:
    // A test may change the current folder and leave early on a failed ASSERT. TearDown runs even
    // then, and before the members are destroyed, so the process is out of m_folder by that time.
    void SetUp() override { m_savedFolder = std::filesystem::current_path(); }

    void TearDown() override { std::filesystem::current_path(m_savedFolder); }

    // An analysed-data file holding the one table.
    void MakeDataFile(const std::string& file, const std::string& table) {
        // A failed ASSERT returns from this helper only; the calling test goes on.
        CDBDatabase database;
        database.SetUseConnectionString(true);
        database.SetConnectionString(*SqliteConnectionString(m_folder.Path(file), SqliteOpen::CreateIfMissing, 2000));
        ASSERT_TRUE(database.DBInit()) << m_reports.Log();
        // The statement is a temporary that ends with this line, so it is gone before DBDone runs.
        EXPECT_TRUE(OdbcStatement(database.GetConnection()).executeDirect("CREATE TABLE " + table + " (id INTEGER)"));
        database.DBDone();
    }

    std::string OdbcIni() const { return m_folder.ReadFile("odbc.ini"); }

    // The search resumes one character after each match, so overlapping matches count too: "aa" is
    // found twice in "aaa".
    static int CountOf(const std::string& text, const std::string& part) {
        int count = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
            ++count;
        }
        return count;
    }

    TempFolder m_folder;
    ReportCapture m_reports;
    // Its initialiser calls m_folder.Path, so m_folder has to stay declared above it.
    ScopedOdbcIni m_odbcIni{m_folder.Path("odbc.ini")};
    std::filesystem::path m_savedFolder;
    TestSharedSettings m_settings;
};

// A relative path is taken from the current folder, and the data source then opens that file by its name; a
// second registration of the name replaces the first.
TEST_F(ODBCBaseTest, DataSourceOpensTheFileByName) {
    MakeDataFile("data.mdb", "Loans");
    std::filesystem::current_path(m_folder.Path());
    ASSERT_TRUE(ODBCBase::CreateMDBDataSource(ODBCBase::kODBCAddDSN, "OVBaseTestLoans", "data.mdb")) << m_reports.Log();
    // Leaving the folder before the data source is opened makes the test depend on a stored full
    // path; a bare "data.mdb" would now be looked for elsewhere.
    std::filesystem::current_path(m_savedFolder);
    EXPECT_EQ(CountOf(OdbcIni(), m_folder.Path("data.mdb")), 1) << OdbcIni();
    EXPECT_EQ(CountOf(OdbcIni(), "StepAPI"), 1) << OdbcIni();

    CDBDatabase database;
    database.SetConnect("OVBaseTestLoans");
    ASSERT_TRUE(database.DBInit()) << m_reports.Log();
    EXPECT_TRUE(database.TableExists("Loans"));
    database.DBDone();

    // Whatever the section held before goes with it.
    OdbcDiagnostics error;
    // Plants a section under the same name with an extra BigInt key, written without
    // CreateMDBDataSource, so the next call has something foreign to replace.
    ASSERT_TRUE(WriteUserDataSource("OVBaseTestLoans", "SQLite3",
                                    {{"Database", m_folder.Path("data.mdb")}, {"BigInt", "1"}}, error));
    ASSERT_TRUE(ODBCBase::CreateMDBDataSource(ODBCBase::kODBCConfigDSN, "OVBaseTestLoans", m_folder.Path("b.mdb")));
    EXPECT_EQ(CountOf(OdbcIni(), "[OVBaseTestLoans]"), 1) << OdbcIni();
    EXPECT_EQ(CountOf(OdbcIni(), "BigInt"), 0) << OdbcIni();
    // Counts the bare file name, so the old path may not remain in any form.
    EXPECT_EQ(CountOf(OdbcIni(), "data.mdb"), 0) << OdbcIni();
    EXPECT_EQ(CountOf(OdbcIni(), m_folder.Path("b.mdb")), 1) << OdbcIni();
    EXPECT_EQ(m_reports.Log(), "");
}

// Refused input never reaches the data-source file, is shown unless quiet, and is not logged.
TEST_F(ODBCBaseTest, RefusedNameOrPathChangesNothing) {
    struct Case {
        std::string name;
        std::string path;
        std::string box;
    };
    // Each refused text is empty or holds one of ; { } = | or a line break, and the box must quote
    // it unchanged. A line break followed by '[' would start a section of its own in an ini file.
    const Case cases[] = {
        {"a;b", "x.mdb", "'a;b' is not a valid ODBC DataSourceName"},
        {"a{b}", "x.mdb", "'a{b}' is not a valid ODBC DataSourceName"},
        {"a=b", "x.mdb", "'a=b' is not a valid ODBC DataSourceName"},
        {"a|Database=/etc/passwd", "x.mdb", "'a|Database=/etc/passwd' is not a valid ODBC DataSourceName"},
        {"a\n[b]", "x.mdb", "'a\n[b]' is not a valid ODBC DataSourceName"},
        {"", "x.mdb", "'' is not a valid ODBC DataSourceName"},
        {"OVBaseTestRefused", "", "'' cannot be the database file of an ODBC data source"},
        {"OVBaseTestRefused", "x.mdb|NoCreat=0",
         "'x.mdb|NoCreat=0' cannot be the database file of an ODBC data source"},
        {"OVBaseTestRefused", "x.mdb;PWD=1", "'x.mdb;PWD=1' cannot be the database file of an ODBC data source"},
        {"OVBaseTestRefused", "x\n[y].mdb", "'x\n[y].mdb' cannot be the database file of an ODBC data source"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " " + c.path);
        m_reports.Clear();
        EXPECT_FALSE(ODBCBase::CreateMDBDataSource(ODBCBase::kODBCAddDSN, c.name, c.path));
        EXPECT_EQ(m_reports.Boxes(), std::vector<std::string>{c.box});
        // The flag is global and is reset right after the call. EXPECT, unlike ASSERT, does not
        // leave the test, so the reset is reached even when the check fails.
        g_bQuietMode = true;
        EXPECT_FALSE(ODBCBase::CreateMDBDataSource(ODBCBase::kODBCAddDSN, c.name, c.path));
        g_bQuietMode = false;
        // Still the one box from the first call: the quiet call added none.
        EXPECT_EQ(m_reports.Boxes().size(), 1u);
        EXPECT_EQ(m_reports.Log(), "");
    }
    EXPECT_FALSE(std::filesystem::exists(m_folder.Path("odbc.ini")));
}

// System data sources and removals are not served: logged, never shown, nothing written.
TEST_F(ODBCBaseTest, OtherRequestsAreRefusedAndLogged) {
    for (const int request : {3, 4, 6}) {
        SCOPED_TRACE(request);
        m_reports.Clear();
        EXPECT_FALSE(ODBCBase::CreateMDBDataSource(request, "OVBaseTestSystem", m_folder.Path("data.mdb")));
        // The expected text is the same for all three requests, so the 5 in it does not echo the
        // request number.
        EXPECT_EQ(m_reports.Log(), "ODBCBase::CreateMDBDataSourceODBC - Only user data sources can be added or "
                                   "configured (5, SQLite3)\n");
        EXPECT_TRUE(m_reports.Boxes().empty());
    }
    EXPECT_FALSE(std::filesystem::exists(m_folder.Path("odbc.ini")));
}

// ODBCINI is pointed at a file in a folder that was never made, so the entry cannot be written.
// The middle of the log line is left unchecked; only its beginning and the driver name at the end
// are fixed.
TEST_F(ODBCBaseTest, InstallerFailureIsLoggedNotShown) {
    setenv("ODBCINI", m_folder.Path("missing/odbc.ini").c_str(), 1);
    EXPECT_FALSE(ODBCBase::CreateMDBDataSource(ODBCBase::kODBCAddDSN, "OVBaseTestUnwritable", m_folder.Path("a.mdb")));
    const std::string log = m_reports.Log();
    // A search backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(log.rfind("ODBCBase::CreateMDBDataSourceODBC - ", 0), 0u) << log;
    EXPECT_NE(log.find(", SQLite3)\n"), std::string::npos) << log;
    EXPECT_TRUE(m_reports.Boxes().empty());
}

// A driver name in the shared settings takes the place of SQLite3 in the written entry. No
// data.mdb is made beforehand; registering is expected to succeed without it.
TEST_F(ODBCBaseTest, PresetDriverIsUsedWhenSet) {
    m_settings.m_strODBCDriverPreset = "OV Test Driver";
    EXPECT_TRUE(ODBCBase::CreateMDBDataSource(ODBCBase::kODBCAddDSN, "OVBaseTestPreset", m_folder.Path("data.mdb")))
        << m_reports.Log();
    EXPECT_EQ(CountOf(OdbcIni(), "OV Test Driver"), 1) << OdbcIni();
    EXPECT_EQ(CountOf(OdbcIni(), "SQLite3"), 0) << OdbcIni();
}

} // namespace
