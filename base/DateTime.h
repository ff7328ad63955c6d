#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The system's own date, time-of-day and date-time records: log lines carry them, change stamps and
// lock times of the metabase compare them, and task runs name their result files after them.
// Everything is local time in the proleptic Gregorian calendar; there are no time zones.

// A calendar date. The default is 1.1. of year 1.
struct SDate {
    std::int16_t year = 1;
    std::uint8_t month = 1; // 1 to 12
    std::uint8_t day = 1;   // 1 to 31

    // Stores the fields as given, without checks.
    void Set(int year, int month, int day);
    // "%d.%d.%d": day, month, year without leading zeros (5.3.2012).
    std::string Format() const;
};

// A time of day. The default is 00:00:00.
struct STime {
    std::uint8_t hour = 0; // 0 to 23; the compact parsers also accept 24
    std::uint8_t minute = 0;
    std::uint8_t second = 0;

    // Stores the fields as given, without checks.
    void Set(int hour, int minute, int second);
    void Clear();
    // "%02d:%02d:%02d"; with an outer format (one that holds a "%s"), that format with the time text in
    // place of its "%s". An empty outer format counts as absent.
    std::string Format(std::string_view outerFormat = {}) const;
};

// A date and a time of day in one record. The default is 1.1.1 00:00:00.
struct SDateTime {
    std::int16_t year = 1;
    std::uint8_t month = 1;
    std::uint8_t day = 1;
    std::uint8_t hour = 0;
    std::uint8_t minute = 0;
    std::uint8_t second = 0;

    // Stores the fields as given, without checks.
    void Set(int year, int month, int day, int hour, int minute, int second);
    // "%d.%d.%d %02d:%02d:%02d" (day.month.year hh:mm:ss); an outer format as for STime::Format.
    std::string Format(std::string_view outerFormat = {}) const;
    // "%04d%02d%02d%02d%02d%02d" (YYYYMMDDhhmmss), the form used in file names.
    std::string FormatCompact() const;
};

// The system clock in local time.
SDate GetCurrentDate();
STime GetCurrentTimeOfDay();
SDateTime GetCurrentDateTime();

// Parsers answer whether the text was a valid value and change the record only when it was.

// Exactly 8 digits YYYYMMDD of a real calendar date.
bool ParseCompactDate(std::string_view text, SDate &date);
// Exactly 14 digits YYYYMMDDhhmmss; the hour may be 0 to 24, minute and second 0 to 59.
bool ParseCompactDateTime(std::string_view text, SDateTime &dateTime);
// Exactly 4 digits hhmm (hour 0 to 24, minute 0 to 59); the second becomes 0.
bool ParseCompactTime4(std::string_view text, STime &time);
// Exactly 6 digits hhmmss (hour 0 to 24, minute and second 0 to 59).
bool ParseCompactTime6(std::string_view text, STime &time);

// Day, month and year separated by '.', ',', '/' or '-' (month first with monthFirst). Without a year
// the current year is taken; a year of 99 or less is put into the current century.
bool ParseDate(std::string_view text, SDate &date, bool monthFirst = false);
// Year, month and day, separated as for ParseDate, with the same century rule.
bool ParseDateYMD(std::string_view text, SDate &date);
// Hour, minute and optional second separated by '.', ',', ':', '-' or '/', in 24-hour form or followed by
// "AM" or "PM" (any case) in 12-hour form, where the hour must be 1 to 12.
bool ParseTime(std::string_view text, STime &time);
// A date as ParseDate reads it (day first), then optionally a time as ParseTime reads it. When the date
// is read but the time is not, the answer is false and the record already holds the new date. Without
// a time the time fields keep their values.
bool ParseDateTime(std::string_view text, SDateTime &dateTime);
