#include "base/ApplicationFolder.h"

#include "base/FilePaths.h"

#include <filesystem>
#include <system_error>

namespace {

std::string g_strApplicationFolder;
std::string g_strModuleName;

// The kernel keeps the running executable's full path behind this link, whatever the current folder
// or the name the program was started by.
std::string GetModulePathName() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string("./") : exe.string();
}

} // namespace

const std::string &GetApplicationFolder() {
    return g_strApplicationFolder;
}

void SetApplicationFolder(const std::string &folder) {
    g_strApplicationFolder = folder;
}

const std::string &GetApplicationModuleName() {
    return g_strModuleName;
}

void InitApplicationFolder() {
    if (g_strApplicationFolder.empty())
        g_strApplicationFolder = GetModuleFolder();
    g_strApplicationFolder = AddTrailingBackslash(g_strApplicationFolder);
    g_strModuleName = GetModuleFileNameOnly();
}

std::string GetModuleFolder() {
    return ExtractFolder(GetModulePathName());
}

std::string GetModuleFileNameOnly() {
    return ExtractFileName(GetModulePathName());
}
