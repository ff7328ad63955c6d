#pragma once

#include "base/Calendar.h"
#include "base/ClockSource.h"

#include <cstdio>
#include <string>

// The generation lock of tpParamsDB as another program writes it: the task it generates, that program's token
// and the time of its last write (year first, as every store compares it).
inline std::string HoldGenerationLockSQL(long nTaskID, const SDateTime& stamp, int nToken = 4242) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", stamp.year, stamp.month, stamp.day, stamp.hour,
                  stamp.minute, stamp.second);
    return "UPDATE tpParamsDB SET longValue = " + std::to_string(nTaskID) + ", doubleValue = " +
           std::to_string(nToken) + ", dateValue = '" + text + "' WHERE Name = 'TaskGenLock'";
}

// The clock's date and time moved by the seconds.
inline SDateTime ClockSecondsFromNow(long long nSeconds) {
    SDateTime result;
    AddSecondsToDateTime(GetClockDateTime(), nSeconds, result);
    return result;
}
