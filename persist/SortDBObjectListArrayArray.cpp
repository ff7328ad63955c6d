/*
 * Writes the code tables as an XML file and as a Lua source file. Both exports share
 * ForEachExportedTable, which walks the tables in list order, sorts each table's rows for display,
 * drops those above the Ord limit and hands the rest to a callback that adds lines. Names and
 * texts pass through the escaping helpers of the target format on the way. The collected lines are
 * saved in one go at the end, to the configured path or the default one.
 */
#include "persist/SortDBObjectListArrayArray.h"

#include "base/DateTime.h"
#include "base/Folders.h"
#include "base/StringArrays.h"
#include "base/TextFiles.h"
#include "base/Texts.h"
#include "base/Version.h"
#include "persist/DBModule.h"
#include "persist/DBObjectList.h"
#include "persist/SortDBObjectListArray.h"

#include <algorithm>
#include <array>

namespace {

// Inclusive limit: a row with Ord 9000 is exported, one with 9001 is not.
constexpr long kLastExportedOrd = 9000;
constexpr std::size_t kLuaCommentColumn = 40;

constexpr const char* kDefaultXMLPath = "ImEx/Import/OVCodesDef.xml";
constexpr const char* kDefaultLuaPath = "Lib/OVCodesDef.lua";

constexpr std::array<std::string_view, 22> kLuaKeywords = {
    "and", "break", "do",  "else", "elseif", "end",    "false",  "for",  "function", "goto",  "if",
    "in",  "local", "nil", "not",  "or",     "repeat", "return", "then", "true",     "until", "while",
};

std::string ExportPath(const std::string& strSetting, const char* defaultPath) {
    // A configured path replaces the default whole and is not taken relative to the program root.
    // The root and the default are joined without a separator, so the root has to end with one.
    return strSetting.empty() ? GetProgramRootFolder() + defaultPath : strSetting;
}

// The export's folder is made when it is missing, as in a root folder fresh from the build.
bool SaveExport(const std::string& path, const CExtStringArray& lines) {
    CreateFolderPath(LeftBeforeLast(path, '/'));
    return SaveTextFile(path, lines);
}

bool IsExported(const CDBObjectList& row) {
    return row.m_nOrd <= kLastExportedOrd;
}

std::string EscapeXML(std::string_view text) {
    // Building a second string character by character keeps the inserted entities from being
    // escaped again: "a<b" becomes "a&lt;b", never "a&amp;lt;b".
    std::string escaped;
    for (char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&apos;";
            break;
        default:
            escaped += c;
            break;
        }
    }
    return escaped;
}

bool IsLuaIdentifier(std::string_view text) {
    // Plain ASCII ranges, so the answer doesn't depend on the locale; a name with an accented
    // letter is no identifier and gets quoted.
    const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
    if (text.empty() || !isLetter(text.front()) ||
        !std::all_of(text.begin(), text.end(), [&](char c) { return isLetter(c) || (c >= '0' && c <= '9'); })) {
        return false;
    }
    // Keywords have the form of identifiers but can't serve as bare keys, so "end" is written as
    // ["end"]. The search is case-sensitive like Lua itself: "End" stays bare.
    return std::find(kLuaKeywords.begin(), kLuaKeywords.end(), text) == kLuaKeywords.end();
}

// A Lua string literal of the text: quoted, with the characters that would end or break it escaped.
std::string LuaQuoted(std::string_view text) {
    std::string quoted = "\"";
    for (char c : text) {
        switch (c) {
        case '"':
            quoted += "\\\"";
            break;
        case '\\':
            quoted += "\\\\";
            break;
        case '\r':
            quoted += "\\r";
            break;
        case '\n':
            quoted += "\\n";
            break;
        case '\0':
            quoted += "\\0";
            break;
        default:
            quoted += c;
            break;
        }
    }
    return quoted + "\"";
}

// A table key: the name itself when it is an identifier, else the quoted name in brackets.
std::string LuaKey(std::string_view name) {
    return IsLuaIdentifier(name) ? std::string(name) : "[" + LuaQuoted(name) + "]";
}

// Text in a line comment: a line break would end the comment and let the rest of the text run as code.
std::string LuaCommentText(std::string_view text) {
    std::string comment;
    for (char c : text) {
        if (c == '\r') {
            comment += "\\r";
        } else if (c == '\n') {
            comment += "\\n";
        } else {
            comment += c;
        }
    }
    return comment;
}

// Characters of a UTF-8 text: the bytes that begin one.
std::size_t CharacterCount(std::string_view text) {
    // Continuation bytes in UTF-8 have the bits 10 on top and are skipped. "é" is the two bytes C3
    // A9 and counts as one.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

} // namespace

CSortDBObjectListArray* CSortDBObjectListArrayArray::GetAt(int nIndex) const {
    // The cast is unchecked: the list may hold nothing but code tables.
    return static_cast<CSortDBObjectListArray*>(CSortObArray::GetAt(nIndex));
}

