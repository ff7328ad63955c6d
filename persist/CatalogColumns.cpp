#include "persist/CatalogColumns.h"

#include "base/MessageBoxes.h"
#include "base/Texts.h"
#include "persist/ColumnSet.h"
#include "persist/DBDatabase.h"

#include <algorithm>
#include <utility>

namespace {

bool ReadCatalogColumnsAs(CDBDatabase& database, const std::string& strTable, std::vector<SCatalogColumn>& columns) {
    const std::vector<std::string> searchPath = database.GetSearchPathSchemas();
    CColumnSet catalog(database);
    catalog.m_strFilter = strTable;
    if (!catalog.OpenCatalog()) {
        return false;
    }
    std::vector<std::pair<std::string, SCatalogColumn>> listed;
    while (!catalog.IsEOF()) {
        // The filter is a catalog pattern, where "_" stands for any character: other tables can match it.
        if (CompareNoCase(catalog.m_strTABLE_NAME, strTable) == 0)
            listed.push_back({catalog.m_strTABLE_OWNER, {catalog.m_strCOLUMN_NAME, catalog.m_nDATA_TYPE}});
        if (!catalog.MoveNext()) {
            ReportErrorMessage(!catalog.GetErrorText().empty() ? catalog.GetErrorText()
                                                               : "Error loading column schema from database!");
            return false;
        }
    }
    // A table of that name in several schemas: the statements read the first one along the search path.
    const auto reached = std::find_if(searchPath.begin(), searchPath.end(), [&](const std::string& schema) {
        return std::any_of(listed.begin(), listed.end(), [&](const auto& column) { return column.first == schema; });
    });
    for (const auto& [schema, column] : listed) {
        if (searchPath.empty() || (reached != searchPath.end() && schema == *reached)) {
            columns.push_back(column);
        }
    }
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
