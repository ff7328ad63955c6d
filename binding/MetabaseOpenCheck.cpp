/*
 * Keeps one unowned pointer for the process and forwards checks to it while set.
 */
#include "binding/MetabaseOpenCheck.h"

namespace {

const MetabaseOpenCheck* g_pCheck = nullptr;

} // namespace

void InstallMetabaseOpenCheck(const MetabaseOpenCheck* pCheck) {
    g_pCheck = pCheck;
}

void CheckMetabaseOpened(lua_State* L) {
    if (g_pCheck != nullptr)
        g_pCheck->CheckOpened(L);
}
