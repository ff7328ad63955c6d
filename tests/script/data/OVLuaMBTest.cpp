// ov.metabase as scripts meet it: ovexec running scripts of tests/scripts that make metabase files from the
// templates, link them to their data through user data sources, open, reload, close and copy them, and open a
// metabase of either store by a connection string; and, in the script runner with the test classes, a wrapper
// of a metabase object used after a reload.
#include "base/AppLog.h"
#include "base/QuietMode.h"
#include "binding/OVLuaOV.h"
#include "host/AppState.h"
#include "host/OVLuaExec.h"
#include "host/RegisterClasses.h"
#include "persist/DBDatabase.h"
#include "persist/TemplatePaths.h"
#include "platform/odbc/OdbcConnectionString.h"
#include "tests/binding/TestBindings.h"
#include "tests/host/ExpectLoggedInOrder.h"
#include "tests/host/RunOVExec.h"
#include "tests/model/ModelStore.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/PostgresTestServer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Script(const char* name) {
    return std::string(kTestScriptsDir) + "/" + name;
}

std::string ReadFile(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

// The analysed-data source that the metabase file stores as its DSN parameter.
std::string StoredDataSource(const std::string& strMetabasePath) {
    CDBDatabase database;
    database.SetUseConnectionString(true);
    database.SetConnectionString(*SqliteConnectionString(strMetabasePath, SqliteOpen::MustExist, 2000));
    std::string strValue;
    if (database.DBInit())
        database.SelectValue(&strValue, kDBKindText, "strValue", "tpParamsDB", "Name = 'DSN'", "");
    database.DBDone();
    return strValue;
}

class OVLuaMBFilesTest : public ::testing::Test {
protected:
    TempFolder m_folder;
    ScopedOdbcIni m_odbcIni{m_folder.Path("odbc.ini")};
};

} // namespace

