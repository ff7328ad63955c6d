// The batch modes that work on metabases, run as a user runs them: ovexec on the built template, and the schema
// script it writes fed to the platforms' own command-line clients.
#include "persist/DBMetabase.h"
#include "persist/MetabaseLoadOptions.h"
#include "persist/MetabaseMaintenance.h"
#include "persist/MetabaseSchemaOrder.h"
#include "platform/odbc/OdbcConnectionString.h"
#include "platform/odbc/OdbcInstaller.h"
#include "platform/odbc/OdbcStatement.h"
#include "tests/base/TempFolder.h"
#include "tests/host/RunOVExec.h"
#include "tests/persist/MetabaseStore.h"
#include "tests/persist/StoreStatements.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/PostgresTestServer.h"
#include "tests/support/ScopedOdbcIni.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <future>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

int Shell(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

const std::filesystem::path kBuiltRoot = std::filesystem::path(kExecPath).parent_path().parent_path();

// A root folder of the test's own, with a link to the built ovexec and a copy of the built metabase template, so
// that the batch modes, which load the template, never write the build's one.
class OwnRoot {
public:
    OwnRoot() {
        std::filesystem::create_directories(m_folder.Path("Tools"));
        std::filesystem::create_directories(m_folder.Path("DBCon"));
        std::error_code error;
        std::filesystem::create_hard_link(kExecPath, Program(), error);
        if (error) {
            std::filesystem::copy_file(kExecPath, Program());
        }
        std::filesystem::copy_file(kBuiltRoot / "DBCon" / "OVEmpty.mdb", Template());
    }
    std::string Program() const { return m_folder.Path("Tools/ovexec"); }
    std::string Template() const { return m_folder.Path("DBCon/OVEmpty.mdb"); }
    RunResult Run(const std::vector<std::string>& arguments) const {
        RunSetup setup;
        setup.program = Program();
        return RunOVExec(arguments, setup);
    }

private:
    TempFolder m_folder;
};

RunResult ExportSchema(const std::string& path, const std::string& platform) {
    return OwnRoot().Run({"-Quiet", "-ExportMBSchema:" + path, "-SQLPlatform:" + platform});
}

// The number of rows of every table of the SQLite file, by table name.
std::map<std::string, long> RowCounts(const std::string& path) {
    CDBDatabase stored;
    stored.SetUseConnectionString(true);
    stored.SetConnectionString(*SqliteConnectionString(path, SqliteOpen::MustExist, 2000));
    std::map<std::string, long> counts;
    if (!stored.DBInit()) {
        return counts;
    }
    std::vector<std::string> tables;
    OdbcStatement statement(stored.GetConnection());
    if (statement.executeDirect("SELECT name FROM sqlite_master WHERE type = 'table'")) {
        std::optional<std::string> name;
        while (statement.fetch() == OdbcFetch::Row && statement.getText(1, name)) {
            tables.push_back(name.value_or(""));
        }
    }
    for (const std::string& table : tables) {
        long count = -1;
        stored.SelectValue(&count, kDBKindInteger, "COUNT(*)", table, "", "");
        counts[table] = count;
    }
    stored.DBDone();
    return counts;
}

// The schema script of the platform, as a user makes it.
void MakeSchemaScript(const std::string& path, const std::string& platform) {
    const RunResult run = ExportSchema(path, platform);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.Logged("OV Metabase schema script saved into '" + path + "'"));
}

// Loads the metabase that the script made, through the program's own load of every group it reads at start-up.
void ExpectLoadableMetabase(const std::string& connect) {
    struct StartupLoadOptions {
        StartupLoadOptions() { SetStartupLoadOptions(g_LoadOptions); }
        ~StartupLoadOptions() { g_LoadOptions = saved; }
        SMetabaseLoadOptions saved = g_LoadOptions;
    } startup;
    CDBMetabase metabase;
    CurrentMetabaseScope current(&metabase);
    metabase.SetUseConnectionString(true);
    metabase.SetConnectionString(connect);
    ASSERT_TRUE(metabase.DBInit());
    ASSERT_TRUE(metabase.DBLoadData());
    EXPECT_EQ(metabase.GetParams().GetVersionDB(), 157);
    long count = 0;
    EXPECT_TRUE(metabase.SelectValue(&count, kDBKindInteger, "COUNT(*)", "tsBoolType", "", ""));
    EXPECT_EQ(count, 3);
    metabase.UnloadData();
    metabase.DBDone();
}

