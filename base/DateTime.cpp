/*
 * Turns the local clock into date and time records, prints those records and reads them back from
 * text. The compact parsers check length and digits, then cut numbers from fixed positions; the
 * parsers for typed text trim blanks, turn every accepted separator into '.' and read up to three
 * numbers. Both kinds check ranges on the wide integers before Set narrows them into the record's
 * small fields. ParseDateTime splits its text at the first blank and hands the parts to ParseDate
 * and ParseTime.
 */
#include "base/DateTime.h"

#include "base/Calendar.h"
#include "base/Texts.h"

#include <charconv>
#include <cstdio>
#include <ctime>
#include <limits>

// The casts wrap silently: a month of 300 would be stored as 44. Check the values first, as
// StoreDate does.
void SDate::Set(int y, int m, int d) {
    year = static_cast<std::int16_t>(y);
    month = static_cast<std::uint8_t>(m);
    day = static_cast<std::uint8_t>(d);
}

std::string SDate::Format() const {
    char buffer[32];
    // The small integer fields are promoted to int when passed as variadic arguments, which is why
    // plain %d fits them.
    std::snprintf(buffer, sizeof buffer, "%d.%d.%d", day, month, year);
    return buffer;
}

void STime::Set(int h, int m, int s) {
    hour = static_cast<std::uint8_t>(h);
    minute = static_cast<std::uint8_t>(m);
    second = static_cast<std::uint8_t>(s);
}

void STime::Clear() {
    Set(0, 0, 0);
}

namespace {

// The outer format comes from code, but it is never handed to printf: only its "%s" is replaced, so
// any other '%' in it stays as written and cannot read arguments that are not there.
std::string ApplyOuterFormat(std::string_view outerFormat, const std::string& text) {
    if (outerFormat.empty())
        return text;
    std::string result(outerFormat);
    // Only the first "%s" is replaced: "at %s" with 08:05:00 gives "at 08:05:00". A format without
    // "%s" comes back unchanged, without the time.
    const auto at = result.find("%s");
    if (at != std::string::npos)
        result.replace(at, 2, text);
    return result;
}

} // namespace

std::string STime::Format(std::string_view outerFormat) const {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", hour, minute, second);
    return ApplyOuterFormat(outerFormat, buffer);
}

void SDateTime::Set(int y, int mo, int d, int h, int mi, int s) {
    year = static_cast<std::int16_t>(y);
    month = static_cast<std::uint8_t>(mo);
    day = static_cast<std::uint8_t>(d);
    hour = static_cast<std::uint8_t>(h);
    minute = static_cast<std::uint8_t>(mi);
    second = static_cast<std::uint8_t>(s);
}

std::string SDateTime::Format(std::string_view outerFormat) const {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%d.%d.%d %02d:%02d:%02d", day, month, year, hour, minute, second);
    return ApplyOuterFormat(outerFormat, buffer);
}

std::string SDateTime::FormatCompact() const {
    char buffer[64];
    // Fixed widths make the text sort in time order for years 0 to 9999, and ParseCompactDateTime
    // can read it back: 5.3.2012 07:08:09 becomes 20120305070809.
    std::snprintf(buffer, sizeof buffer, "%04d%02d%02d%02d%02d%02d", year, month, day, hour, minute, second);
    return buffer;
}

namespace {

SDateTime LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's own buffer, so concurrent calls do not overwrite each other's
    // result as they could with localtime.
    localtime_r(&now, &local);
    SDateTime result;
    // tm_year counts from 1900 and tm_mon from 0, so March 2012 arrives as 112 and 2.
    result.Set(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return result;
}

} // namespace

SDate GetCurrentDate() {
    // One reading of the clock supplies all three fields, so they cannot straddle midnight.
    const SDateTime now = LocalNow();
    SDate result;
    result.Set(now.year, now.month, now.day);
    return result;
}

STime GetCurrentTimeOfDay() {
    const SDateTime now = LocalNow();
    STime result;
    result.Set(now.hour, now.minute, now.second);
    return result;
}

SDateTime GetCurrentDateTime() {
    return LocalNow();
}

namespace {

// The digits of a compact form from the given position; the caller has checked that they are digits.
int DigitsValue(std::string_view text, std::size_t from, std::size_t count) {
    // For "20120305" from position 4 with count 2, the value goes 0, then 0 * 10 + 3 = 3. Callers
    // ask for at most four digits, so an int cannot overflow.
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i)
        value = value * 10 + (text[i] - '0');
    return value;
}

