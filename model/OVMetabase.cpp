#include "model/OVMetabase.h"

#include "persist/DBMetabase.h"

COVMetabase g_OVMetabase;

void COVMetabase::Clear() {
    m_bOpened = false;
    GetMainMetabase().UnloadData();
}

void COVMetabase::ClearResults() {
    GetMainMetabase().UnloadDataResults(true);
}

void COVMetabase::CloseDatabases() {
    GetMainMetabase().DBDone();
}
