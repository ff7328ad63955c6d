/*
 * Explains in words why a path refuses writing by asking the system about its permissions, without
 * attempting a write. The other two functions build on NotWritableMessage, and an empty string
 * means no objection throughout.
 */
#include "base/WritableFiles.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

std::string NotWritableMessage(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return {};
    }
    // The program's own identity and privileges decide, as they do for the write itself.
    if (::access(path.c_str(), W_OK) == 0) {
        return {};
    }
    const char* pszKind = S_ISDIR(info.st_mode) ? "folder" : "file";
    return std::string("The ") + pszKind + " '" + path + "' cannot be written: " + std::strerror(errno);
}

std::string DatabaseNotWritableMessage(const std::string& path) {
    if (path.empty()) {
        return {};
    }
    if (std::string strFile = NotWritableMessage(path); !strFile.empty()) {
        return strFile;
    }
    // Made absolute first, because a bare name such as "data.db" has no parent path and the empty
    // result would pass as naming nothing.
    std::error_code error;
    return NotWritableMessage(std::filesystem::absolute(path, error).parent_path().string());
}

std::string WithNotWritableReason(const std::string& strMessage, const std::string& path) {
    const std::string strReason = NotWritableMessage(path);
    return strReason.empty() ? strMessage : strMessage + " (" + strReason + ")";
}
