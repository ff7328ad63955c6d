/*
 * Checks the calendar arithmetic on dates, times of day and their combination: month lengths,
 * differences, weekdays, day numbers, shifts by days or seconds, and ordering. Most tests run a
 * table of worked cases placed around leap days, century years and year ends. Results of the
 * shifts are compared as formatted text, which also labels a failing row.
 */
#include "base/Calendar.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Set fills an existing record; returning one by value lets a table row build its dates in place.
SDate MakeDate(int year, int month, int day) {
    SDate result;
    result.Set(year, month, day);
    return result;
}

SDateTime MakeDateTime(int year, int month, int day, int hour, int minute, int second) {
    SDateTime result;
    result.Set(year, month, day, hour, minute, second);
    return result;
}

TEST(CalendarTest, DaysInMonthFollowsTheLeapYearRule) {
    // 2000 is a leap year because 400 divides it, 1900 is not because only 100 does. A month
    // outside 1 to 12 gives 0 days.
    const struct {
        int year, month, expected;
    } cases[] = {
        {2023, 1, 31}, {2023, 2, 28},  {2024, 2, 29}, {2000, 2, 29}, {1900, 2, 28},
        {2023, 4, 30}, {2023, 12, 31}, {2023, 0, 0},  {2023, 13, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.month) + "/" + std::to_string(c.year));
        EXPECT_EQ(DaysInMonth(c.year, c.month), c.expected);
    }
}

TEST(CalendarTest, DaysBetweenCountsLeapDaysOfTheGregorianCalendar) {
    // The result is second minus first, so swapped dates give a negative count. From 1900 to 2000
    // there are 100 * 365 days and 24 leap days, 1904 to 1996, which makes 36524; the next hundred
    // years start with the leap year 2000 and have 25.
    const struct {
        SDate first, second;
        long expected;
    } cases[] = {
        {MakeDate(2000, 2, 28), MakeDate(2000, 3, 1), 2},    {MakeDate(1900, 2, 28), MakeDate(1900, 3, 1), 1},
        {MakeDate(2000, 3, 1), MakeDate(2000, 2, 28), -2},   {MakeDate(1999, 12, 31), MakeDate(2000, 1, 1), 1},
        {MakeDate(1900, 1, 1), MakeDate(2000, 1, 1), 36524}, {MakeDate(2000, 1, 1), MakeDate(2100, 1, 1), 36525},
        {MakeDate(1, 1, 1), MakeDate(2001, 1, 1), 730485},   {MakeDate(2024, 5, 17), MakeDate(2024, 5, 17), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first.Format() + " to " + c.second.Format());
        EXPECT_EQ(DaysBetween(c.first, c.second), c.expected);
    }
}

TEST(CalendarTest, MonthsSecondsAndMinutesBetween) {
    // Only year and month count, not the day: 12 + 2 - 11 = 3, although little more than two
    // months lie between the dates.
    EXPECT_EQ(MonthsBetween(MakeDate(2023, 11, 30), MakeDate(2024, 2, 1)), 3);
    EXPECT_EQ(MonthsBetween(MakeDate(2024, 2, 1), MakeDate(2023, 11, 30)), -3);

    EXPECT_EQ(SecondsBetween(MakeDateTime(1999, 12, 31, 23, 59, 59), MakeDateTime(2000, 1, 1, 0, 0, 1)), 2);
    EXPECT_EQ(SecondsBetween(MakeDateTime(2000, 1, 1, 0, 0, 1), MakeDateTime(1999, 12, 31, 23, 59, 59)), -2);
    // Two days and not one, since 29 February 2000 lies between.
    EXPECT_EQ(SecondsBetween(MakeDateTime(2000, 2, 28, 12, 0, 0), MakeDateTime(2000, 3, 1, 12, 0, 0)), 2 * 86400);
    // Far enough apart to overflow 32 bits.
    EXPECT_EQ(SecondsBetween(MakeDateTime(1900, 1, 1, 0, 0, 0), MakeDateTime(2000, 1, 1, 0, 0, 0)), 36524LL * 86400);

    STime first, second;
    // In minutes of the day the two times are 1439 and 1, so second minus first is -1438. A wrap
    // over midnight would have given 2.
    first.Set(23, 59, 30);
    second.Set(0, 1, 0);
    // Times of day only: no wrap over midnight, and the seconds do not count.
    EXPECT_EQ(MinutesBetween(first, second), -1438);
    EXPECT_EQ(MinutesBetween(second, first), 1438);
}

