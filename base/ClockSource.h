#pragma once

#include "base/DateTime.h"

#include <cstdint>
#include <functional>

// Where the logs and the stopwatch read the time: the local date and time stamped on log lines and
// a monotonic millisecond tick for intervals. Tests install a source of their own to steer both.

struct SClockReading {
    SDateTime dateTime;       // local date and time
    std::uint32_t tickMs = 0; // monotonic milliseconds; wraps, so intervals are unsigned 32-bit differences
};

using ClockSource = std::function<SClockReading()>;

// Replaces the system's clocks by the source; an empty source puts the system's clocks back.
void SetClockSource(ClockSource source);

SDateTime GetClockDateTime();
std::uint32_t GetClockTickMs();
