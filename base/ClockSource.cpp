/*
 * Gives the time and the tick count from a replaceable source, or from the system clocks while
 * none is set.
 */
#include "base/ClockSource.h"

#include <chrono>
#include <utility>

namespace {

ClockSource g_source;

} // namespace

void SetClockSource(ClockSource source) {
    g_source = std::move(source);
}

SDateTime GetClockDateTime() {
    return g_source ? g_source().dateTime : GetCurrentDateTime();
}

std::uint32_t GetClockTickMs() {
    if (g_source)
        return g_source().tickMs;
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    // The 32-bit count wraps to 0 after about 49.7 days.
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count());
}
