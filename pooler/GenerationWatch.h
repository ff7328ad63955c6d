#pragma once

// What keeps a pooler's run honest while it works: the generation lock is rewritten on the clock in every phase
// (reading the data into cards, counting, storing), so that no other program takes it as stale while this one
// still works, and a stop asked for by a signal ends the run as a user break. The watch is the pooler's progress
// service while it lives: the model's long loops, which ask for a user break between their steps, keep the lock
// fresh too.

#include "base/ProgressService.h"

#include <cstdint>

class COVTask;

class GenerationWatch : public ProgressService {
public:
    // Installs itself as the process's progress service.
    explicit GenerationWatch(COVTask& task);
    // Puts back the service without progress.
    ~GenerationWatch() override;
    GenerationWatch(const GenerationWatch&) = delete;
    GenerationWatch& operator=(const GenerationWatch&) = delete;

    // Looks at the lock when its time has come, and rewrites it when it is due; false once the lock was found to
    // be another program's.
    bool KeepLock();
    // KeepLock, and no stop asked for.
    bool KeepGoing();
    bool IsLockLost() const { return m_bLockLost; }

    bool IsProgressShown() const override { return false; }
    bool HasProgressDialog() const override { return false; }
    void PushLevel(const std::string&, int) override {}
    void PopLevel() override {}
    void StepProgress() override {}
    void SetProgressPosition(int) override {}
    // A stop asked for, or the lock lost: either ends the work in hand.
    bool IsUserBreak() override { return !KeepGoing(); }

private:
    COVTask& m_task;
    std::uint32_t m_nLastLookMs;
    bool m_bLockLost = false;
};
