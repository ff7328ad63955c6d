/*
 * Reads text line by line and writes it through a C stream that the object owns from a successful
 * Open until Close, the next Open or the destructor. A failed Open returns false and keeps the
 * reason; reads, writes and seeks throw instead, also when no file is open.
 */
#include "base/ExtStdioFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A regular file opened for reading. O_NONBLOCK keeps the open of a pipe without a writer from waiting; the
// check then refuses everything but a regular file, which reads the same with or without the flag.
std::FILE *OpenRegularForReading(const std::string &path, std::string &failure) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        failure = std::strerror(errno);
        return nullptr;
    }
    struct stat status = {};
    std::FILE *file = nullptr;
    // Setting O_RDONLY alone clears O_NONBLOCK before the stream takes over the descriptor, which
    // fclose then closes.
    if (::fstat(fd, &status) == 0 && !S_ISREG(status.st_mode))
        failure = "not a regular file";
    else if (::fcntl(fd, F_SETFL, O_RDONLY) == 0)
        file = ::fdopen(fd, "r");
    if (file == nullptr) {
        // errno is read before close, which may change it.
        if (failure.empty())
            failure = std::strerror(errno);
        ::close(fd);
    }
    return file;
}

} // namespace

CExtStdioFile::~CExtStdioFile() {
    if (m_pFile != nullptr)
        std::fclose(m_pFile);
}

bool CExtStdioFile::Open(const std::string &path, unsigned flags) {
    if (m_pFile != nullptr) {
        std::fclose(m_pFile);
        m_pFile = nullptr;
    }
    m_strPath = path;
    m_nLineNumber = 0;
    m_strOpenFailure.clear();
    if ((flags & modeWrite) == 0) {
        m_pFile = OpenRegularForReading(path, m_strOpenFailure);
        return m_pFile != nullptr;
    }
    // modeWrite alone gives "r+", which fails when the file is missing; 1 | 2 = 3 gives "w", and 1
    // | 2 | 4 = 7 gives "wx".
    const char *mode = (flags & modeCreate) == 0 ? "r+" : ((flags & modeNoTruncate) != 0 ? "wx" : "w");
    m_pFile = std::fopen(path.c_str(), mode);
    if (m_pFile == nullptr)
        m_strOpenFailure = std::strerror(errno);
    return m_pFile != nullptr;
}

void CExtStdioFile::Close() {
    if (m_pFile == nullptr)
        return;
    // fclose ends the stream even when it fails, so the member is cleared first; otherwise the
    // destructor would close it again after the throw.
    std::FILE *file = m_pFile;
    m_pFile = nullptr;
    if (std::fclose(file) != 0)
        ThrowError("close", errno);
}

bool CExtStdioFile::ReadString(std::string &line) {
    RequireOpen("read");
    line.clear();
    int ch = getc_unlocked(m_pFile);
    if (ch == EOF) {
        if (std::ferror(m_pFile))
            ThrowError("read", errno);
        return false;
    }
    // Counted before the rest is read, so that ThrowLineError names the line in progress.
    ++m_nLineNumber;
    for (; ch != EOF && ch != '\n' && ch != '\r'; ch = getc_unlocked(m_pFile)) {
        if (ch == '\0')
            ThrowLineError("holds a NUL character");
        if (line.size() == kMaxLineLength)
            ThrowLineError(("is longer than " + std::to_string(kMaxLineLength) + " bytes").c_str());
        line += static_cast<char>(ch);
    }
    // CR LF ends one line, not two: in "a\r\nb" the LF is swallowed, in "a\rb" the b goes back for
    // the next call.
    if (ch == '\r') {
        const int next = getc_unlocked(m_pFile);
        if (next != '\n' && next != EOF)
            std::ungetc(next, m_pFile);
    }
    if (std::ferror(m_pFile))
        ThrowError("read", errno);
    // SeekToBegin sets the count to 0, so a second pass drops the mark again.
    if (m_nLineNumber == 1 && line.starts_with(kByteOrderMark))
        line.erase(0, kByteOrderMark.size());
    return true;
}

void CExtStdioFile::WriteString(std::string_view text) {
    RequireOpen("write");
    // fwrite fills a buffer, so a full disk may show only in a later write, a seek or Close.
    if (std::fwrite(text.data(), 1, text.size(), m_pFile) != text.size())
        ThrowError("write", errno);
}

void CExtStdioFile::SeekToBegin() {
    RequireOpen("seek in");
    if (std::fseek(m_pFile, 0, SEEK_SET) != 0)
        ThrowError("seek in", errno);
    m_nLineNumber = 0;
}

void CExtStdioFile::RequireOpen(const char *operation) const {
    if (m_pFile == nullptr)
        throw CFileException(std::string("Cannot ") + operation + " the file '" + m_strPath + "': it is not open");
}

void CExtStdioFile::ThrowError(const char *operation, int error) const {
    throw CFileException(std::string("Cannot ") + operation + " the file '" + m_strPath + "': " + std::strerror(error));
}

void CExtStdioFile::ThrowLineError(const char *problem) const {
    throw CFileException("Line " + std::to_string(m_nLineNumber) + " of the file '" + m_strPath + "' " + problem + "!");
}
