#include "import/text/TxtImport.h"

#include "base/AppLog.h"
#include "base/QuietMode.h"
#include "persist/DBDataMiningDatabase.h"
#include "persist/DBDatabase.h"
#include "persist/EmptyTemplates.h"
#include "platform/odbc/OdbcConnectionString.h"
#include "tests/base/TestProgress.h"
#include "tests/persist/StoreStatements.h"
#include "tests/support/BreakInConnect.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/PostgresTestServer.h"
#include "tests/support/PrivateTestServer.h"
#include "tests/support/ScopedRootFolder.h"
#include "tests/support/StatementHold.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr const char* kBrokenWhileOpening = "' was broken off by the user while its database was opening: none of its "
                                            "rows were imported!";

// Imports into SQLite files under a root folder of the test's own, whose DBCon holds the empty data template;
// the program runs quietly and logs into the folder.
class TxtImportDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(m_root.Path("DBCon"));
        ASSERT_TRUE(CreateEmptyDataFile(m_root.Path("DBCon/DBEmpty.mdb")));
        SetAppLogName(m_root.Path("app.log"));
        g_bQuietMode = true;
    }
    void TearDown() override {
        GetDataMiningDatabase().Disconnect();
        GetDataMiningDatabase().SetConnectionString(std::string());
        GetDataMiningDatabase().SetUseConnectionString(false);
        g_bQuietMode = false;
        SetAppLogName("_AppLog.dat");
    }

    std::string Write(const std::string& name, const std::string& content) const {
        std::ofstream(m_root.Path(name), std::ios::binary) << content;
        return m_root.Path(name);
    }
    // The importer up to the import itself, as ov.data.importTXT runs it.
    void Prepare(CTxtImport& importer, const std::string& source, int mode = CTxtImport::kModeNewFile) const {
        importer.SetMode(mode);
        importer.SetSourcePath(source);
        importer.MakeFileNames();
        ASSERT_TRUE(importer.ReadSample());
        ASSERT_TRUE(importer.PrepareColumns());
        importer.AutoIDColumn();
    }
    static std::string Connect(const std::string& path, SqliteOpen open = SqliteOpen::MustExist) {
        return SqliteConnectionString(path, open, 2000).value_or("");
    }
    static std::vector<std::string> Rows(const std::string& path, const std::string& sql) {
        return SqliteFileRows(path, sql);
    }
    // Runs the statements on the SQLite file, as the user's own programs write their data.
    static void WriteData(const std::string& path, const std::vector<std::string>& statements) {
        CDBDatabase writer;
        writer.SetUseConnectionString(true);
        writer.SetConnectionString(Connect(path));
        ASSERT_TRUE(writer.DBInit());
        for (const std::string& sql : statements)
            RunStatement(writer, sql);
    }
    // The analysed data connected to an SQLite file, as a metabase would have connected them.
    void ConnectAnalysedData(const std::string& path) {
        CDBDataMiningDatabase& analysed = GetDataMiningDatabase();
        analysed.SetUseConnectionString(true);
        analysed.SetConnectionString(Connect(path, SqliteOpen::CreateIfMissing));
        ASSERT_TRUE(analysed.DBInit());
        ASSERT_TRUE(analysed.IsConnected());
    }
    std::string Log() const {
        std::ifstream file(m_root.Path("app.log"));
        return std::string(std::istreambuf_iterator<char>(file), {});
    }

    ScopedRootFolder m_root;
};

constexpr const char* kPeople = "Příjmení;Město;Born;Amount;Note;Ratio\n"
                                "\"Novák; Jan\";Praha;5.3.2020;1 234;\"He said \"\"hi\"\"\";1,5\n"
                                "Žluťoučký kůň;;12.11.1999;12;;2,25\n"
                                "O'Brien;Brno;1.1.2001;-7;x\n";

