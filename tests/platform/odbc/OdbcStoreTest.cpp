#include "platform/odbc/OdbcCatalog.h"

#include "base/Texts.h"
#include "platform/odbc/OdbcConnection.h"
#include "platform/odbc/OdbcConnectionString.h"
#include "platform/odbc/OdbcInstaller.h"
#include "platform/odbc/OdbcStatement.h"
#include "platform/odbc/TransactionGuard.h"

#include "tests/base/TempFolder.h"
#include "tests/support/PostgresTestServer.h"
#include "tests/support/ScopedOdbcIni.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

// The ODBC layer against both stores: the embedded SQLite file and a PostgreSQL server. The server cases run
// when OV_TEST_PG_CONNECT holds a connection string; with OV_TEST_PG_REQUIRED=1 (as `make test` sets it) a
// missing or unreachable server fails them instead of skipping.

namespace {

enum class StoreKind { Sqlite, PostgreSql };

// What differs between the stores: the column types the metabase declares, and what each driver reports.
struct Store {
    StoreKind kind;
    const char* name;
    const char* driver;         // the driver's name in the driver list
    const char* driverFileName; // what SQLGetInfo names
    const char* dbmsName;
    const char* doubleType;
    const char* booleanType;
    const char* timestampType;
    OdbcSqlType doubleReported;
    OdbcSqlType booleanReported;
    OdbcSqlType timestampReported;
    OdbcNullability notNullReported; // of a NOT NULL column in a result description
    bool reportsLength;              // the LENGTH bit of the string functions
    const char* slowQuery;           // runs a minute; none where the driver ignores query timeouts
};

const Store kStores[] = {
    // The SQLite driver reports a TEXT column as a long text, so a date-time stored as text reads back as text;
    // it calls every result column nullable, declares no string functions at all, and takes a query timeout
    // without ever cancelling a statement.
    {StoreKind::Sqlite, "Sqlite", "SQLite3", "sqlite3odbc.so", "SQLite", "REAL", "INTEGER", "TEXT", OdbcSqlType::Double,
     OdbcSqlType::Integer, OdbcSqlType::LongVarChar, OdbcNullability::Nullable, false, nullptr},
    // psqlODBC reports DOUBLE PRECISION as SQL_FLOAT.
    {StoreKind::PostgreSql, "PostgreSql", "PostgreSQL Unicode", "psqlodbcw.so", "PostgreSQL", "DOUBLE PRECISION",
     "SMALLINT", "TIMESTAMP", OdbcSqlType::Float, OdbcSqlType::SmallInt, OdbcSqlType::TypeTimestamp,
     OdbcNullability::NoNulls, true, "SELECT pg_sleep(60)"},
};

void PrintTo(const Store& store, std::ostream* out) {
    *out << store.name;
}

// A memo longer than three chunks of a text read, with two-byte letters that chunk ends cut in half.
std::string LongMemo() {
    std::string memo;
    while (memo.size() < 3 * OdbcStatement::kTextChunkBytes + 17) {
        memo += "Příliš žluťoučký kůň úpěl ďábelské ódy.\r\n";
    }
    return memo;
}

class OdbcStoreTest : public ::testing::TestWithParam<Store> {
protected:
    void SetUp() override {
        if (GetParam().kind == StoreKind::Sqlite) {
            m_connect = *SqliteConnectionString(m_folder.Path("store.db"), SqliteOpen::CreateIfMissing, 2000);
        } else {
            OV_USE_POSTGRES_TEST_SERVER(m_connect);
        }
        ASSERT_TRUE(m_connection.connect(m_connect)) << m_connection.lastError().text;
        // Test processes run side by side on one server.
        m_table = "ov_odbc_" + std::to_string(getpid());
    }

    void TearDown() override {
        if (m_connection.isConnected()) {
            OdbcStatement statement(m_connection);
            statement.executeDirect("DROP VIEW IF EXISTS " + m_table + "_v");
            statement.executeDirect("DROP TABLE IF EXISTS " + m_table);
            statement.executeDirect("DROP TABLE IF EXISTS " + DecoyTable());
        }
        m_connection.disconnect();
    }

