/*
 * Drives the connection class through real opens, reads, listings and drops, and compares the
 * exact log and message boxes along with the results. The parameterised fixture prepares a connect
 * text and a table name; its cases open the database themselves, and its teardown drops the tables
 * while the connection still stands. A second fixture keeps a SQLite file locked to exercise the
 * repeated attempts and the user's break. The last two suites need no store: one looks at connect
 * texts, the other at a program outside database mode.
 */
#include "persist/DBDatabase.h"

#include "base/Texts.h"

#include "base/QuietMode.h"
#include "persist/DBColumn.h"
#include "persist/DBColumnArray.h"
#include "persist/DatabaseMode.h"
#include "platform/odbc/OdbcConnectionString.h"
#include "platform/odbc/OdbcInstaller.h"
#include "platform/odbc/OdbcStatement.h"
#include "tests/base/TempFolder.h"
#include "tests/base/TestProgress.h"
#include "tests/persist/HeldFileLock.h"
#include "tests/persist/ReportCapture.h"
#include "tests/support/BreakInConnect.h"

#include "tests/support/PostgresTestServer.h"
#include "tests/support/ScopedOdbcIni.h"

#include "tests/persist/StoreStatements.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <ostream>
#include <thread>

// The connection class against both stores: the embedded SQLite file and a PostgreSQL server. The server cases
// run when OV_TEST_PG_CONNECT holds a connection string; with OV_TEST_PG_REQUIRED=1 (as `make test` sets it) a
// missing server fails them instead of skipping.

namespace {

enum class StoreKind { Sqlite, PostgreSql };

// What differs between the stores, so that a case can compare with the parameter instead of
// branching on the kind.
struct Store {
    StoreKind kind;
    const char* name;
    const char* driver; // the driver's name in the driver list
    SQLDialect dialect;
    const char* floatType;
    const char* dateTimeType;
};

const Store kStores[] = {
    {StoreKind::Sqlite, "Sqlite", "SQLite3", SQLDialect::SQLite, "REAL", "TEXT"},
    {StoreKind::PostgreSql, "PostgreSql", "PostgreSQL Unicode", SQLDialect::PostgreSQL, "DOUBLE PRECISION",
     "TIMESTAMP"},
};

// GoogleTest finds this by argument-dependent lookup and prints the store's name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const Store& store, std::ostream* out) {
    *out << store.name;
}

// Replaces the value of one attribute and keeps the rest of the text. The search runs on
// lower-cased copies, whose positions also hold in the original because ASCII lower-casing keeps
// the length. With Pwd set to b, "Server=h;Pwd=a;Uid=u" is cut at 9 and resumed at 9 + 3 + 1 + 1 =
// 14, giving "Server=h;Pwd=b;Uid=u". The attribute must already be in the text.
std::string WithAttribute(const std::string& connect, const std::string& key, const std::string& value) {
    const std::string current = PostgresAttribute(connect, key.c_str());
    const std::size_t at = ToLowerAscii(connect).find(ToLowerAscii(key + "=" + current));
    return connect.substr(0, at) + key + "=" + value + connect.substr(at + key.size() + 1 + current.size());
}

// Counts instead of searching, so that a table listed twice is noticed; case is ignored because a
// server may fold the names.
int CountOf(const CExtStringArray& names, const std::string& name) {
    int count = 0;
    for (int i = 0; i < names.GetSize(); ++i) {
        count += CompareNoCase(names[i], name) == 0 ? 1 : 0;
    }
    return count;
}

// One row of the table of every value kind.
struct Values {
    long id = 0;
    bool flag = false;
    std::int32_t amount = 0;
    double ratio = 0.0;
    SDate birth;
    std::string label;
    std::string notice;
    SDateTime stamp;
};

class DBDatabaseTest : public ::testing::TestWithParam<Store> {
protected:
    void SetUp() override {
        if (GetParam().kind == StoreKind::Sqlite) {
            m_connect = *SqliteConnectionString(m_folder.Path("store.db"), SqliteOpen::CreateIfMissing, 2000);
        } else {
            OV_USE_POSTGRES_TEST_SERVER(m_connect);
        }
        // Test processes run side by side on one server.
        m_table = "ov_db_" + std::to_string(getpid());
    }

