/*
 * Reads the ODBC table catalog as a recordset. Open passes the SQLTables call and its four texts
 * to OpenCatalogResult of the base class, and DoFieldExchange names the members that take the
 * result columns.
 */
#include "persist/TableSet.h"

#include "platform/odbc/OdbcStatement.h"

CTableSet::CTableSet(CDBDatabase& database) : CBaseRecordset(database) {}

bool CTableSet::Open(std::optional<std::string_view> qualifier, std::optional<std::string_view> owner,
                     std::optional<std::string_view> tableName, std::optional<std::string_view> tableTypes, OpenType) {
    // A driver without the table catalog is no error worth a message: the caller simply lists nothing.
    static constexpr SCatalogOpen kTablesOpen = {
        OdbcFunction::Tables,
        [](OdbcStatement& statement, const CatalogTexts& texts) {
            return statement.tables(texts[0], texts[1], texts[2], texts[3]);
        },
        nullptr,
        nullptr,
        "SQLTables error (%d, %s, %s, %s, %s)",
        /*reportCallFailureAsOpenFailure=*/true,
        "CTableSet::Open error (%s, %s, %s, %s)",
    };
    return OpenCatalogResult(kTablesOpen, {qualifier, owner, tableName, tableTypes});
}

bool CTableSet::OpenCatalog() {
    // A failure in the base class ends the call before the catalog is queried.
    return CBaseRecordset::OpenCatalog() && Open(std::nullopt, std::nullopt, std::nullopt, m_strFilter);
}

bool CTableSet::GetKeyText(std::string& strText) {
    strText = m_strTABLE_NAME + '\1' + m_strTABLE_TYPE;
    return true;
}

std::vector<CBaseRecordset::FieldValue> CTableSet::DoFieldExchange() {
    // The order is that of the SQLTables result columns; swapping two members would mix up their
    // texts without an error.
    return {&m_strTABLE_QUALIFIER, &m_strTABLE_OWNER, &m_strTABLE_NAME, &m_strTABLE_TYPE, &m_strREMARKS};
}
