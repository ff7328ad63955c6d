/*
 * Answers whether a table or column exists from lower-cased copies of the catalog, so letter case
 * does not matter. HasTable fills the table list at the first question; HasColumn goes through it
 * and then fills the columns of that one table.
 */
#include "persist/upgrade/UpgradeCatalog.h"

#include "base/StringArrays.h"
#include "base/Texts.h"
#include "persist/CatalogColumns.h"
#include "persist/DBDatabase.h"

#include <vector>

bool CUpgradeCatalog::HasTable(const std::string& table) {
    if (!m_tables) {
        CExtStringArray tables;
        // A failed listing leaves the list unset, so the next question tries again.
        if (!m_database.LoadTablesArray(tables))
            return false;
        m_tables.emplace();
        for (int i = 0; i < tables.GetSize(); ++i)
            m_tables->insert(ToLowerAscii(tables.GetAt(i)));
    }
    return m_tables->contains(ToLowerAscii(table));
}

bool CUpgradeCatalog::HasColumn(const std::string& table, const std::string& column) {
    if (!HasTable(table))
        return false;
    const std::string key = ToLowerAscii(table);
    auto pColumns = m_columns.find(key);
    if (pColumns == m_columns.end()) {
        std::vector<SCatalogColumn> columns;
        if (!ReadCatalogColumns(m_database, table, columns))
            return false;
        pColumns = m_columns.emplace(key, std::set<std::string>()).first;
        for (const SCatalogColumn& listed : columns)
            pColumns->second.insert(ToLowerAscii(listed.name));
    }
    return pColumns->second.contains(ToLowerAscii(column));
}

void CUpgradeCatalog::TableCreated(const std::string& table) {
    if (m_tables)
        m_tables->insert(ToLowerAscii(table));
    // Whatever was known of the columns is dropped, so that the next question reads those the
    // creation made.
    m_columns.erase(ToLowerAscii(table));
}

void CUpgradeCatalog::ColumnAdded(const std::string& table, const std::string& column) {
    // Columns not read yet need no entry: the later read finds the new one itself.
    if (const auto pColumns = m_columns.find(ToLowerAscii(table)); pColumns != m_columns.end())
        pColumns->second.insert(ToLowerAscii(column));
}

void CUpgradeCatalog::ColumnDropped(const std::string& table, const std::string& column) {
    if (const auto pColumns = m_columns.find(ToLowerAscii(table)); pColumns != m_columns.end())
        pColumns->second.erase(ToLowerAscii(column));
}

void CUpgradeCatalog::Forget() {
    m_tables.reset();
    m_columns.clear();
}
