// What importing a text file costs: 1,000,000 lines of ten mixed columns with a title line, imported into a new
// table of a new database file, next to the sqlite3 shell's .import of the same file into the same table, and
// next to what the ODBC driver alone takes for the rows: the same values, already in memory, written by the
// same multi-row INSERT through the bare ODBC calls. The driver compiles its statement again at every
// execution, so that last figure is the least any import over it can take.
#include "base/AppLog.h"
#include "base/ApplicationFolder.h"
#include "base/QuietMode.h"
#include "import/text/TxtImport.h"
#include "persist/DBModule.h"
#include "persist/EmptyTemplates.h"
#include "platform/odbc/OdbcConnectionString.h"

#include "bench/Sqlite3Shell.h"

#include <benchmark/benchmark.h>
#include <sql.h>
#include <sqlext.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr long kLineCount = 1000000;

// The date of line i, in the file's day.month.year.
long DayOf(long i) { return 1 + i % 28; }
long MonthOf(long i) { return 1 + i % 12; }
long YearOf(long i) { return 1950 + i % 60; }

// The file and a root folder whose DBCon holds the empty data template, made once per run.
class BenchFiles {
public:
    BenchFiles() {
        SetAppLogName("/dev/null");
        g_bQuietMode = true;
        m_folder = std::filesystem::temp_directory_path() / ("ov-txt-import-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_folder / "Tools");
        std::filesystem::create_directories(m_folder / "DBCon");
        SetApplicationFolder((m_folder / "Tools").string());
        InitApplicationFolder();
        InitDBModule();
        if (!CreateEmptyDataFile((m_folder / "DBCon" / "DBEmpty.mdb").string()))
            throw std::runtime_error("cannot make the empty data template");
        std::ofstream file(Source(), std::ios::binary);
        file << "Code,Amount,Ratio,Nick,Tally,Weight,Born,Flag,Town,Score\n";
        for (long i = 1; i <= kLineCount; ++i)
            file << 'K' << i % 1000 << ',' << i * 7 % 100000 << ',' << i / 4 << '.' << i % 4 * 25 << ",Name " << i
                 << ',' << i % 17 << ',' << i % 1000 << ".5," << DayOf(i) << '.' << MonthOf(i) << '.' << YearOf(i)
                 << ',' << i % 2 << ",Town " << i % 300 << ',' << i % 100 << ".25\n";
    }
    ~BenchFiles() { std::filesystem::remove_all(m_folder); }
    BenchFiles(const BenchFiles&) = delete;
    BenchFiles& operator=(const BenchFiles&) = delete;

    std::string Source() const { return (m_folder / "bench.txt").string(); }
    std::string Path(const char* name) const { return (m_folder / name).string(); }

private:
    std::filesystem::path m_folder;
};

BenchFiles& Files() {
    static BenchFiles files;
    return files;
}

void BM_TxtImport(benchmark::State& state) {
    long rows = 0;
    for (auto _ : state) {
        CTxtImport importer;
        importer.SetSourcePath(Files().Source());
        importer.MakeFileNames();
        importer.SetAddIDColumn(false);
        if (!importer.ReadSample() || !importer.PrepareColumns() || !importer.ImportIntoNewFile()) {
            state.SkipWithError("the import failed");
            return;
        }
        rows = importer.GetRowsInserted();
    }
    state.counters["rows"] = static_cast<double>(rows);
}

// The same table as the import makes on the embedded store, filled by the shell from the same file.
void BM_Sqlite3ShellImport(benchmark::State& state) {
    const std::string path = Files().Path("shell.db");
    for (auto _ : state) {
        std::filesystem::remove(path);
        const bool ran = RunSqlite3ShellCommands(
            path, {"CREATE TABLE bench (Code TEXT, Amount INTEGER, Ratio REAL, Nick TEXT, Tally INTEGER, Weight REAL, "
                   "Born TEXT, Flag INTEGER, Town TEXT, Score REAL)",
                   ".import --csv --skip 1 " + Files().Source() + " bench"});
        if (!ran) {
            state.SkipWithError("the sqlite3 shell did not run (Debian package sqlite3)");
            return;
        }
    }
    state.counters["rows"] = kLineCount;
}

// One line's values as the import binds them: texts, integers, doubles, the date as its ISO text and the flag as
// a Boolean (an integer).
struct SLineValues {
    std::array<char, 8> code;
    long long amount;
    double ratio;
    std::array<char, 16> nick;
    long long tally;
    double weight;
    std::array<char, 20> born;
    long long flag;
    std::array<char, 12> town;
    double score;
};

std::vector<SLineValues> LinesInMemory() {
    std::vector<SLineValues> lines(static_cast<std::size_t>(kLineCount));
    for (long i = 1; i <= kLineCount; ++i) {
        SLineValues& line = lines[static_cast<std::size_t>(i - 1)];
        std::snprintf(line.code.data(), line.code.size(), "K%ld", i % 1000);
        line.amount = i * 7 % 100000;
        line.ratio = static_cast<double>(i / 4) + static_cast<double>(i % 4 * 25) / 100;
        std::snprintf(line.nick.data(), line.nick.size(), "Name %ld", i);
        line.tally = i % 17;
        line.weight = static_cast<double>(i % 1000) + 0.5;
        std::snprintf(line.born.data(), line.born.size(), "%04ld-%02ld-%02ld 00:00:00", YearOf(i), MonthOf(i),
                      DayOf(i));
        line.flag = i % 2;
        std::snprintf(line.town.data(), line.town.size(), "Town %ld", i % 300);
        line.score = static_cast<double>(i % 100) + 0.25;
    }
    return lines;
}

// The bare ODBC calls of one INSERT of many rows: each row's parameters bound once to a row of a staging batch,
// which every execution refills.
class CBareInsert {
public:
    static constexpr int kColumns = 10;
    // As the import: 999 parameters per statement at most.
    static constexpr int kRows = 999 / kColumns;

