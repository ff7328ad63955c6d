#pragma once

#include "persist/SQLDialect.h"

#include <cstddef>
#include <string>

class CDBColumn;
class CDBColumnArray;

// The statements of the record layer, made from a table's column array: every table and column name checked and
// quoted for the dialect, and a parameter marker in place of every value (the column array binds the values).
// A name that fails the check leaves the text unquoted there and the statement invalid; it is then reported,
// never run.
struct RowStatement {
    std::string sql;
    bool valid = true;
};

// "INSERT INTO t (every column) VALUES (?, ...)", with a list of values per row; each row bound with
// BindParameters(..., true, true) in turn.
RowStatement InsertRowStatement(const CDBColumnArray& columns, SQLDialect dialect, std::size_t nRows = 1);
// "INSERT INTO t (every column) SELECT * FROM unnest(?::type[], ...)", the server's types of the columns: the rows
// of a ParameterArrays, each row bound to it with BindParameters(..., true, true) and the arrays then to the
// statement (persist/ParameterArrays.h).
RowStatement InsertArrayRowsStatement(const CDBColumnArray& columns, SQLDialect dialect);
// "INSERT INTO t (every column) SELECT ?, ... WHERE NOT EXISTS (SELECT 1 FROM t WHERE key = ?)": the row only where
// the table holds none with its key; bound with BindParameters(..., true, true) and then the key column.
RowStatement InsertMissingRowStatement(const CDBColumnArray& columns, const CDBColumn& key, SQLDialect dialect);
// "UPDATE t SET (loaded columns but the ID) = ? ... WHERE id = ?"; bound with BindParameters(..., false, false)
// and then the ID column. Without an ID column the statement is invalid.
RowStatement UpdateRowStatement(const CDBColumnArray& columns, SQLDialect dialect);
// "DELETE FROM t WHERE id = ?"; bound with the ID column.
RowStatement DeleteRowStatement(const CDBColumnArray& columns, SQLDialect dialect);
// "SELECT (loaded columns) FROM t ORDER BY (the ID column, or the order column of a table without one)".
RowStatement SelectTableStatement(const CDBColumnArray& columns, SQLDialect dialect);

// "SELECT key FROM t WHERE key IN (?, ...)" with a marker per key value.
RowStatement SelectPresentKeysStatement(const CDBColumnArray& columns, const CDBColumn& key, std::size_t nKeys,
                                        SQLDialect dialect);

// "SELECT (loaded columns) FROM t WHERE key = ? ORDER BY (the ID column)"; bound with the key column.
RowStatement SelectKeyRowsStatement(const CDBColumnArray& columns, const CDBColumn& key, SQLDialect dialect);

// The table or column name quoted for the dialect; unquoted and marking the statement invalid when it fails the
// check.
std::string QuotedName(const std::string& name, SQLDialect dialect, RowStatement& statement);
