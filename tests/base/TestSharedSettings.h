#pragma once

#include "base/SharedSettings.h"
#include "tests/support/SuiteLoginTimeout.h"

#include <string>
#include <string_view>
#include <vector>

// Shared settings that a test sets as it needs, installed for the test's lifetime in place of those before; the
// login timeout is the suite's unless the test sets one.
class TestSharedSettings : public SharedSettings {
public:
    TestSharedSettings() : m_pPrevious(&GetSharedSettings()) { InstallSharedSettings(this); }
    ~TestSharedSettings() override { InstallSharedSettings(m_pPrevious); }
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
    int GetODBCLoginTimeout() const override { return m_nLoginTimeout; }

    bool m_bFileDialogNewStyle = true;
    int m_nLanguageType = 0;
    int m_nLoginTimeout = kSuiteLoginTimeoutSeconds;
    std::string m_strODBCDriverPreset;
    mutable std::vector<std::string> m_recentItems;

private:
    const SharedSettings* m_pPrevious;
};
