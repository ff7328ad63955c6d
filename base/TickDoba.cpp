/*
 * Measures intervals as differences of clock ticks, taking a new reading on each query while
 * running and keeping the last one once stopped.
 */
#include "base/TickDoba.h"

#include "base/ClockSource.h"

CTickDoba::CTickDoba(bool bStart) {
    if (bStart) {
        m_nStartTick = GetClockTickMs();
        m_bRunning = true;
    }
}

void CTickDoba::Start() {
    m_nAccumulated = 0;
    m_nLastInterval = 0;
    m_nStartTick = GetClockTickMs();
    m_bRunning = true;
}

std::uint32_t CTickDoba::GetElapsed() {
    MeasureIfRunning();
    return m_nLastInterval;
}

void CTickDoba::Stop() {
    MeasureIfRunning();
    m_bRunning = false;
}

void CTickDoba::Restart() {
    MeasureIfRunning();
    m_nAccumulated += m_nLastInterval;
    // Cleared so that a second Restart while stopped does not add the same interval again.
    m_nLastInterval = 0;
    m_nStartTick = GetClockTickMs();
}

// Unsigned subtraction carries across the wrap: from 0xFFFFFFF0 to 0x10 gives 32.
void CTickDoba::MeasureIfRunning() {
    if (m_bRunning)
        m_nLastInterval = GetClockTickMs() - m_nStartTick;
}