    explicit CBareInsert(SQLHSTMT statement) : m_statement(statement), m_batch(kRows) {}

    bool Prepare() {
        std::string sql = "INSERT INTO bench (Code, Amount, Ratio, Nick, Tally, Weight, Born, Flag, Town, Score) VALUES ";
        for (int r = 0; r < kRows; ++r)
            sql += r == 0 ? "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)" : ", (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
        if (!SQL_SUCCEEDED(SQLPrepare(m_statement, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS)))
            return false;
        bool bound = true;
        for (int r = 0; r < kRows; ++r) {
            SLineValues& row = m_batch[static_cast<std::size_t>(r)];
            SLengths& lengths = m_lengths[static_cast<std::size_t>(r)];
            const int first = r * kColumns;
            bound = BindText(first + 1, row.code.data(), row.code.size(), lengths[0]) &&
                    BindNumber(first + 2, SQL_C_SBIGINT, SQL_BIGINT, &row.amount, lengths[1]) &&
                    BindNumber(first + 3, SQL_C_DOUBLE, SQL_DOUBLE, &row.ratio, lengths[2]) &&
                    BindText(first + 4, row.nick.data(), row.nick.size(), lengths[3]) &&
                    BindNumber(first + 5, SQL_C_SBIGINT, SQL_BIGINT, &row.tally, lengths[4]) &&
                    BindNumber(first + 6, SQL_C_DOUBLE, SQL_DOUBLE, &row.weight, lengths[5]) &&
                    BindText(first + 7, row.born.data(), row.born.size(), lengths[6], SQL_TYPE_TIMESTAMP) &&
                    BindNumber(first + 8, SQL_C_SBIGINT, SQL_SMALLINT, &row.flag, lengths[7]) &&
                    BindText(first + 9, row.town.data(), row.town.size(), lengths[8]) &&
                    BindNumber(first + 10, SQL_C_DOUBLE, SQL_DOUBLE, &row.score, lengths[9]) && bound;
        }
        return bound;
    }

