/*
 * Turns a table's list of columns into the pieces of SQL statements and into dump lines, and reads
 * dump lines back into the bound members. The SQL lists and the parameter binding share one filter
 * and run in array order, so names, placeholders and bound values line up as long as the caller
 * passes matching flags. Dump lines skip the filter: they hold a field for every column, and
 * reading relies on position alone, so the column order is part of the dump format.
 */
#include "persist/DBColumnArray.h"

#include "base/SortedMaps.h"
#include "persist/DBColumn.h"
#include "persist/DumpField.h"
#include "persist/SQLPlatform.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <vector>

namespace {

// The value as a dump writes it: texts as they are in memory (the escapes keep their commas and line breaks),
// doubles in the shortest form that reads back as the same double, the rest in their plain form.
std::string DumpText(const CDBColumn& column, const CDBDatabase* pDatabase) {
    const DBValuePointer& member = column.GetMember();
    if (column.GetKind() == kDBKindText || column.GetKind() == kDBKindMemo) {
        if (const auto* pText = std::get_if<std::string*>(&member)) {
            // Bypasses GetValueText, which would turn the line breaks of a memo into "||".
            return **pText;
        }
    }
    if (column.GetKind() == kDBKindDouble) {
        if (const auto* pValue = std::get_if<double*>(&member)) {
            std::array<char, 64> text{};
            // Without a precision, to_chars writes the shortest exact form, such as "0.1", which
            // always fits in 64 characters. It adds no terminator, so the end comes from
            // result.ptr.
            const auto result = std::to_chars(text.data(), text.data() + text.size(), **pValue);
            return std::string(text.data(), result.ptr);
        }
    }
    return column.GetValueText(pDatabase, true);
}

} // namespace

CDBColumn* CDBColumnArray::GetColumn(int nIndex) const {
    // The cast is unchecked, so the array may hold nothing but columns.
    return static_cast<CDBColumn*>(GetAt(nIndex));
}

void CDBColumnArray::AddColumn(CDBColumn* pColumn) {
    Add(pColumn);
    // Remembered so that Includes can leave the ID out; if several ID columns are added, the last
    // one counts.
    if (pColumn->IsIDColumn()) {
        m_pIDColumn = pColumn;
    }
}

void CDBColumnArray::ApplyIDOffsets(const CTextLongReverseMap& offsets) {
    for (int i = 0; i < GetSize(); ++i) {
        long nOffset = 0;
        // An indirect reference is looked up by its referenced table's name, other columns by
        // their own name unless they override GetMapName. A column without an entry keeps the
        // offset it has.
        if (offsets.Lookup(GetColumn(i)->GetMapName(), nOffset)) {
            GetColumn(i)->SetIDOffset(nOffset);
        }
    }
}

bool CDBColumnArray::Includes(const CDBColumn& column, bool bWithID, bool bWithNotLoaded) const {
    return (bWithID || &column != m_pIDColumn) && (bWithNotLoaded || !column.IsNotLoaded());
}

template <class Item> std::string CDBColumnArray::JoinColumns(bool bWithID, bool bWithNotLoaded, Item item) const {
    std::string list;
    for (int i = 0; i < GetSize(); ++i) {
        const CDBColumn& column = *GetColumn(i);
        if (Includes(column, bWithID, bWithNotLoaded)) {
            // Tests the list and not the index, because the first columns may have been filtered
            // out: ID, Name and Note without the ID must give "Name, Note".
            if (!list.empty()) {
                list += ", ";
            }
            list += item(column);
        }
    }
    return list;
}

std::string CDBColumnArray::GetColumnList(bool bAll) const {
    return JoinColumns(true, bAll, [](const CDBColumn& column) { return column.GetName(); });
}

std::string CDBColumnArray::GetValueList(bool bAll) const {
    return JoinColumns(true, bAll, [this](const CDBColumn& column) { return column.GetSQLValue(m_pDatabase); });
}

std::string CDBColumnArray::GetAssignmentList(bool bWithID, bool bWithNotLoaded) const {
    return JoinColumns(bWithID, bWithNotLoaded,
                       [this](const CDBColumn& column) { return column.GetAssignment(m_pDatabase); });
}

std::string CDBColumnArray::GetColumnDefinitions(bool bWithID, int nScriptDialect) const {
    // Passes true for the not-loaded columns, as the table has to contain them even though
    // ordinary lists omit them.
    return JoinColumns(bWithID, true, [nScriptDialect](const CDBColumn& column) {
        return ScriptColumnName(column.GetName(), nScriptDialect) + " " + column.GetSQLTypeName(nScriptDialect);
    });
}

std::string CDBColumnArray::GetPlaceholderList(bool bAll) const {
    return JoinColumns(true, bAll, [](const CDBColumn&) { return std::string("?"); });
}

std::string CDBColumnArray::GetParameterAssignmentList(bool bWithID, bool bWithNotLoaded) const {
    return JoinColumns(bWithID, bWithNotLoaded, [](const CDBColumn& column) { return column.GetName() + " = ?"; });
}

// The index moves on only after a successful bind and is handed back, so the caller can continue
// with further parameters: two columns bound from 1 leave it at 3.
bool CDBColumnArray::BindParameters(OdbcParameterSink& statement, int& nIndex, bool bWithID, bool bWithNotLoaded) const {
    for (int i = 0; i < GetSize(); ++i) {
        const CDBColumn& column = *GetColumn(i);
        if (Includes(column, bWithID, bWithNotLoaded)) {
            if (!column.BindParameter(statement, nIndex)) {
                return false;
            }
            ++nIndex;
        }
    }
    return true;
}

std::string CDBColumnArray::FormatDumpLine() const {
    std::string line;
    for (int i = 0; i < GetSize(); ++i) {
        if (i > 0) {
            line += ',';
        }
        line += EscapeDumpField(DumpText(*GetColumn(i), m_pDatabase));
    }
    return line;
}

void CDBColumnArray::SetFromDumpLine(std::string_view line) {
    // Fields beyond the last column are ignored, and columns beyond the last field get an empty
    // one.
    const std::vector<std::string_view> fields = SplitDumpLine(line);
    for (int i = 0; i < GetSize(); ++i) {
        CDBColumn& column = *GetColumn(i);
        const std::string_view field = static_cast<std::size_t>(i) < fields.size() ? fields[i] : std::string_view();
        // A text that reads "NULL" was written escaped; only the field "NULL" itself is the null text.
        std::string* const* ppText = std::get_if<std::string*>(&column.GetMember());
        // The null test needs the raw field, since unescaping removes the difference. Other texts
        // go straight into the member; reference columns have no text member and take the
        // SetFromText path.
        if (ppText != nullptr && !IsNullDumpField(field)) {
            **ppText = UnescapeDumpField(field);
        } else {
            column.SetFromText(UnescapeDumpField(field));
        }
    }
}
