#include "persist/DayNumber.h"

#include "base/Calendar.h"

namespace {

constexpr double kSecondsPerDay = 86400.0;

} // namespace

double DateTimeToDayNumber(const SDateTime& dateTime) {
    SDate baseDate;
    baseDate.Set(2000, 1, 1);
    SDate date;
    date.Set(dateTime.year, dateTime.month, dateTime.day);
    const long seconds = dateTime.hour * 3600L + dateTime.minute * 60L + dateTime.second;
    return static_cast<double>(DaysBetween(baseDate, date)) + static_cast<double>(seconds) / kSecondsPerDay;
}