const std::vector<std::string> kPeopleRows = {
    "Novák; Jan|Praha|2020-03-05 00:00:00|1234|He said \"hi\"|1.5|1",
    "Žluťoučký kůň|NULL|1999-11-12 00:00:00|12|NULL|2.25|2",
    "O'Brien|Brno|2001-01-01 00:00:00|-7|x|NULL|3",
};

constexpr const char* kPeopleQuery = "SELECT Prijmeni, Mesto, Born, Amount, Note, Ratio, ID_OV FROM people ORDER BY ID_OV";

// Quoted fields, empty and missing fields, day-first dates, a thousands separator and names with diacritics; the
// date is the same whichever order the literals would use. The new file appears only once it is complete.
TEST_F(TxtImportDatabaseTest, ImportsIntoANewFile) {
    const std::string source = Write("people.txt", kPeople);
    const struct {
        bool yearFirst;
        bool monthFirst;
    } orders[] = {{false, false}, {false, true}, {true, false}};
    for (const auto& order : orders) {
        SCOPED_TRACE(std::to_string(order.yearFirst) + std::to_string(order.monthFirst));
        CTxtImport importer;
        importer.SetThousandsSeparator(" ");
        importer.SetDateYearFirst(order.yearFirst);
        importer.SetDateMonthFirst(order.monthFirst);
        Prepare(importer, source);
        ASSERT_EQ(importer.GetDestination(), m_root.Path("people.Data.mdb"));
        ASSERT_TRUE(importer.ImportIntoNewFile()) << Log();
        EXPECT_EQ(importer.GetRowsInserted(), 3);
        EXPECT_EQ(Rows(importer.GetDestination(), kPeopleQuery), kPeopleRows);
        EXPECT_FALSE(std::filesystem::exists(importer.GetDestination() + ".part"));
    }
    EXPECT_NE(Log().find("\tRow 3 (" + source + ") has 5 fields instead of 6!"), std::string::npos);
}

// The open analysed data are read-only to the program; the import writes through its own connection, replaces a
// table of the same name (without a question when quiet, but with a line in the log) and leaves the data connected.
TEST_F(TxtImportDatabaseTest, ImportsIntoTheOpenDatabase) {
    const std::string data = m_root.Path("data.db");
    ConnectAnalysedData(data);
    WriteData(data, {"CREATE TABLE people (old INTEGER)"});

    CTxtImport importer;
    importer.SetThousandsSeparator(" ");
    Prepare(importer, Write("people.txt", kPeople), CTxtImport::kModeOpenDatabase);
    ASSERT_TRUE(importer.ImportIntoOpenDatabase()) << Log();
    EXPECT_EQ(Rows(data, kPeopleQuery), kPeopleRows);
    EXPECT_TRUE(GetDataMiningDatabase().IsConnected());
    EXPECT_TRUE(GetDataMiningDatabase().TableExists("people"));
    EXPECT_NE(Log().find("Database table 'people' already existed: it was deleted with ALL OF ITS DATA and replaced "
                         "by the imported table."),
              std::string::npos)
        << Log();
}

// A failed import leaves the database as it was: a replaced table comes back, a new file never appears.
TEST_F(TxtImportDatabaseTest, FailedImportLeavesNothingHalfMade) {
    const std::string data = m_root.Path("data.db");
    ConnectAnalysedData(data);
    WriteData(data, {"CREATE TABLE sales (old INTEGER)", "INSERT INTO sales VALUES (42)"});
    const std::string source = Write("sales.txt", "a;b\n1;2\n");
    for (int mode : {CTxtImport::kModeOpenDatabase, CTxtImport::kModeNewFile}) {
        SCOPED_TRACE(mode);
        CTxtImport importer;
        Prepare(importer, source, mode);
        // The file goes between the sample and the rows.
        std::filesystem::rename(source, source + ".away");
        EXPECT_FALSE(mode == CTxtImport::kModeNewFile ? importer.ImportIntoNewFile()
                                                      : importer.ImportIntoOpenDatabase());
        std::filesystem::rename(source + ".away", source);
    }
    EXPECT_EQ(Rows(data, "SELECT old FROM sales"), std::vector<std::string>{"42"});
    EXPECT_FALSE(std::filesystem::exists(m_root.Path("sales.Data.mdb")));
    EXPECT_FALSE(std::filesystem::exists(m_root.Path("sales.Data.mdb.part")));
    EXPECT_NE(Log().find("Could not find the file '" + source + "'!"), std::string::npos);
    EXPECT_NE(Log().find("Error inserting rows into database ('<currently opened database>')!"), std::string::npos);
    EXPECT_EQ(Log().find("already existed"), std::string::npos);
}

