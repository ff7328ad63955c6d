#pragma once

#include "persist/DBVariant.h"
#include "platform/odbc/OdbcStatement.h"

#include <functional>
#include <string>
#include <vector>

class CDBColumn;
class CDBColumnArray;
class CDBDatabase;
class CDBObject;

// Reads the rows of a table's SELECT into records, one record per row. The result's columns are bound to
// buffers once, when the statement opens; each row then goes through the column array's binders into the
// members of its record, with no call to the driver per field and no allocation beyond the record's own.
class TableLoader {
public:
    // The columns are the loaded columns of the array, in the order of the SELECT list.
    TableLoader(CDBDatabase& database, CDBColumnArray& columns);

    // Runs the statement and binds its result. False when no statement could be made (HasStatement) or the
    // driver failed (its text in GetErrorText).
    bool Open(const std::string& strSql);
    // The same for a statement with parameters, which bindParameters binds once it is prepared.
    bool Open(const std::string& strSql, const std::function<bool(OdbcStatement&)>& bindParameters);
    bool HasStatement() const { return m_statement.isValid(); }
    // The next row into the record: Row, NoMoreRows at the end, or Failed with the driver's text.
    OdbcFetch ReadRow(CDBObject& record);
    const std::string& GetErrorText() const { return m_statement.lastError().text; }

private:
    bool BindResult();

    struct LoadedColumn {
        CDBColumn* pColumn;
        DBVariantFetch fetch;
        CDBVariant value; // reused from row to row
    };

    CDBColumnArray& m_columns;
    OdbcStatement m_statement;
    std::vector<LoadedColumn> m_loaded;
};
