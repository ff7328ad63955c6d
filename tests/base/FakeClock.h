#pragma once

#include "base/ClockSource.h"

#include <cstdint>

// A clock that stands still until the test moves it: 5.3.2026 07:05:09, tick 1000. It replaces the
// system's clocks for as long as it lives.
class FakeClock {
public:
    FakeClock() {
        m_reading.dateTime.Set(2026, 3, 5, 7, 5, 9);
        m_reading.tickMs = 1000;
        SetClockSource([this] { return m_reading; });
    }
    ~FakeClock() { SetClockSource({}); }
    FakeClock(const FakeClock &) = delete;
    FakeClock &operator=(const FakeClock &) = delete;

    void Advance(std::uint32_t ms) { m_reading.tickMs += ms; }
    void SetTick(std::uint32_t tick) { m_reading.tickMs = tick; }

private:
    SClockReading m_reading;
};