// A write that fails for want of room is no fault of a row: the import ends at that batch, naming the store's
// reason, instead of logging every later line as refused; the database is left as it was in both modes.
TEST_F(TxtImportDatabaseTest, AFullDiskEndsTheImportAtOnce) {
    std::string content = "n;text\n";
    for (int i = 1; i <= 150000; ++i)
        content += std::to_string(i) + ";a line of some forty characters of text " + std::to_string(i) + "\n";
    const std::string source = Write("big.txt", content);
    const std::string data = m_root.Path("data.db");
    ConnectAnalysedData(data);
    WriteData(data, {"CREATE TABLE big (old INTEGER)", "INSERT INTO big VALUES (42)"});
    for (int mode : {CTxtImport::kModeNewFile, CTxtImport::kModeOpenDatabase}) {
        SCOPED_TRACE(mode);
        std::filesystem::remove(m_root.Path("app.log"));
        CTxtImport importer;
        Prepare(importer, source, mode);
        {
            const ScopedFileSizeLimit limit(1 << 20);
            ASSERT_TRUE(limit.IsSet());
            EXPECT_FALSE(mode == CTxtImport::kModeNewFile ? importer.ImportIntoNewFile()
                                                          : importer.ImportIntoOpenDatabase());
        }
        const std::string log = Log();
        EXPECT_LT(std::count(log.begin(), log.end(), '\n'), 1000);
        EXPECT_EQ(log.find("not imported"), std::string::npos) << log.substr(0, 2000);
        const std::string failed = "Error importing data from '" + source + "' into 'big'!\n";
        const std::size_t at = log.find(failed);
        ASSERT_NE(at, std::string::npos) << log.substr(0, 2000);
        EXPECT_NE(log.find("disk", at + failed.size()), std::string::npos) << log.substr(at);
    }
    EXPECT_EQ(Rows(data, "SELECT old FROM big"), std::vector<std::string>{"42"});
    EXPECT_FALSE(std::filesystem::exists(m_root.Path("big.Data.mdb")));
    EXPECT_FALSE(std::filesystem::exists(m_root.Path("big.Data.mdb.part")));
}

// A break keeps the rows read until then but never passes for a whole import: a new file stays under its part
// name beside a destination that never appears, and the import answers false in both modes. The break comes at a
// line once a batch of rows is in.
TEST_F(TxtImportDatabaseTest, ABrokenImportIsNotPutInPlace) {
    std::string content = "n\n";
    for (int i = 1; i <= 20000; ++i)
        content += std::to_string(i) + "\n";
    const std::string source = Write("numbers.txt", content);
    const std::string data = m_root.Path("data.db");
    ConnectAnalysedData(data);
    for (int mode : {CTxtImport::kModeNewFile, CTxtImport::kModeOpenDatabase}) {
        SCOPED_TRACE(mode);
        CTxtImport importer;
        Prepare(importer, source, mode);
        {
            TestProgressService progress;
            progress.m_onBreakQuestion = [&] { progress.m_bBreak = importer.GetRowsInserted() > 0; };
            EXPECT_FALSE(mode == CTxtImport::kModeNewFile ? importer.ImportIntoNewFile()
                                                          : importer.ImportIntoOpenDatabase());
        }
        EXPECT_TRUE(importer.IsUserBreak()) << Log();
        EXPECT_GT(importer.GetRowsInserted(), 0);
        EXPECT_LT(importer.GetRowsInserted(), 20000);
        const std::string kept = std::to_string(importer.GetRowsInserted());
        const std::string where = mode == CTxtImport::kModeNewFile ? m_root.Path("numbers.Data.mdb.part") : data;
        EXPECT_EQ(Rows(where, "SELECT COUNT(*) FROM numbers"), std::vector<std::string>{kept}) << Log();
        EXPECT_NE(Log().find("The import of '" + source + "' was broken off by the user: only " + kept +
                             " of its rows are in "),
                  std::string::npos);
    }
    EXPECT_FALSE(std::filesystem::exists(m_root.Path("numbers.Data.mdb")));
}

