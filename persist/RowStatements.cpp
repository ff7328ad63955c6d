/*
 * Builds the SQL text of the record layer from a table's column array. Each builder starts with a
 * valid RowStatement and passes it along to QuotedName for its names, so one bad name or a missing
 * ID column marks the whole statement invalid, while the text is still completed for a report. The
 * order of the markers in the text is the order in which the caller must bind the values. The
 * SELECTs of a whole table and of one key share a helper and differ only in the condition.
 */
#include "persist/RowStatements.h"

#include "persist/DBColumn.h"
#include "persist/DBColumnArray.h"
#include "persist/ParameterArrays.h"
#include "persist/SQLPlatform.h"
#include "persist/SQLIdentifier.h"

#include <optional>
#include <vector>

namespace {

// The quoted names of the columns that the list takes, each followed by the suffix, ", "-separated.
std::string NameList(const CDBColumnArray& columns, SQLDialect dialect, bool bWithID, bool bWithNotLoaded,
                     const char* suffix, RowStatement& statement) {
    std::string list;
    for (int i = 0; i < columns.GetSize(); ++i) {
        const CDBColumn& column = *columns.GetColumn(i);
        // The ID column is told by its address, not its name. A column skipped here gets no marker
        // in an UPDATE, so the caller's binding must skip the same ones.
        if ((!bWithID && &column == columns.GetIDColumn()) || (!bWithNotLoaded && column.IsNotLoaded())) {
            continue;
        }
        if (!list.empty()) {
            list += ", ";
        }
        list += QuotedName(column.GetName(), dialect, statement) + suffix;
    }
    return list;
}

// Without an ID column the text ends after WHERE; the invalid mark is what tells the caller not to
// run such an UPDATE or DELETE.
std::string IDCondition(const CDBColumnArray& columns, SQLDialect dialect, RowStatement& statement) {
    if (columns.GetIDColumn() == nullptr) {
        statement.valid = false;
        return {};
    }
    return QuotedName(columns.GetIDColumn()->GetName(), dialect, statement) + " = ?";
}

// The SELECT of the loaded columns, of the rows with the key when one is given.
RowStatement SelectRowsStatement(const CDBColumnArray& columns, const CDBColumn* pKey, SQLDialect dialect) {
    RowStatement statement;
    const std::string names = NameList(columns, dialect, true, false, "", statement);
    statement.sql = "SELECT " + names + " FROM " + QuotedName(columns.GetTableName(), dialect, statement);
    if (pKey != nullptr) {
        statement.sql += " WHERE " + QuotedName(pKey->GetName(), dialect, statement) + " = ?";
    }
    // A table with neither an ID nor an order column gets no ORDER BY, and its rows come in
    // whatever order the store gives.
    const CDBColumn* pOrder = columns.GetIDColumn() != nullptr ? columns.GetIDColumn() : columns.GetOrderColumn();
    if (pOrder != nullptr) {
        statement.sql += " ORDER BY " + QuotedName(pOrder->GetName(), dialect, statement);
    }
    return statement;
}

} // namespace

std::string QuotedName(const std::string& name, SQLDialect dialect, RowStatement& statement) {
    const std::optional<std::string> quoted = QuotedSQLName(name, dialect);
    // The flag can only fall: a good name after a bad one leaves the statement invalid.
    statement.valid = statement.valid && quoted.has_value();
    return quoted.value_or(name);
}

// Two columns a and b with nRows 2 give VALUES (?, ?), (?, ?), so there are columns times rows
// parameters. With 0 rows the text would end after VALUES, so the caller must have at least one.
RowStatement InsertRowStatement(const CDBColumnArray& columns, SQLDialect dialect, std::size_t nRows) {
    RowStatement statement;
    const std::string table = QuotedName(columns.GetTableName(), dialect, statement);
    const std::string names = NameList(columns, dialect, true, true, "", statement);
    statement.sql = "INSERT INTO " + table + " (" + names + ") VALUES ";
    const std::string row = "(" + columns.GetPlaceholderList(true) + ")";
    for (std::size_t i = 0; i < nRows; ++i) {
        statement.sql += (i == 0 ? "" : ", ") + row;
    }
    return statement;
}