TEST_F(OVLuaMBFilesTest, ScriptsMakeLinkOpenReloadCloseAndCopyMetabaseFiles) {
    const std::string folder = m_folder.Path();
    const std::string meta = folder + "/meta.mdb";
    const std::string data = folder + "/data.mdb";
    const RunResult run =
        RunOVExec({"-Quiet", "-Input:" + Script("metabase_files.lua"), "-ScriptParam:folder=" + folder});
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    const std::string opened =
        "No metabase is opened - call ov.metabase.open() first - namespace OVNamespace (address)";
    const std::string already =
        "A metabase is already opened - call ov.metabase.close() first - namespace OVNamespace (address)";
    const std::string ns = " - namespace OVNamespace (address)";
    ExpectLoggedInOrder(
        run.logTexts,
        {
            "start: false",
            "data: ok 0",
            "create: ok 0",
            "created: false",
            "open: ok 0",
            "opened: true OV Test MB",
            "open twice: error *** Error: " + already,
            "closed by the error: false",
            "open by alias: ok 0",
            "associate while open: error *** Error: " + already,
            "create while open: error *** Error: " + already,
            "backup while open: error *** Error: COVLuaMB::BackupMDB - backup is not allowed while the metabase is "
            "open! Call the ov.mb:close() first." +
                ns,
            "restore while open: error *** Error: COVLuaMB::RestoreMDB - Restore is not allowed while the metabase is "
            "open! Call the ov.mb:close() first." +
                ns,
            "reload: ok 0",
            "reloadResults: ok 0",
            "reloaded: true OV Test MB",
            "reload without data: error *** Error: OVLuaMB::Reload - DBLoadData error (OV Test MB)!" + ns,
            "after failed reload: false",
            "clearLocalDataCache: ok true",
            "updateMostRecentlyUsedList: ok",
            "markChanged: ok",
            "updateMetadata: ok 0",
            "importXML: error *** Error: COVLuaMB::ImportXML - error ((General.001) Error reading the import file '" +
                folder + "/task.pmml')" + ns,
            "close: ok 0",
            "close again: ok 0",
            "reload closed: error *** Error: " + opened,
            "reloadResults closed: error *** Error: " + opened,
            "updateMetadata closed: error *** Error: " + opened,
            "clearLocalDataCache closed: error *** Error: " + opened,
            "importXML closed: error *** Error: " + opened,
            "updateMostRecentlyUsedList closed: error *** Error: " + opened,
            "getDSN closed: error *** Error: " + opened,
            "markChanged closed: ok",
            "exportXML: error *** Error: COVLuaMB::ExportXML - not implemented" + ns,
            "backup: ok 0",
            "create over: ok 0",
            "restore: ok 0",
            "reopen: ok 0",
            "associate by connection string: ok 0",
            "open linked by connection string: ok 0",
            "associate by names: ok 0",
            "open no table: error *** Error: COVLuaMB::Open - parameters must be passed as a table" + ns,
            "open empty: error *** Error: COVLuaMB::Open - no ODBC Data Source Name specified" + ns,
            "open none: error *** Error: OVLuaTable::findKeyString - value of key 'dataSourceName' not found or has "
            "an invalid type",
            "open unknown: error *** Error: OVLuaMB::Open - DBInit error (OV No Such MB)! [IM002] [unixODBC][Driver "
            "Manager]Data source name not found and no default driver specified" +
                ns,
            "associate no metabase: error *** Error: COVLuaMB::AssociateWithDataMDB - no MDB file with metabase "
            "specified" +
                ns,
            "associate no data: error *** Error: COVLuaMB::AssociateWithDataMDB - no MDB file with data specified" + ns,
            "associate no name: error *** Error: COVLuaMB::AssociateWithDataMDB - no ODBC Data Source Name specified" +
                ns,
            "create no metabase: error *** Error: COVLuaMB::CreateAndAssociateWithDataMDB - no MDB file with metabase "
            "specified" +
                ns,
            "create no table: error *** Error: COVLuaMB::AssociateWithDataMDB - parameters must be passed as a table" +
                ns,
            "odbc no metabase: error *** Error: COVLuaMB::AssociateWithDataODBC - no metabase ODBC Data Source Name "
            "specified" +
                ns,
            "odbc no data: error *** Error: COVLuaMB::AssociateWithDataODBC - no data ODBC Data Source Name "
            "specified" +
                ns,
            "odbc unknown: error *** Error: Error connecting metabase 'OV No Such MB' to analyzed data 'OV Test'" + ns,
            "odbc password: error *** Error: Error connecting metabase 'Driver=SQLite3;Database=" + folder +
                "/none.mdb;Pwd=***' to analyzed data 'DSN=OV Test;PWD=***'" + ns,
            "bad name: error *** Error: Error creating ODBC DataSource 'OV T;DSN=x' for '" + data + "'" + ns,
            "bad path: error *** Error: Error creating ODBC DataSource 'OV Bad' for '" + folder + "/a;NoCreat=0.mdb'" +
                ns,
            "bad metabase path: error *** Error: Error creating ODBC DataSource 'OV Bad Metabase MB' for '" + folder +
                "/m.mdb;NoCreat=0'" + ns,
            "backup missing: error *** Error: COVLuaMB::BackupMDB - error copying MDB from '" + folder +
                "/missing%s.mdb' to '" + folder + "/backup.mdb'" + ns,
            "backup no source: error *** Error: COVLuaMB::BackupMDB - no source MDB file name specified" + ns,
            "restore no destination: error *** Error: COVLuaMB::RestoreMDB - no destination file name specified" + ns,
            "restore into nowhere: error *** Error: COVLuaMB::RestoreMDB - error restoring MDB from '" + folder +
                "/backup.mdb' to '" + folder + "/no/meta.mdb'" + ns,
            "auto-save: true false true false true",
        });

    // A connection string that the script gave shows nowhere with its password.
    for (const std::string& line : run.logTexts)
        for (const char* password : {"s3cret", "0th3r"})
            EXPECT_EQ(line.find(password), std::string::npos) << line;
    EXPECT_EQ(run.errorOutput.find("s3cret"), std::string::npos) << run.errorOutput;

    // The data sources name the two files; the metabase names its data by the data source; refused names and
    // paths never reached the data-source file.
    const std::string odbcIni = ReadFile(m_folder.Path("odbc.ini"));
    EXPECT_NE(odbcIni.find("[OV Test]"), std::string::npos) << odbcIni;
    EXPECT_NE(odbcIni.find("[OV Test MB]"), std::string::npos) << odbcIni;
    EXPECT_NE(odbcIni.find(data), std::string::npos) << odbcIni;
    EXPECT_NE(odbcIni.find(meta), std::string::npos) << odbcIni;
    EXPECT_EQ(odbcIni.find("OV Bad"), std::string::npos) << odbcIni;
    EXPECT_EQ(odbcIni.find("OV T;"), std::string::npos) << odbcIni;
    EXPECT_EQ(odbcIni.find("OV Bad Metabase"), std::string::npos) << odbcIni;
    EXPECT_EQ(StoredDataSource(meta), "OV Test");
    // Every copy was whole: no temporary file of a failed or finished copy is left.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++files;
    EXPECT_EQ(files, 4); // meta.mdb, data.mdb, backup.mdb, odbc.ini
}