// A break while the import's database opens is the user's, however long the open takes: raised while the connect is
// under way, or as the open ends (at a statement of its session), before a row is written. The import answers false as
// broken off, with nothing written, and neither a new file nor a replaced table appears.
TEST_F(TxtImportDatabaseTest, ABreakWhileTheDatabaseOpensWritesNothing) {
    const std::string source = Write("numbers.txt", "n\n1\n2\n");
    const std::string data = m_root.Path("data.db");
    ConnectAnalysedData(data);
    WriteData(data, {"CREATE TABLE numbers (old INTEGER)", "INSERT INTO numbers VALUES (42)"});
    for (const bool bInConnect : {true, false}) {
        for (int mode : {CTxtImport::kModeNewFile, CTxtImport::kModeOpenDatabase}) {
            SCOPED_TRACE(std::string(bInConnect ? "in the connect, " : "as the open ends, ") + std::to_string(mode));
            CTxtImport importer;
            Prepare(importer, source, mode);
            const std::size_t nLogged = Log().size();
            const auto import = [&] {
                return mode == CTxtImport::kModeNewFile ? importer.ImportIntoNewFile()
                                                        : importer.ImportIntoOpenDatabase();
            };
            if (bInConnect) {
                BreakInConnect progress({mode == CTxtImport::kModeNewFile ? "numbers.Data.mdb.part" : data});
                EXPECT_FALSE(import());
                progress.CallerReturned();
                EXPECT_TRUE(progress.WasHeldAtReturn());
            } else {
                TestProgressService progress;
                const StatementHold hold({"journal_mode"}, [&progress] { progress.m_bBreak = true; });
                EXPECT_FALSE(import());
                ASSERT_TRUE(hold.HasRun());
            }
            EXPECT_TRUE(importer.IsUserBreak()) << Log();
            EXPECT_EQ(importer.GetRowsInserted(), 0);
            EXPECT_NE(Log().find("The import of '" + source + kBrokenWhileOpening, nLogged), std::string::npos)
                << Log();
        }
    }
    EXPECT_EQ(Log().find("Cannot open database"), std::string::npos) << Log();
    EXPECT_EQ(Rows(data, "SELECT old FROM numbers"), std::vector<std::string>{"42"});
    EXPECT_FALSE(std::filesystem::exists(m_root.Path("numbers.Data.mdb")));
    EXPECT_FALSE(std::filesystem::exists(m_root.Path("numbers.Data.mdb.part")));
}

// A destination that is the text itself, or whose part file would be, is refused before anything is written.
TEST_F(TxtImportDatabaseTest, AnImportIntoItsOwnSourceIsRefused) {
    for (const char* name : {"self.txt", "self.part"}) {
        SCOPED_TRACE(name);
        const std::string source = Write(name, "a;b\n1;2\n");
        CTxtImport importer;
        Prepare(importer, source);
        importer.SetDestination(m_root.Path(std::string(name) == "self.part" ? "./self" : name));
        EXPECT_FALSE(importer.ImportIntoNewFile());
        std::ifstream file(source, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "a;b\n1;2\n");
        EXPECT_NE(Log().find("Cannot import the file '" + source + "' into itself!"), std::string::npos);
    }
}