    // A name that the table's name matches as a search pattern ('_' matches 'X').
    std::string DecoyTable() const { return "ovXodbc" + m_table.substr(std::string("ov_odbc").size()); }

    void Run(OdbcConnection& connection, const std::string& sql) {
        OdbcStatement statement(connection);
        EXPECT_TRUE(statement.executeDirect(sql)) << sql << "\n" << statement.lastError().text;
    }

    void CreateTable() {
        const Store& store = GetParam();
        Run(m_connection, "CREATE TABLE " + m_table + " (id INTEGER NOT NULL, amount INTEGER, ratio " +
                              store.doubleType + ", label TEXT, notice TEXT, flag " + store.booleanType + ", stamp " +
                              store.timestampType + ")");
    }

    std::int64_t CountRows(OdbcConnection& connection, const std::string& condition = "1 = 1") {
        OdbcStatement statement(connection);
        std::optional<std::int64_t> count;
        bool read = statement.executeDirect("SELECT COUNT(*) FROM " + m_table + " WHERE " + condition) &&
                    statement.fetch() == OdbcFetch::Row && statement.getLong(1, count);
        EXPECT_TRUE(read) << statement.lastError().text;
        return count.value_or(-1);
    }

    TempFolder m_folder;
    std::string m_connect;
    std::string m_table;
    OdbcConnection m_connection;
};

TEST_P(OdbcStoreTest, ConnectionAnswersWhatTheDialectDetectionAsks) {
    const Store& store = GetParam();
    EXPECT_EQ(m_connection.driverName(), store.driverFileName);
    EXPECT_EQ(m_connection.dbmsName(), store.dbmsName);
    EXPECT_EQ(m_connection.identifierQuoteCharacter(), "\"");
    std::optional<std::uint32_t> functions = m_connection.stringFunctions();
    ASSERT_TRUE(functions.has_value()) << m_connection.lastError().text;
    EXPECT_EQ(HasStringFunction(*functions, OdbcStringFunction::Length), store.reportsLength);
    EXPECT_EQ(m_connection.supportsFunction(OdbcFunction::Tables), true);
    EXPECT_EQ(m_connection.supportsFunction(OdbcFunction::Columns), true);
    EXPECT_NE(
        m_connection.completedConnectionString().find(store.kind == StoreKind::Sqlite ? "Database=" : "DATABASE="),
        std::string::npos);
}

TEST_P(OdbcStoreTest, EveryValueKindRoundTripsThroughBoundParameters) {
    struct Row {
        int id;
        std::optional<std::int64_t> amount;
        std::optional<double> ratio;
        std::optional<std::string> label;
        std::optional<std::string> notice;
        std::optional<bool> flag;
        std::optional<OdbcTimestamp> stamp;
    };
    const Row rows[] = {
        {1, 42, 2.5, "O'Neil said \"hi\"; DROP TABLE x", LongMemo(), true, OdbcTimestamp{2026, 12, 14, 7, 5, 0}},
        {2, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {3, -2147483647, -0.125, "Příliš žluťoučký", "", false, OdbcTimestamp{2000, 1, 1, 0, 0, 0}},
        // The parameters stay bound between executions: a text longer than the one before at its place, a value
        // where a NULL was.
        {4, 7, 1.5, "Příliš žluťoučký kůň úpěl", "Short note", true, OdbcTimestamp{1999, 12, 31, 23, 59, 59}},
    };
    CreateTable();

    OdbcStatement insert(m_connection);
    ASSERT_TRUE(insert.prepare("INSERT INTO " + m_table +
                               " (id, amount, ratio, label, notice, flag, stamp) VALUES (?, ?, ?, ?, ?, ?, ?)"))
        << insert.lastError().text;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        insert.bindInteger(1, row.id);
        row.amount ? insert.bindInteger(2, *row.amount) : insert.bindNull(2, OdbcParameterKind::Integer);
        row.ratio ? insert.bindDouble(3, *row.ratio) : insert.bindNull(3, OdbcParameterKind::Double);
        row.label ? insert.bindText(4, *row.label) : insert.bindNull(4, OdbcParameterKind::Text);
        row.notice ? insert.bindText(5, *row.notice) : insert.bindNull(5, OdbcParameterKind::Text);
        row.flag ? insert.bindBoolean(6, *row.flag) : insert.bindNull(6, OdbcParameterKind::Boolean);
        row.stamp ? insert.bindTimestamp(7, *row.stamp) : insert.bindNull(7, OdbcParameterKind::Timestamp);
        ASSERT_TRUE(insert.execute()) << insert.lastError().text;
        EXPECT_EQ(insert.affectedRowCount(), 1);
    }

    OdbcStatement select(m_connection);
    ASSERT_TRUE(
        select.executeDirect("SELECT id, amount, ratio, label, notice, flag, stamp FROM " + m_table + " ORDER BY id"))
        << select.lastError().text;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        ASSERT_EQ(select.fetch(), OdbcFetch::Row) << select.lastError().text;
        std::optional<std::int64_t> id;
        std::optional<std::int64_t> amount;
        std::optional<double> ratio;
        std::optional<std::string> label;
        std::optional<std::string> notice;
        std::optional<std::int64_t> flag;
        std::optional<OdbcTimestamp> stamp;
        ASSERT_TRUE(select.getLong(1, id) && select.getLong(2, amount) && select.getDouble(3, ratio) &&
                    select.getText(4, label) && select.getText(5, notice) && select.getLong(6, flag) &&
                    select.getTimestamp(7, stamp))
            << select.lastError().text;
        EXPECT_EQ(id, row.id);
        EXPECT_EQ(amount, row.amount);
        EXPECT_EQ(ratio, row.ratio);
        EXPECT_EQ(label, row.label);
        EXPECT_EQ(notice, row.notice);
        EXPECT_EQ(flag.has_value(), row.flag.has_value());
        EXPECT_EQ(flag.value_or(0) != 0, row.flag.value_or(false));
        EXPECT_EQ(stamp, row.stamp);
    }
    EXPECT_EQ(select.fetch(), OdbcFetch::NoMoreRows);