    void TearDown() override {
        // The drops need the connection, so they come before DBDone. A case that never opened the
        // database, or was skipped, has nothing to drop.
        if (m_database.IsOpen()) {
            // The second name belongs to the listing test; IF EXISTS covers the cases that create
            // one table or none.
            for (const std::string& table : {m_table, m_table + "_b"}) {
                OdbcStatement(m_database.GetConnection()).executeDirect("DROP TABLE IF EXISTS " + table);
            }
        }
        m_database.DBDone();
    }

    void Open() {
        // Without this flag the class opens by the data source name given to SetConnect, as the
        // data source case does.
        m_database.SetUseConnectionString(true);
        m_database.SetConnectionString(m_connect);
        ASSERT_TRUE(m_database.DBInit()) << m_reports.Log();
    }

    void Run(const std::string& sql) { RunStatement(m_database, sql); }

    long Count(const std::string& condition) { return CountRows(m_database, m_table, condition); }

    // The columns of the value table bound to the row.
    void BindColumns(CDBColumnArray& columns, Values& row) {
        struct Column {
            const char* name;
            int kind;
            DBValuePointer member;
        };
        // The ID has to stay first: the read-back loop starts at index 1 and uses the ID in its
        // condition instead of reading it.
        const Column definitions[] = {
            {"id", kDBKindInteger, &row.id},         {"flag", kDBKindBoolean, &row.flag},
            {"amount", kDBKindInteger, &row.amount}, {"ratio", kDBKindDouble, &row.ratio},
            {"birth", kDBKindDate, &row.birth},      {"label", kDBKindText, &row.label},
            {"notice", kDBKindMemo, &row.notice},    {"stamp", kDBKindDateTime, &row.stamp},
        };
        for (const Column& definition : definitions) {
            auto* column = new CDBColumn(definition.name, definition.kind);
            // The column keeps the address of the row's member, so the row must outlive the array,
            // and a later change to the row shows in the lists and parameters.
            ASSERT_TRUE(column->Bind(definition.member)) << definition.name;
            columns.AddColumn(column);
        }
        columns.SetTableName(m_table);
    }

    // Members are destroyed in reverse order, so the database goes before the folder that holds
    // its file.
    TempFolder m_folder;
    ReportCapture m_reports;
    std::string m_connect;
    std::string m_table;
    CDBDatabase m_database;
};

TEST_P(DBDatabaseTest, OpensByConnectionStringAndKnowsItsDialect) {
    const Store& store = GetParam();
    Open();
    EXPECT_TRUE(m_database.IsOpen());
    EXPECT_EQ(m_database.GetDialect(), store.dialect);
    EXPECT_EQ(m_database.GetLengthFunction(), "LENGTH");
    EXPECT_EQ(m_database.GetAddColumnKeyword(), "ADD COLUMN");
    EXPECT_EQ(m_database.GetSQLFloatName(), store.floatType);
    EXPECT_EQ(m_database.GetSQLDateTimeName(), store.dateTimeType);
    EXPECT_EQ(m_database.GetSQLMemoName(), "TEXT");
    // For SQLite this is the path of the file, for the server the name of the database within the
    // connect text.
    EXPECT_EQ(m_database.GetDatabaseFileName(),
              store.kind == StoreKind::Sqlite ? m_folder.Path("store.db") : PostgresAttribute(m_connect, "Database"));
    if (store.kind == StoreKind::Sqlite) {
        // Readers go on while another program writes, and a lock is waited for a while before it fails.
        std::string mode;
        long timeout = 0;
        EXPECT_TRUE(m_database.SelectValue(&mode, kDBKindText, "journal_mode", "pragma_journal_mode", "", ""));
        EXPECT_EQ(mode, "wal");
        EXPECT_TRUE(m_database.SelectValue(&timeout, kDBKindInteger, "timeout", "pragma_busy_timeout", "", ""));
        EXPECT_EQ(timeout, m_database.GetBusyTimeout());
    }
    EXPECT_EQ(m_reports.Log(), "");
    m_database.DBDone();
    EXPECT_FALSE(m_database.IsOpen());
}