// A line that cannot be converted is reported by its number and passed over; the others go in with their line
// numbers as IDs.
TEST_F(TxtImportDatabaseTest, BadLinesAreReportedByNumber) {
    CTxtImport importer;
    importer.SetSampleSize(2);
    const std::string source = Write("bad.txt", "n;d\n1;1.1.2020\nx;2.1.2020\n3;31.2.2020\n\n5;5.1.2020;extra\n");
    Prepare(importer, source);
    ASSERT_TRUE(importer.ImportIntoNewFile()) << Log();
    EXPECT_EQ(importer.GetLinesRead(), 5);
    EXPECT_EQ(Rows(importer.GetDestination(), "SELECT n, d, ID_OV FROM bad ORDER BY ID_OV"),
              (std::vector<std::string>{"1|2020-01-01 00:00:00|1", "5|2020-01-05 00:00:00|5"}));
    const std::string log = Log();
    for (const std::string& expected : std::vector<std::string>{
             "Error parsing value x in column 'n'!", "\tRow 2 not imported (" + source + ") - error parsing line (x;2.1.2020)!",
          "Error parsing value 31.2.2020 in column 'd'!", "\tRow 3 not imported (" + source + ")",
          "\tRow 4 not imported (" + source + ") - error parsing line ()!",
          "\tRow 5 (" + source + ") has 3 fields instead of 2!"})
        EXPECT_NE(log.find(expected), std::string::npos) << expected;
}

// Values reach the table as bound values and names as checked, quoted identifiers: nothing from the file
// becomes SQL.
TEST_F(TxtImportDatabaseTest, QuotesAndSemicolonsStayData) {
    CTxtImport importer;
    importer.SetColumnSeparator(',');
    const std::string source =
        Write("evil.txt", "\"a\"\"b\",\"c;d\",select\n\"x'); DROP TABLE evil; --\",\"1;2\",'\n");
    Prepare(importer, source);
    ASSERT_TRUE(importer.ImportIntoNewFile()) << Log();
    EXPECT_EQ(Rows(importer.GetDestination(), "SELECT a_b, c_d, select_ FROM evil"),
              std::vector<std::string>{"x'); DROP TABLE evil; --|1;2|'"});

    CTxtImport named;
    Prepare(named, source);
    named.SetTableName("t; DROP TABLE evil");
    EXPECT_FALSE(named.ImportIntoNewFile());
    EXPECT_EQ(Rows(importer.GetDestination(), "SELECT COUNT(*) FROM evil"), std::vector<std::string>{"1"});
}