    // A bound date-time is stored in the ISO form that literals of the generated SQL use.
    EXPECT_EQ(CountRows(m_connection, "stamp = '2026-12-14 07:05:00'"), 1);
}

TEST_P(OdbcStoreTest, ResultDescriptionGivesTheTypesTheDriverReports) {
    const Store& store = GetParam();
    CreateTable();
    OdbcStatement select(m_connection);
    ASSERT_TRUE(select.executeDirect("SELECT id, amount, ratio, label, flag, stamp FROM " + m_table))
        << select.lastError().text;
    std::vector<OdbcColumnDescription> columns;
    ASSERT_TRUE(select.describeResult(columns)) << select.lastError().text;
    struct Expected {
        const char* name;
        OdbcSqlType type;
    };
    const Expected expected[] = {
        {"id", OdbcSqlType::Integer},        {"amount", OdbcSqlType::Integer}, {"ratio", store.doubleReported},
        {"label", OdbcSqlType::LongVarChar}, {"flag", store.booleanReported},  {"stamp", store.timestampReported},
    };
    ASSERT_EQ(columns.size(), std::size(expected));
    for (std::size_t i = 0; i < columns.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(columns[i].name, expected[i].name);
        EXPECT_EQ(columns[i].sqlType, expected[i].type);
    }
    EXPECT_EQ(columns[0].nullability, store.notNullReported);
    EXPECT_EQ(columns[1].nullability, OdbcNullability::Nullable);
}

