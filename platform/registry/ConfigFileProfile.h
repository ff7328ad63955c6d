#pragma once

#include "platform/registry/ConfigDocument.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The store that stands in for the registry: one INI-style file per registry key below the user's
// configuration folder, a "[section]" line opening each section and "name=value" lines under it.
// Every operation reads the file afresh and holds nothing open, so several programs can share a key. The
// file must be a regular one: anything else counts as a key that cannot be read.

class ConfigFileProfile {
public:
    // $XDG_CONFIG_HOME when it is an absolute path, otherwise $HOME/.config; empty when neither is known.
    static std::filesystem::path userConfigFolder();

    // The key reached from the configuration folder through the given key names: each name but the last is a
    // folder and the last names the file, so {"Software", "Orveda", "Orveda Common"} is the file
    // "Software/Orveda/Orveda Common.ini". Nothing when the folder is not absolute or a name is empty,
    // "." or "..", or holds a '/' or a zero byte: a key never lies outside the configuration folder.
    static std::optional<ConfigFileProfile> open(const std::filesystem::path &configFolder,
                                                 const std::vector<std::string> &keyNames);

    const std::filesystem::path &filePath() const { return m_filePath; }

    // The key's whole content as the file holds it now; empty when the file is missing. Nothing when it cannot
    // be read or is not a regular file.
    std::optional<ConfigDocument> readDocument() const;

    // Section and value names compare without regard to ASCII case, as registry names do.
    // Nothing when the file, the section or the value is missing or the file cannot be read.
    std::optional<std::string> readValue(std::string_view section, std::string_view name) const;
    // The value as readValue finds it, looked up in a content read before.
    static std::optional<std::string> valueIn(const ConfigDocument &document, std::string_view section,
                                              std::string_view name);

    // Changes are written to a temporary file in the key's folder and renamed over the key's file under a
    // lock of that folder, so a reader never sees a half-written file and concurrent writers keep each
    // other's changes. Missing folders are created. A file that exists but cannot be read is never replaced.
    // Texts end at their first zero byte.
    bool writeValue(std::string_view section, std::string_view name, std::string_view value) const;
    // False when there was nothing to delete.
    bool deleteValue(std::string_view section, std::string_view name) const;
    bool deleteSection(std::string_view section) const;

private:
    explicit ConfigFileProfile(std::filesystem::path filePath) : m_filePath(std::move(filePath)) {}

    std::filesystem::path m_filePath;
};