// The first rows up to the limit, or a random choice of them that one file always repeats; a limit above the
// number of lines takes them all.
TEST_F(TxtImportDatabaseTest, RowLimitWithRandomRows) {
    std::string content = "n\n";
    std::vector<std::string> all;
    for (int i = 1; i <= 250; ++i) {
        content += std::to_string(i) + "\n";
        all.push_back(std::to_string(i));
    }
    const std::string source = Write("limited.txt", content);
    const auto importIDs = [&](int limit, bool random) {
        CTxtImport importer;
        importer.SetRowLimit(limit);
        importer.SetRandomRows(random);
        Prepare(importer, source);
        EXPECT_TRUE(importer.ImportIntoNewFile()) << Log();
        EXPECT_EQ(Rows(importer.GetDestination(), "SELECT COUNT(*) FROM limited WHERE n <> ID_OV"),
                  std::vector<std::string>{"0"});
        return Rows(importer.GetDestination(), "SELECT ID_OV FROM limited ORDER BY ID_OV");
    };
    const std::vector<std::string> first = importIDs(10, false);
    EXPECT_EQ(first, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    const std::vector<std::string> random = importIDs(10, true);
    EXPECT_EQ(random.size(), 10u);
    EXPECT_NE(random, first);
    EXPECT_EQ(importIDs(10, true), random);
    EXPECT_EQ(importIDs(40, true).size(), 40u);
    // Written in batches of many rows and a rest row by row, every row with its own line number.
    EXPECT_EQ(importIDs(1000, true), all);
}

// Imports into the open analysed data on the server, in a schema of the test's own.
class TxtImportDatabaseServerTest : public TxtImportDatabaseTest {
protected:
    void SetUp() override {
        TxtImportDatabaseTest::SetUp();
        std::string server;
        OV_USE_POSTGRES_TEST_SERVER(server);
        m_strSchema = "ovimport" + std::to_string(getpid());
        RunOnServer(server, "DROP SCHEMA IF EXISTS " + m_strSchema + " CASCADE; CREATE SCHEMA " + m_strSchema);
        m_connect = server + ";ConnSettings=SET search_path TO " + m_strSchema;
        CDBDataMiningDatabase& analysed = GetDataMiningDatabase();
        analysed.SetUseConnectionString(true);
        analysed.SetConnectionString(m_connect);
        ASSERT_TRUE(analysed.DBInit());
    }
    void TearDown() override {
        if (!m_strSchema.empty())
            RunOnServer(PostgresTestConnect(), "DROP SCHEMA IF EXISTS " + m_strSchema + " CASCADE");
        TxtImportDatabaseTest::TearDown();
    }
    static void RunOnServer(const std::string& connect, const std::string& sql) {
        CDBDatabase database;
        database.SetUseConnectionString(true);
        database.SetConnectionString(connect);
        ASSERT_TRUE(database.DBInit());
        RunStatement(database, sql);
    }
    std::vector<std::string> ServerRows(const std::string& sql) const { return StoreRows(m_connect, sql); }

    std::string m_strSchema;
    std::string m_connect;
};

// Every value comes back as the embedded store holds it from the same file, whatever signs of the server's array
// texts it holds, over more rows than one statement takes.
TEST_F(TxtImportDatabaseServerTest, TheServerHoldsWhatTheEmbeddedStoreHolds) {
    std::string content = "Nick;Amount;Ratio;Born\n"
                          "\"a \\ b\";1;0,1;5.3.2020\n"
                          "\"{x,\"\"y\"\"}\";-2;;12.11.1999\n"
                          "NULL;;3,75;\n"
                          ";4;2,5;1.1.2001\n";
    const int nLines = 10005;
    for (int n = 5; n <= nLines; ++n)
        content += "row " + std::to_string(n) + ";" + std::to_string(n) + ";0,5;1.1.2001\n";
    const std::string source = Write("mixed.txt", content);
    CTxtImport server;
    Prepare(server, source, CTxtImport::kModeOpenDatabase);
    ASSERT_TRUE(server.ImportIntoOpenDatabase()) << Log();
    EXPECT_EQ(server.GetRowsInserted(), nLines);
    CTxtImport embedded;
    Prepare(embedded, source);
    ASSERT_TRUE(embedded.ImportIntoNewFile()) << Log();

    const std::string query = "SELECT Nick, Amount, Ratio, Born, ID_OV FROM mixed ORDER BY ID_OV";
    const std::vector<std::string> rows = ServerRows(query);
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(nLines));
    EXPECT_EQ(rows[0], "a \\ b|1|0.1|2020-03-05 00:00:00|1");
    EXPECT_EQ(rows[1], "{x,\"y\"}|-2|NULL|1999-11-12 00:00:00|2");
    EXPECT_EQ(rows, Rows(embedded.GetDestination(), query));
}

// A row that the server refuses fails the import, and the table it replaced comes back as it was.
TEST_F(TxtImportDatabaseServerTest, ARefusedRowLeavesTheDatabaseAsItWas) {
    RunOnServer(m_connect, "CREATE TABLE sales (old INTEGER); INSERT INTO sales VALUES (42)");
    // The sample of two lines types the column as integers; a later one holds more than an integer does.
    std::string content = "Amount\n1\n2\n";
    for (int n = 3; n <= 12000; ++n)
        content += std::to_string(n) + "\n";
    content += "99999999999\n";
    CTxtImport importer;
    importer.SetSampleSize(2);
    Prepare(importer, Write("sales.txt", content), CTxtImport::kModeOpenDatabase);
    EXPECT_FALSE(importer.ImportIntoOpenDatabase());
    EXPECT_EQ(ServerRows("SELECT * FROM sales"), std::vector<std::string>{"42"});
    EXPECT_NE(Log().find("Error inserting rows into database"), std::string::npos) << Log();
    // The statement that failed holds the lines of the last batch; the server names the value.
    EXPECT_NE(Log().find("the lines 10001 to 12001 go in together"), std::string::npos) << Log();
}