TEST_P(OdbcStoreTest, AffectedRowCountCountsChangedRowsAndNoneIsNoFailure) {
    CreateTable();
    Run(m_connection, "INSERT INTO " + m_table + " (id, amount) VALUES (1, 1)");
    Run(m_connection, "INSERT INTO " + m_table + " (id, amount) VALUES (2, 5)");
    Run(m_connection, "INSERT INTO " + m_table + " (id, amount) VALUES (3, -1)");

    OdbcStatement statement(m_connection);
    ASSERT_TRUE(statement.executeDirect("UPDATE " + m_table + " SET amount = amount + 1 WHERE amount > 0"))
        << statement.lastError().text;
    EXPECT_EQ(statement.affectedRowCount(), 2);
    ASSERT_TRUE(statement.executeDirect("DELETE FROM " + m_table + " WHERE id = 99")) << statement.lastError().text;
    EXPECT_EQ(statement.affectedRowCount(), 0);
}

// The data-changing statements of the shapes the program writes run whole and count their rows. A WITH ahead of the
// INSERT, which the SQLite driver takes for a query and, in its step mode, skips while answering success, is
// refused there and changes nothing; the same WITH inside the INSERT runs.
TEST_P(OdbcStoreTest, DataChangingStatementsRunWholeAndCountTheirRows) {
    CreateTable();
    const std::string t = m_table;
    const std::string d = DecoyTable(); // a second table that TearDown drops
    Run(m_connection, "CREATE TABLE " + d + " (id INTEGER NOT NULL, amount INTEGER)");
    const std::string numbers = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) ";
    const bool sqlite = GetParam().kind == StoreKind::Sqlite;
    struct Case {
        std::string sql;
        std::int64_t rows;        // changed, and counted
        std::int64_t tableChange; // in the rows of the first table
    };
    const std::int64_t withInsertRows = sqlite ? 0 : 50;
    const Case cases[] = {
        {"INSERT INTO " + t + " (id, amount) " + numbers + "SELECT i, i % 10 FROM n", 1000, 1000},
        {"INSERT INTO " + d + " (id, amount) SELECT id, amount FROM " + t + " WHERE amount = 3", 100, 0},
        {numbers + "INSERT INTO " + t + " (id, amount) SELECT i + 1000, 0 FROM n WHERE i <= 50", withInsertRows,
         withInsertRows},
        {"UPDATE " + t + " SET amount = " + d + ".amount + 100 FROM " + d + " WHERE " + t + ".id = " + d + ".id", 100,
         0},
        {"DELETE FROM " + t + " WHERE id IN (SELECT id FROM " + d + " WHERE amount = 3)", 100, -100},
    };
    std::int64_t expected = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        const bool refused = sqlite && c.sql.starts_with("WITH");
        OdbcStatement statement(m_connection);
        EXPECT_EQ(statement.executeDirect(c.sql), !refused) << statement.lastError().text;
        if (refused) {
            EXPECT_FALSE(statement.prepare(c.sql));
        } else {
            EXPECT_EQ(statement.affectedRowCount(), c.rows);
        }
        expected += c.tableChange;
        EXPECT_EQ(CountRows(m_connection), expected);
    }
    // A WITH ahead of a query still reads.
    OdbcStatement query(m_connection);
    std::optional<std::int64_t> count;
    ASSERT_TRUE(query.executeDirect("WITH c AS (SELECT COUNT(*) AS k FROM " + t + ") SELECT k FROM c") &&
                query.fetch() == OdbcFetch::Row && query.getLong(1, count))
        << query.lastError().text;
    EXPECT_EQ(count, expected);
}

