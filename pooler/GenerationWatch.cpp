#include "pooler/GenerationWatch.h"

#include "base/ClockSource.h"
#include "model/OVTask.h"
#include "pooler/StopSignals.h"

namespace {

// The lock is rewritten once 9 seconds have passed since its last write and goes stale after 15: looking at it
// every 2 seconds keeps it fresh with room to spare. A look reads the lock, so it is not made at every step.
constexpr std::uint32_t kLookIntervalMs = 2000;

} // namespace

GenerationWatch::GenerationWatch(COVTask& task) : m_task(task), m_nLastLookMs(GetClockTickMs()) {
    InstallProgressService(this);
}

GenerationWatch::~GenerationWatch() {
    InstallProgressService(nullptr);
}

bool GenerationWatch::KeepLock() {
    if (m_bLockLost) {
        return false;
    }
    const std::uint32_t nNow = GetClockTickMs();
    if (nNow - m_nLastLookMs < kLookIntervalMs) {
        return true;
    }
    m_nLastLookMs = nNow;
    m_bLockLost = !m_task.UpdateGenerationTotalTime();
    return !m_bLockLost;
}

bool GenerationWatch::KeepGoing() {
    return KeepLock() && !IsStopRequested();
}