TEST_P(DBDatabaseTest, OpensByDataSourceNameAndKeepsTheNameItWasGiven) {
    const Store& store = GetParam();
    std::vector<OdbcAttribute> attributes;
    std::string login;
    if (store.kind == StoreKind::Sqlite) {
        attributes = {{"Database", m_folder.Path("store.db")}};
    } else {
        attributes = PostgresDataSourceAttributes(m_connect);
        login = PostgresLogin(m_connect);
    }
    // The optional lets the ini be dropped before the end of the test. Results are gathered in
    // variables and checked after that, so the ini stands just for the writes and the two opens.
    std::optional<ScopedOdbcIni> odbcIni(std::in_place, m_folder.Path("odbc.ini"));
    // The driver manager remembers which driver a data-source name used for the rest of the process, so each
    // store has names of its own.
    const std::string first = std::string("OVDBTestA") + store.name;
    const std::string second = std::string("OVDBTestB") + store.name;
    OdbcDiagnostics error;
    const bool written = WriteUserDataSource(first, store.driver, attributes, error) &&
                         WriteUserDataSource(second, store.driver, attributes, error);

    m_database.SetConnect(first + login);
    // The && chain skips an open whose preparation failed; the assertions further down then name
    // the first step that went wrong.
    const bool openedFirst = written && m_database.DBInit();
    // Taken now because the second open replaces both the connect text and the connection.
    const std::string firstOption = m_database.GetConnectOption();
    const SQLDialect firstDialect = m_database.GetDialect();
    // Opening another source while one is open closes the first; the connect text is the new one.
    m_database.SetConnect(second + login);
    const bool openedSecond = openedFirst && m_database.DBInit();
    odbcIni.reset();

    ASSERT_TRUE(written) << error.text;
    ASSERT_TRUE(openedFirst) << m_reports.Log();
    ASSERT_TRUE(openedSecond) << m_reports.Log();
    EXPECT_EQ(firstDialect, store.dialect);
    // The option keeps the user name but shows stars for the password. A SQLite source has no
    // login, so nothing is appended.
    const std::string hiddenLogin = login.empty() ? "" : ";Uid=" + PostgresAttribute(m_connect, "Uid") + ";Pwd=***";
    EXPECT_EQ(firstOption, "/DSN=\"" + first + hiddenLogin + "\"");
    EXPECT_EQ(m_database.GetConnect(), second + login);
    EXPECT_EQ(m_database.GetDatabaseFileName(), second + login);
    m_database.DBDone();
    // Closing drops the connection but not the connect text, so the same object can be opened
    // again.
    EXPECT_EQ(m_database.GetConnect(), second + login);
    EXPECT_EQ(m_reports.Log(), "");
}

// A break while a database opens gives it up at once, whatever the login timeout: the connect is held until the open
// has returned. That is the user's break, logged with its reason but never shown as a failed open.
TEST_P(DBDatabaseTest, ABreakWhileTheDatabaseOpensIsNoFailedOpen) {
    m_database.SetUseConnectionString(true);
    m_database.SetConnectionString(m_connect);
    {
        // The block ends the hold on the connect before the second open below, which has to
        // succeed.
        BreakInConnect progress({m_connect});
        EXPECT_FALSE(m_database.DBInit());
        // Must directly follow the open: it marks the moment of return, and the check after it
        // proves that the connect was still held then, so the false came from the break and not
        // from an answer of the driver.
        progress.CallerReturned();
        EXPECT_TRUE(progress.WasHeldAtReturn());
    }
    // A closed database alone does not tell a break from a failure; this flag does, and the next
    // successful open clears it.
    EXPECT_TRUE(m_database.IsOpenBrokenOff());
    EXPECT_FALSE(m_database.IsOpen());
    EXPECT_EQ(m_reports.Log(), "The open of the data source '" + MaskPassword(m_connect) +
                                   "' was broken off by the user!\n\tThe connect was broken off before the driver "
                                   "answered\n");
    EXPECT_TRUE(m_reports.Boxes().empty());
    // The next open is no longer broken off.
    EXPECT_TRUE(m_database.DBInit()) << m_reports.Log();
    EXPECT_FALSE(m_database.IsOpenBrokenOff());
}

