#include "base/OutputASCII.h"

#include "base/AppLog.h"
#include "base/ExportLines.h"
#include "base/SignatureLine.h"
#include "base/TextFiles.h"
#include "base/Texts.h"
#include "base/Utf8Text.h"

#include <algorithm>
#include <initializer_list>

namespace {

// The lines of an indented or columned text: n TABs, then the texts joined by TABs.
std::string JoinColumns(std::initializer_list<std::string_view> texts, int n) {
    std::string line(static_cast<std::size_t>(std::max(n, 0)), COutputASCII::kSeparator);
    bool bFirst = true;
    for (std::string_view text : texts) {
        if (!bFirst)
            line += COutputASCII::kSeparator;
        line += text;
        bFirst = false;
    }
    return line;
}

} // namespace

COutputASCII::COutputASCII(int nWidth) : m_nWidth(nWidth) {
    m_lines.SetSize(0, 100);
}

void COutputASCII::AddEmptyLine() {
    m_lines.Add(std::string());
}

void COutputASCII::AddLine(std::string_view text) {
    if (text.empty()) {
        AddEmptyLine();
        return;
    }
    // Every line stays within the width: an indentation that leaves no room for text is cut back
    // so that each line still carries at least one character, and the wrapping always advances.
    const int nWidth = std::max(m_nWidth, 1);
    const int nIndentation = std::clamp(m_nIndentation, 0, nWidth - 1);
    const std::string prefix(static_cast<std::size_t>(nIndentation), m_chFill);
    const auto nSegmentLength = static_cast<std::size_t>(nWidth - nIndentation);

    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = Utf8Advance(text, pos, nSegmentLength);
        if (end < text.size()) {
            // Cut before the last blank, which then begins the next line; a blank at the segment's
            // first position leaves nothing to cut to, so the segment keeps its full length.
            const std::size_t blank = text.substr(pos, end - pos).rfind(' ');
            if (blank != std::string_view::npos && blank > 0)
                end = pos + blank;
        }
        m_lines.Add(prefix + std::string(text.substr(pos, end - pos)));
        pos = end;
    }
}

void COutputASCII::AddIndentedLine(std::string_view text, int n) {
    AddLine(JoinColumns({text}, n));
}

void COutputASCII::AddColumns2(std::string_view text1, std::string_view text2, int n) {
    AddLine(JoinColumns({text1, text2}, n));
}

void COutputASCII::AddColumns3(std::string_view text1, std::string_view text2, std::string_view text3, int n) {
    AddLine(JoinColumns({text1, text2, text3}, n));
}

void COutputASCII::AddColumns4(std::string_view text1, std::string_view text2, std::string_view text3,
                               std::string_view text4, int n) {
    AddLine(JoinColumns({text1, text2, text3, text4}, n));
}

void COutputASCII::AppendText(std::string_view text) {
    if (!m_lines.IsEmpty()) {
        std::string& last = m_lines[m_lines.GetUpperBound()];
        if (Utf8Length(last) + Utf8Length(text) <= static_cast<std::size_t>(std::max(m_nWidth, 0))) {
            last += text;
            return;
        }
    }
    AddLine(text);
}

std::string COutputASCII::GetText() const {
    std::string text;
    for (int i = 0; i < m_lines.GetSize(); ++i) {
        text += m_lines[i];
        text += kLineSeparator;
    }
    return text;
}

bool COutputASCII::LoadText(const std::string& path) {
    CExtStringArray loaded;
    if (!LoadTextFile(path, loaded)) {
        WriteAppLog("COutputASCII::LoadText - error loading file '" + path + "'");
        return false;
    }
    for (int i = 0; i < loaded.GetSize(); ++i)
        m_lines.Add(loaded[i]);
    return true;
}

bool COutputASCII::Export(std::string& fileName, int nFilterResource, int nErrorResource, UiWindow* pOwner) const {
    return ExportLines(m_lines, fileName, nFilterResource, nErrorResource, pOwner);
}

bool COutputASCII::CheckSignature() const {
    return HasValidSignature(m_lines);
}
