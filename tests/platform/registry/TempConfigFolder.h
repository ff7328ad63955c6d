#pragma once

#include "tests/base/TempFolder.h"
#include "tests/platform/registry/EnvOverride.h"

#include <filesystem>
#include <string>

// A fresh folder that stands in for the user's configuration folder for the life of a test:
// $XDG_CONFIG_HOME points at it, so the real home is never touched.
class TempConfigFolder {
public:
    std::filesystem::path path() const { return m_folder.Path(); }

    void writeFile(const std::filesystem::path& relative, const std::string& text) const {
        m_folder.WriteFile(relative.string(), text);
    }
    std::string readFile(const std::filesystem::path& relative) const { return m_folder.ReadFile(relative.string()); }

private:
    // Declared in this order so the variable is restored before the folder goes.
    TempFolder m_folder;
    EnvOverride m_configHome{"XDG_CONFIG_HOME", m_folder.Path().c_str()};
};