namespace {

// A metabase on the store of the parameter, its analysed data an SQLite file behind a user data source; the test
// itself lets go of the metabase, so that the script opens it.
class OVLuaMBStoreTest : public ModelStoreTest {
protected:
    void SetUp() override {
        ModelStoreTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The analysed data hold one table, which the metabase does not know yet.
        CDBDatabase data;
        data.SetUseConnectionString(true);
        data.SetConnectionString(*SqliteConnectionString(m_folder.Path("data.db"), SqliteOpen::CreateIfMissing, 2000));
        ASSERT_TRUE(data.DBInit()) << m_reports.Log();
        Run(data, "CREATE TABLE Loans (LoanID INTEGER PRIMARY KEY, Amount REAL)");
        Run(data, "INSERT INTO Loans VALUES (1, 2.5)");
        data.DBDone();
        StoreDSN(kDataSource);
        // The parameters that storing loaded stay in memory otherwise, where the next test's load would find them.
        GetMainMetabase().GetParams().FreeRows();
        GetMainMetabase().DBDone();
    }
};

} // namespace

TEST_P(OVLuaMBStoreTest, ScriptOpensTheMetabaseByAConnectionString) {
    // The connection string holds the server's password: it reaches the program through its environment, never
    // its command line.
    setenv("OV_TEST_METABASE_CONNECT", m_connect.c_str(), 1);
    const RunResult run = RunOVExec({"-Quiet", "-Input:" + Script("metabase_connect.lua")});
    unsetenv("OV_TEST_METABASE_CONNECT");
    EXPECT_EQ(run.exitCode, 0) << run.errorOutput;
    const std::string database = IsPostgreSql() ? PostgresAttribute(m_connect, "Database") : m_folder.Path("meta.db");
    ExpectLoggedInOrder(run.logTexts, {
                                          "open: ok 0",
                                          "opened: true " + database,
                                          "reload: ok 0",
                                          "reloadResults: ok 0",
                                          "updateMetadata: ok 0",
                                          "updateMostRecentlyUsedList: ok",
                                          "close: ok 0",
                                          "closed: false",
                                      });
    // Updating the metadata made a data table of the analysed table.
    Open(GetMainMetabase());
    EXPECT_EQ(Count(GetMainMetabase(), "tmMatrix", "Name = 'Loans'"), 1);
    // The connection string was logged as the argument of open, its password masked.
    const std::string password = IsPostgreSql() ? PostgresAttribute(m_connect, "Pwd") : "";
    for (const std::string& line : run.logTexts)
        EXPECT_TRUE(password.empty() || line.find(password) == std::string::npos) << line;
    EXPECT_TRUE(run.LoggedMatching(" *dataSourceName= '.*'"));
}

