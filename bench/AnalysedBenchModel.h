#pragma once

// The model of the benchmarks that work on analysed data: a table T (ID, V) of a million rows, or as many as asked,
// in an SQLite file, stored in an order other than the key's, and a metabase on SQLite whose data table the
// synchronisation made, keyed by ID and checked, loaded into the program's model. Made once per run in a temporary
// folder that goes with it; the log of the run stays beside the bench when a step fails.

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

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

constexpr long kBenchRowCount = 1000000;

inline void Require(bool bDone, const std::string& strWhat) {
    if (!bDone) {
        throw std::runtime_error(strWhat);
    }
}

class AnalysedBenchModel {
public:
    // V is the given SQL expression of the row number i (1 .. the number of rows).
    AnalysedBenchModel(const std::string& strName, const std::string& strValueOfRow, long nRows = kBenchRowCount) {
        m_folder = std::filesystem::temp_directory_path() / (strName + "-" + std::to_string(getpid()));
        SetAppLogName((std::filesystem::temp_directory_path() / (strName + ".log")).string());
        std::filesystem::create_directories(m_folder);
        setenv("ODBCINI", (m_folder / "odbc.ini").c_str(), 1);
        MakeData(strValueOfRow, nRows);
        OdbcDiagnostics error;
        Require(WriteUserDataSource(strName.c_str(), "SQLite3", {{"Database", DataPath()}}, error), error.text);
        MakeMetabase(strName);
    }
    ~AnalysedBenchModel() {
        g_OVMetabase.Clear();
        g_OVMetabase.CloseDatabases();
        std::filesystem::remove_all(m_folder);
    }
    AnalysedBenchModel(const AnalysedBenchModel&) = delete;
    AnalysedBenchModel& operator=(const AnalysedBenchModel&) = delete;

    std::string DataPath() const { return (m_folder / "data.db").string(); }
    COVDataTable* Table() const { return m_pTable; }
    COVDataColumn* Column() const { return static_cast<COVDataColumn*>(m_pTable->GetColumns().FindName("V")); }

private:
    void MakeData(const std::string& strValueOfRow, long nRows) {
        CDBDatabase data;
        data.SetUseConnectionString(true);
        data.SetConnectionString(*SqliteConnectionString(DataPath(), SqliteOpen::CreateIfMissing, 1000));
        Require(data.DBInit(), "cannot create the analysed data");
        OdbcStatement statement(data.GetConnection());
        Require(statement.executeDirect("CREATE TABLE T (ID INTEGER, V INTEGER)") &&
                    // Beginning with INSERT, so the driver runs it whole, not as a query it would step through.
                    statement.executeDirect("INSERT INTO T WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                            "FROM s WHERE i < " +
                                            std::to_string(nRows) + ") SELECT (i * 7919) % 1000003, " +
                                            strValueOfRow + " FROM s") &&
                    statement.executeDirect("CREATE UNIQUE INDEX T_ID ON T (ID)"),
                statement.lastError().text);
        data.DBDone();
    }

    void MakeMetabase(const std::string& strDataSource) {
        CDBMetabase& metabase = GetMainMetabase();
        CurrentMetabaseScope current(&metabase);
        metabase.SetUseConnectionString(true);
        metabase.SetConnectionString(
            *SqliteConnectionString((m_folder / "meta.db").string(), SqliteOpen::CreateIfMissing, 1000));
        Require(metabase.DBInit() && CreateMetabaseTables(metabase), "cannot create the metabase");
        Require(metabase.GetParams().DBLoadTable() && metabase.GetParams().SetDSN(strDataSource),
                "cannot store the DSN");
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
        m_pTable = static_cast<COVDataTable*>(g_OVMetabase.GetDataTables().FindName("T"));
        Require(m_pTable->Check(), "the key check failed");
    }

    std::filesystem::path m_folder;
    COVDataTable* m_pTable = nullptr;
};