// The program has a record class for every table of the schema, so the built template checks up to date; it holds
// the built-in rows of every table already, so the check, which loads it, adds none.
TEST(BatchModesTest, TheBuiltTemplateChecksUpToDateWithEveryTable) {
    EXPECT_TRUE(TablesWithoutRecordClass(MetabaseSchemaOrder()).empty());
    const OwnRoot root;
    const std::map<std::string, long> before = RowCounts(root.Template());
    ASSERT_EQ(before.size(), 169U);
    const RunResult run = root.Run({"-Quiet", "-CheckOVEmpty"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.Logged("The OVEmpty.mdb version updated."));
    EXPECT_EQ(RowCounts(root.Template()), before);
    EXPECT_EQ(before.at("tmQuantityGroup"), 1);
    EXPECT_EQ(before.at("taTaskGroup"), 1);
}

// The built template holds every table of the schema, in schema order.
TEST(BatchModesTest, TheBuiltTemplateHoldsTheSchemasTablesInOrder) {
    std::vector<std::string> expected(MetabaseSchemaOrder().begin(), MetabaseSchemaOrder().end());
    const std::string templatePath = (kBuiltRoot / "DBCon" / "OVEmpty.mdb").string();
    CDBDatabase stored;
    stored.SetUseConnectionString(true);
    stored.SetConnectionString(*SqliteConnectionString(templatePath, SqliteOpen::MustExist, 2000));
    ASSERT_TRUE(stored.DBInit());
    std::vector<std::string> tables;
    {
        OdbcStatement statement(stored.GetConnection());
        ASSERT_TRUE(statement.executeDirect("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid"));
        while (statement.fetch() == OdbcFetch::Row) {
            std::optional<std::string> name;
            ASSERT_TRUE(statement.getText(1, name));
            tables.push_back(name.value_or(""));
        }
    }
    stored.DBDone();
    EXPECT_EQ(tables, expected);
    EXPECT_EQ(tables.size(), 169U);
}

TEST(BatchModesTest, TheSQLiteScriptMakesALoadableMetabase) {
    TempFolder folder;
    const std::string script = folder.Path("schema.sql");
    MakeSchemaScript(script, "SQLite");
    const std::string database = folder.Path("new.mdb");
    ASSERT_EQ(Shell("sqlite3 -bail '" + database + "' < '" + script + "'"), 0);
    ExpectLoadableMetabase(*SqliteConnectionString(database, SqliteOpen::MustExist, 2000));
}

// The platform's name goes into the script, so a name that is no platform writes no script at all.
TEST(BatchModesTest, AnUnknownPlatformIsRefused) {
    TempFolder folder;
    const std::string script = folder.Path("schema.sql");
    const char* names[] = {"Oracle", "x */ DROP TABLE tpParamsDB; /*", "SQLite ", "Postgre\nSQL"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const RunResult run = ExportSchema(script, name);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_FALSE(std::filesystem::exists(script));
        EXPECT_TRUE(run.LoggedMatching("Unknown SQL platform '.*"));
        EXPECT_TRUE(run.errorOutput.starts_with("ovexec: Unknown SQL platform '")) << run.errorOutput;
        EXPECT_TRUE(run.errorOutput.ends_with("'! The known platforms: PostgreSQL, MySQL, MSSQLServer, SQLite.\n"));
    }
}

TEST(BatchModesTest, AServerAcceptsThePostgreSQLScript) {
    std::string server;
    OV_USE_POSTGRES_TEST_SERVER(server);
    TempFolder folder;
    const std::string script = folder.Path("schema.sql");
    MakeSchemaScript(script, "postgresql");

    // The script runs in a schema of its own, so that it meets no table of another test.
    const std::string schema = "ovscript" + std::to_string(getpid());
    setenv("PGPASSWORD", PostgresAttribute(server, "Pwd").c_str(), 1);
    const std::string psql = "psql -X -q -v ON_ERROR_STOP=1 -h " + PostgresAttribute(server, "Server") + " -p " +
                             PostgresAttribute(server, "Port") + " -U " + PostgresAttribute(server, "Uid") + " -d " +
                             PostgresAttribute(server, "Database");
    ASSERT_EQ(Shell(psql + " -c 'DROP SCHEMA IF EXISTS " + schema + " CASCADE; CREATE SCHEMA " + schema + "'"), 0);
    const int status = Shell("PGOPTIONS='-c search_path=" + schema + "' " + psql + " -f '" + script + "' 2>&1");
    EXPECT_EQ(status, 0);
    if (status == 0) {
        ExpectLoadableMetabase(server + ";ConnSettings=SET search_path TO " + schema);
    }
    Shell(psql + " -c 'DROP SCHEMA IF EXISTS " + schema + " CASCADE'");
    unsetenv("PGPASSWORD");
}

} // namespace

