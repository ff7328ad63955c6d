#include "platform/registry/ConfigFileProfile.h"

#include "platform/registry/ConfigDocument.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr const char *kFileExtension = ".ini";

bool isSafeKeyName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

std::string_view untilZero(std::string_view text) {
    return text.substr(0, text.find('\0'));
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    ~FileDescriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    // Closing reports the last write errors of some file systems, so a writer checks it.
    bool close() {
        int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

enum class ReadResult { Read, Missing, Failed };

// Only a regular file is a key: opening a FIFO would wait for a writer, and a device may never end. The open
// does not wait, and what it opened is refused unless it is a regular file.
ReadResult readFile(const fs::path &path, std::string &text) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!file.valid())
        return errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
    struct stat status {};
    if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return ReadResult::Failed;
    text.clear();
    char buffer[4096];
    for (;;) {
        ssize_t count = ::read(file.get(), buffer, sizeof buffer);
        if (count == 0)
            return ReadResult::Read;
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return ReadResult::Failed;
        }
        text.append(buffer, static_cast<std::size_t>(count));
    }
}

bool writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t count = ::write(fd, text.data(), text.size());
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

// Creates the missing folders of the path, readable by the user alone as configuration folders should be.
bool makeFolders(const fs::path &folder) {
    fs::path partial;
    for (const fs::path &part : folder) {
        partial /= part;
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    std::error_code error;
    return fs::is_directory(folder, error);
}

// Replaces the file's content with the text through a temporary file in the same folder, so the
// rename either leaves the old file or puts the complete new one in its place.
bool replaceFile(const fs::path &path, int folderFd, std::string_view text) {
    std::string temporary = (path.parent_path() / ("." + path.filename().string() + ".XXXXXX")).string();
    FileDescriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!file.valid())
        return false;
    bool written = writeAll(file.get(), text) && ::fsync(file.get()) == 0;
    written = file.close() && written;
    if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    ::fsync(folderFd);
    return true;
}

enum class MissingFolders { Create, Fail };

// Reads, edits and rewrites the key's file while holding the lock of its folder. An edit that finds
// nothing to change answers false and nothing is written.
bool editFile(const fs::path &path, MissingFolders missingFolders, const std::function<bool(ConfigDocument &)> &edit) {
    const fs::path folder = path.parent_path();
    if (missingFolders == MissingFolders::Create && !makeFolders(folder))
        return false;
    FileDescriptor folderFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folderFd.valid())
        return false;
    int locked;
    while ((locked = ::flock(folderFd.get(), LOCK_EX)) != 0 && errno == EINTR) {
    }
    if (locked != 0)
        return false;

    std::string text;
    ReadResult read = readFile(path, text);
    if (read == ReadResult::Failed)
        return false;
    ConfigDocument document = read == ReadResult::Read ? ConfigDocument::parse(text) : ConfigDocument();
    if (!edit(document))
        return false;
    return replaceFile(path, folderFd.get(), document.text());
}

} // namespace

fs::path ConfigFileProfile::userConfigFolder() {
    // A relative value is not meant for us to resolve against whatever the current folder happens to be.
    const char *configHome = std::getenv("XDG_CONFIG_HOME");
    if (configHome != nullptr && fs::path(configHome).is_absolute())
        return configHome;
    const char *home = std::getenv("HOME");
    if (home != nullptr && fs::path(home).is_absolute())
        return fs::path(home) / ".config";
    return {};
}

std::optional<ConfigFileProfile> ConfigFileProfile::open(const fs::path &configFolder,
                                                         const std::vector<std::string> &keyNames) {
    if (!configFolder.is_absolute() || keyNames.empty())
        return std::nullopt;
    fs::path path = configFolder;
    for (const std::string &name : keyNames) {
        if (!isSafeKeyName(name))
            return std::nullopt;
        path /= name;
    }
    path += kFileExtension;
    return ConfigFileProfile(std::move(path));
}

std::optional<ConfigDocument> ConfigFileProfile::readDocument() const {
    std::string text;
    const ReadResult read = readFile(m_filePath, text);
    if (read == ReadResult::Failed)
        return std::nullopt;
    return read == ReadResult::Read ? ConfigDocument::parse(text) : ConfigDocument();
}

std::optional<std::string> ConfigFileProfile::readValue(std::string_view section, std::string_view name) const {
    const std::optional<ConfigDocument> document = readDocument();
    return document ? valueIn(*document, section, name) : std::nullopt;
}

std::optional<std::string> ConfigFileProfile::valueIn(const ConfigDocument &document, std::string_view section,
                                                      std::string_view name) {
    const std::string *value = document.findValue(untilZero(section), untilZero(name));
    if (value == nullptr)
        return std::nullopt;
    return *value;
}

bool ConfigFileProfile::writeValue(std::string_view section, std::string_view name, std::string_view value) const {
    return editFile(m_filePath, MissingFolders::Create, [&](ConfigDocument &document) {
        document.setValue(untilZero(section), untilZero(name), untilZero(value));
        return true;
    });
}

bool ConfigFileProfile::deleteValue(std::string_view section, std::string_view name) const {
    return editFile(m_filePath, MissingFolders::Fail,
                    [&](ConfigDocument &document) { return document.eraseValue(untilZero(section), untilZero(name)); });
}

bool ConfigFileProfile::deleteSection(std::string_view section) const {
    return editFile(m_filePath, MissingFolders::Fail,
                    [&](ConfigDocument &document) { return document.eraseSection(untilZero(section)); });
}
