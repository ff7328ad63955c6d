#pragma once

#include "tests/base/TestProgress.h"
#include "tests/support/ConnectHold.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The user's break, raised by the connect whose connection string holds the words as it begins: an open that is under
// way. Made in a thread of its own, that connect then waits until its caller has returned (CallerReturned), so
// that the caller can only have ended by giving the open up, never because its connect beat the first look for the
// break; made in the caller's own thread, it goes on at once, as nothing could look for the break meanwhile.
class BreakInConnect : public TestProgressService {
public:
    explicit BreakInConnect(std::vector<std::string> words)
        : m_callerThread(std::this_thread::get_id()), m_hold(std::move(words), [this] { Hold(); }) {}
    ~BreakInConnect() override { CallerReturned(); }

    bool IsUserBreak() override {
        TestProgressService::IsUserBreak();
        return m_bRaised;
    }
    void CallerReturned() {
        const std::lock_guard lock(m_mutex);
        m_bHeldAtReturn = m_bHeld;
        m_bReturned = true;
        m_returned.notify_all();
    }
    // Whether the connect, made in a thread of its own, was still held when its caller returned.
    bool WasHeldAtReturn() const { return m_bHeldAtReturn; }

private:
    // Only a program that waits for its connect whatever the break gets this far: it then fails the case.
    static constexpr std::chrono::minutes kLongestHold{5};

    void Hold() {
        if (std::this_thread::get_id() == m_callerThread) {
            m_bRaised = true;
            return;
        }
        // Held before the break shows: a caller that sees the break finds its connect held.
        std::unique_lock lock(m_mutex);
        m_bHeld = true;
        m_bRaised = true;
        m_returned.wait_for(lock, kLongestHold, [this] { return m_bReturned; });
        m_bHeld = false;
    }

    const std::thread::id m_callerThread;
    std::atomic<bool> m_bRaised{false};
    std::mutex m_mutex;
    std::condition_variable m_returned;
    bool m_bHeld = false;
    bool m_bReturned = false;
    bool m_bHeldAtReturn = false;
    // Last, so that it is disarmed first, once the held connect has gone on.
    ConnectHold m_hold;
};