TEST_P(DBDatabaseTest, FailedOpenIsReportedWithoutThePassword) {
    const std::string password = "wrong-secret-1234";
    std::string connect;
    if (GetParam().kind == StoreKind::Sqlite) {
        // A mistyped path is an error, not a new empty file.
        connect = *SqliteConnectionString(m_folder.Path("missing.db"), SqliteOpen::MustExist, 100) + ";PWD=" + password;
    } else {
        // Server, user and database stay as they are, so the password is the one thing wrong with
        // the login.
        connect = WithAttribute(m_connect, "Pwd", password);
    }
    const std::string message = "Cannot open database from the data source '" + MaskPassword(connect) + "'!";
    m_database.SetUseConnectionString(true);
    m_database.SetConnectionString(connect);

    EXPECT_FALSE(m_database.DBInit());
    EXPECT_FALSE(m_database.IsOpen());
    const std::string log = m_reports.Log();
    // A search from the back limited to position 0 is a test for a prefix. The driver's own text
    // follows the tab and varies, so just the beginning is compared.
    EXPECT_EQ(log.rfind(message + "\n\t", 0), 0u) << log;
    // Searches the driver's text as well, since a driver may repeat parts of the connect text in
    // its error.
    EXPECT_EQ(log.find(password), std::string::npos) << log;
    EXPECT_EQ(m_reports.Boxes(), std::vector<std::string>{message});

    m_reports.Clear();
    // Quiet mode keeps back the box but not the log entry. The flag is global, so it is set back
    // right after the call, before the checks.
    g_bQuietMode = true;
    EXPECT_FALSE(m_database.DBInit());
    g_bQuietMode = false;
    EXPECT_EQ(m_reports.Log().rfind(message, 0), 0u);
    EXPECT_TRUE(m_reports.Boxes().empty());
}

TEST_P(DBDatabaseTest, LiteralsAndBoundValuesOfEveryKindReadBackEqual) {
    // The stamp lies 14 years after the birth year, so the first row gets 2012 + 14 = 2026, the
    // value that the ISO literal near the end looks for.
    auto row = [](long id, bool flag, std::int32_t amount, double ratio, int year, int month, int day,
                  std::string label, std::string notice, int hour) {
        Values values;
        values.id = id;
        values.flag = flag;
        values.amount = amount;
        values.ratio = ratio;
        values.birth.Set(year, month, day);
        values.label = std::move(label);
        values.notice = std::move(notice);
        values.stamp.Set(year + 14, 12, 14, hour, 5, 0);
        return values;
    };
    // The first row holds what quoting could damage: both kinds of quotes, a semicolon, letters
    // outside ASCII and a line break. The second has a negative number near the 32-bit limit and
    // empty texts, which are stored as NULL.
    const Values rows[] = {
        row(1, true, 42, 0.1, 2012, 3, 5, "O'Neil \"said\"; Příliš žluťoučký kůň", "first line\r\nsecond 'line'", 7),
        row(2, false, -2147483647, -1234.5678, 1999, 12, 31, "", "", 0),
    };
    Open();
    // The type names come from the open database, so one statement serves both stores.
    Run("CREATE TABLE " + m_table + " (id " + m_database.GetSQLIntegerName() + " NOT NULL, flag " +
        m_database.GetSQLBooleanName() + ", amount " + m_database.GetSQLIntegerName() + ", ratio " +
        m_database.GetSQLFloatName() + ", birth " + m_database.GetSQLDateTimeName() + ", label " +
        m_database.GetSQLTextName() + ", notice " + m_database.GetSQLMemoName() + ", stamp " +
        m_database.GetSQLDateTimeName() + ")");

    // Each row goes in twice: as literals under its own ID, and as bound parameters under ID + 100.
    for (const Values& original : rows) {
        // A copy, because the columns bind to changeable members and the ID is raised below while
        // the original is still needed for comparison.
        Values values = original;
        CDBColumnArray columns(&m_database);
        BindColumns(columns, values);
        Run("INSERT INTO " + m_table + " (" + columns.GetColumnList(true) + ") VALUES (" + columns.GetValueList(true) +
            ")");
        // The columns point into this copy, so the parameters bound below carry the new ID without
        // another BindColumns.
        values.id += 100;
        OdbcStatement insert(m_database.GetConnection());
        int index = 1;
        ASSERT_TRUE(insert.prepare("INSERT INTO " + m_table + " (" + columns.GetColumnList(true) + ") VALUES (" +
                                   columns.GetPlaceholderList(true) + ")"));
        ASSERT_TRUE(columns.BindParameters(insert, index, true, true));
        // BindParameters moves the index past what it bound: eight columns take 1 to 8 and leave 9
        // for a further parameter.
        EXPECT_EQ(index, 9);
        ASSERT_TRUE(insert.execute()) << insert.lastError().text;
    }

    for (const Values& expected : rows) {
        for (long id : {expected.id, expected.id + 100}) {
            SCOPED_TRACE(id);
            Values read;
            // A marker that must disappear: for the second row the stored NULL has to be read back
            // as an empty text, not leave the member as it was.
            read.label = read.notice = "unread";
            const std::string condition = "id = " + std::to_string(id);
            CDBColumnArray columns(&m_database);
            BindColumns(columns, read);
            // Starts after the ID, which selects the row in the condition.
            for (int i = 1; i < columns.GetSize(); ++i) {
                const CDBColumn& column = *columns.GetColumn(i);
                EXPECT_TRUE(m_database.SelectValue(column.GetMember(), column.GetKind(), column.GetName(), m_table,
                                                   condition, ""))
                    << column.GetName() << "\n"
                    << m_reports.Log();
            }
            EXPECT_EQ(read.flag, expected.flag);
            EXPECT_EQ(read.amount, expected.amount);
            // Compared exactly, so 0.1 has to survive both the literal and the bound way without
            // losing a digit.
            EXPECT_EQ(read.ratio, expected.ratio);
            EXPECT_EQ(read.birth.Format(), expected.birth.Format());
            EXPECT_EQ(read.label, expected.label);
            EXPECT_EQ(read.notice, expected.notice);
            EXPECT_EQ(read.stamp.Format(), expected.stamp.Format());
        }
    }
    // How the store holds them: an empty text is NULL, a memo's line breaks are "||", and a date-time equals
    // its ISO literal whichever way it went in.
    EXPECT_EQ(Count("label IS NULL AND notice IS NULL"), 2);
    std::string stored;
    // ID 101 is the bound copy, which shows that parameters get the same line break conversion as
    // literals.
    EXPECT_TRUE(m_database.SelectValue(&stored, kDBKindText, "notice", m_table, "id = 101", ""));
    EXPECT_EQ(stored, "first line||second 'line'");
    // Rows 1 and 101; the other pair carries the year 1999 + 14 = 2013.
    EXPECT_EQ(Count("stamp = '2026-12-14 07:05:00'"), 2);
    EXPECT_EQ(m_reports.Log(), "");
}

