/*
 * Reads the ODBC column catalog through the base recordset: both ways of opening end in
 * OpenCatalogResult, and DoFieldExchange decides which public field each result column fills.
 */
#include "persist/ColumnSet.h"

#include "base/Numbers.h"
#include "platform/odbc/OdbcStatement.h"

CColumnSet::CColumnSet(CDBDatabase& database) : CBaseRecordset(database) {}

bool CColumnSet::Open(std::optional<std::string_view> qualifier, std::optional<std::string_view> owner,
                      std::optional<std::string_view> tableName, std::optional<std::string_view> columnName, OpenType) {
    // The caller asked for the columns of a table it knows, so a driver without the column catalog is reported.
    static constexpr SCatalogOpen kColumnsOpen = {
        OdbcFunction::Columns,
        [](OdbcStatement& statement, const CatalogTexts& texts) {
            return statement.columns(texts[0], texts[1], texts[2], texts[3]);
        },
        "SQLColumns not supported (%s)",
        "CColumnSet::AllocHstmt error (%s, %s, %s, %s)",
        "SQLColumns error (%d, %s, %s, %s, %s)",
        /*reportCallFailureAsOpenFailure=*/false,
        "CColumnSet::Open error (%s, %s, %s, %s)",
    };
    // The order here must match the indexes in the lambda above, as the texts are told apart by
    // position alone.
    return OpenCatalogResult(kColumnsOpen, {qualifier, owner, tableName, columnName});
}

bool CColumnSet::OpenCatalog() {
    // The filter is passed even when empty, so it is never an absent text, and the catalog takes
    // it as a pattern.
    return CBaseRecordset::OpenCatalog() && Open(std::nullopt, std::nullopt, m_strFilter, std::nullopt);
}

bool CColumnSet::GetKeyText(std::string& strText) {
    // Any NULLABLE but 0 gives the yes word, so 2 (unknown) reads like 1.
    strText = m_strCOLUMN_NAME + '\1' + m_strTYPE_NAME + '\1' + YesNoText(m_nNULLABLE != 0);
    return true;
}

std::vector<CBaseRecordset::FieldValue> CColumnSet::DoFieldExchange() {
    // Position is the column number: m_nNULLABLE, eleventh here, takes result column 11 as a
    // 16-bit value.
    return {&m_strTABLE_QUALIFIER, &m_strTABLE_OWNER, &m_strTABLE_NAME, &m_strCOLUMN_NAME, &m_nDATA_TYPE,
            &m_strTYPE_NAME,       &m_nPRECISION,     &m_nLENGTH,       &m_nSCALE,         &m_nRADIX,
            &m_nNULLABLE,          &m_strREMARKS};
}
