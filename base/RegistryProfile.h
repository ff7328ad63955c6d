#pragma once

#include "platform/registry/ConfigFileProfile.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Reads and writes settings below "Software", a company key and an application key of a root, for any
// company and application, so that several programs of the system can share one key: the common
// settings of the system live there. Values are grouped in sections; numbers are kept as decimal text.
// Failures end in the default (reads) or false (writes) and are neither shown nor logged.

class CRegistryProfile {
public:
    // The root of the current user's keys: the user's configuration folder (empty when unknown).
    static std::filesystem::path CurrentUserRoot();

    CRegistryProfile(std::filesystem::path root, std::string company, std::string application);

    // The application key's store, or nothing when the root is unknown or a key name is unusable.
    std::optional<ConfigFileProfile> GetAppRegistryKey() const;

    // This profile with the key read once, now: its reads answer from that content, so a load of many values
    // reads the file once instead of once per value. Writes still go to the key.
    CRegistryProfile ReadOnce() const;

    // The value's text as a 32-bit decimal number (blanks around it allowed); the default when the value
    // is missing or is not such a number.
    int GetProfileInt(std::string_view section, std::string_view entry, int defaultValue) const;
    std::string GetProfileString(std::string_view section, std::string_view entry, std::string_view defaultValue) const;
    // A comma serves as the decimal point; the default when the text is missing, empty or not a number.
    double GetProfileDouble(std::string_view section, std::string_view entry, double defaultValue) const;

    // Without an entry deletes the section, without a value deletes the entry, otherwise stores the value.
    // False when nothing could be stored or there was nothing to delete.
    bool WriteProfileString(std::string_view section, std::optional<std::string_view> entry,
                            std::optional<std::string_view> value) const;
    bool WriteProfileInt(std::string_view section, std::string_view entry, int value) const;

private:
    std::optional<std::string> ReadValue(std::string_view section, std::string_view entry) const;

    std::filesystem::path m_root;
    std::string m_company;
    std::string m_application;
    // Set by ReadOnce: the content read then, or nothing when the key could not be read.
    std::shared_ptr<const std::optional<ConfigDocument>> m_pReadContent;
};
