#pragma once

#include "base/DateTime.h"

// A date and time as one number: the days from the program's base date, 1 January 2000 (negative before it),
// plus the time of day as a fraction of a day. A date read from the database into a floating-point column
// becomes this number.
double DateTimeToDayNumber(const SDateTime& dateTime);
// The date of the day the number falls in: whole days counted down, so -0.25 is 31 December 1999.
SDate DayNumberToDate(double dDayNumber);
