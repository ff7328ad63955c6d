/*
 * Checks how values become the text of an SQL statement: strings, numbers, dates, booleans and
 * values read from another table. The database passed in supplies the date formats and truth
 * literals; a null pointer selects built-in ones. SQLLiteralFromVariant returns finished literals
 * except for texts, which must still go through QuoteSQLText.
 */
#include "persist/SQLLiteral.h"

#include "base/Numbers.h"
#include "persist/DBDatabase.h"
#include "persist/DBValue.h"
#include "persist/DBVariant.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// The kind decides the treatment. Text and memo kinds are quoted with apostrophes doubled, and
// only a memo has its line breaks replaced. An integer kind passes the text through as it is, so
// an empty one stays empty and does not become NULL.
TEST(SQLLiteralTest, TextsAreQuotedEmptyTextsAreNullAndMemoLineBreaksTravelAsBars) {
    struct Case {
        const char* text;
        int kind;
        const char* literal;
    };
    const Case cases[] = {
        {"O'Neil", kDBKindText, "'O''Neil'"},
        {"", kDBKindText, "NULL"},
        {"", kDBKindMemo, "NULL"},
        {"first\r\nsecond", kDBKindMemo, "'first||second'"},
        {"first\r\nsecond", kDBKindText, "'first\r\nsecond'"},
        {"Příliš žluťoučký", kDBKindText, "'Příliš žluťoučký'"},
        {"42", kDBKindInteger, "42"},
        {"", kDBKindInteger, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.literal);
        EXPECT_EQ(QuoteSQLText(c.text, c.kind), c.literal);
    }
}

