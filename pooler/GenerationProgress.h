#pragma once

// The bookkeeping every procedure's generation shares: how many tables it evaluated, whether it stopped at the
// hypothesis limit, because it was asked to or because what it holds reached the memory it may use, and the meter
// that counts and asks, every few dozen tables, whether to go on.

#include <deque>
#include <functional>
#include <string>

struct GenerationLimits {
    // 0 for no limit.
    long nMaxHypotheses = 0;
    // Asked every few dozen tables; false ends the run early (the run keeps what it found).
    std::function<bool()> keepGoing;
    // Asked with keepGoing; false when what the run holds reached the memory it may use, which ends the run early.
    std::function<bool()> memoryFits;
    // Called for each hypothesis kept, once it is among the result's; false ends the run (the hand-over failed).
    std::function<bool()> handOver;
};

struct GenerationProgress {
    // Tables (four-fold tables, histograms, contingency tables) evaluated.
    long long nVerifications = 0;
    bool bLimitReached = false;
    bool bStopped = false;
    bool bMemoryFull = false;
    // Why the procedure cut some hypotheses short of what its settings allow, for the task's message; empty when
    // none was.
    std::string strCutShort;
};

// What a generation finds: its hypotheses, in the order found. Held in blocks, so that a long run's growth never
// needs a second copy of all it found.
template <class Hypothesis> struct GenerationResultOf : GenerationProgress {
    std::deque<Hypothesis> hypotheses;
};

class GenerationMeter {
public:
    GenerationMeter(const GenerationLimits& limits, GenerationProgress& progress)
        : m_limits(limits), m_progress(progress) {}

    // One table evaluated; false when the run is to stop.
    bool Verified() {
        ++m_progress.nVerifications;
        if (m_progress.nVerifications % kKeepGoingInterval != 0) {
            return true;
        }
        if (m_limits.keepGoing && !m_limits.keepGoing()) {
            m_progress.bStopped = true;
            return false;
        }
        if (m_limits.memoryFits && !m_limits.memoryFits()) {
            m_progress.bMemoryFull = true;
            return false;
        }
        return true;
    }
    // A hypothesis kept, nFound of them now; false when that reaches the limit or its hand-over failed.
    bool Kept(long nFound) {
        if (m_limits.handOver && !m_limits.handOver()) {
            return false;
        }
        if (m_limits.nMaxHypotheses > 0 && nFound >= m_limits.nMaxHypotheses) {
            m_progress.bLimitReached = true;
            return false;
        }
        return true;
    }

private:
    // How many tables the run evaluates between two questions whether to go on: few enough that even on a long
    // table, where one count walks millions of rows, the question comes well within a second, and that what the run
    // grows in between is small beside its memory; the questions only look at the clock until the lock is due and
    // at the allocator's count.
    static constexpr long long kKeepGoingInterval = 64;

    const GenerationLimits& m_limits;
    GenerationProgress& m_progress;
};
