#pragma once

#include "base/Object.h"
#include "base/StringArrays.h"

#include <string>
#include <string_view>

class UiWindow;

// A plain-text document that text reports are written into: task settings and results add
// indented lines and tab-separated columns, the course check writes its report into one and loads
// the files it examines into others. Lines longer than the width are wrapped at blanks; widths
// count characters, not bytes.
class COutputASCII : public CObject {
public:
    // The TAB, which indents the lines of AddIndentedLine and separates columns.
    static constexpr char kSeparator = '\t';

    // Width: the longest line in characters (80 for result reports, 1024 for the course check).
    explicit COutputASCII(int nWidth);

    void AddEmptyLine();
    // Appends the text as one or more lines of at most the width, each after the indentation; an
    // empty text appends one empty line.
    void AddLine(std::string_view text);
    // AddLine of n TABs and the text.
    void AddIndentedLine(std::string_view text, int n);
    // AddLine of n TABs and the texts joined by single TABs.
    void AddColumns2(std::string_view text1, std::string_view text2, int n);
    void AddColumns3(std::string_view text1, std::string_view text2, std::string_view text3, int n);
    void AddColumns4(std::string_view text1, std::string_view text2, std::string_view text3, std::string_view text4,
                     int n);
    // Appends the text to the last line when the two fit the width together, otherwise AddLine.
    void AppendText(std::string_view text);

    // The whole document, every line followed by CR LF (the last one too).
    std::string GetText() const;
    // Appends the lines of a text file as they are. When the file cannot be read the failure is
    // logged, the document keeps exactly what it had and the answer is false.
    bool LoadText(const std::string& path);
    // Lets the user put the document on the clipboard or into a file (see ExportLines).
    bool Export(std::string& fileName, int nFilterResource, int nErrorResource, UiWindow* pOwner) const;
    // True when the last line is a signature line whose digest matches the lines above it.
    bool CheckSignature() const;

    const CExtStringArray& GetLines() const { return m_lines; }
    int GetWidth() const { return m_nWidth; }
    // The number of fill characters before every line of AddLine; callers raise it for a block of
    // lines and lower it after, also through a counter guard.
    int& Indentation() { return m_nIndentation; }
    char GetFillChar() const { return m_chFill; }
    void SetFillChar(char chFill) { m_chFill = chFill; }

private:
    CExtStringArray m_lines;
    int m_nWidth;
    int m_nIndentation = 0;
    char m_chFill = ' ';
};
