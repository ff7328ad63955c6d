#include "base/AtomicFileWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool PathExists(const std::string& strPath) {
    struct stat status = {};
    return ::lstat(strPath.c_str(), &status) == 0;
}

// The file's data reach the disk before its name changes: after a crash of the machine a file under its final name
// would otherwise be found empty.
bool SyncToDisk(const std::string& strPath) {
    const int fd = ::open(strPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool bSynced = ::fsync(fd) == 0;
    const int nError = errno;
    ::close(fd);
    errno = nError;
    return bSynced;
}

} // namespace

AtomicFileWriter::~AtomicFileWriter() {
    Discard();
}

bool AtomicFileWriter::Create(const std::string& strPath) {
    Discard();
    m_strPath = strPath;
    m_file.emplace();
    // The temporary file is taken first: a writer that finds the final name free afterwards cannot lose it to
    // another writer's rename, which would have had to hold the same temporary name.
    if (!m_file->Open(GetTemporaryPath(),
                      CExtStdioFile::modeWrite | CExtStdioFile::modeCreate | CExtStdioFile::modeNoTruncate)) {
        m_file.reset();
        return false;
    }
    if (PathExists(strPath)) {
        Discard();
        errno = EEXIST;
        return false;
    }
    return true;
}

void AtomicFileWriter::WriteString(std::string_view text) {
    if (!m_file) {
        throw CFileException("Cannot write the file '" + m_strPath + "': it is not open");
    }
    m_file->WriteString(text);
}

void AtomicFileWriter::Commit() {
    if (!m_file) {
        throw CFileException("Cannot close the file '" + m_strPath + "': it is not open");
    }
    try {
        m_file->Close();
    } catch (const CFileException&) {
        Discard();
        throw;
    }
    m_file.reset();
    const std::string strTemporary = GetTemporaryPath();
    if (!SyncToDisk(strTemporary) || std::rename(strTemporary.c_str(), m_strPath.c_str()) != 0) {
        const int nError = errno;
        std::remove(strTemporary.c_str());
        throw CFileException("Cannot complete the file '" + m_strPath + "': " + std::strerror(nError));
    }
}

void AtomicFileWriter::Discard() {
    if (!m_file) {
        return;
    }
    m_file.reset();
    std::remove(GetTemporaryPath().c_str());
}
