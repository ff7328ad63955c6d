// What reading a data column costs: one integer column of a table of 1,000,000 rows of analysed data on SQLite,
// read in key order into the column's array of typed values, next to the sqlite3 shell running the same SELECT
// into /dev/null, in one run. The model is the program's own: a metabase on SQLite whose data table the
// synchronisation made, its key checked before the measured reads.
#include "base/AppLog.h"
#include "model/OVDataTable.h"
#include "model/OVMetabase.h"
#include "persist/DBDataMiningDatabase.h"
#include "persist/DBMetabase.h"
#include "persist/MetabaseLoadOptions.h"
#include "persist/MetabaseTables.h"
#include "persist/data/DBDataColumn.h"
#include "platform/odbc/OdbcConnectionString.h"
#include "platform/odbc/OdbcInstaller.h"
#include "platform/odbc/OdbcStatement.h"

#include "bench/Sqlite3Shell.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr long kRowCount = 1000000;
constexpr const char* kDataSource = "OVColumnReadBench";
// The rows are stored in an order other than the key's, so that the key order costs what it costs.
constexpr const char* kSelect = "SELECT \"T\".\"V\" FROM \"T\" ORDER BY \"T\".\"ID\"";

void Require(bool bDone, const std::string& strWhat) {
    if (!bDone) {
        throw std::runtime_error(strWhat);
    }
}

// The analysed data, the metabase and the model, made once per run.
class BenchModel {
public:
    BenchModel() {
        m_folder = std::filesystem::temp_directory_path() / ("ov-column-bench-" + std::to_string(getpid()));
        // The log of the run stays beside the bench when it fails.
        SetAppLogName((std::filesystem::temp_directory_path() / "ov-column-bench.log").string());
        std::filesystem::create_directories(m_folder);
        setenv("ODBCINI", (m_folder / "odbc.ini").c_str(), 1);
        MakeData();
        OdbcDiagnostics error;
        Require(WriteUserDataSource(kDataSource, "SQLite3", {{"Database", DataPath()}}, error), error.text);
        MakeMetabase();
    }
    ~BenchModel() {
        g_OVMetabase.Clear();
        g_OVMetabase.CloseDatabases();
        std::filesystem::remove_all(m_folder);
    }
    BenchModel(const BenchModel&) = delete;
    BenchModel& operator=(const BenchModel&) = delete;

    std::string DataPath() const { return (m_folder / "data.db").string(); }
    COVDataColumn* Column() const { return m_pColumn; }

private:
    void MakeData() {
        CDBDatabase data;
        data.SetUseConnectionString(true);
        data.SetConnectionString(*SqliteConnectionString(DataPath(), SqliteOpen::CreateIfMissing, 1000));
        Require(data.DBInit(), "cannot create the analysed data");
        OdbcStatement statement(data.GetConnection());
        Require(statement.executeDirect("CREATE TABLE T (ID INTEGER, V INTEGER)") &&
                    // Beginning with INSERT, so the driver runs it whole, not as a query it would step through.
                    statement.executeDirect("INSERT INTO T WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                            "FROM s WHERE i < " +
                                            std::to_string(kRowCount) +
                                            ") SELECT (i * 7919) % 1000003, i % 5000 FROM s") &&
                    statement.executeDirect("CREATE UNIQUE INDEX T_ID ON T (ID)"),
                statement.lastError().text);
        data.DBDone();
    }

    void MakeMetabase() {
        CDBMetabase& metabase = GetMainMetabase();
        CurrentMetabaseScope current(&metabase);
        metabase.SetUseConnectionString(true);
        metabase.SetConnectionString(
            *SqliteConnectionString((m_folder / "meta.db").string(), SqliteOpen::CreateIfMissing, 1000));
        Require(metabase.DBInit() && CreateMetabaseTables(metabase), "cannot create the metabase");
        Require(metabase.GetParams().DBLoadTable() && metabase.GetParams().SetDSN(kDataSource), "cannot store the DSN");
        metabase.UnloadData();
        g_LoadOptions.LoadSource = true;
        Require(g_OVMetabase.LoadData() && g_OVMetabase.GetDataTables().UpdateDataTableArray(), "cannot load");
        auto* pTable = static_cast<COVDataTable*>(g_OVMetabase.GetDataTables().FindName("T"));
        Require(pTable != nullptr && pTable->Init(false), "cannot initialise the table");
        auto* pKey = static_cast<COVDataColumn*>(pTable->GetColumns().FindName("ID"));
        pKey->GetRecord()->m_nPrimaryKeyPosition = 0;
        Require(pKey->Update(), "cannot store the key");
        g_OVMetabase.Clear();
        Require(g_OVMetabase.LoadData(), "cannot reload");
        pTable = static_cast<COVDataTable*>(g_OVMetabase.GetDataTables().FindName("T"));
        Require(pTable->Check(), "the key check failed");
        m_pColumn = static_cast<COVDataColumn*>(pTable->GetColumns().FindName("V"));
    }

    std::filesystem::path m_folder;
    COVDataColumn* m_pColumn = nullptr;
};

BenchModel& Model() {
    static BenchModel model;
    return model;
}

void BM_LoadValues(benchmark::State& state) {
    COVDataColumn* pColumn = Model().Column();
    for (auto _ : state) {
        CExtObArray values;
        bool bLimit = false;
        if (!pColumn->LoadValues(values, false, 0, bLimit) || values.GetSize() != kRowCount) {
            state.SkipWithError("the read failed");
            return;
        }
        state.PauseTiming();
        values.DeleteAll();
        state.ResumeTiming();
    }
    state.counters["rows"] = kRowCount;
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
    state.counters["rows"] = kRowCount;
}

BENCHMARK(BM_Sqlite3Shell)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_LoadValues)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
