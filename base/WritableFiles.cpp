#include "base/WritableFiles.h"

#include <cerrno>
#include <cstring>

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

std::string WithNotWritableReason(const std::string& strMessage, const std::string& path) {
    const std::string strReason = NotWritableMessage(path);
    return strReason.empty() ? strMessage : strMessage + " (" + strReason + ")";
}
