/*
 * Pins down how numbers are compared, rounded, parsed and formatted, mostly through tables of edge
 * cases. The parsers return a success flag and write the value through a reference, so both are
 * checked, also on failure. Two tests touch process-wide state, the numeric locale and the yes/no
 * words, and put it back to a known setting.
 */
#include "base/Numbers.h"
#include "base/BaseLibrary.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

TEST(UndefinedValueTest, IsANaN) {
    // A NaN is unequal even to itself, so an equality check could not prove this.
    EXPECT_TRUE(IsNaNDouble(kUndefinedDouble));
}

TEST(IsEqualDoubleTest, ComparesAtTheDecimalsOfTheMagnitude) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double a;
        double b;
        bool equal;
    };
    // Equality depends on the magnitude: near 1, a difference of 0.0000049 is below half a unit of
    // the fifth decimal and is ignored, while 0.000006 is not. Unlike with ==, two NaNs count as
    // equal here.
    const Case cases[] = {
        {1.0000049, 1.0, true},
        {1.000006, 1.0, false},
        {-1.0000049, -1.0, true},
        {-1.000006, -1.0, false},
        {1.0, 1.0011, false},
        // 5 decimals below 1e7, 4 from there on
        {9999999.00004, 9999999.0, false},
        {10000000.00004, 10000000.0, true},
        {123456789.0004, 123456789.0, true},
        {123456789.0006, 123456789.0, false},
        // both fractions are measured from the same integer
        {2.0, 1.9999999, true},
        {1.9999999, 2.0, true},
        {-2.0, -1.9999999, true},
        {0.0000004, -0.0000004, true},
        {nan, nan, true},
        {kUndefinedDouble, nan, true},
        {nan, 0.0, false},
        {0.0, nan, false},
        {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(), true},
        {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
        EXPECT_EQ(IsEqualDouble(c.a, c.b), c.equal);
    }
    EXPECT_TRUE(IsDoubleZero(-0.0000004));
    EXPECT_FALSE(IsDoubleZero(0.00001));
}