TEST(SQLLiteralTest, DateFormatsFillOnlyIntegerConversions) {
    struct Case {
        const char* format;
        const char* filled;
    };
    // The parts of 5 March 2012 07:05:09.
    const std::vector<int> parts = {2012, 3, 5, 7, 5, 9};
    // Parts are used up from left to right. With eight %d and six parts the result is 2012, 3, 5,
    // 7, 5, 9 run together, and the last two %d stay as written. Any conversion that is not
    // accepted, such as %s or one with a huge width, also stays as text.
    const Case cases[] = {
        {"'%04d-%02d-%02d %02d:%02d:%02d'", "'2012-03-05 07:05:09'"},
        {"'%d-%d-%d'", "'2012-3-5'"},
        {"'%d/%d/%d %d:%d:%d'", "'2012/3/5 7:5:9'"},
        {"%5d|", " 2012|"},
        {"100%% %d", "100% 2012"},
        // A format from a database's parameter rows may hold anything; nothing but integers is read.
        {"'%s %n %x'", "'%s %n %x'"},
        {"%d%d%d%d%d%d%d%d", "201235759%d%d"},
        {"%999999999d", "%999999999d"},
        {"%", "%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(FillDateFormat(c.format, parts), c.filled);
    }
    // The sign counts towards the width: three places for -5 leave room for one zero.
    EXPECT_EQ(FillDateFormat("%03d", {-5}), "-05");
}

// The text has no trailing digits, so 0.1 stays "0.1", and a value as small as 0.000001 is written
// as 0. Infinity and the undefined marker become NULL because neither has a numeric literal.
TEST(SQLLiteralTest, DoublesAreTrimmedAndWhatSQLCannotWriteIsNull) {
    EXPECT_EQ(DoubleText(0.1), "0.1");
    EXPECT_EQ(DoubleText(-1234.5678), "-1234.5678");
    EXPECT_EQ(DoubleText(0.000001), "0");
    EXPECT_EQ(DoubleText(kUndefinedDouble), "NULL");
    EXPECT_EQ(DoubleText(std::numeric_limits<double>::infinity()), "NULL");
}

// A database whose parameter rows ask for another date format and other truth literals.
class ParameterisedDatabase : public CDBDatabase {
public:
    // The quotes are part of the format, so the filled format is already the whole literal.
    std::string GetDateFormatStr() const override { return "'%d-%d-%d'"; }
    std::string GetDBDateFormatStr() const override { return "'%d/%d/%d %d:%d:%d'"; }
    std::string GetTRUEStr() const override { return "-1"; }
};

// A plain database and no database agree on dates but not on booleans: true is "1" with the one
// and "Y" with the other.
TEST(SQLLiteralTest, DatesAndBooleansFollowTheDatabaseAndAreIsoWithoutOne) {
    SDate date;
    date.Set(2012, 3, 5);
    SDateTime stamp;
    stamp.Set(2026, 12, 14, 7, 5, 0);
    const CDBDatabase plain;
    const ParameterisedDatabase parameterised;

    EXPECT_EQ(DateLiteral(nullptr, date), "'2012-03-05'");
    EXPECT_EQ(DateLiteral(&plain, date), "'2012-03-05'");
    EXPECT_EQ(DateLiteral(&parameterised, date), "'2012-3-5'");
    EXPECT_EQ(DateTimeLiteral(&plain, stamp), "'2026-12-14 07:05:00'");
    EXPECT_EQ(DateTimeLiteral(&parameterised, stamp), "'2026/12/14 7:5:0'");
    EXPECT_EQ(BooleanText(&plain, true), "1");
    EXPECT_EQ(BooleanText(&plain, false), "0");
    EXPECT_EQ(BooleanText(&parameterised, true), "-1");
    EXPECT_EQ(BooleanText(nullptr, true), "Y");
}

TEST(SQLLiteralTest, ValuesOfAnotherTableBecomeLiteralsOfTheTargetKind) {
    // Sets only the type; the caller then fills the member that belongs to that type.
    auto variant = [](DBVariantType type) {
        CDBVariant value;
        value.type = type;
        return value;
    };
    CDBVariant count = variant(DBVariantType::Long);
    count.longValue = 7;
    CDBVariant ratio = variant(DBVariantType::Double);
    ratio.doubleValue = 2.5;
    CDBVariant stamp = variant(DBVariantType::Date);
    stamp.dateValue.Set(2026, 12, 14, 7, 5, 0);
    CDBVariant memo = variant(DBVariantType::AString);
    memo.textValue = "a||b";
    const CDBDatabase database;

    EXPECT_EQ(SQLLiteralFromVariant(&database, variant(DBVariantType::Null), kDBKindText), "NULL");
    EXPECT_EQ(SQLLiteralFromVariant(&database, count, kDBKindInteger), "7");
    // Any conversion to a boolean goes through the database's truth literal, so the 7 is not
    // copied but becomes "1".
    EXPECT_EQ(SQLLiteralFromVariant(&database, count, kDBKindBoolean), "1");
    EXPECT_EQ(SQLLiteralFromVariant(nullptr, count, kDBKindBoolean), "Y");
    EXPECT_EQ(SQLLiteralFromVariant(&database, ratio, kDBKindDouble), "2.5");
    // An integer target has no place for the fraction, so 2.5 gives "2".
    EXPECT_EQ(SQLLiteralFromVariant(&database, ratio, kDBKindInteger), "2");
    EXPECT_EQ(SQLLiteralFromVariant(&database, stamp, kDBKindDateTime), "'2026-12-14 07:05:00'");
    // The target kind rules, not the source: the stamp holds 07:05, but a date column receives the
    // day alone.
    EXPECT_EQ(SQLLiteralFromVariant(nullptr, stamp, kDBKindDate), "'2026-12-14'");
    // Texts come unquoted for QuoteSQLText, which keeps a stored memo's bars as they are.
    EXPECT_EQ(SQLLiteralFromVariant(&database, memo, kDBKindMemo), "a||b");
    EXPECT_EQ(QuoteSQLText(SQLLiteralFromVariant(&database, memo, kDBKindMemo), kDBKindMemo), "'a||b'");
}

} // namespace
