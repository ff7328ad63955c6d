/*
 * Opens, reloads and closes the one global metabase, and invalidates the Lua wrappers before the
 * objects behind them are cleared or unloaded.
 */
#include "host/AppDatabase.h"

#include "host/GenerovaniInfoDlg.h"
#include "host/GenerovaniInfoDlgObal.h"
#include "host/OVLuaOVWrap.h"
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
    // The old content is already gone here, so a failed load does not bring it back.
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
        // Having nothing to update counts as success.
        return true;
    }
    CGenerovaniInfoDlgObal progress("Updating database information", 2);
    auto step = [&progress] {
        if (progress.GetWindow() != nullptr) {
            progress.GetWindow()->StepProgress();
        }
    };
    // A failure here returns before InitUsedTables, so the used tables are not set up again.
    if (!g_OVMetabase.GetDataTables().UpdateDataTableArray()) {
        return false;
    }
    step();
    InitUsedTables();
    step();
    return true;
}

std::string CAppDatabase::GetDocFolder() const { return GetProgramRootFolder() + "Exec/Doc"; }

CAppDatabase& GetAppDatabase() {
    // Created on the first call and shared by all callers.
    static CAppDatabase database;
    return database;
}
