#pragma once

#include "base/SharedSettings.h"

#include <string>
#include <string_view>
#include <vector>

// Shared settings that a test sets as it needs, installed for the test's lifetime in place of the host's.
class TestSharedSettings : public SharedSettings {
public:
    TestSharedSettings() { InstallSharedSettings(this); }
    ~TestSharedSettings() override { InstallSharedSettings(nullptr); }
    TestSharedSettings(const TestSharedSettings&) = delete;
    TestSharedSettings& operator=(const TestSharedSettings&) = delete;

    bool IsFileDialogNewStyle() const override { return m_bFileDialogNewStyle; }
    std::string GetODBCDriverPreset() const override { return m_strODBCDriverPreset; }
    // Records the items as "list:item".
    bool AddRecentItem(std::string_view item, std::string_view listName) const override {
        m_recentItems.push_back(std::string(listName) + ":" + std::string(item));
        return true;
    }

    int GetLanguageType() const override { return m_nLanguageType; }

    bool m_bFileDialogNewStyle = true;
    int m_nLanguageType = 0;
    std::string m_strODBCDriverPreset;
    mutable std::vector<std::string> m_recentItems;
};
