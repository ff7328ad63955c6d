#include "persist/SQLIdentifier.h"

#include <gtest/gtest.h>

namespace {

TEST(SQLIdentifierTest, AcceptsOnlyPlainAsciiNamesThatAreNoReservedWord) {
    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {"", false},         {"Table1", true},      {"t.col", true},   {"tsBoolType", true}, {"1abc", false},
        {"my-table", false}, {"order", false},      {"ORDER", false},  {"Order_", true},     {"_", false},
        {"_id", false},      {"Příliš", false},     {"a b", false},    {"x;DROP", false},    {"name\"", false},
        {"END-EXEC", false}, {"BIT_LENGTH", false}, {"BITVAR", false}, {"ZONE", false},      {"zones", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsValidSQLIdentifier(c.text), c.valid);
    }
}

TEST(SQLIdentifierTest, QuotesEachPartForTheDialect) {
    struct Case {
        const char* name;
        SQLDialect dialect;
        const char* quoted;
    };
    const Case cases[] = {
        // PostgreSQL folds unquoted names to lower case, so the quoted form names the same table.
        {"tpParamsDB", SQLDialect::PostgreSQL, "\"tpparamsdb\""},
        {"public.tmMatrix", SQLDialect::PostgreSQL, "\"public\".\"tmmatrix\""},
        {"tpParamsDB", SQLDialect::SQLite, "\"tpParamsDB\""},
        {"tpParamsDB", SQLDialect::SQLServer, "[tpParamsDB]"},
        {"tpParamsDB", SQLDialect::Other, "\"tpParamsDB\""},
        // A quote inside a name that was never checked still cannot end it.
        {"a\"b", SQLDialect::SQLite, "\"a\"\"b\""},
        {"a]b", SQLDialect::Access, "[a]]b]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QuoteSQLIdentifier(c.name, c.dialect), c.quoted);
    }
    EXPECT_EQ(CheckedSQLIdentifier("tmMatrix", SQLDialect::SQLite), "\"tmMatrix\"");
    EXPECT_FALSE(CheckedSQLIdentifier("tmMatrix; DROP TABLE x", SQLDialect::SQLite).has_value());
    EXPECT_FALSE(CheckedSQLIdentifier("select", SQLDialect::PostgreSQL).has_value());
}

} // namespace