TEST(CompareDoubleTest, FallsBackToPlainOrderWhenCloseButNotEqual) {
    struct Case {
        double a;
        double b;
        int expected;
    };
    // 1 and 1.0005 are not equal at five decimals, so their plain order gives the sign; 1.0000001
    // is equal to 1 and gives 0.
    const Case cases[] = {
        {1.0, 1.0005, -1}, {1.0005, 1.0, 1}, {1.0, 1.0000001, 0}, {1.0, 1.01, -1}, {2.0, 1.0, 1}, {-3.5, -3.5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
        EXPECT_EQ(CompareDouble(c.a, c.b), c.expected);
    }
}

TEST(RoundingTest, RoundsHalfAwayFromZero) {
    EXPECT_EQ(RoundToLong(2.5), 3);
    EXPECT_EQ(RoundToLong(-2.5), -3);
    EXPECT_EQ(RoundToLong(2.4999), 2);
    EXPECT_EQ(RoundToLong(-0.4), 0);
    // NaN and 1e300 have no nearest long; both give the smallest long.
    EXPECT_EQ(RoundToLong(std::nan("")), std::numeric_limits<long>::min());
    EXPECT_EQ(RoundToLong(1e300), std::numeric_limits<long>::min());

    EXPECT_DOUBLE_EQ(RoundToDecimals(1.25, 1), 1.3);
    EXPECT_DOUBLE_EQ(RoundToDecimals(-1.25, 1), -1.3);
    EXPECT_DOUBLE_EQ(RoundToDecimals(12.3449, 3), 12.345);
    EXPECT_DOUBLE_EQ(RoundToDecimals(7.5, 0), 8.0);
    // A negative number of decimals acts like 0, so -7.5 becomes -8; 40 decimals leave 0.1 as it
    // is.
    EXPECT_DOUBLE_EQ(RoundToDecimals(-7.5, -2), -8.0);
    EXPECT_DOUBLE_EQ(RoundToDecimals(0.1, 40), 0.1);
}

TEST(TextToDoubleTest, AcceptsOnlyWholeNumbers) {
    struct Case {
        const char* text;
        bool ok;
        double value;
        const char* textAfter;
    };
    // The first comma is turned into a point in the caller's own text, even when parsing fails:
    // "1,5,5" becomes "1.5,5", reading stops at the second comma, and 1.5 is left in the value. An
    // empty text is a valid 0, but blanks alone are not.
    const Case cases[] = {
        {"3,5", true, 3.5, "3.5"},
        {" 12.25 \t", true, 12.25, " 12.25 \t"},
        {"1e3", true, 1000, "1e3"},
        {" -0.00 ", true, 0, " -0.00 "},
        {"\t-.0\t", true, 0, "\t-.0\t"},
        {"0", true, 0, "0"},
        {"", true, 0, ""},
        {"   ", false, 0, "   "},
        {".0", false, 0, ".0"},
        {"+0", false, 0, "+0"},
        {"-", false, 0, "-"},
        {"-0x", false, 0, "-0x"},
        {"abc", false, 0, "abc"},
        {"1.5x", false, 1.5, "1.5x"},
        {"1,5,5", false, 1.5, "1.5,5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = c.text;
        // A start value that no row expects shows that the function writes its result on failure
        // too.
        double value = -99;
        EXPECT_EQ(TextToDouble(text, value), c.ok);
        EXPECT_DOUBLE_EQ(value, c.value);
        EXPECT_EQ(text, c.textAfter);
    }
}

// The window library switches the process to the user's locale; numbers must not follow it.
TEST(TextToDoubleTest, IgnoresTheProcessNumericLocale) {
    // Copied into a string, because a later setlocale call may overwrite the buffer this one
    // returned.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "cs_CZ.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    std::string text = "2.75";
    double value = 0;
    const bool ok = TextToDouble(text, value);
    const std::string formatted = FormatDouble(2.75, 2);
    // The locale belongs to the whole process, so it is restored before the checks; the results
    // were taken while the decimal comma was active.
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_TRUE(ok);
    EXPECT_DOUBLE_EQ(value, 2.75);
    EXPECT_EQ(formatted, "2.75");
}

TEST(TextToLongTest, ReadsTheLeadingIntegerAndTellsWhetherTheTextWasJustThat) {
    struct Case {
        const char* text;
        long value;
        bool whole;
    };
    // The flag is true only for a single integer in range, with whitespace allowed around it. The
    // value is set regardless: "1e24" stops at the e and gives 1, a text without digits gives 0,
    // and a number out of range gives the nearest limit. The limits are those of a 64-bit long.
    const Case cases[] = {
        {"42", 42, true},
        {" \t-12 \r\n", -12, true},
        {"\n+7", 7, true},
        {"-9223372036854775808", std::numeric_limits<long>::min(), true},
        {"  -12ab", -12, false},
        {"12abc", 12, false},
        {"2.7", 2, false},
        {"1e24", 1, false},
        {"1 2", 1, false},
        {"abc", 0, false},
        {"-", 0, false},
        {"", 0, false},
        {"   ", 0, false},
        {"99999999999999999999", std::numeric_limits<long>::max(), false},
        {"9223372036854775808", std::numeric_limits<long>::max(), false},
        {"-99999999999999999999", std::numeric_limits<long>::min(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        long value = -1;
        EXPECT_EQ(TextToLong(c.text, value), c.whole);
        EXPECT_EQ(value, c.value);
    }
}

TEST(FormatTest, FormatDoubleTrimDropsNoiseAndTrailingZeros) {
    struct Case {
        double x;
        int decimals;
        const char* expected;
    };
    // Digits past the fifth decimal count as noise, so 1.000001 at six decimals prints as 1, while
    // 1.00001 at five keeps its last digit. Trimming must stop at the decimal point, or 100 would
    // lose its zeros.
    const Case cases[] = {
        {0.1, 7, "0.1"},   {2.5, 3, "2.5"},   {1.00001, 5, "1.00001"}, {1.0000001, 7, "1"}, {1.000001, 6, "1"},
        {100.0, 0, "100"}, {100.0, 2, "100"}, {-2.5, 2, "-2.5"},       {0.0, 3, "0"},       {1234.5678, 2, "1234.57"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " at " << c.decimals);
        EXPECT_EQ(FormatDoubleTrim(c.x, c.decimals), c.expected);
    }
}

TEST(FormatTest, OtherFormats) {
    EXPECT_EQ(FormatDouble(2.0 / 3, 3), "0.667");
    EXPECT_EQ(FormatPercent(1, 3, 2), "33.33");
    EXPECT_EQ(FormatPercent(1, 2, 0), "50");
    EXPECT_EQ(FormatPercent(1, 0, 2), "N/A");
    EXPECT_EQ(FormatLong(-42), "-42");
    EXPECT_EQ(FormatUnsigned(4294967295ul), "4294967295");
    // The lowest byte is printed first: 01, 80, FF. The top byte does not appear.
    EXPECT_EQ(FormatColorHTML(0x00FF8001), "#0180FF");
}

TEST(YesNoTextTest, StartupRestoresTheBuiltInWords) {
    // Other words are set first, so that the startup call visibly has something to replace.
    SetYesNoTexts("Yes", "No");
    EXPECT_EQ(YesNoText(true), "Yes");
    EXPECT_EQ(YesNoText(false), "No");
    BaseLibraryStartup();
    EXPECT_EQ(YesNoText(true), "Ano");
    EXPECT_EQ(YesNoText(false), "Ne");
}
