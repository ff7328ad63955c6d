#include "base/ExtStdioFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

CExtStdioFile::~CExtStdioFile() {
    if (m_pFile != nullptr)
        std::fclose(m_pFile);
    std::free(m_pLineBuffer);
}

bool CExtStdioFile::Open(const std::string &path, unsigned flags) {
    if (m_pFile != nullptr) {
        std::fclose(m_pFile);
        m_pFile = nullptr;
    }
    const char *mode = "r";
    if ((flags & modeWrite) != 0)
        mode = (flags & modeCreate) == 0 ? "r+" : ((flags & modeNoTruncate) != 0 ? "wx" : "w");
    m_pFile = std::fopen(path.c_str(), mode);
    m_strPath = path;
    return m_pFile != nullptr;
}

void CExtStdioFile::Close() {
    if (m_pFile == nullptr)
        return;
    std::FILE *file = m_pFile;
    m_pFile = nullptr;
    if (std::fclose(file) != 0)
        ThrowError("close", errno);
}

bool CExtStdioFile::ReadString(std::string &line) {
    RequireOpen("read");
    const ssize_t length = ::getline(&m_pLineBuffer, &m_nLineCapacity, m_pFile);
    if (length < 0) {
        if (std::ferror(m_pFile))
            ThrowError("read", errno);
        return false;
    }
    std::string_view text(m_pLineBuffer, static_cast<std::size_t>(length));
    if (!text.empty() && text.back() == '\n')
        text.remove_suffix(1);
    if (!text.empty() && text.back() == '\r')
        text.remove_suffix(1);
    line.assign(text);
    return true;
}

void CExtStdioFile::WriteString(std::string_view text) {
    RequireOpen("write");
    if (std::fwrite(text.data(), 1, text.size(), m_pFile) != text.size())
        ThrowError("write", errno);
}

void CExtStdioFile::SeekToBegin() {
    RequireOpen("seek in");
    if (std::fseek(m_pFile, 0, SEEK_SET) != 0)
        ThrowError("seek in", errno);
}

void CExtStdioFile::RequireOpen(const char *operation) const {
    if (m_pFile == nullptr)
        throw CFileException(std::string("Cannot ") + operation + " the file '" + m_strPath + "': it is not open");
}

void CExtStdioFile::ThrowError(const char *operation, int error) const {
    throw CFileException(std::string("Cannot ") + operation + " the file '" + m_strPath + "': " + std::strerror(error));
}