TEST_P(DBDatabaseTest, SelectValueReadsTheFirstRowAndAnswersNoRowAtOnce) {
    Open();
    Run("CREATE TABLE " + m_table + " (id INTEGER NOT NULL, label TEXT, ratio " + m_database.GetSQLFloatName() + ")");
    Run("INSERT INTO " + m_table + " (id, label, ratio) VALUES (1, 'one', 0.5)");
    Run("INSERT INTO " + m_table + " (id, label, ratio) VALUES (2, NULL, 1.5)");
    Run("INSERT INTO " + m_table + " (id, label, ratio) VALUES (3, 'three', 4)");

    long number = 0;
    double real = 0.0;
    std::string text;
    EXPECT_TRUE(m_database.SelectValue(&number, kDBKindInteger, "MAX(id)", m_table, "", ""));
    EXPECT_EQ(number, 3);
    EXPECT_EQ(Count("label IS NULL"), 1);
    // The condition leaves the rows 1 and 3, and the descending order puts 3 first, so the result
    // depends on both arguments.
    EXPECT_TRUE(m_database.SelectValue(&text, kDBKindText, "label", m_table, "label IS NOT NULL", "id DESC"));
    EXPECT_EQ(text, "three");
    EXPECT_TRUE(m_database.SelectValue(&real, kDBKindDouble, "AVG(ratio)", m_table, "", ""));
    // (0.5 + 1.5 + 4) / 3 = 2.
    EXPECT_DOUBLE_EQ(real, 2.0);
    // An integer column may be read into a double; the member's kind decides, not the type of the
    // column.
    EXPECT_TRUE(m_database.SelectValue(&real, kDBKindDouble, "id", m_table, "id = 2", ""));
    EXPECT_DOUBLE_EQ(real, 2.0);
    // The probe of a taken ID: a constant under a condition.
    EXPECT_TRUE(m_database.SelectValue(&number, kDBKindInteger, "1", m_table,
                                       "EXISTS (SELECT * FROM " + m_table + " WHERE id = 2)", ""));
    EXPECT_EQ(number, 1);

    text = "unchanged";
    TestProgressService progress;
    EXPECT_FALSE(m_database.SelectValue(&text, kDBKindText, "label", m_table, "id = 99", ""));
    // A break question is asked in the pause between two attempts, so a count of zero proves that
    // an empty result is taken as an answer and not tried again.
    EXPECT_EQ(progress.m_nBreakQuestions, 0) << "no pause before another attempt";
    EXPECT_EQ(text, "unchanged");
    EXPECT_EQ(m_reports.Log(), "");
    EXPECT_TRUE(m_reports.Boxes().empty());
}