// A break while the import's connect to the server is under way ends the open at once, whatever the login timeout,
// as the user's break: the connect is held until the import has returned, and the table it would replace stays.
TEST_F(TxtImportDatabaseServerTest, ABreakWhileTheServerOpensEndsTheImportAtOnce) {
    RunOnServer(m_connect, "CREATE TABLE sales (old INTEGER); INSERT INTO sales VALUES (42)");
    const std::string source = Write("sales.txt", "n\n1\n2\n");
    CTxtImport importer;
    Prepare(importer, source, CTxtImport::kModeOpenDatabase);
    {
        BreakInConnect progress({m_strSchema});
        EXPECT_FALSE(importer.ImportIntoOpenDatabase());
        progress.CallerReturned();
        EXPECT_TRUE(progress.WasHeldAtReturn());
    }
    EXPECT_TRUE(importer.IsUserBreak()) << Log();
    EXPECT_EQ(importer.GetRowsInserted(), 0);
    EXPECT_NE(Log().find("The import of '" + source + kBrokenWhileOpening), std::string::npos) << Log();
    EXPECT_EQ(Log().find("Cannot open database"), std::string::npos) << Log();
    EXPECT_EQ(ServerRows("SELECT * FROM sales"), std::vector<std::string>{"42"});
}

// Imports into the analysed data on a server of the test's own, which the test restarts.
class TxtImportServerRestartTest : public TxtImportDatabaseTest {
protected:
    void SetUp() override {
        TxtImportDatabaseTest::SetUp();
        if (!m_server.IsRunning()) {
            if (PostgresTestRequired())
                FAIL() << "no server of the test's own could be started";
            GTEST_SKIP() << "no PostgreSQL server could be started";
        }
        CDBDataMiningDatabase& analysed = GetDataMiningDatabase();
        analysed.SetUseConnectionString(true);
        analysed.SetConnectionString(m_server.Connect());
        ASSERT_TRUE(analysed.DBInit());
    }

    PrivateTestServer m_server;
};

// The server restarts between two batches of the import: the import ends with the loss of its connection, not
// with a row that the server refused.
TEST_F(TxtImportServerRestartTest, ALostConnectionEndsTheImportNamingIt) {
    std::string content = "n\n";
    for (int i = 1; i <= 30000; ++i)
        content += std::to_string(i) + "\n";
    CTxtImport importer;
    Prepare(importer, Write("lost.txt", content), CTxtImport::kModeOpenDatabase);
    bool bRestarted = false;
    {
        TestProgressService progress;
        // Each line read asks for a break (so does the open, a few times): half way through the second batch of lines.
        progress.m_onBreakQuestion = [&] {
            if (progress.m_nBreakQuestions == 15000)
                bRestarted = m_server.Restart(1);
        };
        EXPECT_FALSE(importer.ImportIntoOpenDatabase());
    }
    ASSERT_TRUE(bRestarted);
    const std::string log = Log();
    const std::size_t at = log.find("Error importing data from '" + m_root.Path("lost.txt") + "' into 'lost'!\n");
    ASSERT_NE(at, std::string::npos) << log;
    EXPECT_NE(log.find("The connection to the database '", at), std::string::npos) << log;
    EXPECT_NE(log.find("' was lost: ", at), std::string::npos) << log;
    EXPECT_EQ(log.find("not imported"), std::string::npos) << log;
}

} // namespace
