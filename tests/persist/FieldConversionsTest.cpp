/*
 * Checks the two ways a typed field gets its value: CopyDBVariantToField takes it from a loaded
 * database value, SetFieldFromText from the text of a dump field. In both, the column kind passed
 * along picks the rule, so one text can convert differently by kind and by path. Input that does
 * not fit ends in a fallback: false, zero, an empty text or the current time.
 */
#include "persist/FieldConversions.h"

#include "base/DateTime.h"
#include "persist/DBVariant.h"
#include "tests/persist/ReportCapture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Puts the number into the integer, boolean and floating-point members together, so a case need
// not know which one its conversion reads. The date member is not set here; a Date case fills it
// in afterwards.
CDBVariant Variant(DBVariantType type, std::int64_t number = 0, std::string text = {}) {
    CDBVariant value;
    value.type = type;
    value.longValue = number;
    value.boolValue = number != 0;
    value.doubleValue = static_cast<double>(number);
    value.textValue = std::move(text);
    return value;
}

TEST(FieldConversionsTest, LoadedValuesConvertByKind) {
    ReportCapture reports;
    bool flag = true;
    std::int32_t number = 5;
    long id = 5;
    double ratio = 5.0;
    std::string text = "old";

    CopyDBVariantToField(&flag, Variant(DBVariantType::AString, 0, "1"), "Flag", kDBKindBoolean);
    EXPECT_TRUE(flag);
    // Only the text "1" is true; a text "-1" is not.
    CopyDBVariantToField(&flag, Variant(DBVariantType::AString, 0, "-1"), "Flag", kDBKindBoolean);
    EXPECT_FALSE(flag);
    // The number -1 is true, unlike the text "-1" just before.
    CopyDBVariantToField(&flag, Variant(DBVariantType::Short, -1), "Flag", kDBKindBoolean);
    EXPECT_TRUE(flag);
    CopyDBVariantToField(&flag, Variant(DBVariantType::Null), "Flag", kDBKindBoolean);
    EXPECT_FALSE(flag);

    CDBVariant real = Variant(DBVariantType::Double);
    // The fraction is cut toward zero, where rounding down would give -8. The 1e12 below does not
    // fit 32 bits and ends at the largest value instead of wrapping.
    real.doubleValue = -7.9;
    CopyDBVariantToField(&number, real, "Count", kDBKindInteger);
    EXPECT_EQ(number, -7);
    real.doubleValue = 1e12;
    CopyDBVariantToField(&number, real, "Count", kDBKindInteger);
    EXPECT_EQ(number, 2147483647);
    CopyDBVariantToField(&id, Variant(DBVariantType::Long, 41), "ID", kDBKindInteger);
    EXPECT_EQ(id, 41);
    CopyDBVariantToField(&id, Variant(DBVariantType::Null), "ID", kDBKindInteger);
    EXPECT_EQ(id, 0);

    CopyDBVariantToField(&ratio, Variant(DBVariantType::AString, 0, "2,5"), "Ratio", kDBKindDouble);
    EXPECT_DOUBLE_EQ(ratio, 2.5);
    CDBVariant noon = Variant(DBVariantType::Date);
    // A date becomes its day number, counted from 1 January 2000: the 3rd is two whole days on and
    // noon adds a half, giving 2.5.
    noon.dateValue.Set(2000, 1, 3, 12, 0, 0);
    CopyDBVariantToField(&ratio, noon, "Ratio", kDBKindDouble);
    EXPECT_DOUBLE_EQ(ratio, 2.5);

    // Double bars become a line break for the memo kind, while the text kind below keeps them.
    CopyDBVariantToField(&text, Variant(DBVariantType::AString, 0, "a||b"), "Notice", kDBKindMemo);
    EXPECT_EQ(text, "a\r\nb");
    CopyDBVariantToField(&text, Variant(DBVariantType::WString, 0, "a||b"), "Name", kDBKindText);
    EXPECT_EQ(text, "a||b");
    CopyDBVariantToField(&text, Variant(DBVariantType::Null), "Name", kDBKindText);
    EXPECT_EQ(text, "");
    EXPECT_EQ(reports.Log(), "");
}

