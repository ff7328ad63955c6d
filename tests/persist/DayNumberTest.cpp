#include "persist/DayNumber.h"

#include <gtest/gtest.h>

namespace {

// Whole days count from 1 January 2000 in both directions, and the time of day is the fraction after them, so
// an evening before the base date is a little more than a whole negative day.
TEST(DayNumberTest, DaysCountFromTheFirstOf2000AcrossItsBoundary) {
    struct Case {
        int year, month, day, hour, minute, second;
        double dayNumber;
    };
    const Case cases[] = {
        {2000, 1, 1, 0, 0, 0, 0.0},     {1999, 12, 31, 18, 0, 0, -0.25}, {1999, 12, 31, 0, 0, 0, -1.0},
        {2000, 1, 1, 6, 0, 0, 0.25},    {2000, 3, 1, 12, 0, 0, 60.5},    {1900, 3, 1, 0, 0, 0, -36465.0},
        {2024, 2, 29, 0, 0, 0, 8825.0},
    };
    for (const Case& c : cases) {
        SDateTime dateTime;
        dateTime.Set(c.year, c.month, c.day, c.hour, c.minute, c.second);
        SCOPED_TRACE(dateTime.Format());
        EXPECT_DOUBLE_EQ(DateTimeToDayNumber(dateTime), c.dayNumber);
        const SDate date = DayNumberToDate(c.dayNumber);
        EXPECT_EQ(date.year, c.year);
        EXPECT_EQ(date.month, c.month);
        EXPECT_EQ(date.day, c.day);
    }
}

} // namespace