TEST_P(DBDatabaseTest, SelectValueRefusesWhatItCannotRunAndReportsAFailureAfterItsRetries) {
    Open();
    Run("CREATE TABLE " + m_table + " (id INTEGER NOT NULL)");
    long number = 7;
    std::string text;

    // If this were run as it stands, the part after the semicolon would drop the table.
    const std::string injected = m_table + " WHERE 1 = 0; DROP TABLE " + m_table;
    EXPECT_FALSE(m_database.SelectValue(&number, kDBKindInteger, "MAX(id)", injected, "", ""));
    // A text member cannot take an integer kind, so the call is refused although the statement
    // itself would be valid.
    EXPECT_FALSE(m_database.SelectValue(&text, kDBKindInteger, "MAX(id)", m_table, "", ""));
    // Both refusals are logged with the statement that was not run. The refused name appears bare,
    // while a proper identifier is put in double quotes.
    EXPECT_EQ(m_reports.Log(), "Error reading data from table '" + injected + "'!\n\tSELECT MAX(id) FROM " + injected +
                                   "\nError reading data from table '" + m_table + "'!\n\tSELECT MAX(id) FROM \"" +
                                   m_table + "\"\n");
    // The table is empty, so 0 is the right count, and the query succeeds only if the table
    // survived.
    EXPECT_EQ(Count("1 = 1"), 0);

    m_reports.Clear();
    const std::string missing = m_table + "_missing";
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(m_database.SelectValue(&number, kDBKindInteger, "MAX(id)", missing, "", ""));
    // 100 attempts with a pause of 5 ms between two.
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(99 * 5));
    // A failed read leaves the caller's variable untouched.
    EXPECT_EQ(number, 7);
    const std::string log = m_reports.Log();
    const std::string statementLine = "\n\tSELECT MAX(id) FROM \"" + missing + "\"\n";
    ASSERT_NE(log.find(statementLine), std::string::npos) << log;
    // The first occurrence of the statement ends the log, so the failure was logged once and not
    // for each of the attempts.
    EXPECT_EQ(log.find(statementLine) + statementLine.size(), log.size()) << log;
    EXPECT_NE(ToLowerAscii(log).find(missing), std::string::npos) << log;
    ASSERT_EQ(m_reports.Boxes().size(), 1u);
    // The box shows the message with the driver's text but leaves out the statement, which goes to
    // the log alone.
    EXPECT_EQ(m_reports.Boxes()[0] + statementLine, log);
}

TEST_P(DBDatabaseTest, ListsTablesOnceEachAndDropsOnlyCheckedNames) {
    Open();
    const std::string other = m_table + "_b";
    Run("CREATE TABLE " + m_table + " (id INTEGER)");
    Run("CREATE TABLE " + other + " (id INTEGER)");

    CExtStringArray tables;
    // An entry from before the call shows that the listing appends and does not clear the caller's
    // array.
    tables.Add("kept");
    ASSERT_TRUE(m_database.LoadTablesArray(tables)) << m_reports.Log();
    EXPECT_EQ(tables[0], "kept");
    EXPECT_EQ(CountOf(tables, m_table), 1);
    EXPECT_EQ(CountOf(tables, other), 1);
    // The upper-case name is found although the table was created in lower case.
    EXPECT_TRUE(m_database.TableExists(ToUpperAscii(other)));

    const std::string injected = "nothing; DROP TABLE " + m_table;
    EXPECT_FALSE(m_database.DropTable(injected));
    // The refused drop must not have run its second half, which names this very table.
    EXPECT_TRUE(m_database.TableExists(m_table));
    EXPECT_TRUE(m_database.DropTable(other));
    EXPECT_FALSE(m_database.TableExists(other));
    // The table is already gone, and dropping it again is a reported failure, not a silent
    // success.
    EXPECT_FALSE(m_database.DropTable(other));

    const std::string log = m_reports.Log();
    const std::string refused = "Error deleting database table '" + injected + "'!\n\tDROP TABLE " + injected +
                                "\n\tThe name is not a valid SQL identifier\n";
    // Ends at the tab where the driver's own reason begins; that text differs between the stores,
    // so the log is compared only up to here.
    const std::string failed = "Error deleting database table '" + other + "'!\n\tDROP TABLE \"" + other + "\"\n\t";
    EXPECT_EQ(log.rfind(refused + failed, 0), 0u) << log;
    EXPECT_EQ(m_reports.Boxes(), (std::vector<std::string>{"Error deleting database table '" + injected + "'!",
                                                           "Error deleting database table '" + other + "'!"}));
}

