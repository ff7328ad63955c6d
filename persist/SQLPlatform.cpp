/*
 * Looks up platform codes by name and answers what differs between platforms in a script: how a
 * statement ends and how table and column names are spelled. Lookup and name list share one table,
 * so a platform added there is both recognised and listed in messages.
 */
#include "persist/SQLPlatform.h"

#include "base/Texts.h"
#include "persist/SQLIdentifier.h"

namespace {

struct PlatformName {
    const char* name;
    int code;
};

constexpr PlatformName kPlatformNames[] = {
    {"PostgreSQL", kSQLPlatformPostgreSQL},
    {"MySQL", kSQLPlatformMySQL},
    {"MSSQLServer", kSQLPlatformSQLServer},
    {"SQLite", kSQLPlatformSQLite},
};

} // namespace

int SQLPlatformFromName(std::string_view name) {
    for (const PlatformName& platform : kPlatformNames) {
        if (CompareNoCase(name, platform.name) == 0) {
            return platform.code;
        }
    }
    return kSQLPlatformOther;
}

std::string KnownSQLPlatformNames() {
    std::string names;
    for (const PlatformName& platform : kPlatformNames) {
        // The separator goes before each name except the first, when the list is still empty.
        names += (names.empty() ? "" : ", ") + std::string(platform.name);
    }
    return names;
}

std::string GetSQLStatementTerminator(int nPlatform) {
    return nPlatform == kSQLPlatformSQLServer ? std::string() : std::string(";");
}

std::string ScriptTableName(std::string_view name, int nPlatform) {
    return nPlatform == kSQLPlatformPostgreSQL ? ToLowerAscii(name) : std::string(name);
}

std::string ScriptColumnName(std::string_view name, int nPlatform) {
    return nPlatform == kSQLPlatformPostgreSQL ? QuoteSQLIdentifier(name, SQLDialect::PostgreSQL) : std::string(name);
}
