#include "persist/CountedUpdate.h"

#include "persist/DBColumn.h"
#include "persist/DBDatabase.h"
#include "persist/DBRetry.h"
#include "platform/odbc/OdbcStatement.h"
#include "platform/odbc/TransactionGuard.h"

#include <optional>
#include <vector>

namespace {

// One execution of the statement; the rows it changed, or none with the driver's text.
std::optional<long long> ExecuteCounted(CDBDatabase& database, const std::string& sql,
                                        std::span<const CountedUpdateValue> values, std::string& driverText) {
    OdbcStatement statement(database.GetConnection());
    bool bOk = statement.prepare(sql);
    for (std::size_t i = 0; bOk && i < values.size(); ++i) {
        CDBColumn column("", values[i].kind);
        bOk = column.Bind(values[i].value) && column.BindParameter(statement, static_cast<int>(i) + 1);
    }
    if (bOk && statement.execute()) {
        return statement.affectedRowCount();
    }
    driverText = statement.lastError().text;
    return std::nullopt;
}

// One attempt at the statements within the transaction that is open: Stop when a condition changed no row.
DBAttempt RunStatements(CDBDatabase& database, std::span<const CountedStatement> statements, std::string& driverText) {
    for (const CountedStatement& statement : statements) {
        const std::optional<long long> nChanged = ExecuteCounted(database, statement.sql, statement.values, driverText);
        if (!nChanged) {
            return DBAttempt::Retry;
        }
        if (statement.bCondition && *nChanged == 0) {
            return DBAttempt::Stop;
        }
    }
    return DBAttempt::Done;
}

} // namespace

long long RunCountedUpdate(CDBDatabase& database, const std::string& sql, std::span<const CountedUpdateValue> values,
                           const std::string& strFailure) {
    long long nChanged = 0;
    std::string driverText;
    const DBAttempt result = RunDBAttempts(database, [&] {
        const std::optional<long long> nRows = ExecuteCounted(database, sql, values, driverText);
        nChanged = nRows.value_or(0);
        return nRows ? DBAttempt::Done : DBAttempt::Retry;
    });
    if (result != DBAttempt::Done) {
        database.ReportFailure(strFailure, {sql}, driverText);
        return -1;
    }
    return nChanged;
}

bool RunCountedTransaction(CDBDatabase& database, std::span<const CountedStatement> statements,
                           const std::string& strFailure) {
    std::string driverText;
    DBAttempt result = DBAttempt::Retry;
    if (!database.GetConnection().isAutoCommit()) {
        // The statements belong to the transaction that is open, which its owner ends (and undoes on a failure).
        result = RunStatements(database, statements, driverText);
    } else {
        result = RunDBAttempts(database, [&] {
            TransactionGuard transaction(database.GetConnection());
            if (!transaction.isActive()) {
                driverText = transaction.lastError().text;
                return DBAttempt::Retry;
            }
            const DBAttempt attempt = RunStatements(database, statements, driverText);
            if (attempt == DBAttempt::Done && !transaction.commit()) {
                driverText = transaction.lastError().text;
                return DBAttempt::Retry;
            }
            // A condition that changed no row leaves the rest undone, as the end of the scope does.
            return attempt;
        });
    }
    if (result == DBAttempt::Retry) {
        std::vector<std::string> sql;
        for (const CountedStatement& statement : statements) {
            sql.push_back(statement.sql);
        }
        database.ReportFailure(strFailure, sql, driverText);
    }
    return result == DBAttempt::Done;
}