TEST(CalendarTest, DayOfWeekRunsMondayToSunday) {
    // Monday is 1 and Sunday 7. 400 Gregorian years hold 146097 days, exactly 20871 weeks, so the
    // year 0 starts on a Saturday like 2000.
    const struct {
        int year, month, day, expected;
    } cases[] = {
        {2024, 1, 1, 1}, {2024, 1, 7, 7}, {2024, 2, 29, 4}, {2000, 1, 1, 6},
        {2000, 3, 1, 3}, {1900, 1, 1, 1}, {0, 1, 1, 6}, // 400 years make whole weeks, so as 1.1.2000
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(MakeDate(c.year, c.month, c.day).Format());
        EXPECT_EQ(DayOfWeek(c.year, c.month, c.day), c.expected);
    }
}

// Walking day by day over two centuries, the weekday must advance by one each day and the day count
// by one: this ties the weekday formula, AddDays and DaysBetween to each other.
TEST(CalendarTest, WeekdaysAndDayCountsAgreeDayByDay) {
    const SDate start = MakeDate(1899, 12, 25);
    SDate date = start;
    int weekday = DayOfWeek(date.year, date.month, date.day);
    // 200 * 366 = 73200 steps lead from Christmas 1899 into May 2100, so the walk passes the end
    // of February in 1900 and 2100, which have no leap day, and in 2000, which has one.
    for (long n = 1; n <= 200 * 366; ++n) {
        const SDate next = AddDays(date, 1);
        const int nextWeekday = DayOfWeek(next.year, next.month, next.day);
        // The remainder turns 7 into 1 and otherwise just adds one. ASSERT ends the walk at the
        // first wrong day instead of reporting every later one too.
        ASSERT_EQ(nextWeekday, weekday % 7 + 1) << next.Format();
        ASSERT_EQ(DaysBetween(start, next), n) << next.Format();
        ASSERT_EQ(CompareDate(PreviousDay(next), date), 0) << next.Format();
        date = next;
        weekday = nextWeekday;
    }
}

TEST(CalendarTest, DayOfYearCountsFromZero) {
    EXPECT_EQ(DayOfYear(2023, 1, 1), 0);
    // 1 January is 0, so 1 March is 31 + 28 = 59, and 60 in a leap year. The last day of a leap
    // year is therefore 365.
    EXPECT_EQ(DayOfYear(2023, 3, 1), 59);
    EXPECT_EQ(DayOfYear(2024, 3, 1), 60);
    EXPECT_EQ(DayOfYear(2024, 12, 31), 365);
}

TEST(CalendarTest, PreviousDayAndAddDaysCrossMonthAndYearEnds) {
    // From 31.1.2024, 29 days lead to the leap day and the 30th to 1 March. The shift of -36524
    // undoes the century counted in the DaysBetween test.
    const struct {
        SDate date;
        long n;
        const char* expected;
    } cases[] = {
        {MakeDate(2024, 1, 31), 30, "1.3.2024"}, {MakeDate(2024, 3, 1), -1, "29.2.2024"},
        {MakeDate(1900, 3, 1), -1, "28.2.1900"}, {MakeDate(2000, 1, 1), -1, "31.12.1999"},
        {MakeDate(2000, 1, 1), 366, "1.1.2001"}, {MakeDate(2000, 1, 1), -36524, "1.1.1900"},
        {MakeDate(2024, 5, 17), 0, "17.5.2024"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date.Format() + " + " + std::to_string(c.n));
        EXPECT_EQ(AddDays(c.date, c.n).Format(), c.expected);
    }
    EXPECT_EQ(PreviousDay(MakeDate(2000, 1, 1)).Format(), "31.12.1999");
    EXPECT_EQ(PreviousDay(MakeDate(2024, 3, 1)).Format(), "29.2.2024");
}

