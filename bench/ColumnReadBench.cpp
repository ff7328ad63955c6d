// What reading a data column costs: one integer column of a table of 1,000,000 rows of analysed data on SQLite,
// read in key order into the column's array of typed values, next to the sqlite3 shell running the same SELECT
// into /dev/null, in one run. The model is the program's own: a metabase on SQLite whose data table the
// synchronisation made, its key checked before the measured reads.
#include "bench/AnalysedBenchModel.h"
#include "bench/Sqlite3Shell.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// The rows are stored in an order other than the key's, so that the key order costs what it costs.
constexpr const char* kSelect = "SELECT \"T\".\"V\" FROM \"T\" ORDER BY \"T\".\"ID\"";

AnalysedBenchModel& Model() {
    static AnalysedBenchModel model("ov-column-bench", "i % 5000");
    return model;
}

void BM_LoadValues(benchmark::State& state) {
    COVDataColumn* pColumn = Model().Column();
    for (auto _ : state) {
        CExtObArray values;
        bool bLimit = false;
        if (!pColumn->LoadValues(values, false, 0, bLimit) || values.GetSize() != kBenchRowCount) {
            state.SkipWithError("the read failed");
            return;
        }
        state.PauseTiming();
        values.DeleteAll();
        state.ResumeTiming();
    }
    state.counters["rows"] = kBenchRowCount;
}

// The same SELECT in the sqlite3 shell, its output going to /dev/null.
void BM_Sqlite3Shell(benchmark::State& state) {
    const std::string path = Model().DataPath();
    for (auto _ : state) {
        const bool ran = RunSqlite3Shell(path, kSelect);
        if (!ran) {
            state.SkipWithError("the sqlite3 shell did not run (Debian package sqlite3)");
            return;
        }
    }
    state.counters["rows"] = kBenchRowCount;
}

BENCHMARK(BM_Sqlite3Shell)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_LoadValues)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