// Anything but digits is refused: taken as digits regardless, "1:30" would read as 20:30.
bool IsCompactForm(std::string_view text, std::size_t length) {
    // The length test also protects DigitsValue, which indexes the text without checking bounds.
    return text.size() == length && IsDigitsOnly(text);
}

// Takes long long so that the test comes before any narrowing: a year of 70000 is refused here
// instead of wrapping to 4464. The month is tested ahead of the call to DaysInMonth, which
// therefore sees only 1 to 12.
bool IsValidDate(long long year, long long month, long long day) {
    return year >= std::numeric_limits<std::int16_t>::min() && year <= std::numeric_limits<std::int16_t>::max() &&
           month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(static_cast<int>(year), static_cast<int>(month));
}

// The compact times allow hour 24, which some sources write for the end of a day.
bool IsValidCompactTime(int hour, int minute, int second) {
    return hour >= 0 && hour <= 24 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

constexpr std::string_view kBlanks = " \t\r\n\v\f";

bool IsBlank(char c) {
    return kBlanks.find(c) != std::string_view::npos;
}

// The user may separate the numbers with any of the separators; they all become '.'.
std::string UnifySeparators(std::string_view text, std::string_view separators) {
    // "5/3-2012" becomes "5.3.2012". Because '-' is among the separators of each caller, a minus
    // sign never reaches the number reader as a sign: "-5.3" turns into ".5.3", from which no
    // number is read.
    std::string result(text);
    for (char& c : result)
        if (separators.find(c) != std::string_view::npos)
            c = '.';
    return result;
}

// Reads up to three numbers separated by single '.' the way a scanf pattern "%d.%d.%d" would: blanks
// may precede each number, anything after the last number read is ignored. A number too large to hold
// ends the reading. Answers how many numbers were read.
int ReadDottedNumbers(std::string_view text, long long (&numbers)[3]) {
    std::size_t at = 0;
    int count = 0;
    while (count < 3) {
        // From the second number on, a '.' must follow the previous digits directly. "5. 3" gives
        // two numbers, but "5 .3" gives only one.
        if (count > 0) {
            if (at >= text.size() || text[at] != '.')
                break;
            ++at;
        }
        while (at < text.size() && IsBlank(text[at]))
            ++at;
        // from_chars does not accept a leading '+', so it is skipped by hand.
        if (at < text.size() && text[at] == '+')
            ++at;
        const char* begin = text.data() + at;
        const char* end = text.data() + text.size();
        // Only a digit may start the number: from_chars would also take a '-'.
        if (begin == end || *begin < '0' || *begin > '9')
            break;
        // On overflow from_chars leaves the slot untouched and count does not advance, so callers
        // must go by the returned count and not by the slot's content.
        const auto [next, error] = std::from_chars(begin, end, numbers[count]);
        if (error != std::errc())
            break;
        at += static_cast<std::size_t>(next - begin);
        ++count;
    }
    return count;
}

// The integer division drops the last two digits of the current year: in 2024, a year of 12
// becomes 12 + 2000 = 2012. A year of 100 or more is kept.
long long WithCentury(long long year, int currentYear) {
    return year <= 99 ? year + currentYear / 100 * 100 : year;
}

bool StoreDate(long long year, long long month, long long day, SDate& date) {
    if (!IsValidDate(year, month, day))
        return false;
    // The casts lose nothing, because IsValidDate has already bounded all three values.
    date.Set(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day));
    return true;
}

} // namespace

bool ParseCompactDate(std::string_view text, SDate& date) {
    if (!IsCompactForm(text, 8))
        return false;
    // The digit test alone would let 20120230 through; StoreDate refuses it because that February
    // has 29 days.
    return StoreDate(DigitsValue(text, 0, 4), DigitsValue(text, 4, 2), DigitsValue(text, 6, 2), date);
}

bool ParseCompactDateTime(std::string_view text, SDateTime& dateTime) {
    if (!IsCompactForm(text, 14))
        return false;
    const int year = DigitsValue(text, 0, 4), month = DigitsValue(text, 4, 2), day = DigitsValue(text, 6, 2);
    const int hour = DigitsValue(text, 8, 2), minute = DigitsValue(text, 10, 2), second = DigitsValue(text, 12, 2);
    // Everything is checked before Set, so a bad time leaves the date fields untouched as well.
    if (!IsValidDate(year, month, day) || !IsValidCompactTime(hour, minute, second))
        return false;
    dateTime.Set(year, month, day, hour, minute, second);
    return true;
}

