#pragma once

#include "base/ExtStdioFile.h"

#include <optional>
#include <string>
#include <string_view>

// A file that readers find whole or not at all: it is written under a temporary name beside its final one (the
// final name followed by kTemporarySuffix) and takes its final name only once it is complete. A writer that is
// killed leaves at most the temporary file; one that gives up, or is destroyed before its Commit, removes it.

class AtomicFileWriter {
public:
    static constexpr std::string_view kTemporarySuffix = ".part";

    AtomicFileWriter() = default;
    // An uncommitted file is removed.
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Creates the temporary file for the final path; false when it cannot, with errno EEXIST when a file has the
    // final name or the temporary one already: neither is ever written over.
    bool Create(const std::string& strPath);
    // Writes the text as it is; throws CFileException on a write error.
    void WriteString(std::string_view text);
    // Writes the file out to the disk and gives it its final name; throws CFileException when it cannot, after
    // removing the temporary file.
    void Commit();
    // Closes and removes the temporary file; nothing when none is open.
    void Discard();

    // The final path given to Create.
    const std::string& GetPath() const { return m_strPath; }
    std::string GetTemporaryPath() const { return m_strPath + std::string(kTemporarySuffix); }

private:
    std::optional<CExtStdioFile> m_file;
    std::string m_strPath;
};