namespace {

// A metabase whose tables hold no row, loaded by several programs at once as a user meets it: ovexec opening it by
// its connection string, which stores every built-in row the load finds missing. The analysed data are an SQLite
// file behind the data source that a new metabase names.
class LoadsAtOnceTest : public MetabaseStoreTest {
protected:
    void SetUp() override {
        MetabaseStoreTest::SetUp();
        OdbcDiagnostics error;
        ASSERT_TRUE(
            WriteUserDataSource("Orveda DataMining Data", "SQLite3", {{"Database", m_folder.Path("data.db")}}, error))
            << error.text;
    }

    void LoadAtOnce(int nPrograms) {
        // The connection string holds the server's password: it reaches the programs through their environment.
        setenv("OV_TEST_METABASE_CONNECT", m_connect.c_str(), 1);
        std::vector<std::future<RunResult>> runs;
        for (int i = 0; i < nPrograms; ++i) {
            runs.push_back(std::async(std::launch::async, [] {
                return RunOVExec({"-Quiet", "-Input:" + std::string(kTestScriptsDir) + "/metabase_open.lua"});
            }));
        }
        for (std::future<RunResult>& run : runs) {
            const RunResult result = run.get();
            EXPECT_EQ(result.exitCode, 0) << result.errorOutput;
        }
        unsetenv("OV_TEST_METABASE_CONNECT");
    }

    std::map<std::string, long> RowCounts(CDBDatabase& database) {
        std::map<std::string, long> counts;
        for (const std::string_view table : MetabaseSchemaOrder()) {
            counts[std::string(table)] = Count(database, std::string(table));
        }
        return counts;
    }

    void DeleteEveryRow(CDBDatabase& database) {
        for (const std::string_view table : MetabaseSchemaOrder()) {
            Run(database, "DELETE FROM " + std::string(table));
        }
    }

    ScopedOdbcIni m_odbcIni{m_folder.Path("odbc.ini")};
};

} // namespace

// Programs that load one metabase lacking its built-in rows at once (checks of the template, poolers opening it)
// store each of them once, the parameters, code rows, root groups and built-in accounts alike: the metabase ends
// as one program alone leaves it. The race is narrow, so several programs start at once, several times.
TEST_P(LoadsAtOnceTest, SeveralLoadsAtOnceStoreEachBuiltInRowOnce) {
    constexpr int kPrograms = 6;
    constexpr int kRounds = 3;
    CDBMetabase metabase;
    Open(metabase);
    LoadAtOnce(1);
    const std::map<std::string, long> alone = RowCounts(metabase);
    ASSERT_EQ(alone.at("tmQuantityGroup"), 1);
    ASSERT_EQ(alone.at("taTaskGroup"), 1);
    for (int round = 1; round <= kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        DeleteEveryRow(metabase);
        LoadAtOnce(kPrograms);
        EXPECT_EQ(RowCounts(metabase), alone);
    }
    metabase.DBDone();
}

OV_METABASE_STORES(LoadsAtOnceTest);
