/*
 * Converts between date-times and day counts, both directions from the same base date so that they
 * agree.
 */
#include "persist/DayNumber.h"

#include "base/Calendar.h"

#include <cmath>

namespace {

constexpr double kSecondsPerDay = 86400.0;

SDate BaseDate() {
    SDate baseDate;
    baseDate.Set(2000, 1, 1);
    return baseDate;
}

} // namespace

double DateTimeToDayNumber(const SDateTime& dateTime) {
    const SDate baseDate = BaseDate();
    SDate date;
    date.Set(dateTime.year, dateTime.month, dateTime.day);
    const long seconds = dateTime.hour * 3600L + dateTime.minute * 60L + dateTime.second;
    // 2 January 2000 at 18:00 gives 1 + 64800 / 86400 = 1.75.
    return static_cast<double>(DaysBetween(baseDate, date)) + static_cast<double>(seconds) / kSecondsPerDay;
}

SDate DayNumberToDate(double dDayNumber) {
    // Without the floor, the cast would cut -0.25 to 0, the base date itself.
    return AddDays(BaseDate(), static_cast<long>(std::floor(dDayNumber)));
}
