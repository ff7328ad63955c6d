#pragma once

#include "base/DateTime.h"

// Calendar arithmetic on the date records: month lengths, distances between dates and times, weekdays,
// moving a date or a date-time, and their order. Proleptic Gregorian calendar, local time throughout.

// 28 to 31; 0 for a month outside 1 to 12.
int DaysInMonth(int year, int month);
// Days from the first date to the second, negative when the second is earlier.
long DaysBetween(const SDate &first, const SDate &second);
// (year2 - year1) * 12 + month2 - month1: calendar months, whatever the days.
int MonthsBetween(const SDate &first, const SDate &second);
// Seconds from the first date-time to the second, negative when the second is earlier.
long long SecondsBetween(const SDateTime &first, const SDateTime &second);
// Minutes from the first time of day to the second, ignoring seconds.
int MinutesBetween(const STime &first, const STime &second);
// 1 for Monday up to 7 for Sunday.
int DayOfWeek(int year, int month, int day);
// Days since 1 January of that year (0 for 1 January).
int DayOfYear(int year, int month, int day);

SDate PreviousDay(const SDate &date);
// The date n days later, or earlier for a negative n.
SDate AddDays(const SDate &date, long n);
// The date-time that many seconds later, or earlier for a negative count; result may be dateTime itself.
void AddSecondsToDateTime(const SDateTime &dateTime, long long seconds, SDateTime &result);

// -1, 0 or 1 as the first comes before, with or after the second.
int CompareDate(const SDate &first, const SDate &second);
int CompareTime(const STime &first, const STime &second);
int CompareDateTime(const SDateTime &first, const SDateTime &second);
bool IsEarlierDateTime(const SDateTime &first, const SDateTime &second);
bool IsLaterDateTime(const SDateTime &first, const SDateTime &second);
