#include "host/AppDatabase.h"

#include "host/OVLuaOVWrap.h"
#include "model/OVMetabase.h"
#include "persist/DBModule.h"

void CAppDatabase::CloseMetabase() {
    COVLuaOVWrap::InvalidateAll();
    g_OVMetabase.Clear();
}

std::string CAppDatabase::GetDocFolder() const { return GetProgramRootFolder() + "Exec/Doc"; }

CAppDatabase& GetAppDatabase() {
    static CAppDatabase database;
    return database;
}
