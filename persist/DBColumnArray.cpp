#include "persist/DBColumnArray.h"

#include "base/SortedMaps.h"
#include "persist/DBColumn.h"

#include <algorithm>
#include <cctype>

namespace {

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

constexpr int kScriptPostgreSql = 1;

std::string ScriptColumnName(const std::string& name, int nScriptDialect) {
    if (nScriptDialect != kScriptPostgreSql) {
        return name;
    }
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return "\"" + lower + "\"";
}

} // namespace

CDBColumn* CDBColumnArray::GetColumn(int nIndex) const {
    return static_cast<CDBColumn*>(GetAt(nIndex));
}

void CDBColumnArray::AddColumn(CDBColumn* pColumn) {
    Add(pColumn);
    if (pColumn->IsIDColumn()) {
        m_pIDColumn = pColumn;
    }
}

void CDBColumnArray::ApplyIDOffsets(const CTextLongReverseMap& offsets) {
    for (int i = 0; i < GetSize(); ++i) {
        long nOffset = 0;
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

bool CDBColumnArray::BindParameters(OdbcStatement& statement, int& nIndex, bool bWithID, bool bWithNotLoaded) const {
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
        std::string value = GetColumn(i)->GetValueText(m_pDatabase, true);
        ReplaceAll(value, "\r\n", "||");
        ReplaceAll(value, ",", ";");
        line += value;
    }
    return line;
}
