#include "persist/CatalogColumns.h"

#include "base/MessageBoxes.h"
#include "base/Texts.h"
#include "persist/ColumnSet.h"
#include "persist/DBDatabase.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string_view>
#include <utility>

namespace {

// The columns the catalog lists for the schema and table patterns (every one where none is given), in catalog
// order.
bool ListCatalogColumns(CDBDatabase& database, std::optional<std::string_view> schema,
                        std::optional<std::string_view> table, std::vector<SListedColumn>& listed) {
    CColumnSet catalog(database);
    if (!catalog.Open(std::nullopt, schema, table, std::nullopt)) {
        return false;
    }
    while (!catalog.IsEOF()) {
        listed.push_back({catalog.m_strTABLE_OWNER,
                          catalog.m_strTABLE_NAME,
                          {catalog.m_strCOLUMN_NAME, catalog.m_nDATA_TYPE, catalog.m_strTYPE_NAME}});
        if (!catalog.MoveNext()) {
            ReportErrorMessage(!catalog.GetErrorText().empty() ? catalog.GetErrorText()
                                                               : "Error loading column schema from database!");
            return false;
        }
    }
    return true;
}

// The columns of the listed table of this name: a table of that name in several schemas is the first one along the
// search path, which the statements read.
std::vector<SCatalogColumn> ColumnsOfTable(const std::vector<SListedColumn>& listed, const std::string& strTable,
                                           const std::vector<std::string>& searchPath) {
    const auto isTable = [&](const SListedColumn& column) { return CompareNoCase(column.table, strTable) == 0; };
    const auto reached = std::find_if(searchPath.begin(), searchPath.end(), [&](const std::string& schema) {
        return std::any_of(listed.begin(), listed.end(),
                           [&](const SListedColumn& column) { return isTable(column) && column.schema == schema; });
    });
    std::vector<SCatalogColumn> columns;
    for (const SListedColumn& column : listed) {
        if (isTable(column) && (searchPath.empty() || (reached != searchPath.end() && column.schema == *reached))) {
            columns.push_back(column.column);
        }
    }
    return columns;
}

// The columns of the tables that the pattern matches in the schemas the statements reach, in the order of the search
// path: a server's catalog lists its own schemas and every other one too, and with no schema named, only the first
// along the path.
bool ListReachedColumns(CDBDatabase& database, const std::vector<std::string>& searchPath,
                        std::optional<std::string_view> table, std::vector<SListedColumn>& listed) {
    if (searchPath.empty()) {
        return ListCatalogColumns(database, std::nullopt, table, listed);
    }
    return std::all_of(searchPath.begin(), searchPath.end(),
                       [&](const std::string& schema) { return ListCatalogColumns(database, schema, table, listed); });
}

bool ReadCatalogColumnsAs(CDBDatabase& database, const std::string& strTable, std::vector<SCatalogColumn>& columns) {
    const std::vector<std::string> searchPath = database.GetSearchPathSchemas();
    std::vector<SListedColumn> listed;
    if (!ListReachedColumns(database, searchPath, strTable, listed)) {
        return false;
    }
    // The filter is a catalog pattern, where "_" stands for any character: other tables can match it.
    columns = ColumnsOfTable(listed, strTable, searchPath);
    return true;
}

} // namespace

bool ReadCatalogColumns(CDBDatabase& database, const std::string& strTable, std::vector<SCatalogColumn>& columns) {
    if (!ReadCatalogColumnsAs(database, strTable, columns))
        return false;
    // PostgreSQL keeps a name that was not quoted when made in lower case, as this program makes its tables.
    if (columns.empty() && database.GetDialect() == SQLDialect::PostgreSQL)
        return ReadCatalogColumnsAs(database, ToLowerAscii(strTable), columns);
    return true;
}

bool CatalogColumnExists(CDBDatabase& database, const std::string& strTable, const std::string& strColumn) {
    std::vector<SCatalogColumn> columns;
    return ReadCatalogColumns(database, strTable, columns) &&
           std::any_of(columns.begin(), columns.end(),
                       [&](const SCatalogColumn& column) { return CompareNoCase(column.name, strColumn) == 0; });
}

bool CCatalogTables::Read(CDBDatabase& database) {
    m_dialect = database.GetDialect();
    m_searchPath = database.GetSearchPathSchemas();
    m_tables.clear();
    std::vector<SListedColumn> listed;
    if (!ListReachedColumns(database, m_searchPath, std::nullopt, listed)) {
        return false;
    }
    for (SListedColumn& column : listed) {
        std::vector<SListedColumn>& table = m_tables[ToUpperAscii(column.table)];
        table.push_back(std::move(column));
    }
    return true;
}

std::vector<SCatalogColumn> CCatalogTables::Find(const std::string& strTable) const {
    const auto found = m_tables.find(ToUpperAscii(strTable));
    if (found == m_tables.end()) {
        return {};
    }
    // As ReadCatalogColumns finds the table: by its name, which PostgreSQL's catalog compares exactly, and there
    // then by its name in lower case.
    const auto named = [&](const std::string& name) {
        std::vector<SListedColumn> listed;
        std::copy_if(
            found->second.begin(), found->second.end(), std::back_inserter(listed),
            [&](const SListedColumn& column) { return m_dialect != SQLDialect::PostgreSQL || column.table == name; });
        return ColumnsOfTable(listed, name, m_searchPath);
    };
    std::vector<SCatalogColumn> columns = named(strTable);
    if (columns.empty() && m_dialect == SQLDialect::PostgreSQL) {
        columns = named(ToLowerAscii(strTable));
    }
    return columns;
}
