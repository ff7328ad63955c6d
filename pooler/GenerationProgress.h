#pragma once

// The bookkeeping every procedure's generation shares: how many tables it evaluated, whether it stopped at the
// hypothesis limit or because it was asked to, and the meter that counts both and asks, every few dozen tables,
// whether to go on.

#include <functional>
#include <vector>

struct GenerationLimits {
    // 0 for no limit.
    long nMaxHypotheses = 0;
    // Asked every few dozen tables; false ends the run early (the run keeps what it found).
    std::function<bool()> keepGoing;
};

struct GenerationProgress {
    // Tables (four-fold tables, histograms, contingency tables) evaluated.
    long long nVerifications = 0;
    bool bLimitReached = false;
    bool bStopped = false;
};

// What a generation finds: its hypotheses, in the order found.
template <class Hypothesis> struct GenerationResultOf : GenerationProgress {
    std::vector<Hypothesis> hypotheses;
};

class GenerationMeter {
public:
    GenerationMeter(const GenerationLimits& limits, GenerationProgress& progress)
        : m_limits(limits), m_progress(progress) {}

    // One table evaluated; false when the run is to stop.
    bool Verified() {
        ++m_progress.nVerifications;
        if (m_limits.keepGoing && m_progress.nVerifications % kKeepGoingInterval == 0 && !m_limits.keepGoing()) {
            m_progress.bStopped = true;
            return false;
        }
        return true;
    }
    // A hypothesis kept, nFound of them now; false when that reaches the limit.
    bool Kept(long nFound) {
        if (m_limits.nMaxHypotheses > 0 && nFound >= m_limits.nMaxHypotheses) {
            m_progress.bLimitReached = true;
            return false;
        }
        return true;
    }

private:
    // How many tables the run evaluates between two questions whether to go on: few enough that even on a long
    // table, where one count walks millions of rows, the question comes well within a second; the question itself
    // only looks at the clock until the lock is due.
    static constexpr long long kKeepGoingInterval = 64;

    const GenerationLimits& m_limits;
    GenerationProgress& m_progress;
};
