#pragma once

#include "persist/BaseRecordset.h"

// The columns of the analysed data's tables as the ODBC catalog lists them: one row per column, with its
// table, name, SQL type, size and whether it may hold NULL. The object model compares its data columns with
// these rows.
class CColumnSet : public CBaseRecordset {
public:
    explicit CColumnSet(CDBDatabase& database);

    // Lists the columns that match the texts; an absent text matches everything. True when open: on the first
    // row, or at the end when nothing matched.
    bool Open(std::optional<std::string_view> qualifier, std::optional<std::string_view> owner,
              std::optional<std::string_view> tableName, std::optional<std::string_view> columnName,
              OpenType openType = OpenType::ForwardOnly);
    // Lists the columns of the table named by the filter.
    bool OpenCatalog() override;
    // COLUMN_NAME, the character 1, TYPE_NAME, the character 1, the yes or no word of NULLABLE.
    bool GetKeyText(std::string& strText) override;

    std::string m_strTABLE_QUALIFIER;
    std::string m_strTABLE_OWNER;
    std::string m_strTABLE_NAME;
    std::string m_strCOLUMN_NAME;
    std::int16_t m_nDATA_TYPE = 0; // an OdbcSqlType code
    std::string m_strTYPE_NAME;
    std::int32_t m_nPRECISION = 0;
    std::int32_t m_nLENGTH = 0;
    std::int16_t m_nSCALE = 0;
    std::int16_t m_nRADIX = 0;
    std::int16_t m_nNULLABLE = 0; // 0 no NULLs, 1 nullable, 2 unknown
    std::string m_strREMARKS;
    // The table whose columns OpenCatalog asks for.
    std::string m_strFilter;

protected:
    std::vector<FieldValue> DoFieldExchange() override;
};
