#pragma once

#include "base/ApplicationFolder.h"
#include "persist/DBModule.h"
#include "tests/base/TempFolder.h"

#include <filesystem>
#include <string>

// Runs the scope as a program installed in <temporary folder>/Tools, so that the root folder with its DBCon,
// LocalDataCache and the rest is the temporary folder; the test program's own folder is back afterwards.
class ScopedRootFolder {
public:
    ScopedRootFolder() : m_saved(GetApplicationFolder()) {
        std::filesystem::create_directories(m_folder.Path("Tools"));
        SetApplicationFolder(m_folder.Path("Tools"));
        InitApplicationFolder();
        InitDBModule();
    }
    ~ScopedRootFolder() {
        SetApplicationFolder(m_saved);
        InitApplicationFolder();
        InitDBModule();
    }
    ScopedRootFolder(const ScopedRootFolder&) = delete;
    ScopedRootFolder& operator=(const ScopedRootFolder&) = delete;

    // The root folder's path without a trailing separator, or a path inside it.
    std::string Path(const std::string& relative = {}) const { return m_folder.Path(relative); }
    std::string ReadFile(const std::string& relative) const { return m_folder.ReadFile(relative); }

private:
    TempFolder m_folder;
    std::string m_saved;
};
