/*
 * Checks the filters for SQL text that cannot be bound as a parameter: type names, boolean texts,
 * literals and stored conditions. Each filter only answers yes or no and changes nothing, so a
 * caller has to ask before it joins the text into a statement.
 */
#include "persist/SQLFragments.h"

#include <gtest/gtest.h>

namespace {

// Only the shape counts here: words, then at most one closed pair of brackets with a size, a pair
// of sizes or MAX.
TEST(SQLFragmentsTest, TypeNamesAreWordsWithAtMostOneSize) {
    for (const char* valid : {"INTEGER", "DOUBLE PRECISION", "VARCHAR(255)", "NUMERIC(10, 2)", "VARCHAR(MAX)", "BIT"}) {
        EXPECT_TRUE(IsSQLTypeName(valid)) << valid;
    }
    for (const char* invalid : {"", "1NT", "INTEGER; DROP TABLE t", "TEXT -- note", "INTEGER) , x (INTEGER",
                                "VARCHAR(10)(20)", "VARCHAR(10", "TEXT DEFAULT 'x'"}) {
        EXPECT_FALSE(IsSQLTypeName(invalid)) << invalid;
    }
}

// Stricter than the shape test: "INTEGER REFERENCES t" consists of words only and is still
// refused. Letter case is ignored, and empty brackets or a missing second size fail.
TEST(SQLFragmentsTest, AMetabaseChoosesOnlyKnownTypeNamesAndBooleanTexts) {
    for (const char* known : {"VARCHAR", "varchar(255)", "DOUBLE PRECISION", "NUMERIC(10, 2)", "VARCHAR(MAX)",
                              "timestamp", "CHARACTER VARYING(20)"}) {
        EXPECT_TRUE(IsKnownSQLTypeName(known)) << known;
    }
    for (const char* unknown : {"", "INTEGER REFERENCES t", "TEXT DEFAULT 'x'", "VARCHAR()", "VARCHAR(1,)",
                                "BLOBBY", "INTEGER; DROP TABLE t", "VARCHAR(10", "DOUBLE(1)(2)"}) {
        EXPECT_FALSE(IsKnownSQLTypeName(unknown)) << unknown;
    }
    for (const char* known : {"1", "-1", "0", "TRUE", "false"})
        EXPECT_TRUE(IsBooleanLiteralText(known)) << known;
    for (const char* unknown : {"", "1 OR 1=1", "'T'", "yes"})
        EXPECT_FALSE(IsBooleanLiteralText(unknown)) << unknown;
}

// A sign or an exponent needs digits after it. Inside quotes an apostrophe must be doubled, so
// 'O''Neil' passes and 'O'Neil' does not.
TEST(SQLFragmentsTest, LiteralsAreNullNumbersOrQuotedTexts) {
    for (const char* valid : {"NULL", "null", "0", "-7", "+1.5", ".5", "1e-3", "'-'", "'O''Neil'", "''"}) {
        EXPECT_TRUE(IsSQLLiteralText(valid)) << valid;
    }
    for (const char* invalid : {"", "-", "1e", "1.2.3", "'O'Neil'", "'open", "0; DELETE FROM t", "1 OR 1=1", "x"}) {
        EXPECT_FALSE(IsSQLLiteralText(invalid)) << invalid;
    }
}

// A semicolon is accepted only inside quotes, square brackets or backticks, and each of these must
// be closed. In "Note = 'it''s'; x" the doubled apostrophe stays within the text, the next one
// closes it, and the semicolon then stands outside.
TEST(SQLFragmentsTest, StoredConditionsAreOneStatementOrRefused) {
    for (const char* one : {"", "X>1", "Name = 'a;b'", "\"odd;name\" = 1", "[a;b] > 0", "`a;b` < 2", "Note = 'it''s; ok'",
                            "\"a\"\"b;\" = 1"}) {
        EXPECT_TRUE(IsOneStatementPart(one)) << one;
    }
    for (const char* refused : {"X>1; DROP TABLE T", ";", "1=1;", "Name = 'a' ; DELETE FROM T", "Name = 'open",
                                "\"open", "[open", "Note = 'it''s'; x"}) {
        EXPECT_FALSE(IsOneStatementPart(refused)) << refused;
    }
}

} // namespace
