#include "base/SharedSettings.h"

namespace {

class DefaultSharedSettings : public SharedSettings {
public:
    bool IsFileDialogNewStyle() const override { return true; }
    std::string GetODBCDriverPreset() const override { return {}; }
    // Without the host's settings there is no list to keep the item in.
    bool AddRecentItem(std::string_view, std::string_view) const override { return false; }
    int GetLanguageType() const override { return 0; }
};

const DefaultSharedSettings g_defaultSettings;
const SharedSettings* g_pSettings = &g_defaultSettings;

} // namespace

void InstallSharedSettings(const SharedSettings* pSettings) {
    g_pSettings = pSettings != nullptr ? pSettings : &g_defaultSettings;
}

const SharedSettings& GetSharedSettings() {
    return *g_pSettings;
}
