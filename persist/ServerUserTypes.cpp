#include "persist/ServerUserTypes.h"

#include "persist/DBDatabase.h"
#include "platform/odbc/OdbcStatement.h"

#include <optional>

namespace {

// Each domain with its base type and each enum ('e', with no base type); invisible types are those of schemas off
// the search path, which the statements never reach and whose names may repeat.
constexpr const char* kUserTypesQuery =
    "SELECT t.typname, t.typtype, b.typname FROM pg_catalog.pg_type t "
    "LEFT JOIN pg_catalog.pg_type b ON b.oid = t.typbasetype "
    "WHERE t.typtype IN ('d', 'e') AND pg_catalog.pg_type_is_visible(t.oid)";

// The built-in type at the end of a chain of domains; the chain cannot loop, as the server makes a domain over a
// type that already exists, and the bound only keeps a damaged catalog from looping here.
std::string BuiltInTypeOf(const std::map<std::string, std::string>& baseTypes, std::string type) {
    for (std::size_t i = 0; i <= baseTypes.size(); ++i) {
        const auto base = baseTypes.find(type);
        if (base == baseTypes.end()) {
            break;
        }
        type = base->second;
    }
    return type;
}

} // namespace

bool ReadServerUserTypes(CDBDatabase& database, std::map<std::string, std::string>& builtInTypes) {
    builtInTypes.clear();
    if (database.GetDialect() != SQLDialect::PostgreSQL) {
        return true;
    }
    OdbcStatement statement(database.GetConnection());
    std::map<std::string, std::string> baseTypes;
    bool bRead = statement.executeDirect(kUserTypesQuery);
    OdbcFetch fetched = OdbcFetch::Failed;
    while (bRead && (fetched = statement.fetch()) == OdbcFetch::Row) {
        std::optional<std::string> name;
        std::optional<std::string> kind;
        std::optional<std::string> base;
        bRead = statement.getText(1, name) && statement.getText(2, kind) && statement.getText(3, base);
        baseTypes[name.value_or("")] = kind == "e" ? "text" : base.value_or("");
    }
    if (!bRead || fetched != OdbcFetch::NoMoreRows) {
        database.ReportFailure("Error reading the types of the server's columns!", {kUserTypesQuery},
                               statement.lastError().text);
        return false;
    }
    for (const auto& [type, baseType] : baseTypes) {
        builtInTypes[type] = BuiltInTypeOf(baseTypes, baseType);
    }
    return true;
}