    // Writes the lines from first on, a whole batch (the line count is a multiple of it).
    bool Write(const SLineValues* first) {
        std::copy(first, first + kRows, m_batch.begin());
        for (int r = 0; r < kRows; ++r) {
            SLengths& lengths = m_lengths[static_cast<std::size_t>(r)];
            const SLineValues& row = m_batch[static_cast<std::size_t>(r)];
            lengths[0] = static_cast<SQLLEN>(std::strlen(row.code.data()));
            lengths[3] = static_cast<SQLLEN>(std::strlen(row.nick.data()));
            lengths[6] = static_cast<SQLLEN>(std::strlen(row.born.data()));
            lengths[8] = static_cast<SQLLEN>(std::strlen(row.town.data()));
        }
        return SQL_SUCCEEDED(SQLExecute(m_statement));
    }

private:
    using SLengths = std::array<SQLLEN, kColumns>;

    bool BindText(int index, char* text, std::size_t size, SQLLEN& length, SQLSMALLINT sqlType = SQL_VARCHAR) {
        return SQL_SUCCEEDED(SQLBindParameter(m_statement, static_cast<SQLUSMALLINT>(index), SQL_PARAM_INPUT,
                                              SQL_C_CHAR, sqlType, size, 0, text, static_cast<SQLLEN>(size), &length));
    }
    bool BindNumber(int index, SQLSMALLINT cType, SQLSMALLINT sqlType, void* value, SQLLEN& length) {
        length = 0;
        return SQL_SUCCEEDED(SQLBindParameter(m_statement, static_cast<SQLUSMALLINT>(index), SQL_PARAM_INPUT, cType,
                                              sqlType, 0, 0, value, 0, &length));
    }

    SQLHSTMT m_statement;
    std::vector<SLineValues> m_batch;
    std::array<SLengths, kRows> m_lengths{};
};

// A new database file and its table, filled in one transaction; false at the first call that fails.
bool BareOdbcImport(const std::string& path, const std::vector<SLineValues>& lines) {
    SQLHENV environment = nullptr;
    SQLHDBC connection = nullptr;
    SQLHSTMT statement = nullptr;
    std::string connect = *SqliteConnectionString(path, SqliteOpen::CreateIfMissing, 2000);
    char create[] = "CREATE TABLE bench (Code TEXT, Amount INTEGER, Ratio REAL, Nick TEXT, Tally INTEGER, "
                    "Weight REAL, Born TEXT, Flag INTEGER, Town TEXT, Score REAL)";
    bool done = SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &environment)) &&
                SQL_SUCCEEDED(SQLSetEnvAttr(environment, SQL_ATTR_ODBC_VERSION,
                                            reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0)) &&
                SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, environment, &connection)) &&
                SQL_SUCCEEDED(SQLDriverConnect(connection, nullptr, reinterpret_cast<SQLCHAR*>(connect.data()),
                                               SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT)) &&
                SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, connection, &statement)) &&
                SQL_SUCCEEDED(SQLSetConnectAttr(connection, SQL_ATTR_AUTOCOMMIT,
                                                reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0)) &&
                SQL_SUCCEEDED(SQLExecDirect(statement, reinterpret_cast<SQLCHAR*>(create), SQL_NTS));
    if (done) {
        CBareInsert insert(statement);
        done = insert.Prepare();
        const std::size_t whole = lines.size() / CBareInsert::kRows * CBareInsert::kRows;
        for (std::size_t i = 0; done && i < whole; i += CBareInsert::kRows)
            done = insert.Write(&lines[i]);
        done = done && SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, connection, SQL_COMMIT));
    }
    if (statement != nullptr)
        SQLFreeHandle(SQL_HANDLE_STMT, statement);
    if (connection != nullptr) {
        SQLDisconnect(connection);
        SQLFreeHandle(SQL_HANDLE_DBC, connection);
    }
    if (environment != nullptr)
        SQLFreeHandle(SQL_HANDLE_ENV, environment);
    return done;
}

void BM_BareOdbcInsert(benchmark::State& state) {
    const std::vector<SLineValues> lines = LinesInMemory();
    const std::string path = Files().Path("bare.db");
    for (auto _ : state) {
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(path + suffix);
        if (!BareOdbcImport(path, lines)) {
            state.SkipWithError("the bare ODBC insert failed");
            return;
        }
    }
    state.counters["rows"] = static_cast<double>(lines.size() / CBareInsert::kRows * CBareInsert::kRows);
}

BENCHMARK(BM_Sqlite3ShellImport)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_TxtImport)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_BareOdbcInsert)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