TEST_P(OdbcStoreTest, TransactionGuardRollsBackUnlessCommitted) {
    CreateTable();
    OdbcConnection other;
    ASSERT_TRUE(other.connect(m_connect)) << other.lastError().text;
    {
        TransactionGuard guard(m_connection);
        ASSERT_TRUE(guard.isActive()) << guard.lastError().text;
        Run(m_connection, "INSERT INTO " + m_table + " (id) VALUES (1)");
        EXPECT_EQ(CountRows(m_connection), 1);
    }
    EXPECT_EQ(CountRows(m_connection), 0);
    {
        TransactionGuard guard(m_connection);
        Run(m_connection, "INSERT INTO " + m_table + " (id) VALUES (2)");
        EXPECT_TRUE(guard.commit()) << guard.lastError().text;
    }
    EXPECT_EQ(CountRows(other, "id = 2"), 1);
    // Auto-commit is back after the guard: another connection sees a plain insert at once.
    Run(m_connection, "INSERT INTO " + m_table + " (id) VALUES (3)");
    EXPECT_EQ(CountRows(other), 2);
}

// The store ends the transaction on its own (SQLite does on a full disk) while the driver still counts it open: the
// guard's rollback still ends it, and auto-commit is back, so that what follows is stored and not dropped with a
// transaction that nobody ends.
TEST_P(OdbcStoreTest, TransactionGuardRollsBackATransactionTheStoreEnded) {
    CreateTable();
    OdbcConnection other;
    ASSERT_TRUE(other.connect(m_connect)) << other.lastError().text;
    {
        TransactionGuard guard(m_connection);
        ASSERT_TRUE(guard.isActive()) << guard.lastError().text;
        Run(m_connection, "INSERT INTO " + m_table + " (id) VALUES (1)");
        Run(m_connection, "ROLLBACK");
        EXPECT_TRUE(guard.rollback()) << guard.lastError().text;
    }
    EXPECT_TRUE(m_connection.isAutoCommit());
    Run(m_connection, "INSERT INTO " + m_table + " (id) VALUES (2)");
    EXPECT_EQ(CountRows(other), 1);
    EXPECT_EQ(CountRows(other, "id = 1"), 0);
}

TEST_P(OdbcStoreTest, CatalogListsTablesViewsAndColumnsOfExactlyTheNamedTable) {
    CreateTable();
    Run(m_connection, "CREATE VIEW " + m_table + "_v AS SELECT id FROM " + m_table);
    Run(m_connection, "CREATE TABLE " + DecoyTable() + " (decoy INTEGER)");

    auto listTables = [this](const char* types) {
        std::vector<std::pair<std::string, std::string>> found;
        OdbcStatement statement(m_connection);
        EXPECT_TRUE(statement.tables(std::nullopt, std::nullopt, std::nullopt, types)) << statement.lastError().text;
        OdbcTableRow row;
        OdbcFetch fetched;
        while ((fetched = FetchTableRow(statement, row)) == OdbcFetch::Row) {
            if (ToLowerAscii(row.name).rfind(m_table, 0) == 0) {
                found.emplace_back(ToLowerAscii(row.name), row.type);
            }
        }
        EXPECT_EQ(fetched, OdbcFetch::NoMoreRows) << statement.lastError().text;
        std::sort(found.begin(), found.end());
        return found;
    };
    using Listing = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(listTables("'TABLE', 'VIEW', 'ALIAS', 'SYNONYM'"),
              (Listing{{m_table, "TABLE"}, {m_table + "_v", "VIEW"}}));
    EXPECT_EQ(listTables("'TABLE'"), (Listing{{m_table, "TABLE"}}));

    OdbcStatement named(m_connection);
    ASSERT_TRUE(named.tables(std::nullopt, std::nullopt, m_table, std::nullopt)) << named.lastError().text;
    OdbcTableRow table;
    ASSERT_EQ(FetchTableRow(named, table), OdbcFetch::Row) << named.lastError().text;
    EXPECT_EQ(ToLowerAscii(table.name), m_table);
    EXPECT_EQ(FetchTableRow(named, table), OdbcFetch::NoMoreRows);

    OdbcStatement statement(m_connection);
    ASSERT_TRUE(statement.columns(std::nullopt, std::nullopt, m_table, std::nullopt)) << statement.lastError().text;
    std::vector<OdbcColumnRow> columns;
    OdbcColumnRow row;
    while (FetchColumnRow(statement, row) == OdbcFetch::Row) {
        columns.push_back(row);
    }
    std::vector<std::string> names;
    for (const OdbcColumnRow& column : columns) {
        names.push_back(ToLowerAscii(column.name));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"id", "amount", "ratio", "label", "notice", "flag", "stamp"}));
    ASSERT_FALSE(columns.empty());
    EXPECT_EQ(ToLowerAscii(columns[0].table), m_table);
    EXPECT_EQ(columns[0].dataType, static_cast<int>(OdbcSqlType::Integer));
    EXPECT_EQ(columns[0].nullable, 0);
    EXPECT_EQ(columns[1].nullable, 1);
    EXPECT_FALSE(columns[0].typeName.empty());
}