// The store's name becomes the suffix of each test name, so one store can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Stores, DBDatabaseTest, ::testing::ValuesIn(kStores),
                         [](const ::testing::TestParamInfo<Store>& info) { return std::string(info.param.name); });

// A WAL file can only be locked exclusively while no other connection has it open, so each case takes the
// lock first and then opens the database on the locked file.
class DBDatabaseLockTest : public ::testing::Test {
protected:
    void LockAndOpen() {
        // The connection left from an earlier operation would keep the exclusive lock from being
        // granted, so it is closed first.
        m_database.DBDone();
        m_lock.reset();
        m_lock.emplace(m_folder.Path("shared.db"));
        ASSERT_TRUE(m_lock->IsHeld());
        m_database.SetUseConnectionString(true);
        // The driver takes a timeout of 0 for its default of 100 seconds.
        m_database.SetConnectionString(*SqliteConnectionString(m_folder.Path("shared.db"), SqliteOpen::MustExist, 1));
        // With hardly any waiting left inside SQLite, an attempt on the locked file fails quickly,
        // and the waiting is done by the repeated attempts under test.
        m_database.SetBusyTimeout(0);
        // The open itself succeeds; only switching the journal finds the file locked, which is logged.
        ASSERT_TRUE(m_database.DBInit());
        // Removes the entry about the journal, so the cases see just what their own operation
        // reports.
        m_reports.Clear();
    }

    TempFolder m_folder;
    ReportCapture m_reports;
    std::optional<HeldFileLock> m_lock;
    CDBDatabase m_database;
};

// One entry for each reading method that waits for a locked file. Both append their result to an
// array, so the same checks serve for either.
struct LockedOperation {
    const char* name;
    std::function<bool(CDBDatabase&, CExtStringArray&)> run;
    const char* read; // what a successful run appends
};

const LockedOperation kLockedOperations[] = {
    {"SelectValue",
     [](CDBDatabase& database, CExtStringArray& read) {
         long count = 0;
         // Nothing is added on failure, which lets the cases tell a failed run by the size of the
         // array.
         if (!database.SelectValue(&count, kDBKindInteger, "COUNT(*)", "shared", "", "")) {
             return false;
         }
         // The count goes in as text; the locked file's table holds one row, hence the expected
         // "1".
         read.Add(std::to_string(count));
         return true;
     },
     "1"},
    // A listing that fails leaves the array as it was; one that succeeds after failures lists each table once.
    {"LoadTablesArray", [](CDBDatabase& database, CExtStringArray& read) { return database.LoadTablesArray(read); },
     "shared"},
};

TEST_F(DBDatabaseLockTest, ALockedFileIsRetriedUntilItIsFree) {
    for (const LockedOperation& operation : kLockedOperations) {
        SCOPED_TRACE(operation.name);
        // Locks anew for each operation, because the one before ended with the lock released.
        LockAndOpen();
        // The other program lets go while the operation waits, before its third attempt.
        TestProgressService progress;
        progress.m_onBreakQuestion = [&] {
            // Attempt 1 fails and asks question 1, attempt 2 fails and asks question 2, where the
            // lock is let go, and attempt 3 reads the file.
            if (progress.m_nBreakQuestions == 2)
                m_lock->Release();
        };
        CExtStringArray read;
        read.Add("kept");
        EXPECT_TRUE(operation.run(m_database, read)) << m_reports.Log();
        // Exactly one new entry: the two failed attempts must not have left anything behind in the
        // array.
        ASSERT_EQ(read.GetSize(), 2);
        EXPECT_EQ(read[0], "kept");
        EXPECT_EQ(read[1], operation.read);
        // Failures that a later attempt makes good are not reported at all.
        EXPECT_EQ(m_reports.Log(), "");
    }
}

TEST_F(DBDatabaseLockTest, ALockedFileIsReportedAfterTheLastAttempt) {
    // One lock serves both operations, since nothing here releases it.
    LockAndOpen();
    for (const LockedOperation& operation : kLockedOperations) {
        SCOPED_TRACE(operation.name);
        m_reports.Clear();
        CExtStringArray read;
        read.Add("kept");
        const auto started = std::chrono::steady_clock::now();
        EXPECT_FALSE(operation.run(m_database, read));
        // At 5 ms each, the 99 pauses between 100 attempts take at least 495 ms; an earlier return
        // would mean that attempts were skipped.
        EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(99 * 5));
        EXPECT_EQ(read.GetSize(), 1);
        EXPECT_NE(m_reports.Log().find("database is locked"), std::string::npos) << m_reports.Log();
        // One box for the whole series, however many attempts failed.
        EXPECT_EQ(m_reports.Boxes().size(), 1u);
    }
}