RowStatement InsertArrayRowsStatement(const CDBColumnArray& columns, SQLDialect dialect) {
    RowStatement statement;
    const std::string table = QuotedName(columns.GetTableName(), dialect, statement);
    const std::string names = NameList(columns, dialect, true, true, "", statement);
    std::vector<std::string> types;
    // One type per column, in the order of the names: both flags given to NameList are true, so no
    // name is skipped and each array meets its own column.
    for (int i = 0; i < columns.GetSize(); ++i) {
        types.push_back(columns.GetColumn(i)->GetSQLTypeName(kSQLPlatformPostgreSQL));
    }
    statement.sql = "INSERT INTO " + table + " (" + names + ") " + ParameterArrays::UnnestSelect(types);
    return statement;
}

RowStatement InsertMissingRowStatement(const CDBColumnArray& columns, const CDBColumn& key, SQLDialect dialect) {
    RowStatement statement;
    const std::string table = QuotedName(columns.GetTableName(), dialect, statement);
    const std::string names = NameList(columns, dialect, true, true, "", statement);
    // Three columns make four parameters, as the key's value is bound once with the row and once
    // more for the test.
    statement.sql = "INSERT INTO " + table + " (" + names + ") SELECT " + columns.GetPlaceholderList(true) +
                    " WHERE NOT EXISTS (SELECT 1 FROM " + table + " WHERE " +
                    QuotedName(key.GetName(), dialect, statement) + " = ?)";
    return statement;
}

RowStatement UpdateRowStatement(const CDBColumnArray& columns, SQLDialect dialect) {
    RowStatement statement;
    const std::string table = QuotedName(columns.GetTableName(), dialect, statement);
    // For the columns id, name and a state that is not loaded, this gives SET "name" = ? WHERE
    // "id" = ?. A column whose value was not loaded keeps what is stored, and the ID is bound
    // last.
    const std::string assignments = NameList(columns, dialect, false, false, " = ?", statement);
    const std::string condition = IDCondition(columns, dialect, statement);
    statement.sql = "UPDATE " + table + " SET " + assignments + " WHERE " + condition;
    return statement;
}

RowStatement DeleteRowStatement(const CDBColumnArray& columns, SQLDialect dialect) {
    RowStatement statement;
    const std::string table = QuotedName(columns.GetTableName(), dialect, statement);
    const std::string condition = IDCondition(columns, dialect, statement);
    statement.sql = "DELETE FROM " + table + " WHERE " + condition;
    return statement;
}

RowStatement SelectTableStatement(const CDBColumnArray& columns, SQLDialect dialect) {
    return SelectRowsStatement(columns, nullptr, dialect);
}

RowStatement SelectPresentKeysStatement(const CDBColumnArray& columns, const CDBColumn& key, std::size_t nKeys,
                                        SQLDialect dialect) {
    RowStatement statement;
    const std::string name = QuotedName(key.GetName(), dialect, statement);
    statement.sql = "SELECT " + name + " FROM " + QuotedName(columns.GetTableName(), dialect, statement) + " WHERE " +
                    name + " IN (";
    // Three keys give IN (?, ?, ?). PostgreSQL takes no empty list, so nKeys must be at least 1
    // there.
    for (std::size_t i = 0; i < nKeys; ++i) {
        statement.sql += i == 0 ? "?" : ", ?";
    }
    statement.sql += ")";
    return statement;
}

RowStatement SelectKeyRowsStatement(const CDBColumnArray& columns, const CDBColumn& key, SQLDialect dialect) {
    return SelectRowsStatement(columns, &key, dialect);
}
