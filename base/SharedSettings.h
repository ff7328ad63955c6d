#pragma once

#include <string>
#include <string_view>

// Seconds a connection waits for a database server's answer at its login unless the settings say otherwise.
inline constexpr int kDefaultODBCLoginTimeoutSeconds = 15;

// The settings shared by every program of the system that the lower layers act on. The host reads them with
// the rest of its settings and installs them; until it does, each has the value a fresh settings object has.
class SharedSettings {
public:
    virtual ~SharedSettings() = default;
    // Whether file dialogs try the desktop's own dialog before the toolkit's.
    virtual bool IsFileDialogNewStyle() const = 0;
    // The ODBC driver preferred for new data sources of the embedded store; empty for the store's own driver.
    virtual std::string GetODBCDriverPreset() const = 0;
    // Puts the item first in the most-recently-used list of that name; false when it cannot be kept.
    virtual bool AddRecentItem(std::string_view item, std::string_view listName) const = 0;
    // The language of generated words: 0 English, 1 Czech, 2 Czech without diacritics (taken modulo 3).
    virtual int GetLanguageType() const = 0;
    // Seconds an open of a database waits for the server's answer at the login; 0 waits as long as the driver does.
    virtual int GetODBCLoginTimeout() const { return kDefaultODBCLoginTimeoutSeconds; }
};

// The settings of a program that reads none of its own: each as a fresh settings object has it, but the login
// timeout, which such a program may be given by the one that starts it.
class DefaultSharedSettings : public SharedSettings {
public:
    explicit DefaultSharedSettings(int nLoginTimeout = kDefaultODBCLoginTimeoutSeconds)
        : m_nLoginTimeout(nLoginTimeout) {}
    bool IsFileDialogNewStyle() const override { return true; }
    std::string GetODBCDriverPreset() const override { return {}; }
    // Without the host's settings there is no list to keep the item in.
    bool AddRecentItem(std::string_view, std::string_view) const override { return false; }
    int GetLanguageType() const override { return 0; }
    int GetODBCLoginTimeout() const override { return m_nLoginTimeout; }

private:
    int m_nLoginTimeout;
};

// Makes the settings the process's; the caller keeps them alive while they are installed. Null puts the
// defaults back.
void InstallSharedSettings(const SharedSettings* pSettings);
const SharedSettings& GetSharedSettings();
