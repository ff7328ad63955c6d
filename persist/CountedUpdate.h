#pragma once

// A conditional write whose outcome is the number of rows it changed: programs that share a metabase claim a row
// this way (the generation lock, a task's request) and learn from the count whether they or another won.

#include "persist/DBValue.h"

#include <span>
#include <string>

class CDBDatabase;

// A value bound to a parameter of the statement, of one of the persistence layer's kinds.
struct CountedUpdateValue {
    int kind;
    DBValuePointer value;
};

// Runs the statement with the values bound in order, retried as a single-row write is; the rows it changed, or
// -1 when it failed (reported with strFailure and the driver's text).
long long RunCountedUpdate(CDBDatabase& database, const std::string& sql, std::span<const CountedUpdateValue> values,
                           const std::string& strFailure);

// A statement of writes that stand or fall together. A condition is a conditional write, which goes before the
// writes that depend on it: when it changes no row, nothing of the others is kept either.
struct CountedStatement {
    std::string sql;
    std::span<const CountedUpdateValue> values;
    bool bCondition = false;
};

// Runs the statements in order as one transaction. A failed attempt is undone and the whole is tried again under
// the retry rule of a single-row write (within a transaction already open, once). True when every statement ran
// and is kept; false when a condition changed no row or the last attempt failed (reported with strFailure and the
// driver's text), and then none is kept.
bool RunCountedTransaction(CDBDatabase& database, std::span<const CountedStatement> statements,
                           const std::string& strFailure);
