#include "model/OVMetabase.h"

COVMetabase g_OVMetabase;

void COVMetabase::Clear() {
    m_bOpened = false;
}

void COVMetabase::ClearResults() {}

void COVMetabase::CloseDatabases() {}
