#pragma once

#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

// A text file read or written line by line: dump files, hypothesis files, imported samples. Lines
// come back without their line end (a CR before the LF included), so files written on either kind
// of system read alike.

// A read, write or close of an open file failed.
class CFileException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CExtStdioFile {
public:
    enum OpenFlags : unsigned {
        modeRead = 0,
        modeWrite = 1,  // without modeCreate: an existing file, written from its start
        modeCreate = 2, // with modeWrite: created, or emptied when it exists
        modeNoTruncate = 4, // with modeCreate: created only when no file has the name (errno EEXIST otherwise)
    };

    CExtStdioFile() = default;
    // Closes the file when it is still open; a failure then is not reported.
    ~CExtStdioFile();
    CExtStdioFile(const CExtStdioFile &) = delete;
    CExtStdioFile &operator=(const CExtStdioFile &) = delete;

    // False when the file cannot be opened (a file already open is closed first). Files are not locked:
    // other readers and writers may open them meanwhile.
    bool Open(const std::string &path, unsigned flags);
    bool IsOpen() const { return m_pFile != nullptr; }
    // Throws CFileException when buffered text cannot be written out.
    void Close();

    // The next line without its line end; false at the end of the file (an empty line is a line).
    // Throws CFileException on a read error.
    bool ReadString(std::string &line);
    // Writes the text as it is; throws CFileException on a write error.
    void WriteString(std::string_view text);
    // Rewinds the file; throws CFileException when it cannot.
    void SeekToBegin();

private:
    void RequireOpen(const char *operation) const;
    [[noreturn]] void ThrowError(const char *operation, int error) const;

    std::FILE *m_pFile = nullptr;
    std::string m_strPath;
    // Kept between lines so that reading a long file does not allocate once per line.
    char *m_pLineBuffer = nullptr;
    std::size_t m_nLineCapacity = 0;
};
