/*
 * Asks JudgeHolder about the holder first; only an Unknown answer reaches the clock, where a stamp
 * exactly nStaleSeconds old still counts as held.
 */
#include "persist/SharedRowHolder.h"

#include "base/Calendar.h"
#include "base/ClockSource.h"
#include "platform/process/ProcessHolder.h"

bool IsSharedRowHolderGone(const std::string& strHolder, const SDateTime& stamp, int nStaleSeconds) {
    switch (JudgeHolder(strHolder)) {
    case HolderLife::Alive:
        return false;
    case HolderLife::Dead:
        return true;
    case HolderLife::Unknown:
        break;
    }
    SDateTime threshold;
    AddSecondsToDateTime(GetClockDateTime(), -nStaleSeconds, threshold);
    return CompareDateTime(stamp, threshold) < 0;
}
