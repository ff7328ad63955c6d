// What loading a metabase table costs: a table of 1,000,000 rows of ten mixed columns on the embedded store,
// read into a sorted record array, next to the same SELECT read by the sqlite3 shell into /dev/null. The load
// reports the memory the loaded array holds per row.
#include "base/AppLog.h"
#include "persist/DBColumnArray.h"
#include "persist/DBColumnDef.h"
#include "persist/DBObjectDatabase.h"
#include "persist/DBObjectName.h"
#include "persist/SortDBObjectArray.h"
#include "platform/odbc/OdbcConnectionString.h"
#include "platform/odbc/OdbcStatement.h"

#include "bench/Sqlite3Shell.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Sizes the generated table, is the count a load must reach to pass, and is the divisor of the
// bytes per row, so the three stay in step when it changes.
constexpr long kRowCount = 1000000;
constexpr const char* kTable = "tbBench";

// Ten columns: the ID, the two name columns and seven of the other kinds.
class CBenchRecord : public CDBObjectName {
public:
    std::string TableNameSQL() const override { return kTable; }
    std::string ColumnIDNameSQL() const override { return "BenchID"; }
    // Forwards to the static version, so that the array can describe the columns without having a
    // record at hand.
    void DefineColumns(CDBColumnArray& columns) const override { DefineTableColumns(columns); }
    static void DefineTableColumns(CDBColumnArray& columns);

    std::string m_strCode;
    std::int32_t m_nAmount = 0;
    double m_dRatio = 0.0;
    bool m_bFlag = false;
    SDateTime m_stamp;
    std::int32_t m_nCount = 0;
    double m_dWeight = 0.0;
};

// Each entry ties a column name to the member that takes its value. The names must match those in
// the CREATE TABLE below, and the shell's SELECT repeats them.
constexpr DBColumnDef kBenchColumns[] = {
    {"Code", kDBKindText, DBMember<&CBenchRecord::m_strCode>},
    {"Amount", kDBKindInteger, DBMember<&CBenchRecord::m_nAmount>},
    {"Ratio", kDBKindDouble, DBMember<&CBenchRecord::m_dRatio>},
    {"Flag", kDBKindBoolean, DBMember<&CBenchRecord::m_bFlag>},
    {"Stamp", kDBKindDateTime, DBMember<&CBenchRecord::m_stamp>},
    {"Count2", kDBKindInteger, DBMember<&CBenchRecord::m_nCount>},
    {"Weight", kDBKindDouble, DBMember<&CBenchRecord::m_dWeight>},
};

// The base class adds the columns that kBenchColumns lacks, then the seven follow.
void CBenchRecord::DefineTableColumns(CDBColumnArray& columns) {
    CDBObjectName::DefineTableColumns(columns);
    AddColumnDefs(columns, kBenchColumns);
    NameTableColumns(columns, kTable, "BenchID");
}

// Keeps only a reference, so the database must outlive the array.
class CSortBenchArray : public CSortDBObjectArray {
public:
    explicit CSortBenchArray(CDBObjectDatabase& database) : m_database(database) { SetTable(1, kTable); }
    CDBObjectDatabase* GetDatabase() const override { return &m_database; }
    CDBObject* NewObject() const override { return new CBenchRecord; }
    // The column list is built anew on every call and thus counts in the measured load time.
    bool DBLoadTable() override {
        CDBColumnArray columns(&m_database);
        CBenchRecord::DefineTableColumns(columns);
        return DBLoad(columns);
    }

private:
    CDBObjectDatabase& m_database;
};

