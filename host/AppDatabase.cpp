#include "host/AppDatabase.h"

#include "host/OVLuaOVWrap.h"
#include "model/OVMetabase.h"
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

std::string CAppDatabase::GetDocFolder() const { return GetProgramRootFolder() + "Exec/Doc"; }

CAppDatabase& GetAppDatabase() {
    static CAppDatabase database;
    return database;
}
