#pragma once

#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

// A text file read or written line by line: dump files, hypothesis files, imported samples. Lines
// come back without their line end (LF, CR LF or a lone CR), and the first without a UTF-8 byte-order
// mark, so files written on any kind of system read alike.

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

    // The longest line read; a longer one is an error rather than a line held in memory whole.
    static constexpr std::size_t kMaxLineLength = std::size_t{16} << 20;

    // False when the file cannot be opened (a file already open is closed first). Files are not locked:
    // other readers and writers may open them meanwhile. For reading only a regular file opens, and
    // without waiting: a device or a pipe would give endless or never-ending input.
    bool Open(const std::string &path, unsigned flags);
    bool IsOpen() const { return m_pFile != nullptr; }
    // Why the last Open failed, for a message: the system's text ("No such file or directory",
    // "Permission denied") or "not a regular file"; empty after an Open that succeeded.
    const std::string &GetOpenFailure() const { return m_strOpenFailure; }
    // Throws CFileException when buffered text cannot be written out.
    void Close();

    // The next line without its line end; false at the end of the file (an empty line is a line).
    // Throws CFileException on a read error, and, naming the line, for a line longer than
    // kMaxLineLength or one that holds a NUL byte (no text has one; a value would end there).
    bool ReadString(std::string &line);
    // The number of the line ReadString gave last, from 1; 0 before the first line.
    long GetLineNumber() const { return m_nLineNumber; }
    // Writes the text as it is; throws CFileException on a write error.
    void WriteString(std::string_view text);
    // Rewinds the file; throws CFileException when it cannot.
    void SeekToBegin();

private:
    void RequireOpen(const char *operation) const;
    [[noreturn]] void ThrowError(const char *operation, int error) const;
    [[noreturn]] void ThrowLineError(const char *problem) const;

    std::FILE *m_pFile = nullptr;
    std::string m_strPath;
    std::string m_strOpenFailure;
    long m_nLineNumber = 0;
};
