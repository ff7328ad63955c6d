#include "base/AppLog.h"

#include "base/ApplicationFolder.h"
#include "base/ClockSource.h"
#include "base/FilePaths.h"
#include "base/Folders.h"
#include "base/TerminalMessage.h"

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int kOpenAttempts = 100;
constexpr auto kOpenRetryPause = std::chrono::milliseconds(5);

std::string g_strAppLogName = "_AppLog.dat";
// Set when a line could not be written: every later line would wait out the retries again, so the log
// stays off until it is given another name.
bool g_bAppLogUnwritable = false;

// The logs may hold connect texts and paths of the user's data: a new log is readable by its owner alone.
std::FILE* OpenOwnerOnly(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return nullptr;
    std::FILE* file = ::fdopen(fd, "a");
    if (file == nullptr)
        ::close(fd);
    return file;
}

std::FILE* OpenForAppend(const std::string& path) {
    for (int attempt = 1;; ++attempt) {
        if (std::FILE* file = OpenOwnerOnly(path))
            return file;
        if (attempt == kOpenAttempts)
            return nullptr;
        std::this_thread::sleep_for(kOpenRetryPause);
    }
}

void WriteToAppLog(const std::string& text) {
    if (g_bAppLogUnwritable)
        return;
    const std::string path = GetAppLogPathName();
    if (!AppendLogFileLine(path, text.empty() ? text : FormatLogTimestamp() + "\t" + text)) {
        g_bAppLogUnwritable = true;
        WriteTerminalLine("the application log '" + path + "' cannot be written; nothing more is logged in this run");
    }
}

} // namespace

// A log name with folders in it would otherwise leave the log empty until someone made them.
bool AppendLogFileLine(const std::string& path, const std::string& text) {
    const std::string folder = ExtractFolder(path);
    if (!FolderExists(folder))
        CreateFolderPath(folder);
    return AppendLineToFile(path, text);
}

bool AppendLineToFile(const std::string& path, const std::string& text) {
    std::FILE* file = OpenForAppend(path);
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fputc('\n', file) != EOF;
    return std::fclose(file) == 0 && written;
}

void SetAppLogName(const std::string& name) {
    g_strAppLogName = name;
    g_bAppLogUnwritable = false;
}

const std::string& GetAppLogName() {
    return g_strAppLogName;
}

std::string GetAppLogPathName() {
    if (!IsRelativePath(g_strAppLogName))
        return g_strAppLogName;
    return GetApplicationFolder() + g_strAppLogName;
}

std::string FormatLogTimestamp() {
    return GetClockDateTime().Format();
}

bool AppendLogLine(const std::string& path, const std::string& text) {
    return AppendLineToFile(path, text.empty() ? text : FormatLogTimestamp() + "\t" + text);
}

void WriteAppLog(const std::string& text) {
    WriteToAppLog(text);
}

void WriteAppLogEmptyLine() {
    WriteToAppLog(std::string());
}
