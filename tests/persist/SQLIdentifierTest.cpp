/*
 * Checks the three steps a table or column name can go through: testing it, repairing it and
 * quoting it for a dialect. IsValidSQLIdentifier only judges, MakeValidSQLIdentifier rewrites its
 * argument in place, and QuoteSQLIdentifier wraps any name without judging it.
 * CheckedSQLIdentifier joins the test and the quoting, and gives no value for a name that fails.
 */
#include "persist/SQLIdentifier.h"

#include <gtest/gtest.h>

namespace {

// A name starts with an ASCII letter. Reserved words are matched whole and in any letter case, so
// "ORDER" and "ZONE" fail while "Order_" and "zones" pass.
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

TEST(SQLIdentifierTest, MakesAnyTextAValidName) {
    struct Case {
        const char* text;
        // Points separate the parts of a qualified name, so the caller chooses whether they become
        // '_' or stay.
        bool replacePoints;
        const char* made;
        bool valid;
    };
    // A first character that cannot start a name gets "x_" before it, but an underscore gets just
    // "x": "2nd" becomes "x_2nd" and "_id" becomes "x_id". So "ü" turns into '_' behind the prefix
    // and gives "x__". A reserved word gets a '_' at its end.
    const Case cases[] = {
        {"", true, "field", true},
        {"1st column", true, "x_1st_column", true},
        {"_id", true, "x_id", true},
        {"Select", true, "Select_", true},
        {"Order", true, "Order_", true},
        {"2nd", true, "x_2nd", true},
        {"a b", true, "a_b", true},
        {"a.b", true, "a_b", true},
        {"a.b", false, "a.b", true},
        {".b", false, "x_.b", true},
        {"Příjem-čistý", true, "Prijem_cisty", true},
        // A letter outside the known ones is one character, so one '_'.
        {"größe", true, "gr__e", true},
        {"ü", true, "x__", true},
        {"a;DROP TABLE x", true, "a_DROP_TABLE_x", true},
        {"Table1", true, "Table1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The function rewrites its argument, so it works on a copy of the table's text.
        std::string text = c.text;
        EXPECT_EQ(MakeValidSQLIdentifier(text, c.replacePoints), c.valid);
        EXPECT_EQ(text, c.made);
    }
}

// A closing mark inside the name is doubled, so a]b becomes [a]]b] for Access and the name ends
// only at the last bracket.
TEST(SQLIdentifierTest, QuotesTheWholeNameForTheDialect) {
    struct Case {
        const char* name;
        SQLDialect dialect;
        const char* quoted;
    };
    const Case cases[] = {
        // PostgreSQL folds unquoted names to lower case, so the quoted form names the same table.
        {"tpParamsDB", SQLDialect::PostgreSQL, "\"tpparamsdb\""},
        // A point is part of the name, which stays one.
        {"e.f", SQLDialect::PostgreSQL, "\"e.f\""},
        {"a.b.c", SQLDialect::SQLite, "\"a.b.c\""},
        {"e.f", SQLDialect::Access, "[e.f]"},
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
    // Quoting alone would accept "select"; the check before it refuses reserved words all the
    // same.
    EXPECT_FALSE(CheckedSQLIdentifier("select", SQLDialect::PostgreSQL).has_value());
}

} // namespace