// A user break ends the wait for a file that another program holds: the first failed attempt is the last.
TEST_F(DBDatabaseLockTest, AUserBreakEndsTheWaitForALockedFile) {
    LockAndOpen();
    TestProgressService progress;
    // Answers the very first break question with yes, so no second attempt may follow.
    progress.m_bBreak = true;
    for (const LockedOperation& operation : kLockedOperations) {
        SCOPED_TRACE(operation.name);
        m_reports.Clear();
        CExtStringArray read;
        // The service is shared by both operations, so the count starts over for each.
        progress.m_nBreakQuestions = 0;
        EXPECT_FALSE(operation.run(m_database, read));
        EXPECT_EQ(progress.m_nBreakQuestions, 1) << "not 100 attempts";
        // The break ends the waiting, but the failure behind it is still logged with SQLite's
        // reason.
        EXPECT_NE(m_reports.Log().find("database is locked"), std::string::npos) << m_reports.Log();
    }
}

// The connect text as the sibling programs and the logs see it.
TEST(DBDatabaseConnectTextTest, FileNameAndConnectOptionOfBothForms) {
    struct Case {
        bool connectionString;
        const char* text;
        const char* fileName;
        const char* option;
    };
    // In a connection string FILEDSN goes before DBQ, which is found in any case, and Database
    // serves too; with none of them the whole text stands as the file name. A data source text is
    // taken whole. The last case has a semicolon inside braces, which belongs to the password and
    // must be masked with it.
    const Case cases[] = {
        {false, "OV Metabase", "OV Metabase", "/DSN=\"OV Metabase\""},
        {false, "Server;UID=ov;PWD=secret", "Server;UID=ov;PWD=secret", "/DSN=\"Server;UID=ov;PWD=***\""},
        {true, "FILEDSN=/ov/DBCon/DBBase;DBQ=/data/a.mdb", "/ov/DBCon/DBBase",
         "/ODBCConnectionString=\"FILEDSN=/ov/DBCon/DBBase;DBQ=/data/a.mdb\""},
        {true, "Driver=SQLite3;dbq=/data/a.mdb", "/data/a.mdb",
         "/ODBCConnectionString=\"Driver=SQLite3;dbq=/data/a.mdb\""},
        {true, "Driver=SQLite3;Database=/data/m.db;JournalMode=WAL", "/data/m.db",
         "/ODBCConnectionString=\"Driver=SQLite3;Database=/data/m.db;JournalMode=WAL\""},
        {true, "Driver={PostgreSQL Unicode};Server=h;Pwd={se;cret}",
         "Driver={PostgreSQL Unicode};Server=h;Pwd={se;cret}",
         "/ODBCConnectionString=\"Driver={PostgreSQL Unicode};Server=h;Pwd=***\""},
    };
    // The database is never opened here; both answers are worked out from the text alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CDBDatabase database;
        database.SetUseConnectionString(c.connectionString);
        (c.connectionString ? database.SetConnectionString(c.text) : database.SetConnect(c.text));
        EXPECT_EQ(database.GetDatabaseFileName(), c.fileName);
        EXPECT_EQ(database.GetConnectOption(), c.option);
    }
}

// While the documentation generator builds records in memory, nothing is opened or read.
TEST(DBDatabaseModeTest, OutsideDatabaseModeNothingIsOpenedOrRead) {
    ReportCapture reports;
    CDBDatabase database;
    // A source that does not exist: if the open were really tried, it would fail and leave a
    // report.
    database.SetConnect("OVNoSuchDataSource");
    long value = 7;
    g_bDatabaseMode = false;
    const bool opened = database.DBInit();
    const bool read = database.SelectValue(&value, kDBKindInteger, "1", "tpParamsDB", "", "");
    // The flag is global, so it is restored before the checks and later tests run in database mode
    // again.
    g_bDatabaseMode = true;
    // The open answers true although there is no connection, so a caller that needs one has to ask
    // IsOpen.
    EXPECT_TRUE(opened);
    EXPECT_FALSE(database.IsOpen());
    // A read, in contrast, answers false, and it leaves the value at 7 and the log empty.
    EXPECT_FALSE(read);
    EXPECT_EQ(value, 7);
    EXPECT_EQ(reports.Log(), "");
}

} // namespace