TEST(FieldConversionsTest, UnexpectedTypesAreLoggedAndGetTheFallback) {
    ReportCapture reports;
    // Each field starts with a value other than its fallback, so a conversion that left it
    // untouched would fail the checks below.
    bool flag = true;
    std::int32_t number = 5;
    std::string text = "old";
    SDateTime stamp;
    stamp.Set(1990, 1, 1, 0, 0, 0);

    CopyDBVariantToField(&flag, Variant(DBVariantType::Double, 1), "Flag", kDBKindBoolean);
    // Text is not parsed for an integer column, even when it reads as a number.
    CopyDBVariantToField(&number, Variant(DBVariantType::AString, 0, "12"), "Count", kDBKindInteger);
    CopyDBVariantToField(&text, Variant(DBVariantType::Long, 3), "Name", kDBKindText);
    CopyDBVariantToField(&stamp, Variant(DBVariantType::AString, 0, "garbage"), "Created", kDBKindDateTime);
    // Kind 3 matches no conversion, so the 9 is not stored; the message gives the type of the
    // value, 4 for Long, and not the kind.
    CopyDBVariantToField(&number, Variant(DBVariantType::Long, 9), "Odd", 3);

    EXPECT_FALSE(flag);
    EXPECT_EQ(number, 0);
    EXPECT_EQ(text, "");
    EXPECT_EQ(stamp.year, GetCurrentDateTime().year);
    EXPECT_EQ(reports.Log(), "Unknown boolean data type of 6 for column 'Flag'!\n"
                             "Unknown integer data type of 10 for column 'Count'!\n"
                             "Unknown text data type of 4 for column 'Name'!\n"
                             "Unknown dbdate data type of 10 for column 'Created'!\n"
                             "Unknown data type of 4 for column 'Odd'!\n");
    EXPECT_TRUE(reports.Boxes().empty());
}

TEST(FieldConversionsTest, NullDatesLoadAsNow) {
    SDate date;
    SDateTime stamp;
    CopyDBVariantToField(&date, Variant(DBVariantType::Null), "Day", kDBKindDate);
    CopyDBVariantToField(&stamp, Variant(DBVariantType::Null), "Created", kDBKindDateTime);
    const SDateTime now = GetCurrentDateTime();
    EXPECT_EQ(date.year, now.year);
    EXPECT_EQ(date.day, now.day);
    EXPECT_EQ(stamp.year, now.year);
}

TEST(FieldConversionsTest, DumpFieldsConvertByKind) {
    bool flag = false;
    for (const char* yes : {"Y", "y"}) {
        SetFieldFromText(&flag, yes, kDBKindBoolean);
        EXPECT_TRUE(flag) << yes;
    }
    // The text "1" is false in a dump field, though the same text loaded from the database is
    // true.
    for (const char* no : {"N", "0", "1", "NULL"}) {
        SetFieldFromText(&flag, no, kDBKindBoolean);
        EXPECT_FALSE(flag) << no;
    }
    std::int32_t number = 9;
    SetFieldFromText(&number, "-12", kDBKindInteger);
    EXPECT_EQ(number, -12);
    SetFieldFromText(&number, "null", kDBKindInteger);
    EXPECT_EQ(number, 0);
    double ratio = 9;
    SetFieldFromText(&ratio, "0.25", kDBKindDouble);
    EXPECT_DOUBLE_EQ(ratio, 0.25);
    SetFieldFromText(&ratio, "x", kDBKindDouble);
    EXPECT_EQ(ratio, 0.0);
    std::string text = "old";
    SetFieldFromText(&text, "NULL", kDBKindText);
    EXPECT_EQ(text, "");
    // A memo from a dump keeps its bars; they become line breaks when the row is stored and loaded again.
    SetFieldFromText(&text, "a||b", kDBKindMemo);
    EXPECT_EQ(text, "a||b");
}

TEST(FieldConversionsTest, DumpDatesReadBackInBothWrittenForms) {
    struct Case {
        const char* text;
        int kind;
        SDateTime expected; // year 0: today or now
    };
    auto at = [](int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
        SDateTime stamp;
        stamp.Set(year, month, day, hour, minute, second);
        return stamp;
    };
    // Unquoted dates run day, month, year, so 05-03-2012 is 5 March; quoted ones run year, month,
    // day. The last three cases give the current date: 2023 is no leap year, NULL holds no date,
    // and hour 25 discards the whole value, not just the time.
    const Case cases[] = {
        {"05-03-2012", kDBKindDate, at(2012, 3, 5)},
        {"'2012-03-05'", kDBKindDate, at(2012, 3, 5)},
        {"14-12-2026-07-05-09", kDBKindDateTime, at(2026, 12, 14, 7, 5, 9)},
        {"'2026-12-14 07:05:09'", kDBKindDateTime, at(2026, 12, 14, 7, 5, 9)},
        {"29-02-2023", kDBKindDate, at(0, 1, 1)},
        {"NULL", kDBKindDateTime, at(0, 1, 1)},
        {"14-12-2026-25-00-00", kDBKindDateTime, at(0, 1, 1)},
    };
    const SDateTime now = GetCurrentDateTime();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SDateTime read;
        if (c.kind == kDBKindDate) {
            SDate date;
            SetFieldFromText(&date, c.text, c.kind);
            read.Set(date.year, date.month, date.day, 0, 0, 0);
        } else {
            SetFieldFromText(&read, c.text, c.kind);
        }
        // The time of day is left out for the fallback, since the clock runs on between taking now
        // and the conversion.
        if (c.expected.year == 0) {
            EXPECT_EQ(read.year, now.year);
            EXPECT_EQ(read.month, now.month);
        } else {
            EXPECT_EQ(read.Format(), c.expected.Format());
        }
    }
}

} // namespace