// A metabase whose analysed data cannot be opened fails to open with the reason of that failure.
TEST_P(OVLuaMBStoreTest, OpeningAMetabaseWhoseDataCannotBeOpenedSaysWhy) {
    Open(GetMainMetabase());
    StoreDSN("OV No Such Data");
    GetMainMetabase().GetParams().FreeRows();
    GetMainMetabase().DBDone();
    setenv("OV_TEST_METABASE_CONNECT", m_connect.c_str(), 1);
    const RunResult run = RunOVExec({"-Quiet", "-Input:" + Script("metabase_open.lua")});
    unsetenv("OV_TEST_METABASE_CONNECT");
    EXPECT_EQ(run.exitCode, 1);
    const std::string name = IsPostgreSql() ? PostgresAttribute(m_connect, "Database") : m_folder.Path("meta.db");
    EXPECT_NE(run.errorOutput.find("OVLuaMB::Open - DBLoadData error (" + name +
                                   ")! [IM002] [unixODBC][Driver Manager]Data source name not found"),
              std::string::npos)
        << run.errorOutput;
}

// The program ended by the script while the model is loaded frees the model before the records it points to.
TEST_P(OVLuaMBStoreTest, ScriptEndingTheProgramWithTheMetabaseOpenExitsCleanly) {
    setenv("OV_TEST_METABASE_CONNECT", m_connect.c_str(), 1);
    const RunResult run = RunOVExec({"-Quiet", "-Input:" + Script("metabase_exit.lua")});
    unsetenv("OV_TEST_METABASE_CONNECT");
    EXPECT_EQ(run.exitCode, 7) << run.errorOutput;
    EXPECT_EQ(run.errorOutput.find("Sanitizer"), std::string::npos) << run.errorOutput;
    ExpectLoggedInOrder(run.logTexts, {"opened"});
}

// A new object whose row the store refuses is made without a word, as the scripts expect; it is not kept for
// ever: it goes with its wrapper, or with the metabase (under the leak check of the sanitizers).
TEST_P(OVLuaMBStoreTest, ObjectsWhoseRowsTheStoreRefusesAreFreed) {
    Open(GetMainMetabase());
    for (const char* pszTable : {"taTaskGroup", "tmQuantityGroup"}) {
        const std::string strTable = pszTable;
        // The rows the script makes; the load's own built-in rows pass.
        if (IsPostgreSql()) {
            Run(GetMainMetabase(), "CREATE OR REPLACE FUNCTION refuse_row() RETURNS trigger AS $$ BEGIN IF "
                                   "NEW.name IN ('Kept', 'Collected', 'Refused') THEN RAISE EXCEPTION "
                                   "'refused'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql");
            Run(GetMainMetabase(), "CREATE TRIGGER refuse_" + strTable + " BEFORE INSERT ON " + strTable +
                                       " FOR EACH ROW EXECUTE FUNCTION refuse_row()");
        } else {
            Run(GetMainMetabase(), "CREATE TRIGGER refuse_" + strTable + " BEFORE INSERT ON " + strTable +
                                       " WHEN NEW.Name IN ('Kept', 'Collected', 'Refused') BEGIN SELECT "
                                       "RAISE(ABORT, 'refused'); END");
        }
    }
    GetMainMetabase().DBDone();
    setenv("OV_TEST_METABASE_CONNECT", m_connect.c_str(), 1);
    const RunResult run = RunOVExec({"-Quiet", "-Input:" + Script("refused_writes.lua")});
    unsetenv("OV_TEST_METABASE_CONNECT");
    EXPECT_EQ(run.exitCode, 0) << run.errorOutput;
    EXPECT_EQ(run.errorOutput.find("Sanitizer"), std::string::npos) << run.errorOutput;
    ExpectLoggedInOrder(run.logTexts, {"made: Kept"});
}

