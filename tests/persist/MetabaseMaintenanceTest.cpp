#include "persist/MetabaseMaintenance.h"

#include "base/StringArrays.h"
#include "persist/DBMetabase.h"
#include "persist/DBModule.h"
#include "persist/DatabaseMode.h"
#include "persist/EmptyTemplates.h"
#include "persist/codes/CodeTableLookups.h"
#include "platform/odbc/OdbcConnectionString.h"
#include "platform/odbc/OdbcInstaller.h"
#include "tests/base/TempFolder.h"
#include "tests/persist/ReportCapture.h"
#include "tests/support/BreakInConnect.h"
#include "tests/support/ScopedOdbcIni.h"
#include "tests/support/ScopedRootFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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
        {true, "DATABASE=/x.db; Driver={SQLite3}", "_X-DB"},
    };
    for (const CacheNameCase& c : cases) {
        SCOPED_TRACE(c.connect);
        CDBMetabase metabase;
        metabase.SetUseConnectionString(c.connectionString);
        c.connectionString ? metabase.SetConnectionString(c.connect) : metabase.SetConnect(c.connect);
        EXPECT_EQ(metabase.GetLocalDataCacheName(), c.name);
    }
}

// A server's database name is no file name: two servers may have one of that name, each with other data.
TEST(LocalDataCacheTest, AServerDatabaseGetsAFolderOfItsOwn) {
    CDBMetabase first;
    CDBMetabase second;
    for (CDBMetabase* pMetabase : {&first, &second}) {
        pMetabase->SetUseConnectionString(true);
    }
    first.SetConnectionString("Driver={PostgreSQL Unicode};Server=a;Database=meta");
    second.SetConnectionString("Driver={PostgreSQL Unicode};Server=b;Database=meta");
    EXPECT_NE(first.GetLocalDataCacheName(), "META");
    EXPECT_NE(first.GetLocalDataCacheName(), second.GetLocalDataCacheName());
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
    const ScopedRootFolder root;
    CDBMetabase metabase;
    metabase.SetConnect("cache test");
    const std::string folder = metabase.GetLocalDataCachePath();
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/cards.bin") << "bits";
    EXPECT_TRUE(metabase.RemoveLocalDataCache());
    EXPECT_FALSE(std::filesystem::exists(folder));
}

