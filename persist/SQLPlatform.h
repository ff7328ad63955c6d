#pragma once

#include <string>
#include <string_view>

// The SQL platforms that a schema script can be written for, named on the command line (-SQLPlatform:). The
// embedded store's own form is SQLite; every other name gets the generic form.
enum SQLPlatformCode : int {
    kSQLPlatformOther = 0,
    kSQLPlatformPostgreSQL = 1,
    kSQLPlatformMySQL = 2,
    kSQLPlatformSQLServer = 3,
    kSQLPlatformSQLite = 5,
};

// The code of the platform's name, compared without regard to case: "PostgreSQL", "MySQL", "MSSQLServer",
// "SQLite"; 0 for anything else.
int SQLPlatformFromName(std::string_view name);
// The names that SQLPlatformFromName knows, as a list for a message: "PostgreSQL, MySQL, MSSQLServer, SQLite".
std::string KnownSQLPlatformNames();

// What ends a statement of a generated script: nothing for SQL Server (a line " GO" follows instead), ";"
// for every other platform.
std::string GetSQLStatementTerminator(int nPlatform);

// Names as a script of the platform writes them: PostgreSQL folds unquoted names to lower case, so its scripts
// write tables lower-cased and columns lower-cased in double quotes; the other platforms keep the stored names.
std::string ScriptTableName(std::string_view name, int nPlatform);
std::string ScriptColumnName(std::string_view name, int nPlatform);