TEST_P(OdbcStoreTest, FailuresCarryTheDriversDiagnostics) {
    OdbcStatement statement(m_connection);
    EXPECT_FALSE(statement.executeDirect("SELECT * FROM ov_no_such_table"));
    const OdbcDiagnostics& error = statement.lastError();
    EXPECT_EQ(error.sqlState.size(), 5u);
    EXPECT_EQ(error.text.rfind("[" + error.sqlState + "] ", 0), 0u) << error.text;
    EXPECT_NE(error.text.find("ov_no_such_table"), std::string::npos) << error.text;

    CreateTable();
    ASSERT_TRUE(statement.prepare("INSERT INTO " + m_table + " (id, label) VALUES (?, ?)"));
    EXPECT_FALSE(statement.bindInteger(0, 1));
    statement.bindText(2, "only the second");
    EXPECT_FALSE(statement.execute());
    EXPECT_EQ(statement.lastError().text, "Parameter 1 has no value");

    // A statement that outlives its connection's session fails instead of touching a freed handle.
    m_connection.disconnect();
    EXPECT_FALSE(statement.executeDirect("SELECT 1"));
    EXPECT_EQ(statement.lastError().text, "The ODBC connection of the statement is closed");
    OdbcStatement unallocated(m_connection);
    EXPECT_FALSE(unallocated.isValid());
    EXPECT_FALSE(unallocated.executeDirect("SELECT 1"));
}

TEST_P(OdbcStoreTest, QueryTimeoutCancelsASlowStatement) {
    OdbcStatement statement(m_connection);
    ASSERT_TRUE(statement.setQueryTimeout(1)) << statement.lastError().text;
    if (GetParam().slowQuery != nullptr) {
        auto started = std::chrono::steady_clock::now();
        EXPECT_FALSE(statement.executeDirect(GetParam().slowQuery));
        // Half the query's time: plainly cancelled, however busy the machine.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
        EXPECT_FALSE(statement.lastError().sqlState.empty());
    }
}

TEST_P(OdbcStoreTest, FailedConnectReportsTheDriverWithoutThePassword) {
    const std::string password = "wrong-secret-1234";
    std::string connect;
    if (GetParam().kind == StoreKind::Sqlite) {
        // NoCreat: a mistyped path is an error, not a new empty file.
        connect = *SqliteConnectionString(m_folder.Path("missing.db"), SqliteOpen::MustExist, 100) + ";PWD=" + password;
    } else {
        connect = m_connect.substr(0, m_connect.find(";Pwd=")) + ";Pwd={" + password + "}";
    }
    OdbcConnection connection;
    connection.setLoginTimeout(5);
    EXPECT_FALSE(connection.connect(connect));
    EXPECT_FALSE(connection.isConnected());
    EXPECT_FALSE(connection.lastError().text.empty());
    EXPECT_EQ(connection.lastError().text.find(password), std::string::npos) << connection.lastError().text;
    EXPECT_FALSE(std::filesystem::exists(m_folder.Path("missing.db")));
}

// The threads of the process, by their IDs.
std::set<std::string> ProcessThreads() {
    std::set<std::string> threads;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
        threads.insert(entry.path().filename().string());
    return threads;
}