int CSortDBObjectListArrayArray::Compare(const CObject* pElement, const CObject* pSought) const {
    return CompareByCodeTableName(static_cast<const CSortDBObjectListArray*>(pElement),
                                  static_cast<const CSortDBObjectListArray*>(pSought));
}

int CSortDBObjectListArrayArray::CompareByCodeTableName(const CSortDBObjectListArray* pElement,
                                                        const CSortDBObjectListArray* pSought) const {
    // Sorts by the exported name, not the database table name, and without regard to case; names
    // differing only in case compare as equal.
    return CompareNoCase(pElement->GetCodeTableName(), pSought->GetCodeTableName());
}

void CSortDBObjectListArrayArray::ForEachExportedTable(const ExportedTableVisitor& visit) const {
    for (int i = 0; i < GetSize(); ++i) {
        const CSortDBObjectListArray& table = *GetAt(i);
        CSortDBObjectListOrderArray ordered;
        // The table itself stays in ID order, which its search by ID relies on. The order array
        // only borrows the rows, so its end at the close of each pass frees none of them.
        ordered.Merge(table);
        std::vector<const CDBObjectList*> rows;
        for (int row = 0; row < ordered.GetSize(); ++row) {
            const auto* pRow = static_cast<const CDBObjectList*>(ordered.GetAt(row));
            if (IsExported(*pRow))
                rows.push_back(pRow);
        }
        // Called even when no row passed the filter, so such a table still appears in the export,
        // empty. The row pointers belong to the table and the vector lasts for this call only.
        visit(table, rows);
    }
}

bool CSortDBObjectListArrayArray::ExportXML() const {
    CExtStringArray lines;
    lines.Add("<?xml version=\"1.0\"?>");
    lines.Add("<OVCodesDef>");
    lines.Add(std::string("<OVVersion>") + kProgramVersion + " of " + kProgramVersionDate + "</OVVersion>");
    ForEachExportedTable([&](const CSortDBObjectListArray& table, const std::vector<const CDBObjectList*>& rows) {
        // The name stands in a double-quoted attribute, where a raw quote would end the value
        // early.
        lines.Add("<CodeTable name=\"" + EscapeXML(table.GetCodeTableName()) + "\">");
        for (const CDBObjectList* pRow : rows) {
            const CDBObjectList& row = *pRow;
            lines.Add(" <Item id=\"" + std::to_string(row.GetID()) + "\">");
            lines.Add("  <Name>" + EscapeXML(row.m_strName) + "</Name>");
            lines.Add("  <KeyName>" + EscapeXML(row.m_strKeyName) + "</KeyName>");
            lines.Add("  <ShortName>" + EscapeXML(row.m_strShortName) + "</ShortName>");
            lines.Add("  <Description>" + EscapeXML(row.m_strNotice) + "</Description>");
            lines.Add(" </Item>");
        }
        lines.Add("</CodeTable>");
    });
    lines.Add("</OVCodesDef>");
    return SaveExport(ExportPath(g_strCodeTablesXMLPath, kDefaultXMLPath), lines);
}

bool CSortDBObjectListArrayArray::ExportLua() const {
    CExtStringArray lines;
    lines.Add("-- OVCodesDef.lua");
    lines.Add("-- Version " + GetCurrentDateTime().Format());
    lines.Add("");
    ForEachExportedTable([&](const CSortDBObjectListArray& table, const std::vector<const CDBObjectList*>& rows) {
        const std::string name = table.GetCodeTableName();
        // LuaKey doesn't fit here, since an identifier needs a dot in front and a bracketed name
        // must have none: ov.codes.Name against ov.codes["my name"].
        lines.Add("ov.codes" + (IsLuaIdentifier(name) ? "." + name : "[" + LuaQuoted(name) + "]") + " = {");
        for (const CDBObjectList* pRow : rows) {
            const CDBObjectList& row = *pRow;
            std::string line = "\t\t" + LuaKey(row.m_strKeyName) + "= " + std::to_string(row.GetID()) + ",";
            // Pads to the comment column in characters, not bytes, so accented key names line up
            // too. The min guards the unsigned subtraction: a line of 25 characters gets 15
            // spaces, one of 52 gets none instead of a huge wrapped count.
            line.append(kLuaCommentColumn - std::min(kLuaCommentColumn, CharacterCount(line)), ' ');
            line += "-- " + LuaCommentText(row.m_strName);
            // A notice of "-" adds nothing to the comment here, whereas the XML export writes it
            // as it is.
            if (row.m_strNotice != "-") {
                line += " (" + LuaCommentText(row.m_strNotice) + ")";
            }
            lines.Add(line);
        }
        lines.Add("};");
        lines.Add("");
    });
    return SaveExport(ExportPath(g_strCodeTablesLuaPath, kDefaultLuaPath), lines);
}
