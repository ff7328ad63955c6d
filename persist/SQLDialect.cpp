#include "persist/SQLDialect.h"

#include "base/Texts.h"

#include "platform/odbc/OdbcTypes.h"

#include <algorithm>
#include <cctype>

namespace {

enum class Match { Prefix, Contains };

struct DriverRow {
    Match match;
    const char* name;
    DriverDialect dialect;
};

constexpr const char* kAddColumn = "ADD COLUMN";

// SQLite has length() in characters, but its driver declares no string functions at all.
constexpr DriverRow kDriverRows[] = {
    {Match::Prefix, "odbcjt", {SQLDialect::Access, true, kAddColumn, "LEN"}},
    {Match::Prefix, "aceodbc", {SQLDialect::Access, true, kAddColumn, "LEN"}},
    {Match::Prefix, "sqlsrv", {SQLDialect::SQLServer, true, "ADD", "LEN"}},
    {Match::Contains, "psqlodbc", {SQLDialect::PostgreSQL, true, kAddColumn, nullptr}},
    {Match::Prefix, "sqlite3odbc", {SQLDialect::SQLite, true, kAddColumn, "LENGTH"}},
};

constexpr DriverDialect kOtherDialect = {SQLDialect::Other, false, kAddColumn, nullptr};

struct LengthFunction {
    OdbcStringFunction bit;
    const char* name;
};

constexpr LengthFunction kLengthFunctions[] = {
    {OdbcStringFunction::CharLength, "CHAR_LENGTH"},   {OdbcStringFunction::Length, "LENGTH"},
    {OdbcStringFunction::BitLength, "BIT_LENGTH"},     {OdbcStringFunction::Position, "POSITION"},
    {OdbcStringFunction::OctetLength, "OCTET_LENGTH"},
};

// SQLite gives a column the affinity of its declared type: a MEMO or DATETIME column would turn a text that
// looks like a number into that number, so every text and date-time is TEXT there.
constexpr SQLTypeNames kSqliteTypes = {"TEXT", "INTEGER", "REAL", "INTEGER", "TEXT", "TEXT"};
constexpr SQLTypeNames kPostgreSqlTypes = {"TEXT", "INTEGER", "DOUBLE PRECISION", "SMALLINT", "TIMESTAMP", "TEXT"};
constexpr SQLTypeNames kDefaultTypes = {"VARCHAR", "INTEGER", "DOUBLE", "BIT", "DATETIME", "MEMO"};

} // namespace

DriverDialect DetectSQLDialect(std::string_view driverFileName) {
    const std::string name = ToLowerAscii(driverFileName);
    for (const DriverRow& row : kDriverRows) {
        const bool matches =
            row.match == Match::Prefix ? name.rfind(row.name, 0) == 0 : name.find(row.name) != std::string::npos;
        if (matches) {
            return row.dialect;
        }
    }
    return kOtherDialect;
}

std::string ChooseLengthFunction(std::uint32_t stringFunctions) {
    for (const LengthFunction& function : kLengthFunctions) {
        if (HasStringFunction(stringFunctions, function.bit)) {
            return function.name;
        }
    }
    return "CHAR_LENGTH";
}

const SQLTypeNames& GetSQLTypeNames(SQLDialect dialect) {
    switch (dialect) {
    case SQLDialect::SQLite:
        return kSqliteTypes;
    case SQLDialect::PostgreSQL:
        return kPostgreSqlTypes;
    default:
        return kDefaultTypes;
    }
}
