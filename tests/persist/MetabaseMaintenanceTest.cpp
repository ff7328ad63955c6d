#include "persist/MetabaseMaintenance.h"

#include "base/StringArrays.h"
#include "persist/DBMetabase.h"
#include "persist/DBModule.h"
#include "persist/DatabaseMode.h"
#include "persist/EmptyTemplates.h"
#include "platform/odbc/OdbcConnectionString.h"
#include "platform/odbc/OdbcInstaller.h"
#include "tests/base/TempFolder.h"
#include "tests/persist/ReportCapture.h"
#include "tests/support/ScopedOdbcIni.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

struct CacheNameCase {
    bool connectionString;
    const char* connect;
    const char* name;
};

// The folder is named after the database file (upper-cased, separators and points made harmless) or the data
// source (without its attributes: they may hold a password); a name that would climb out is no name.
TEST(LocalDataCacheTest, TheFolderIsNamedAfterTheDatabase) {
    const CacheNameCase cases[] = {
        {true, "Driver=SQLite3;Database=/home/ann/meta.v2.mdb;Timeout=2000", "_HOME_ANN_META-V2-MDB"},
        {true, "DBQ=C:\\Data\\x.y.mdb;DATABASE=/other", "C-_DATA_X-Y-MDB"},
        {true, "FILEDSN=/dsn/base", "_DSN_BASE"},
        {false, "My Meta.DSN", "My_Meta.DSN"},
        {false, "Meta;UID=ann;PWD=secret", "Meta"},
    };
    for (const CacheNameCase& c : cases) {
        SCOPED_TRACE(c.connect);
        CDBMetabase metabase;
        metabase.SetUseConnectionString(c.connectionString);
        c.connectionString ? metabase.SetConnectionString(c.connect) : metabase.SetConnect(c.connect);
        EXPECT_EQ(metabase.GetLocalDataCacheName(), c.name);
    }
}

TEST(LocalDataCacheTest, AMetabaseWithoutANameGetsOneOfItsOwnPerLoad) {
    ReportCapture reports;
    CDBMetabase metabase;
    metabase.SetConnect("..");
    const std::string first = metabase.GetLocalDataCacheName();
    EXPECT_NE(first, "..");
    EXPECT_EQ(metabase.GetLocalDataCacheName(), first) << "kept until the next load";
    EXPECT_FALSE(metabase.DBLoadData()) << "not connected";
    EXPECT_NE(metabase.GetLocalDataCacheName(), first);
}

TEST(LocalDataCacheTest, RemovalTakesTheFilesAndTheFolder) {
    InitDBModule();
    CDBMetabase metabase;
    metabase.SetConnect("cache test " + std::to_string(getpid()));
    const std::string folder = metabase.GetLocalDataCachePath();
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/cards.bin") << "bits";
    EXPECT_TRUE(metabase.RemoveLocalDataCache());
    EXPECT_FALSE(std::filesystem::exists(folder));
}

// The analysed-data link of another metabase, reached by its data source in a data-source file of the test's own.
class ODBCLinkTest : public ::testing::Test {
protected:
    TempFolder m_folder;
    ScopedOdbcIni m_odbcIni{m_folder.Path("odbc.ini")};
    ReportCapture m_reports;
};

TEST_F(ODBCLinkTest, TheNewDataSourceIsStoredAsGiven) {
    const std::string file = m_folder.Path("meta.mdb");
    ASSERT_TRUE(CreateEmptyMetabaseFile(file)) << m_reports.Log();
    OdbcDiagnostics error;
    ASSERT_TRUE(WriteUserDataSource("OVLinkTestMeta", "SQLite3", {{"Database", file}}, error)) << error.text;
    const std::string analysed = "Sales 'data'; DROP TABLE tpParamsDB";
    ASSERT_TRUE(UpdateODBCLinkInMetabase("OVLinkTestMeta", analysed)) << m_reports.Log();

    CDBMetabase metabase;
    CurrentMetabaseScope current(&metabase);
    metabase.SetUseConnectionString(true);
    metabase.SetConnectionString(*SqliteConnectionString(file, SqliteOpen::MustExist, 2000));
    ASSERT_TRUE(metabase.DBInit());
    ASSERT_TRUE(metabase.GetParams().DBLoadTable());
    EXPECT_EQ(metabase.GetParams().GetMetaParam(CSortDBParamsMBArray::DSN)->m_strValue, analysed);
    metabase.UnloadData();
    metabase.DBDone();
}

TEST_F(ODBCLinkTest, AMetabaseThatCannotBeOpenedIsReported) {
    EXPECT_FALSE(UpdateODBCLinkInMetabase("OVLinkTestMissing", "Data"));
    EXPECT_NE(m_reports.Log().find("Cannot open metabase 'OVLinkTestMissing'!"), std::string::npos) << m_reports.Log();
}

// Without a template nothing but the header is written, and the script answers false.
TEST(SchemaExportTest, AMissingTemplateFailsAfterTheHeader) {
    ReportCapture reports;
    InitDBModule();
    ASSERT_FALSE(std::filesystem::exists(GetProgramRootFolder() + "DBCon/OVEmpty.mdb"));
    CExtStringArray lines;
    EXPECT_FALSE(ExportMetabaseSchemaScript(lines, ""));
    ASSERT_EQ(lines.GetSize(), 6);
    EXPECT_EQ(lines.GetAt(4), "/* SQL platform specific syntax: -  */");
}

// A dump is read in file mode: the base data are built in memory, then a section out of its place ends the import.
TEST(MetabaseImportTest, ASectionOutOfPlaceFailsAfterTheBaseData) {
    ReportCapture reports;
    TempFolder folder;
    folder.WriteFile("meta.dump", "tmAttribute: 0\n\n");
    const bool bDatabaseMode = g_bDatabaseMode;
    g_bDatabaseMode = false;
    {
        CDBMetabase metabase;
        CurrentMetabaseScope current(&metabase);
        metabase.SetConnect(folder.Path("missing.dump"));
        EXPECT_FALSE(metabase.DBLoadData());
        EXPECT_FALSE(metabase.IsGroupLoaded(MetabaseGroup::BaseData));
        metabase.SetConnect(folder.Path("meta.dump"));
        EXPECT_FALSE(metabase.DBLoadData());
        EXPECT_TRUE(metabase.IsGroupLoaded(MetabaseGroup::BaseData));
        EXPECT_FALSE(metabase.IsGroupLoaded(MetabaseGroup::Source));
        EXPECT_EQ(metabase.GetParams().GetVersionDB(), 157);
        metabase.UnloadData();
    }
    g_bDatabaseMode = bDatabaseMode;
}

} // namespace
