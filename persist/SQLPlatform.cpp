#include "persist/SQLPlatform.h"

#include "base/Texts.h"

#include <algorithm>
#include <cctype>

namespace {

std::string LowerAscii(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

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

std::string GetSQLStatementTerminator(int nPlatform) {
    return nPlatform == kSQLPlatformSQLServer ? std::string() : std::string(";");
}

std::string ScriptTableName(std::string_view name, int nPlatform) {
    return nPlatform == kSQLPlatformPostgreSQL ? LowerAscii(name) : std::string(name);
}

std::string ScriptColumnName(std::string_view name, int nPlatform) {
    return nPlatform == kSQLPlatformPostgreSQL ? "\"" + LowerAscii(name) + "\"" : std::string(name);
}
