#include "persist/CountedUpdate.h"

#include "persist/DBColumn.h"
#include "persist/DBDatabase.h"
#include "persist/DBRetry.h"
#include "platform/odbc/OdbcStatement.h"

long long RunCountedUpdate(CDBDatabase& database, const std::string& sql,
                           std::span<const CountedUpdateValue> values, const std::string& strFailure) {
    long long nChanged = 0;
    std::string driverText;
    const DBAttempt result = RunDBAttempts([&] {
        OdbcStatement statement(database.GetConnection());
        bool bOk = statement.prepare(sql);
        for (std::size_t i = 0; bOk && i < values.size(); ++i) {
            CDBColumn column("", values[i].kind);
            bOk = column.Bind(values[i].value) && column.BindParameter(statement, static_cast<int>(i) + 1);
        }
        if (bOk && statement.execute()) {
            nChanged = statement.affectedRowCount();
            return DBAttempt::Done;
        }
        driverText = statement.lastError().text;
        return DBAttempt::Retry;
    });
    if (result != DBAttempt::Done) {
        database.ReportFailure(strFailure, {sql}, driverText);
        return -1;
    }
    return nChanged;
}
