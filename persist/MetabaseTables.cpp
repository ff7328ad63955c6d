#include "persist/MetabaseTables.h"

#include "base/StringArrays.h"
#include "persist/DBMetabase.h"
#include "persist/SQLPlatform.h"
#include "persist/SortDBObjectArray.h"
#include "platform/odbc/OdbcStatement.h"
#include "platform/odbc/TransactionGuard.h"

#include <string_view>

namespace {

bool IsStatementLine(std::string_view line) {
    return !line.empty() && line != " GO" && !line.starts_with("/*") && !line.starts_with("--");
}

} // namespace

int ScriptPlatformOf(const CDBDatabase& database) {
    switch (database.GetDialect()) {
    case SQLDialect::PostgreSQL:
        return kSQLPlatformPostgreSQL;
    case SQLDialect::SQLServer:
        return kSQLPlatformSQLServer;
    case SQLDialect::SQLite:
        return kSQLPlatformSQLite;
    default:
        return kSQLPlatformOther;
    }
}

bool ExecuteScriptLines(CDBDatabase& database, const CExtStringArray& lines) {
    TransactionGuard transaction(database.GetConnection());
    for (int i = 0; i < lines.GetSize(); ++i) {
        std::string_view line = lines.GetAt(i);
        if (!IsStatementLine(line)) {
            continue;
        }
        if (line.ends_with(';')) {
            line.remove_suffix(1);
        }
        OdbcStatement statement(database.GetConnection());
        if (!statement.executeDirect(line)) {
            database.ReportFailure("Error running the schema script!", {std::string(line)}, statement.lastError().text,
                                   true);
            return false;
        }
    }
    return transaction.commit();
}

bool CreateMetabaseTables(CDBMetabase& metabase) {
    CDBObjectArrayArray tables;
    metabase.GetTableArrays(tables);
    CExtStringArray lines;
    tables.WriteSchemaScript(lines, ScriptPlatformOf(metabase));
    return ExecuteScriptLines(metabase, lines);
}