// A connect that may be broken off runs in a thread of its own; once it has returned, that thread has ended: what
// the C library keeps per thread (the record of a failed attempt of loading the driver) would otherwise be held by
// a thread that a program ending at that moment reports as a leak.
TEST_P(OdbcStoreTest, AConnectThatMayBeBrokenOffLeavesNoThreadBehind) {
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        OdbcConnection connection;
        connection.setConnectInterruption([] { return false; });
        const std::set<std::string> before = ProcessThreads();
        ASSERT_TRUE(connection.connect(m_connect)) << connection.lastError().text;
        std::vector<std::string> started;
        std::ranges::set_difference(ProcessThreads(), before, std::back_inserter(started));
        EXPECT_TRUE(started.empty()) << "thread " << started.front() << " of the connect is still there";
    }
}

TEST_P(OdbcStoreTest, ConnectsThroughAUserDataSource) {
    const Store& store = GetParam();
    std::vector<OdbcAttribute> attributes;
    std::string login;
    if (store.kind == StoreKind::Sqlite) {
        attributes = {{"Database", m_folder.Path("store.db")}, {"Timeout", "2000"}, {"JournalMode", "WAL"}};
    } else {
        attributes = PostgresDataSourceAttributes(m_connect);
        login = PostgresLogin(m_connect);
    }
    std::optional<ScopedOdbcIni> odbcIni(std::in_place, m_folder.Path("odbc.ini"));

    OdbcDiagnostics error;
    // The driver manager remembers which driver a data-source name used for the rest of the process, so each
    // store has a name of its own.
    const std::string dataSource = std::string("OVTest") + store.name;
    bool written = WriteUserDataSource(dataSource, store.driver, attributes, error);
    OdbcConnection connection;
    bool connected = written && connection.connect("DSN=" + dataSource + login);

    odbcIni.reset();
    ASSERT_TRUE(written) << error.text;
    ASSERT_TRUE(connected) << connection.lastError().text;
    EXPECT_EQ(connection.driverName(), store.driverFileName);
    EXPECT_EQ(FindConnectionAttribute(connection.completedConnectionString(), "DSN"), dataSource);
}

INSTANTIATE_TEST_SUITE_P(Stores, OdbcStoreTest, ::testing::ValuesIn(kStores),
                         [](const ::testing::TestParamInfo<Store>& info) { return std::string(info.param.name); });

// The embedded store's own promises: several programs share one file.
class OdbcSqliteFileTest : public ::testing::Test {
protected:
    std::string connectString(int timeoutMilliseconds) {
        return *SqliteConnectionString(m_folder.Path("shared.db"), SqliteOpen::CreateIfMissing, timeoutMilliseconds);
    }

    // A reader and a writer on one file, whose table "shared" holds the IDs 1 to 3.
    void OpenReaderAndWriter() {
        ASSERT_TRUE(m_reader.connect(connectString(2000))) << m_reader.lastError().text;
        ASSERT_TRUE(m_writer.connect(connectString(2000))) << m_writer.lastError().text;
        Run(m_writer, "CREATE TABLE shared (id INTEGER)");
        Run(m_writer, "INSERT INTO shared (id) VALUES (1), (2), (3)");
    }

    static void Run(OdbcConnection& connection, const std::string& sql) {
        OdbcStatement statement(connection);
        EXPECT_TRUE(statement.executeDirect(sql)) << sql << "\n" << statement.lastError().text;
    }

    // The IDs that the statement's result holds from its current position on.
    static std::vector<std::int64_t> RemainingIDs(OdbcStatement& statement) {
        std::vector<std::int64_t> ids;
        std::optional<std::int64_t> id;
        while (statement.fetch() == OdbcFetch::Row && statement.getLong(1, id)) {
            ids.push_back(id.value_or(0));
        }
        return ids;
    }

    TempFolder m_folder;
    OdbcConnection m_reader;
    OdbcConnection m_writer;
};

