/*
 * Checks how the date and time records are written as text, read from the clock and parsed. The
 * parse cases share one table: each row names a small wrapper that parses into a record with a
 * known value, and Outcome turns what happened into text, so records of different types are all
 * compared as strings. Years that depend on the clock have a test of their own.
 */
#include "base/DateTime.h"
#include "base/Calendar.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

namespace {

SDateTime MakeDateTime(int year, int month, int day, int hour, int minute, int second) {
    SDateTime result;
    result.Set(year, month, day, hour, minute, second);
    return result;
}

TEST(DateTimeFormatTest, WritesEachRecordInItsForm) {
    SDate date;
    date.Set(2012, 3, 5);
    STime time;
    time.Set(7, 5, 9);
    const SDateTime dateTime = MakeDateTime(2012, 3, 5, 7, 5, 9);

    // Day and month are written without padding, the parts of the time with two digits.
    EXPECT_EQ(date.Format(), "5.3.2012");
    EXPECT_EQ(time.Format(), "07:05:09");
    EXPECT_EQ(dateTime.Format(), "5.3.2012 07:05:09");
    EXPECT_EQ(dateTime.FormatCompact(), "20120305070509");
    // The compact form has a fixed width of 14 digits, so the year 12 becomes 0012.
    EXPECT_EQ(MakeDateTime(12, 1, 2, 0, 0, 0).FormatCompact(), "00120102000000");
}

TEST(DateTimeFormatTest, DefaultsAndClear) {
    // A fresh date is the first day of year 1 and not all zeros, so it is a real calendar day.
    EXPECT_EQ(SDate().Format(), "1.1.1");
    EXPECT_EQ(SDateTime().Format(), "1.1.1 00:00:00");
    STime time;
    time.Set(23, 59, 59);
    time.Clear();
    EXPECT_EQ(time.Format(), "00:00:00");
}

TEST(DateTimeFormatTest, OuterFormatReceivesTheTextInPlaceOfItsPercentS) {
    const SDateTime dateTime = MakeDateTime(2012, 3, 5, 7, 5, 9);
    EXPECT_EQ(dateTime.Format("-- Version %s"), "-- Version 5.3.2012 07:05:09");
    EXPECT_EQ(dateTime.Format("/* Date: %s  */"), "/* Date: 5.3.2012 07:05:09  */");
    STime time;
    time.Set(7, 5, 9);
    EXPECT_EQ(time.Format("[%s]"), "[07:05:09]");
    // Other percent signs are not conversions: they stay and read nothing.
    EXPECT_EQ(time.Format("100% %d at %s"), "100% %d at 07:05:09");
}

// The clock must agree with the C library's local time, read just before and just after.
TEST(DateTimeClockTest, ReadsLocalTimeWithFullYearAndMonthFromOne) {
    const auto localNow = [] {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        // std::tm counts years from 1900 and months from 0, hence the two offsets below.
        localtime_r(&now, &local);
        return MakeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                            local.tm_sec);
    };
    const SDateTime before = localNow();
    const SDateTime now = GetCurrentDateTime();
    const SDate today = GetCurrentDate();
    const STime timeOfDay = GetCurrentTimeOfDay();
    const SDateTime after = localNow();

    // Written as not earlier and not later, so readings within the same second pass, and so does a
    // second that ticks over between the calls.
    EXPECT_FALSE(IsEarlierDateTime(now, before)) << now.Format() << " before " << before.Format();
    EXPECT_FALSE(IsLaterDateTime(now, after)) << now.Format() << " after " << after.Format();
    // Date and time of day come from separate calls; joined, they must lie within the same bounds
    // as the combined reading.
    const SDateTime todayAtTime =
        MakeDateTime(today.year, today.month, today.day, timeOfDay.hour, timeOfDay.minute, timeOfDay.second);
    EXPECT_FALSE(IsEarlierDateTime(todayAtTime, before));
    EXPECT_FALSE(IsLaterDateTime(todayAtTime, after));
}

// Every parser reads into a record that already holds a known value, so a failure that still
// changes the record shows up as "fail, left ..." instead of "fail".
template <typename Record> std::string Outcome(bool ok, const Record &record, const Record &initial) {
    if (ok)
        return record.Format();
    // A record counts as unchanged when its text is the same as before.
    return record.Format() == initial.Format() ? "fail" : "fail, left " + record.Format();
}

SDate InitialDate() {
    SDate date;
    date.Set(1999, 9, 9);
    return date;
}

STime InitialTime() {
    STime time;
    time.Set(9, 9, 9);
    return time;
}

// The unusual time makes a kept time visible: parsing 5.3.2012 alone gives 5.3.2012 10:20:30.
SDateTime InitialDateTime() {
    return MakeDateTime(2000, 1, 1, 10, 20, 30);
}

template <typename Record, bool (*parse)(std::string_view, Record &)>
std::string Run(std::string_view text, Record initial) {
    // Parses into a copy, so that the initial value is still there to compare with.
    Record record = initial;
    const bool ok = parse(text, record);
    return Outcome(ok, record, initial);
}

