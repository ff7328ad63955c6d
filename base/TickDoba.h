#pragma once

#include "base/Object.h"

#include <cstdint>

// The stopwatch of timed work (a metabase load, a script run, the whole program): milliseconds of
// the monotonic tick, right across one wrap of its 32-bit count.
class CTickDoba : public CObject {
public:
    // Running from now when bStart is set; otherwise stopped with every count at 0.
    explicit CTickDoba(bool bStart = true);

    // Clears the counts and runs from now.
    void Start();
    // The running interval so far, or the last one measured once stopped.
    std::uint32_t GetElapsed();
    // Ends the running interval; GetElapsed and GetLastInterval keep answering it.
    void Stop();
    // Adds the interval measured so far to the accumulated time and starts a new one from now,
    // running or not as before.
    void Restart();

    std::uint32_t GetLastInterval() const { return m_nLastInterval; }
    std::uint32_t GetAccumulated() const { return m_nAccumulated; }
    bool IsRunning() const { return m_bRunning; }

private:
    void MeasureIfRunning();

    std::uint32_t m_nAccumulated = 0;
    std::uint32_t m_nStartTick = 0;
    std::uint32_t m_nLastInterval = 0;
    bool m_bRunning = false;
};
