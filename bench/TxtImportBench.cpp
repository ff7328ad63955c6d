// What importing a text file costs: 1,000,000 lines of ten mixed columns with a title line, imported into a new
// table of a new database file, next to the sqlite3 shell's .import of the same file into the same table, and
// next to what the ODBC driver alone takes for the rows: the same values, already in memory, written by the
// same multi-row INSERT through the bare ODBC calls (bench/BareOdbc.h).
#include "base/AppLog.h"
#include "base/ApplicationFolder.h"
#include "base/QuietMode.h"
#include "import/text/TxtImport.h"
#include "persist/DBModule.h"
#include "persist/EmptyTemplates.h"

#include "bench/BareOdbc.h"
#include "bench/Sqlite3Shell.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr long kLineCount = 1000000;

// The table as the import makes it on the embedded store.
constexpr const char* kCreateTable = "CREATE TABLE bench (Code TEXT, Amount INTEGER, Ratio REAL, Nick TEXT, "
                                     "Tally INTEGER, Weight REAL, Born TEXT, Flag INTEGER, Town TEXT, Score REAL)";

// The date of line i, in the file's day.month.year.
long DayOf(long i) {
    return 1 + i % 28;
}
long MonthOf(long i) {
    return 1 + i % 12;
}
long YearOf(long i) {
    return 1950 + i % 60;
}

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
        const bool ran =
            RunSqlite3ShellCommands(path, {kCreateTable, ".import --csv --skip 1 " + Files().Source() + " bench"});
        if (!ran) {
            state.SkipWithError("the sqlite3 shell did not run (Debian package sqlite3)");
            return;
        }
    }
    state.counters["rows"] = kLineCount;
}

// The file's columns as the import types them, and its lines' values as the import binds them.
const std::vector<BareKind> kKinds = {BareKind::Text,    BareKind::Integer, BareKind::Double,    BareKind::Text,
                                      BareKind::Integer, BareKind::Double,  BareKind::Timestamp, BareKind::Boolean,
                                      BareKind::Text,    BareKind::Double};

std::vector<BareRow> LinesInMemory() {
    std::vector<BareRow> lines;
    lines.reserve(static_cast<std::size_t>(kLineCount));
    for (long i = 1; i <= kLineCount; ++i) {
        std::array<char, 24> born{};
        std::snprintf(born.data(), born.size(), "%04ld-%02ld-%02ld 00:00:00", YearOf(i), MonthOf(i), DayOf(i));
        lines.push_back({BareText("K" + std::to_string(i % 1000)), BareInteger(i * 7 % 100000),
                         BareReal(static_cast<double>(i / 4) + static_cast<double>(i % 4 * 25) / 100),
                         BareText("Name " + std::to_string(i)), BareInteger(i % 17),
                         BareReal(static_cast<double>(i % 1000) + 0.5), BareText(born.data()), BareInteger(i % 2),
                         BareText("Town " + std::to_string(i % 300)), BareReal(static_cast<double>(i % 100) + 0.25)});
    }
    return lines;
}

// A new database file and its table, filled in one transaction.
bool BareOdbcImport(const std::string& path, const std::vector<BareRow>& lines) {
    BareOdbcConnection connection(path);
    return connection.valid() && connection.execute(kCreateTable) &&
           BareInsertRows(
               connection,
               "INSERT INTO bench (Code, Amount, Ratio, Nick, Tally, Weight, Born, Flag, Town, Score) VALUES ", kKinds,
               lines) &&
           connection.commit();
}

void BM_BareOdbcInsert(benchmark::State& state) {
    const std::vector<BareRow> lines = LinesInMemory();
    const std::string path = Files().Path("bare.db");
    for (auto _ : state) {
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(path + suffix);
        if (!BareOdbcImport(path, lines)) {
            state.SkipWithError("the bare ODBC insert failed");
            return;
        }
    }
    state.counters["rows"] = static_cast<double>(lines.size());
}

BENCHMARK(BM_Sqlite3ShellImport)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_TxtImport)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_BareOdbcInsert)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
