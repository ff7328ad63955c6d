// What importing a text file costs: 1,000,000 lines of ten mixed columns with a title line, imported into a new
// table of a new database file, next to the sqlite3 shell's .import of the same file into the same table.
#include "base/AppLog.h"
#include "base/ApplicationFolder.h"
#include "base/QuietMode.h"
#include "import/text/TxtImport.h"
#include "persist/DBModule.h"
#include "persist/EmptyTemplates.h"

#include "bench/Sqlite3Shell.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {

constexpr long kLineCount = 1000000;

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
                 << ',' << i % 17 << ',' << i % 1000 << ".5," << 1 + i % 28 << '.' << 1 + i % 12 << '.'
                 << 1950 + i % 60 << ',' << i % 2 << ",Town " << i % 300 << ',' << i % 100 << ".25\n";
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

BENCHMARK(BM_Sqlite3ShellImport)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_TxtImport)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
