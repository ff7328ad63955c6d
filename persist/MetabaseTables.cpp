#include "persist/MetabaseTables.h"

#include "base/StringArrays.h"
#include "persist/DBMetabase.h"
#include "persist/SQLPlatform.h"
#include "persist/SortDBObjectArray.h"
#include "platform/odbc/OdbcStatement.h"
#include "platform/odbc/TransactionGuard.h"

#include <string>
#include <string_view>
#include <vector>

namespace {

bool IsStatementLine(std::string_view line) {
    return !line.empty() && line != " GO" && !line.starts_with("/*") && !line.starts_with("--");
}

// The statements as one text in one transaction; false, with nothing kept, when any of them failed.
bool RunScriptAtOnce(CDBDatabase& database, const std::vector<std::string_view>& statements) {
    std::string text;
    for (const std::string_view statement : statements) {
        text.append(statement).append(";\n");
    }
    TransactionGuard transaction(database.GetConnection());
    return OdbcStatement(database.GetConnection()).executeDirect(text) && transaction.commit();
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
    std::vector<std::string_view> statements;
    for (int i = 0; i < lines.GetSize(); ++i) {
        std::string_view line = lines.GetAt(i);
        if (!IsStatementLine(line)) {
            continue;
        }
        if (line.ends_with(';')) {
            line.remove_suffix(1);
        }
        statements.push_back(line);
    }
    // PostgreSQL runs the statements of one text in order: the script of a hundred tables is sent at once, not in
    // hundreds of round trips. Should that fail, nothing of it is kept, and the script runs again statement by
    // statement to report the one that fails.
    if (database.GetDialect() == SQLDialect::PostgreSQL && !statements.empty() &&
        RunScriptAtOnce(database, statements)) {
        return true;
    }
    TransactionGuard transaction(database.GetConnection());
    for (const std::string_view statement : statements) {
        OdbcStatement run(database.GetConnection());
        if (!run.executeDirect(statement)) {
            database.ReportFailure("Error running the schema script!", {std::string(statement)}, run.lastError().text,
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