// Takes exactly eight digits, year first: 2024022 and 202402290 fail by their length, and a letter
// O in place of a zero fails as well. The day must exist, so 20240229 passes and 20230229 does
// not.
std::string CompactDate(std::string_view text) {
    return Run<SDate, ParseCompactDate>(text, InitialDate());
}
// Hour 24 is accepted and kept as it is: 20120305240000 stays 24:00:00 on the 5th and does not
// move to the next day. Hour 25 and a minute or second of 60 fail.
std::string CompactDateTime(std::string_view text) {
    return Run<SDateTime, ParseCompactDateTime>(text, InitialDateTime());
}
// The text 1:30 has the right length but must fail. The colon comes ten places after the digit 0
// in ASCII, so arithmetic without a digit check would make the hour 1 * 10 + 10 = 20.
std::string CompactTime4(std::string_view text) {
    return Run<STime, ParseCompactTime4>(text, InitialTime());
}
// All six digits are required: 2359 is not completed with zero seconds, and blanks do not pass as
// digits.
std::string CompactTime6(std::string_view text) {
    return Run<STime, ParseCompactTime6>(text, InitialTime());
}
// ParseDate is also called with a third argument, so this wrapper and the next call it directly
// instead of through Run. Dot, comma, hyphen and slash all separate, and blanks around the text
// are ignored. A year of three digits is taken literally, while a number too large for its field
// fails instead of wrapping.
std::string DayFirst(std::string_view text) {
    SDate date = InitialDate();
    const bool ok = ParseDate(text, date);
    return Outcome(ok, date, InitialDate());
}
// The third argument swaps the first two numbers: 2.29.2024 is 29 February, and 13/1/2024 fails
// because there is no month 13.
std::string MonthFirst(std::string_view text) {
    SDate date = InitialDate();
    const bool ok = ParseDate(text, date, true);
    return Outcome(ok, date, InitialDate());
}
// Needs all three numbers: 2024.2 fails, whereas ParseDate accepts a day and month without a year.
std::string YearFirst(std::string_view text) {
    return Run<SDate, ParseDateYMD>(text, InitialDate());
}
// Seconds may be missing and become 0, but hour and minute are required. Unlike the compact forms,
// 24:00 fails. With PM, 12 is added to the hours 1 to 11, so 7:05 PM is 19:05, while 12:10 PM
// stays 12:10 and 12:10 am becomes 00:10. Hours 0 and 13 fail when AM or PM follows.
std::string Time(std::string_view text) {
    return Run<STime, ParseTime>(text, InitialTime());
}
// The date is stored before the time is judged: 5.3.2012 25:00 fails but leaves the new date
// beside the old time. When the date itself is wrong, as in 31.4.2012 07:00, the record keeps its
// value.
std::string DateTime(std::string_view text) {
    return Run<SDateTime, ParseDateTime>(text, InitialDateTime());
}

struct ParseCase {
    const char *parser;
    // All wrappers share this signature and answer with text, which lets one table hold parsers
    // for three record types.
    std::string (*parse)(std::string_view);
    const char *text;
    const char *expected;
};

// Expands to the function's name as a string and the function itself, filling the first two fields
// of a row, so the label of a failure cannot differ from the parser that ran.
#define PARSER(fn) #fn, fn