TEST_P(OVLuaMBStoreTest, WrapperUsedAfterReloadFailsWithItsText) {
    const bool bQuiet = g_bQuietMode;
    g_bQuietMode = true;
    TempFolder logFolder;
    const std::string strLogName = GetAppLogName();
    SetAppLogName(logFolder.Path("app.log"));
    SetExtraRegistration(&RegisterTestBindings);
    const AppState saved = g_AppState;
    g_AppState.scriptPath = Script("metabase_wrapper_reload.lua");
    g_AppState.scriptParamNames = {"connect"};
    g_AppState.scriptParamValues = {m_connect};

    COVLuaExec exec;
    bool succeeded = false;
    exec.Prepare();
    exec.ScriptExec(g_AppState.scriptPath, &succeeded);
    exec.Finish();
    const std::string appLog = ReadFile(logFolder.Path("app.log"));
    std::vector<std::string> lines;
    for (const std::string& line : COVLuaOV::Get().GetLogHistory())
        lines.push_back(line.substr(std::min(line.find_first_not_of(' '), line.size())));

    g_AppState = saved;
    SetExtraRegistration(nullptr);
    SetAppLogName(strLogName);
    g_bQuietMode = bQuiet;
    EXPECT_TRUE(succeeded) << appLog;
    const std::string noLongerValid =
        "'?' (TestThing, ID= -1) no longer valid (probably after an ov.metabase.reload() occured)";
    ExpectLoggedInOrder(lines, {
                                   "before: 'Admin' (TestThing, ID= 1)",
                                   "after results reload: true",
                                   "after reload: error *** Error: " + noLongerValid,
                                   "pushed again: true",
                                   "after close: error *** Error: No metabase is opened - call ov.metabase.open() "
                                   "first - namespace OVNamespace (address)",
                               });
}

OV_METABASE_STORES(OVLuaMBStoreTest);

namespace {

// A database of the store that holds analysed data and no metabase.
class OVLuaMBNoMetabaseTest : public MetabaseStoreTest {};

} // namespace

// Opening a database that holds no metabase says so, with the driver's reason for the table it missed.
TEST_P(OVLuaMBNoMetabaseTest, OpeningADatabaseWithoutAMetabaseSaysSoAndWhy) {
    CDBDatabase data;
    data.SetUseConnectionString(true);
    data.SetConnectionString(m_connect);
    ASSERT_TRUE(data.DBInit()) << m_reports.Log();
    Run(data, "CREATE TABLE Loans (LoanID INTEGER PRIMARY KEY, Amount REAL)");
    data.DBDone();
    setenv("OV_TEST_METABASE_CONNECT", m_connect.c_str(), 1);
    const RunResult run = RunOVExec({"-Quiet", "-Input:" + Script("metabase_open.lua")});
    unsetenv("OV_TEST_METABASE_CONNECT");
    EXPECT_EQ(run.exitCode, 1);
    const std::string name = IsPostgreSql() ? PostgresAttribute(m_connect, "Database") : m_folder.Path("meta.db");
    const std::string reason =
        IsPostgreSql() ? "ERROR: relation \"tpparamsdb\" does not exist; " : "no such table: tpParamsDB";
    const std::string error = "OVLuaMB::Open - DBLoadData error (" + name +
                              ")! The data source holds no metabase (no table tpParamsDB): ";
    EXPECT_NE(run.errorOutput.find(error), std::string::npos) << run.errorOutput;
    EXPECT_NE(run.errorOutput.find(reason, run.errorOutput.find(error)), std::string::npos)
        << run.errorOutput;
}

OV_METABASE_STORES(OVLuaMBNoMetabaseTest);