bool ParseCompactTime4(std::string_view text, STime& time) {
    if (!IsCompactForm(text, 4))
        return false;
    const int hour = DigitsValue(text, 0, 2), minute = DigitsValue(text, 2, 2);
    if (!IsValidCompactTime(hour, minute, 0))
        return false;
    // Hour 24 is stored as it is, not turned into 0 of the next day, so users of the record must
    // expect it.
    time.Set(hour, minute, 0);
    return true;
}

bool ParseCompactTime6(std::string_view text, STime& time) {
    if (!IsCompactForm(text, 6))
        return false;
    const int hour = DigitsValue(text, 0, 2), minute = DigitsValue(text, 2, 2), second = DigitsValue(text, 4, 2);
    if (!IsValidCompactTime(hour, minute, second))
        return false;
    time.Set(hour, minute, second);
    return true;
}

bool ParseDate(std::string_view text, SDate& date, bool monthFirst) {
    long long numbers[3] = {};
    // The unified text is a temporary that lives until the end of this statement. That is long
    // enough, since the reader keeps only numbers, not views into the text.
    const int count = ReadDottedNumbers(UnifySeparators(TrimChars(text, kBlanks), ",/-"), numbers);
    if (count < 2)
        return false;
    const int currentYear = GetCurrentDate().year;
    const long long day = monthFirst ? numbers[1] : numbers[0];
    const long long month = monthFirst ? numbers[0] : numbers[1];
    // The count, not a zero in the slot, tells whether a year was given: "5.3.0" in 2024 means the
    // year 2000, while "5.3" means 2024.
    const long long year = count == 3 ? WithCentury(numbers[2], currentYear) : currentYear;
    return StoreDate(year, month, day, date);
}

bool ParseDateYMD(std::string_view text, SDate& date) {
    long long numbers[3] = {};
    // All three numbers are required here, unlike in ParseDate. In 2024, "12-3-5" gives 5.3.2012.
    if (ReadDottedNumbers(UnifySeparators(TrimChars(text, kBlanks), ",/-"), numbers) != 3)
        return false;
    return StoreDate(WithCentury(numbers[0], GetCurrentDate().year), numbers[1], numbers[2], date);
}

bool ParseTime(std::string_view text, STime& time) {
    text = TrimChars(text, kBlanks);
    enum class Half { None, Morning, Afternoon } half = Half::None;
    // The suffix must be taken off before the numbers are read: ReadDottedNumbers ignores trailing
    // text, so "1:30 PM" would otherwise pass as 01:30.
    if (TextEndsWithNoCase(text, "AM"))
        half = Half::Morning;
    else if (TextEndsWithNoCase(text, "PM"))
        half = Half::Afternoon;
    if (half != Half::None)
        text = TrimChars(text.substr(0, text.size() - 2), kBlanks);
    long long numbers[3] = {};
    const int count = ReadDottedNumbers(UnifySeparators(text, ",:-/"), numbers);
    if (count < 2)
        return false;
    long long hour = numbers[0];
    const long long minute = numbers[1];
    const long long second = count == 3 ? numbers[2] : 0;
    if (half != Half::None) {
        // 12-hour clock: 12 AM is midnight, 12 PM is noon.
        if (hour < 1 || hour > 12)
            return false;
        // 12 % 12 is 0, which gives 0 for AM and 12 for PM; 1 PM gives 1 + 12 = 13.
        hour = hour % 12 + (half == Half::Afternoon ? 12 : 0);
    }
    // Hour 24 is refused here, although the compact parsers take it. The test runs on long long
    // values, before the casts below could wrap them.
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return false;
    time.Set(static_cast<int>(hour), static_cast<int>(minute), static_cast<int>(second));
    return true;
}

bool ParseDateTime(std::string_view text, SDateTime& dateTime) {
    text = TrimChars(text, kBlanks);
    // The date is the first word, so it must hold no blanks: "5. 3. 2012" passes only "5." to
    // ParseDate and is refused.
    std::size_t wordEnd = 0;
    while (wordEnd < text.size() && !IsBlank(text[wordEnd]))
        ++wordEnd;
    SDate date;
    if (!ParseDate(text.substr(0, wordEnd), date))
        return false;
    dateTime.year = date.year;
    dateTime.month = date.month;
    dateTime.day = date.day;

    // The whole rest goes to the time parser, so that a separate "PM" word still counts.
    const std::string_view rest = TrimChars(text.substr(wordEnd), kBlanks);
    if (rest.empty())
        return true;
    // The time is parsed into a local record, so a failure leaves the caller's time fields alone.
    STime time;
    if (!ParseTime(rest, time))
        return false;
    dateTime.hour = time.hour;
    dateTime.minute = time.minute;
    dateTime.second = time.second;
    return true;
}
