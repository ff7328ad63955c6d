#pragma once

#include "base/Calendar.h"
#include "base/ClockSource.h"

#include <cstdio>
#include <string>

// A lock holder of another machine: this program cannot see its process, so only the lock's freshness tells
// whether it still works.
inline const std::string kHolderElsewhere = "elsewhere 00000000-boot 4242 4242 00000000000010f2";

// The stamp as a store compares it: year first.
inline std::string StampLiteral(const SDateTime& stamp) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", stamp.year, stamp.month, stamp.day, stamp.hour,
                  stamp.minute, stamp.second);
    return text;
}

// The generation lock of tpParamsDB as another program writes it: the task it generates, that program's token
// and the time of its last write (year first, as every store compares it).
inline std::string HoldGenerationLockSQL(long nTaskID, const SDateTime& stamp,
                                         const std::string& strHolder = kHolderElsewhere) {
    return "UPDATE tpParamsDB SET longValue = " + std::to_string(nTaskID) + ", strValue = '" + strHolder +
           "', dateValue = '" + StampLiteral(stamp) + "' WHERE Name = 'TaskGenLock'";
}

// The last sign of life of the pooler that claims the task, as its program wrote it.
inline std::string HoldClaimSinceSQL(long nTaskID, const SDateTime& stamp) {
    return "UPDATE tpParamsDB SET dateValue = '" + StampLiteral(stamp) +
           "' WHERE Name = 'TaskGenClaim:" + std::to_string(nTaskID) + "'";
}

// The clock's date and time moved by the seconds.
inline SDateTime ClockSecondsFromNow(long long nSeconds) {
    SDateTime result;
    AddSecondsToDateTime(GetClockDateTime(), nSeconds, result);
    return result;
}