// A result read only partly and then closed, directly run or prepared, leaves its connection on no old view of
// the file: another connection's new table and row are seen, and the closed statement runs again from the start.
TEST_F(OdbcSqliteFileTest, APartlyReadResultThatIsClosedHidesNoLaterWrite) {
    OpenReaderAndWriter();
    for (const bool prepared : {false, true}) {
        SCOPED_TRACE(prepared ? "prepared" : "direct");
        const std::string added = prepared ? "added_prepared" : "added_direct";
        const std::string query = "SELECT id FROM shared ORDER BY id";
        OdbcStatement statement(m_reader);
        ASSERT_TRUE(prepared ? statement.prepare(query) && statement.execute() : statement.executeDirect(query));
        ASSERT_EQ(statement.fetch(), OdbcFetch::Row);
        ASSERT_TRUE(statement.closeCursor()) << statement.lastError().text;

        Run(m_writer, "CREATE TABLE " + added + " (id INTEGER)");
        Run(m_writer, "INSERT INTO " + added + " (id) VALUES (7)");
        Run(m_writer, "INSERT INTO shared (id) VALUES (" + std::to_string(prepared ? 5 : 4) + ")");

        OdbcStatement check(m_reader);
        EXPECT_TRUE(check.executeDirect("SELECT id FROM " + added)) << check.lastError().text;
        EXPECT_EQ(RemainingIDs(check), std::vector<std::int64_t>{7});
        ASSERT_TRUE(prepared ? statement.execute() : statement.executeDirect(query)) << statement.lastError().text;
        EXPECT_EQ(RemainingIDs(statement).size(), prepared ? 5u : 4u);
    }
}

// A prepared query read only partly and run again starts from its first row, with the rows written meanwhile.
TEST_F(OdbcSqliteFileTest, APartlyReadPreparedQueryRunAgainReadsFromTheStart) {
    OpenReaderAndWriter();
    OdbcStatement statement(m_reader);
    ASSERT_TRUE(statement.prepare("SELECT id FROM shared WHERE id > 0 ORDER BY id") && statement.execute());
    ASSERT_EQ(statement.fetch(), OdbcFetch::Row);
    Run(m_writer, "INSERT INTO shared (id) VALUES (4)");
    ASSERT_TRUE(statement.execute()) << statement.lastError().text;
    EXPECT_EQ(RemainingIDs(statement), (std::vector<std::int64_t>{1, 2, 3, 4}));
}

TEST_F(OdbcSqliteFileTest, WriterHoldingTheFileMakesAnotherWriterFailWithTheDriversText) {
    OdbcConnection holder;
    ASSERT_TRUE(holder.connect(connectString(2000))) << holder.lastError().text;
    OdbcStatement journal(holder);
    std::optional<std::string> mode;
    ASSERT_TRUE(journal.executeDirect("PRAGMA journal_mode") && journal.fetch() == OdbcFetch::Row &&
                journal.getText(1, mode))
        << journal.lastError().text;
    EXPECT_EQ(mode, "wal");
    journal.closeCursor();

    OdbcStatement holderStatement(holder);
    ASSERT_TRUE(holderStatement.executeDirect("CREATE TABLE shared (id INTEGER)"));
    OdbcConnection waiter;
    ASSERT_TRUE(waiter.connect(connectString(100))) << waiter.lastError().text;
    OdbcStatement waiterStatement(waiter);
    {
        TransactionGuard guard(holder);
        ASSERT_TRUE(holderStatement.executeDirect("INSERT INTO shared (id) VALUES (1)"));
        auto started = std::chrono::steady_clock::now();
        EXPECT_FALSE(waiterStatement.executeDirect("INSERT INTO shared (id) VALUES (2)"));
        // Far below the driver's own default of 100 seconds, far above the 100 milliseconds asked for.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
        EXPECT_NE(waiterStatement.lastError().text.find("locked"), std::string::npos)
            << waiterStatement.lastError().text;
    }
    EXPECT_TRUE(waiterStatement.executeDirect("INSERT INTO shared (id) VALUES (2)"))
        << waiterStatement.lastError().text;
}

} // namespace