const ParseCase kParseCases[] = {
    {PARSER(CompactDate), "20240229", "29.2.2024"},
    {PARSER(CompactDate), "20230229", "fail"},
    {PARSER(CompactDate), "20241301", "fail"},
    {PARSER(CompactDate), "20240100", "fail"},
    {PARSER(CompactDate), "2024022", "fail"},
    {PARSER(CompactDate), "202402290", "fail"},
    {PARSER(CompactDate), "2O240101", "fail"},
    {PARSER(CompactDateTime), "20120305070509", "5.3.2012 07:05:09"},
    {PARSER(CompactDateTime), "20120305240000", "5.3.2012 24:00:00"},
    {PARSER(CompactDateTime), "20120305250000", "fail"},
    {PARSER(CompactDateTime), "20120305076000", "fail"},
    {PARSER(CompactDateTime), "20120305070560", "fail"},
    {PARSER(CompactDateTime), "20120231070509", "fail"},
    {PARSER(CompactDateTime), "2012030507050", "fail"},
    {PARSER(CompactTime4), "0730", "07:30:00"},
    {PARSER(CompactTime4), "2400", "24:00:00"},
    {PARSER(CompactTime4), "2500", "fail"},
    {PARSER(CompactTime4), "0760", "fail"},
    {PARSER(CompactTime4), "730", "fail"},
    {PARSER(CompactTime4), "1:30", "fail"}, // taken as digits it would read as 20:30
    {PARSER(CompactTime6), "235959", "23:59:59"},
    {PARSER(CompactTime6), "240000", "24:00:00"},
    {PARSER(CompactTime6), "235960", "fail"},
    {PARSER(CompactTime6), "2359", "fail"},
    {PARSER(CompactTime6), "23 59 ", "fail"},

    {PARSER(DayFirst), "5.3.2012", "5.3.2012"},
    {PARSER(DayFirst), " \t5,3,2012 ", "5.3.2012"},
    {PARSER(DayFirst), "5-3-2012", "5.3.2012"},
    {PARSER(DayFirst), "29-2-2023", "fail"},
    {PARSER(DayFirst), "29.2.2000", "29.2.2000"},
    {PARSER(DayFirst), "29.2.1900", "fail"},
    {PARSER(DayFirst), "31/4/2012", "fail"},
    {PARSER(DayFirst), "0.3.2012", "fail"},
    {PARSER(DayFirst), "5.0.2012", "fail"},
    {PARSER(DayFirst), "5.13.2012", "fail"},
    {PARSER(DayFirst), "1.3.150", "1.3.150"},
    {PARSER(DayFirst), "1.3.40000", "fail"}, // does not fit the record's year
    {PARSER(DayFirst), "99999999999999999999.3.2012", "fail"},
    {PARSER(DayFirst), "5", "fail"},
    {PARSER(DayFirst), "", "fail"},
    {PARSER(DayFirst), "March", "fail"},
    {PARSER(MonthFirst), "2.29.2024", "29.2.2024"},
    {PARSER(MonthFirst), "12/31/1999", "31.12.1999"},
    {PARSER(MonthFirst), "2/29/2023", "fail"},
    {PARSER(MonthFirst), "13/1/2024", "fail"},
    {PARSER(YearFirst), "2024-02-29", "29.2.2024"},
    {PARSER(YearFirst), "1999/12/31", "31.12.1999"},
    {PARSER(YearFirst), "2023.2.29", "fail"},
    {PARSER(YearFirst), "2024.2", "fail"},

    {PARSER(Time), "7:05", "07:05:00"},
    {PARSER(Time), " 23:59:59 ", "23:59:59"},
    {PARSER(Time), "7.05", "07:05:00"},
    {PARSER(Time), "7-05-30", "07:05:30"},
    {PARSER(Time), "7,05/30", "07:05:30"},
    {PARSER(Time), "0:00", "00:00:00"},
    {PARSER(Time), "24:00", "fail"},
    {PARSER(Time), "7:60", "fail"},
    {PARSER(Time), "7:05:60", "fail"},
    {PARSER(Time), "7", "fail"},
    {PARSER(Time), "", "fail"},
    {PARSER(Time), "7:05 PM", "19:05:00"},
    {PARSER(Time), "7:05pm", "19:05:00"},
    {PARSER(Time), "11:59:59 Pm", "23:59:59"},
    {PARSER(Time), "12:10 PM", "12:10:00"},
    {PARSER(Time), "12:10 am", "00:10:00"},
    {PARSER(Time), "7:05 AM", "07:05:00"},
    {PARSER(Time), "0:30 AM", "fail"},
    {PARSER(Time), "13:00 PM", "fail"},
    {PARSER(Time), "PM", "fail"},

    {PARSER(DateTime), "5.3.2012 07:05:09", "5.3.2012 07:05:09"},
    {PARSER(DateTime), "  5.3.2012\t7:05 PM ", "5.3.2012 19:05:00"},
    {PARSER(DateTime), "5.3.2012", "5.3.2012 10:20:30"}, // no time: the time is kept
    {PARSER(DateTime), "5.3.2012 25:00", "fail, left 5.3.2012 10:20:30"},
    {PARSER(DateTime), "31.4.2012 07:00", "fail"},
    {PARSER(DateTime), "", "fail"},
};

TEST(DateTimeParseTest, ReadsValidTextsAndLeavesTheRecordOnFailure) {
    for (const ParseCase &c : kParseCases) {
        // Names the parser and its input, since all rows fail at the same EXPECT below.
        SCOPED_TRACE(std::string(c.parser) + "(\"" + c.text + "\")");
        EXPECT_EQ(c.parse(c.text), c.expected);
    }
}

// The year of a short date comes from the clock, so the expectations do too.
TEST(DateTimeParseTest, ShortYearsTakeTheCurrentYearAndCentury) {
    const int currentYear = GetCurrentDate().year;
    // Integer division drops the last two digits: 2026 / 100 * 100 = 2000. The short years below
    // are added to this.
    const int century = currentYear / 100 * 100;

    SDate date;
    ASSERT_TRUE(ParseDate("5.3", date));
    EXPECT_EQ(date.Format(), "5.3." + std::to_string(currentYear));
    // Any year ending in 24 is a leap year, whatever the century.
    ASSERT_TRUE(ParseDate("29/2/24", date));
    EXPECT_EQ(date.Format(), "29.2." + std::to_string(century + 24));
    // A year of 0 is a short year too and gives the first year of the century, not the year 0.
    ASSERT_TRUE(ParseDate("1.1.0", date));
    EXPECT_EQ(date.Format(), "1.1." + std::to_string(century));
    ASSERT_TRUE(ParseDateYMD("99-12-31", date));
    // Short years stay in the current century even when that lies ahead: with a clock in 2026, 99
    // means 2099 and not 1999.
    EXPECT_EQ(date.Format(), "31.12." + std::to_string(century + 99));
}

} // namespace
