/*
 * Turns a date into a running day number, calculates there and turns the result back, so month
 * ends and leap days need no cases of their own. DaysFromCivil and CivilFromDays undo each other
 * and must keep the same constants and the same March-based year. Date-times are split into a day
 * number and the seconds of the day. Comparisons skip the conversion and go field by field.
 */
#include "base/Calendar.h"

#include <initializer_list>

namespace {

constexpr int kMonthLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// 1900 is no leap year, 2000 is one.
bool IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// Day number of a date counted from 1.1.1970, for any year of the proleptic Gregorian calendar. The
// year is taken as starting in March so that the leap day falls at its end.
long long DaysFromCivil(int year, int month, int day) {
    const long long y = month <= 2 ? year - 1 : year;
    // Integer division truncates towards zero, so negative years are shifted first to round down:
    // year -1 gives era -1 and yearOfEra 399.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yearOfEra = y - era * 400;
    const long long monthFromMarch = month > 2 ? month - 3 : month + 9;
    // The fraction gives the days before the month, counted from 1 March: 0 for March, 31 for
    // April, 61 for May.
    const long long dayOfYear = (153 * monthFromMarch + 2) / 5 + day - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 400 years have 146097 days, and 719468 is the count from 1 March of year 0 to 1.1.1970. That
    // date gives era 4 and dayOfEra 135080: 584388 + 135080 - 719468 = 0.
    return era * 146097 + dayOfEra - 719468;
}

long long DaysFromCivil(const SDate& date) {
    return DaysFromCivil(date.year, date.month, date.day);
}

SDate CivilFromDays(long long days) {
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    // Leap days are taken out before dividing by 365. On the last day of an era, 146096, this
    // leaves 145999 and so year 399, where a plain division would give 400.
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Inverse of the month formula in DaysFromCivil: day 30 gives 0 (March), day 31 gives 1
    // (April).
    const long long monthFromMarch = (5 * dayOfYear + 2) / 153;
    const long long day = dayOfYear - (153 * monthFromMarch + 2) / 5 + 1;
    const long long month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
    // January and February close the March-based year, so their calendar year is one higher.
    const long long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    SDate result;
    result.Set(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day));
    return result;
}

constexpr long long kSecondsPerDay = 24 * 60 * 60;

long long SecondsOfDay(const SDateTime& dateTime) {
    return (dateTime.hour * 60LL + dateTime.minute) * 60 + dateTime.second;
}

SDate DateOf(const SDateTime& dateTime) {
    SDate date;
    date.Set(dateTime.year, dateTime.month, dateTime.day);
    return date;
}

// Fields in order of significance: the first that differs decides.
int CompareFields(std::initializer_list<int> first, std::initializer_list<int> second) {
    for (auto a = first.begin(), b = second.begin(); a != first.end(); ++a, ++b)
        if (*a != *b)
            return *a < *b ? -1 : 1;
    return 0;
}

} // namespace

int DaysInMonth(int year, int month) {
    // Must come before the table lookup, which month 0 or 13 would take outside the array.
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kMonthLengths[month - 1];
}

long DaysBetween(const SDate& first, const SDate& second) {
    return static_cast<long>(DaysFromCivil(second) - DaysFromCivil(first));
}

int MonthsBetween(const SDate& first, const SDate& second) {
    return (second.year - first.year) * 12 + second.month - first.month;
}

long long SecondsBetween(const SDateTime& first, const SDateTime& second) {
    const long long days = DaysBetween(DateOf(first), DateOf(second));
    // From 23:59:59 to 00:00:01 on the next day: 86400 + 1 - 86399 = 2.
    return days * kSecondsPerDay + SecondsOfDay(second) - SecondsOfDay(first);
}

int MinutesBetween(const STime& first, const STime& second) {
    // Does not wrap at midnight: 23:00 to 01:00 gives -1320.
    return (second.hour - first.hour) * 60 + second.minute - first.minute;
}

int DayOfWeek(int year, int month, int day) {
    // Day 0, 1.1.1970, was a Thursday; the remainder is taken upwards for the days before it.
    const long long fromMonday = ((DaysFromCivil(year, month, day) + 3) % 7 + 7) % 7;
    // Day 0 gives 3 from Monday, hence 4 for Thursday; 28.12.1969, day -4, gives 6 and so 7 for
    // Sunday.
    return static_cast<int>(fromMonday) + 1;
}

int DayOfYear(int year, int month, int day) {
    return static_cast<int>(DaysFromCivil(year, month, day) - DaysFromCivil(year, 1, 1));
}

SDate PreviousDay(const SDate& date) {
    return AddDays(date, -1);
}

SDate AddDays(const SDate& date, long n) {
    return CivilFromDays(DaysFromCivil(date) + n);
}

void AddSecondsToDateTime(const SDateTime& dateTime, long long seconds, SDateTime& result) {
    long long total = SecondsOfDay(dateTime) + seconds;
    long long days = total / kSecondsPerDay;
    total %= kSecondsPerDay;
    // The remainder of a negative total is negative, so a day is borrowed: 00:00:10 less 20
    // seconds gives -10, which becomes 86390, or 23:59:50 on the day before.
    if (total < 0) {
        total += kSecondsPerDay;
        --days;
    }
    const SDate date = CivilFromDays(DaysFromCivil(DateOf(dateTime)) + days);
    // Written last, after dateTime has been read for the final time, so that result may be the
    // same object.
    result.Set(date.year, date.month, date.day, static_cast<int>(total / 3600), static_cast<int>(total / 60 % 60),
               static_cast<int>(total % 60));
}

int CompareDate(const SDate& first, const SDate& second) {
    return CompareFields({first.year, first.month, first.day}, {second.year, second.month, second.day});
}

int CompareTime(const STime& first, const STime& second) {
    return CompareFields({first.hour, first.minute, first.second}, {second.hour, second.minute, second.second});
}

int CompareDateTime(const SDateTime& first, const SDateTime& second) {
    return CompareFields({first.year, first.month, first.day, first.hour, first.minute, first.second},
                         {second.year, second.month, second.day, second.hour, second.minute, second.second});
}

bool IsEarlierDateTime(const SDateTime& first, const SDateTime& second) {
    return CompareDateTime(first, second) < 0;
}

bool IsLaterDateTime(const SDateTime& first, const SDateTime& second) {
    return CompareDateTime(first, second) > 0;
}
