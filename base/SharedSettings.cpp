/*
 * Keeps a process-wide settings pointer that is never null: built-in defaults serve whenever no
 * other settings are installed.
 */
#include "base/SharedSettings.h"

namespace {

const DefaultSharedSettings g_defaultSettings;
const SharedSettings* g_pSettings = &g_defaultSettings;

} // namespace

void InstallSharedSettings(const SharedSettings* pSettings) {
    g_pSettings = pSettings != nullptr ? pSettings : &g_defaultSettings;
}

const SharedSettings& GetSharedSettings() {
    return *g_pSettings;
}
