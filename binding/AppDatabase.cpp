/*
 * Passes whole-model operations on to the global g_OVMetabase. Script wrappers are invalidated
 * before the model objects behind them are cleared or unloaded, so that a script holding one does
 * not reach an object that has gone.
 */
#include "binding/AppDatabase.h"

#include "base/ProgressService.h"
#include "binding/OVLuaOVWrap.h"
#include "model/OVMetabase.h"
#include "persist/DBDataMiningDatabase.h"
#include "persist/DBModule.h"

void CAppDatabase::CloseMetabase() {
    COVLuaOVWrap::InvalidateAll();
    g_OVMetabase.Clear();
}

bool CAppDatabase::LoadMetabase() {
    return g_OVMetabase.LoadData();
}

bool CAppDatabase::ReloadMetabase() {
    CloseMetabase();
    return g_OVMetabase.LoadData();
}

bool CAppDatabase::ReloadResults() {
    COVLuaOVWrap::InvalidateResults();
    g_OVMetabase.UnloadResults();
    return g_OVMetabase.LoadDataResults();
}

bool CAppDatabase::UpdateMetadata() {
    // Without a metabase, or without its analysed data, there is nothing to bring in line.
    if (!g_OVMetabase.IsOpened() || !GetDataMiningDatabase().IsConnected()) {
        return true;
    }
    CProgressLevel progress("Updating database information", 2);
    if (!g_OVMetabase.GetDataTables().UpdateDataTableArray()) {
        return false;
    }
    progress.Step();
    // Runs only once the table array is up to date; a failed synchronisation has returned by now,
    // with neither of the two progress steps taken.
    InitUsedTables();
    progress.Step();
    return true;
}

std::string CAppDatabase::GetDocFolder() const { return GetProgramRootFolder() + "Exec/Doc"; }

CAppDatabase& GetAppDatabase() {
    static CAppDatabase database;
    return database;
}