// The analysed-data link of another metabase, reached by its data source in a data-source file of the test's own.
class ODBCLinkTest : public ::testing::Test {
protected:
    const ScopedRootFolder m_root;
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

// The cache of the old analysed data goes before the metabase is opened; a name with attributes is refused first.
TEST_F(ODBCLinkTest, AMetabaseThatCannotBeOpenedIsReported) {
    const std::string cache = m_root.Path("LocalDataCache/OVLinkTestMissing");
    std::filesystem::create_directories(cache);
    EXPECT_FALSE(UpdateODBCLinkInMetabase("OVLinkTestMissing;Database=/tmp/other.db", "Data"));
    EXPECT_TRUE(std::filesystem::exists(cache));
    EXPECT_FALSE(UpdateODBCLinkInMetabase("OVLinkTestMissing", "Data"));
    EXPECT_FALSE(std::filesystem::exists(cache));
    EXPECT_NE(m_reports.Log().find("Cannot open metabase 'OVLinkTestMissing;Database=/tmp/other.db'!"),
              std::string::npos);
    EXPECT_NE(m_reports.Log().find("Cannot open metabase 'OVLinkTestMissing'!"), std::string::npos) << m_reports.Log();
}

std::string FileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A check takes the template as it finds it: whether it passes or not, the file keeps every byte and nothing is
// left beside it.
TEST(EmptyTemplateCheckTest, TheTemplateStaysAsItWas) {
    ReportCapture reports;
    const ScopedRootFolder root;
    const std::string templatePath = root.Path("DBCon/OVEmpty.mdb");
    std::filesystem::create_directories(root.Path("DBCon"));
    struct Case {
        const char* name;
        bool (*make)(const std::string& path); // null: the content below
        const char* content;
        bool checked;
    };
    const Case cases[] = {
        {"empty file", nullptr, "", false},
        {"text file", nullptr, "not a metabase\n", false},
        {"header cut short", nullptr, "SQLite format", false},
        {"database without tables", CreateEmptyDataFile, nullptr, false},
        {"up-to-date template", CreateEmptyMetabaseFile, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(templatePath);
        if (c.make != nullptr) {
            ASSERT_TRUE(c.make(templatePath)) << reports.Log();
        } else {
            std::ofstream(templatePath, std::ios::binary) << c.content;
        }
        const std::string before = FileBytes(templatePath);
        EXPECT_EQ(CheckEmptyMetabaseTemplate(), c.checked) << reports.Log();
        EXPECT_EQ(FileBytes(templatePath), before);
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(root.Path("DBCon"))) {
            files.push_back(entry.path().filename().string());
        }
        EXPECT_EQ(files, std::vector<std::string>{"OVEmpty.mdb"});
    }
}

// Each table of the schema is checked against the program's record classes: the parameters, the code tables and
// the record tables have one; a table without one is reported by its name.
TEST(SchemaCompletenessTest, ATableWithoutARecordClassIsReported) {
    ReportCapture reports;
    const std::string_view order[] = {"tpUser", "tsBoolType", "tpParamsDB", "tiNoSuchTable", "taTask", "tdNoSuchOne"};
    EXPECT_EQ(TablesWithoutRecordClass(order), (std::vector<std::string_view>{"tiNoSuchTable", "tdNoSuchOne"}));
    EXPECT_FALSE(CheckRecordClassesOfSchema(order));
    EXPECT_NE(reports.Log().find("The metabase table 'tiNoSuchTable' has no record class in this program!\n"
                                 "The metabase table 'tdNoSuchOne' has no record class in this program!"),
              std::string::npos)
        << reports.Log();
    reports.Clear();
    EXPECT_TRUE(CheckRecordClassesOfSchema(std::span(order).first(3)));
    EXPECT_EQ(reports.Log(), "");
}

// Without a template nothing but the header is written, and the script answers false.
TEST(SchemaExportTest, AMissingTemplateFailsAfterTheHeader) {
    ReportCapture reports;
    const ScopedRootFolder root;
    CExtStringArray lines;
    EXPECT_FALSE(ExportMetabaseSchemaScript(lines, ""));
    ASSERT_EQ(lines.GetSize(), 6);
    EXPECT_EQ(lines.GetAt(4), "/* SQL platform specific syntax: -  */");
}

struct ExportCase {
    const char* platform;
    const char* expectedLine; // a line the script must hold
    bool typeRows;            // the parameters gain the type-name rows of the platform
    bool batchSeparators;     // every statement is followed by " GO"
    const char* lastLine;     // null: the last row's INSERT
};

// The script of the template for each platform: its own parameter rows, its statement ends; the template and the
// caller's state stay as they were.
TEST(SchemaExportTest, TheTemplateIsWrittenForEachPlatformAndStaysUnchanged) {
    ReportCapture reports;
    const ScopedRootFolder root;
    const std::string templatePath = root.Path("DBCon/OVEmpty.mdb");
    std::filesystem::create_directories(root.Path("DBCon"));
    ASSERT_TRUE(CreateEmptyMetabaseFile(templatePath)) << reports.Log();
    const ExportCase cases[] = {
        {"PostgreSQL", "-- drop schema public cascade;", true, false, "commit;"},
        {"MSSQLServer", "DELETE FROM tpParamsDB", true, true, " GO"},
        {"MySQL", "DELETE FROM tpParamsDB;", false, false, nullptr},
        {"", "/* SQL platform specific syntax: -  */", false, false, nullptr},
    };
    g_bDateMonthFirst = true;
    g_bDateYearFirst = false;
    for (const ExportCase& c : cases) {
        SCOPED_TRACE(c.platform);
        CExtStringArray lines;
        ASSERT_TRUE(ExportMetabaseSchemaScript(lines, c.platform)) << reports.Log();
        bool bFound = false;
        int nTypeRows = 0;
        for (int i = 0; i < lines.GetSize(); ++i) {
            const std::string& line = lines.GetAt(i);
            bFound = bFound || line == c.expectedLine;
            nTypeRows += line.find("'SQLTextName'") != std::string::npos ? 1 : 0;
            const bool bStatement = line.starts_with("CREATE") || line.starts_with("INSERT") ||
                                    line.starts_with("DELETE") || line.starts_with("ALTER");
            if (bStatement && c.batchSeparators) {
                ASSERT_LT(i + 1, lines.GetSize());
                EXPECT_EQ(lines.GetAt(i + 1), " GO") << line;
            }
        }
        EXPECT_TRUE(bFound);
        EXPECT_EQ(nTypeRows, c.typeRows ? 1 : 0);
        const std::string& last = lines.GetAt(lines.GetSize() - 1);
        if (c.lastLine != nullptr) {
            EXPECT_EQ(last, c.lastLine);
        } else {
            // The data script of the last table: its emptying, then its rows if it has any.
            EXPECT_TRUE(last.starts_with("INSERT INTO") || last.starts_with("DELETE FROM")) << last;
        }
        EXPECT_EQ(g_pCurrentMetabase, g_pMainMetabase);
        EXPECT_TRUE(g_bDatabaseMode);
        EXPECT_TRUE(g_bDateMonthFirst);
        EXPECT_FALSE(g_bDateYearFirst);
    }

    CDBDatabase stored;
    stored.SetUseConnectionString(true);
    stored.SetConnectionString(*SqliteConnectionString(templatePath, SqliteOpen::MustExist, 2000));
    ASSERT_TRUE(stored.DBInit());
    long nRows = 0;
    EXPECT_TRUE(stored.SelectValue(&nRows, kDBKindInteger, "COUNT(*)", "tpParamsDB", "", ""));
    EXPECT_EQ(nRows, 28) << "the platform's rows stay out of the template";
    stored.DBDone();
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

// An open of the metabase that the user broke off is no metabase that cannot be opened: logged, but nothing shown.
TEST_F(ODBCLinkTest, AnOpenTheUserBrokeOffIsNoFailure) {
    const std::string file = m_folder.Path("meta.mdb");
    ASSERT_TRUE(CreateEmptyMetabaseFile(file)) << m_reports.Log();
    OdbcDiagnostics error;
    ASSERT_TRUE(WriteUserDataSource("OVLinkTestBreak", "SQLite3", {{"Database", file}}, error)) << error.text;
    {
        BreakInConnect progress({"OVLinkTestBreak"});
        EXPECT_FALSE(UpdateODBCLinkInMetabase("OVLinkTestBreak", "Data"));
        progress.CallerReturned();
        EXPECT_TRUE(progress.WasHeldAtReturn());
    }
    EXPECT_EQ(m_reports.Log().find("Cannot open metabase"), std::string::npos) << m_reports.Log();
    EXPECT_NE(m_reports.Log().find("was broken off by the user"), std::string::npos) << m_reports.Log();
    EXPECT_TRUE(m_reports.Boxes().empty());
}

} // namespace