// The store file, made once per run: every tenth notice is NULL, the others hold a line break.
class BenchStore {
public:
    BenchStore() {
        SetAppLogName("/dev/null");
        // The process id keeps the folders of two simultaneous runs apart.
        m_folder = std::filesystem::temp_directory_path() / ("ov-record-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_folder);
        CDBObjectDatabase database;
        database.SetUseConnectionString(true);
        database.SetConnectionString(ConnectionString(false));
        if (!database.DBInit()) {
            throw std::runtime_error("cannot create the bench store");
        }
        // Declared after the database, so it is destroyed before the connection it works on.
        OdbcStatement statement(database.GetConnection());
        // The chain stops at the first failure, so lastError below belongs to the statement that
        // failed. The recursion yields i from 1 to kRowCount; row 20, for example, gets Name 20, a
        // NULL notice, K20, 140, 6.67, 0, second 20, 3 and 5.0. The bars inside the quotes before
        // "second line" are data, not concatenation. The index comes last, so it is built once
        // over the full table instead of growing with each row.
        const bool made =
            statement.executeDirect(
                "CREATE TABLE tbBench (BenchID INTEGER NOT NULL, Name TEXT, Notice TEXT, Code TEXT, Amount INTEGER, "
                "Ratio REAL, Flag INTEGER, Stamp TEXT, Count2 INTEGER, Weight REAL)") &&
            statement.executeDirect(
                "INSERT INTO tbBench WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < " +
                std::to_string(kRowCount) +
                ") SELECT i, 'Name ' || i, CASE WHEN i % 10 = 0 THEN NULL ELSE 'A note for row ' "
                "|| i || '||second line' END, 'K' || (i % 1000), i * 7 % 100000, i / 3.0, i % 2, "
                "'2026-12-14 07:05:' || printf('%02d', i % 60), i % 17, i * 0.25 FROM s") &&
            statement.executeDirect("CREATE UNIQUE INDEX tbBench_pk_idx ON tbBench (BenchID)");
        if (!made) {
            throw std::runtime_error(statement.lastError().text);
        }
    }
    ~BenchStore() { std::filesystem::remove_all(m_folder); }
    // A copy's destructor would remove the folder while the other object still uses it.
    BenchStore(const BenchStore&) = delete;
    BenchStore& operator=(const BenchStore&) = delete;

    std::string Path() const { return (m_folder / "bench.db").string(); }
    // The embedded store's connection; the driver's step mode reads a result row by row instead of whole.
    std::string ConnectionString(bool bStepMode) const {
        return *SqliteConnectionString(Path(), SqliteOpen::CreateIfMissing, 1000) + (bStepMode ? ";StepAPI=1" : "");
    }

private:
    std::filesystem::path m_folder;
};

// Built on the first call, by whichever benchmark runs first, and removed at program exit. The
// benchmarks call it ahead of their loops, so making the table is not timed.
BenchStore& Store() {
    static BenchStore store;
    return store;
}

// Bytes that malloc counts as handed out; only the difference between two readings says something
// about the array.
std::size_t HeapInUse() {
    return mallinfo2().uordblks;
}

void LoadRecordArray(benchmark::State& state, bool bStepMode) {
    CDBObjectDatabase database;
    database.SetUseConnectionString(true);
    database.SetConnectionString(Store().ConnectionString(bStepMode));
    if (!database.DBInit()) {
        state.SkipWithError("cannot open the bench store");
        return;
    }
    double bytesPerRow = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        // Read before the array exists, so that what its constructor allocates counts too.
        const std::size_t before = HeapInUse();
        CSortBenchArray records(database);
        state.ResumeTiming();
        // Checking the size keeps a short load from passing as a fast one. SkipWithError does not
        // leave the function, hence the return.
        if (!records.DBLoadTable() || records.GetSize() != kRowCount) {
            state.SkipWithError("the load failed");
            return;
        }
        state.PauseTiming();
        // Must be read before DeleteAll. Growth of 200,000,000 bytes gives 200 per row; each
        // iteration overwrites the value, so the last one is reported.
        bytesPerRow = static_cast<double>(HeapInUse() - before) / kRowCount;
        // Freeing the records happens while the clock is stopped, so the result is the load alone.
        records.DeleteAll();
        state.ResumeTiming();
    }
    state.counters["rows"] = kRowCount;
    state.counters["bytes_per_row"] = bytesPerRow;
    state.counters["MB"] = bytesPerRow * kRowCount / (1024.0 * 1024.0);
}

void BM_LoadRecordArray(benchmark::State& state) {
    LoadRecordArray(state, false);
}

void BM_LoadRecordArrayStepMode(benchmark::State& state) {
    LoadRecordArray(state, true);
}

// The same SELECT in the sqlite3 shell, its output going to /dev/null.
void BM_Sqlite3Shell(benchmark::State& state) {
    const std::string path = Store().Path();
    const std::string select = "SELECT BenchID, Name, Notice, Code, Amount, Ratio, Flag, Stamp, Count2, Weight "
                               "FROM tbBench ORDER BY BenchID";
    for (auto _ : state) {
        // Every iteration starts a new shell, so process start and opening the file are part of
        // its time.
        const bool ran = RunSqlite3Shell(path, select);
        if (!ran) {
            state.SkipWithError("the sqlite3 shell did not run (Debian package sqlite3)");
            return;
        }
    }
    state.counters["rows"] = kRowCount;
}

// Wall time is used because the shell works in a child process, whose processor time is not the
// benchmark's own. The fixed count of three keeps the library from choosing the number of
// iterations itself.
BENCHMARK(BM_Sqlite3Shell)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_LoadRecordArray)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_LoadRecordArrayStepMode)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

// Stands outside the unnamed namespace because it defines main, which must be global.
BENCHMARK_MAIN();
