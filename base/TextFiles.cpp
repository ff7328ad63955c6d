/*
 * Reads and writes whole files of lines, copies files and reads a file's size and time, answering
 * failures with false. The line functions work through CExtStdioFile and catch its exceptions,
 * while the rest uses stdio handles that close themselves. A copy first rules out a target that is
 * the source or may not be written, then fills a temporary file, forces it to disk and renames it.
 */
#include "base/TextFiles.h"

#include "base/DateTime.h"
#include "base/ExtStdioFile.h"
#include "base/StringArrays.h"
#include "base/WritableFiles.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t kCopyBlockSize = 1048576;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

} // namespace

bool LoadTextFile(const std::string& path, CExtStringArray& lines) {
    CExtStdioFile file;
    if (!file.Open(path, CExtStdioFile::modeRead))
        return false;
    try {
        std::string line;
        while (file.ReadString(line))
            lines.Add(line);
        file.Close();
    } catch (const CFileException&) {
        return false;
    }
    return true;
}

bool SaveTextFile(const std::string& path, const CExtStringArray& lines) {
    CExtStdioFile file;
    if (!file.Open(path, CExtStdioFile::modeWrite | CExtStdioFile::modeCreate))
        return false;
    try {
        for (int i = 0; i < lines.GetSize(); ++i) {
            file.WriteString(lines[i]);
            file.WriteString("\n");
        }
        file.Close();
    } catch (const CFileException&) {
        return false;
    }
    return true;
}

bool CopyFileData(const std::string& source, const std::string& target) {
    // A target that does not exist yet counts as a different file, so the copy goes on.
    if (IsSameFile(source, target))
        return false;
    // The rename below would replace a target that its user may only read: it needs only the folder's permission.
    if (!NotWritableMessage(target).empty())
        return false;
    FilePtr in(std::fopen(source.c_str(), "rb"));
    if (!in)
        return false;
    // The copy is written under a temporary name beside the target and renamed over it only when complete,
    // so a failure leaves the target as it was and never half written.
    std::string temporary = target + ".XXXXXX";
    // mkstemp replaces the six X in place, so from here temporary holds the real name that the
    // rename and the removals need.
    const int descriptor = mkstemp(temporary.data());
    if (descriptor < 0)
        return false;
    // The mask can only be read by setting it, so it is put back at once.
    const mode_t mask = umask(0);
    umask(mask);
    // mkstemp creates the file for its owner alone; this gives it the mode of an ordinarily
    // created file, such as 0644 under a mask of 022.
    fchmod(descriptor, 0666 & ~mask);
    FilePtr out(fdopen(descriptor, "wb"));
    if (!out) {
        // Without a stream nothing else owns the descriptor, so it is closed by hand.
        close(descriptor);
        std::remove(temporary.c_str());
        return false;
    }
    bool copied = true;
    std::vector<char> block(kCopyBlockSize);
    for (;;) {
        const std::size_t count = std::fread(block.data(), 1, block.size(), in.get());
        // A count of 0 means the end or a read error; ferror tells them apart after the loop.
        if (count == 0)
            break;
        if (std::fwrite(block.data(), 1, count, out.get()) != count) {
            copied = false;
            break;
        }
    }
    // The stream's buffer must reach the system before fsync can force it to disk, and both must
    // succeed before the rename.
    copied = copied && !std::ferror(in.get()) && std::fflush(out.get()) == 0 && fsync(fileno(out.get())) == 0;
    // Released because FileCloser would drop the result of fclose. The call stands first in the
    // condition so that the file is closed even after a failure.
    copied = std::fclose(out.release()) == 0 && copied;
    if (copied && std::rename(temporary.c_str(), target.c_str()) == 0)
        return true;
    std::remove(temporary.c_str());
    return false;
}

bool GetFileInfo(const std::string& path, SDateTime& lastWrite, std::uint64_t& size) {
    FilePtr file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return false;
    struct stat info {};
    // A folder can be opened for reading here, so it has to be turned away by its mode.
    if (::fstat(::fileno(file.get()), &info) != 0 || S_ISDIR(info.st_mode))
        return false;
    std::tm local{};
    if (::localtime_r(&info.st_mtime, &local) == nullptr)
        return false;
    size = static_cast<std::uint64_t>(info.st_size);
    // tm_year counts from 1900 and tm_mon from 0.
    lastWrite.Set(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return true;
}

bool IsSameFile(const std::string& first, const std::string& second) {
    std::error_code error;
    return std::filesystem::equivalent(first, second, error) && !error;
}