TEST(CalendarTest, AddSecondsCarriesAndBorrowsAcrossDays) {
    // Negative shifts must borrow: from 1.3.2000 00:00:30, one day back is 29.2. at 00:00:30, and
    // 31 seconds more give 28.2. at 23:59:59. The largest shift is 36600 days: 36525 reach
    // 1.1.2100 and the other 75 reach 17 March, as 2100 has no leap day.
    const struct {
        SDateTime from;
        long long seconds;
        const char* expected;
    } cases[] = {
        {MakeDateTime(2000, 1, 1, 0, 0, 0), -1, "31.12.1999 23:59:59"},
        {MakeDateTime(1999, 12, 31, 23, 59, 59), 86401, "2.1.2000 00:00:00"},
        {MakeDateTime(2000, 2, 28, 23, 0, 0), 3600, "29.2.2000 00:00:00"},
        {MakeDateTime(2000, 3, 1, 0, 0, 30), -86400 - 31, "28.2.2000 23:59:59"},
        {MakeDateTime(2000, 1, 1, 12, 0, 0), -3LL * 86400 - 12 * 3600, "29.12.1999 00:00:00"},
        {MakeDateTime(2000, 1, 1, 12, 30, 15), 0, "1.1.2000 12:30:15"},
        {MakeDateTime(2000, 1, 1, 0, 0, 0), 100LL * 366 * 86400, "17.3.2100 00:00:00"},
        // Hour 24 from the compact forms ends up as midnight of the next day.
        {MakeDateTime(2024, 2, 29, 24, 0, 0), 0, "1.3.2024 00:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from.Format() + " + " + std::to_string(c.seconds) + " s");
        SDateTime result;
        AddSecondsToDateTime(c.from, c.seconds, result);
        EXPECT_EQ(result.Format(), c.expected);
    }

    // Source and result may be the same record, so the function must not read a source field that
    // it has already overwritten.
    SDateTime inPlace = MakeDateTime(1999, 12, 31, 23, 59, 59);
    AddSecondsToDateTime(inPlace, 2, inPlace);
    EXPECT_EQ(inPlace.Format(), "1.1.2000 00:00:01");
}

TEST(CalendarTest, ComparisonsOrderByTheMostSignificantField) {
    // In the rows across a year, month, day, hour or minute, a lower field points the other way:
    // 31.12.2023 23:59:59 is earlier than 1.1.2024 although its month, day and time are all
    // larger. A comparison that let a lower field win would answer 1.
    const struct {
        SDateTime first, second;
        int expected;
    } cases[] = {
        {MakeDateTime(2023, 12, 31, 23, 59, 59), MakeDateTime(2024, 1, 1, 0, 0, 0), -1},
        {MakeDateTime(2024, 1, 31, 0, 0, 0), MakeDateTime(2024, 2, 1, 0, 0, 0), -1},
        {MakeDateTime(2024, 2, 1, 23, 0, 0), MakeDateTime(2024, 2, 2, 0, 0, 0), -1},
        {MakeDateTime(2024, 2, 1, 10, 59, 59), MakeDateTime(2024, 2, 1, 11, 0, 0), -1},
        {MakeDateTime(2024, 2, 1, 10, 30, 59), MakeDateTime(2024, 2, 1, 10, 31, 0), -1},
        {MakeDateTime(2024, 2, 1, 10, 30, 1), MakeDateTime(2024, 2, 1, 10, 30, 2), -1},
        {MakeDateTime(2024, 2, 1, 10, 30, 1), MakeDateTime(2024, 2, 1, 10, 30, 1), 0},
        {MakeDateTime(-5, 1, 1, 0, 0, 0), MakeDateTime(5, 1, 1, 0, 0, 0), -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first.Format() + " vs " + c.second.Format());
        EXPECT_EQ(CompareDateTime(c.first, c.second), c.expected);
        // The answer is exactly -1, 0 or 1, and swapping the arguments flips its sign.
        EXPECT_EQ(CompareDateTime(c.second, c.first), -c.expected);
        // Both tests are strict: for the row of equal values neither earlier nor later holds.
        EXPECT_EQ(IsEarlierDateTime(c.first, c.second), c.expected < 0);
        EXPECT_EQ(IsLaterDateTime(c.first, c.second), c.expected > 0);
        EXPECT_EQ(IsLaterDateTime(c.second, c.first), c.expected < 0);

        // Splits each value into date and time of day, to check that the separate comparisons
        // agree with the combined one.
        const SDate firstDate = MakeDate(c.first.year, c.first.month, c.first.day);
        const SDate secondDate = MakeDate(c.second.year, c.second.month, c.second.day);
        const int dateOrder = CompareDate(firstDate, secondDate);
        EXPECT_EQ(CompareDate(secondDate, firstDate), -dateOrder);
        STime firstTime, secondTime;
        firstTime.Set(c.first.hour, c.first.minute, c.first.second);
        secondTime.Set(c.second.hour, c.second.minute, c.second.second);
        // The date decides; only on the same day does the time of day.
        EXPECT_EQ(dateOrder != 0 ? dateOrder : CompareTime(firstTime, secondTime), c.expected);
        EXPECT_EQ(CompareTime(secondTime, firstTime), -CompareTime(firstTime, secondTime));
    }
}

} // namespace
