#pragma once

#include "base/SharedSettings.h"

#include <string>

// Shared settings that a test sets as it needs, installed for the test's lifetime in place of the host's.
class TestSharedSettings : public SharedSettings {
public:
    TestSharedSettings() { InstallSharedSettings(this); }
    ~TestSharedSettings() override { InstallSharedSettings(nullptr); }
    TestSharedSettings(const TestSharedSettings&) = delete;
    TestSharedSettings& operator=(const TestSharedSettings&) = delete;

    bool IsFileDialogNewStyle() const override { return m_bFileDialogNewStyle; }
    std::string GetODBCDriverPreset() const override { return m_strODBCDriverPreset; }

    bool m_bFileDialogNewStyle = true;
    std::string m_strODBCDriverPreset;
};
