#pragma once

#include "persist/BaseRecordset.h"

// The tables of the analysed-data database as the ODBC catalog lists them: one row per table, view or
// synonym, with its qualifier, owner, name, type and remarks.
class CTableSet : public CBaseRecordset {
public:
    explicit CTableSet(CDBDatabase& database);

    // Lists the tables that match the texts; an absent text matches every table, the types are a list such as
    // "'TABLE', 'VIEW'". True when open: on the first row, or at the end when nothing matched.
    bool Open(std::optional<std::string_view> qualifier, std::optional<std::string_view> owner,
              std::optional<std::string_view> tableName, std::optional<std::string_view> tableTypes,
              OpenType openType = OpenType::ForwardOnly);
    // Lists the tables of the types in the filter.
    bool OpenCatalog() override;
    // TABLE_NAME, the character 1, TABLE_TYPE.
    bool GetKeyText(std::string& strText) override;

    std::string m_strTABLE_QUALIFIER;
    std::string m_strTABLE_OWNER;
    std::string m_strTABLE_NAME;
    std::string m_strTABLE_TYPE;
    std::string m_strREMARKS;
    // The table types that OpenCatalog asks for.
    std::string m_strFilter;

protected:
    std::vector<FieldValue> DoFieldExchange() override;
};
