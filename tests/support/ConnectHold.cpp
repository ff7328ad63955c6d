/*
 * A matching connect takes the action out of one shared record under the mutex, runs it unlocked
 * and then calls the real connect. The record counts as running until the driver has answered, and
 * the destructor waits for that, so the action must not destroy its own hold: it would wait for
 * itself.
 */
#include "tests/support/ConnectHold.h"

#include "tests/support/HoldWords.h"

#include <sql.h>
#include <sqlext.h>

#include <condition_variable>
#include <mutex>
#include <utility>

extern "C" SQLRETURN __real_SQLDriverConnect(SQLHDBC connection, SQLHWND window, SQLCHAR* in, SQLSMALLINT inLength,
                                             SQLCHAR* out, SQLSMALLINT outCapacity, SQLSMALLINT* outLength,
                                             SQLUSMALLINT completion);

namespace {

struct Hold {
    std::mutex mutex;
    std::condition_variable ended;
    std::vector<std::string> words;
    std::function<void()> action;
    // True from the taking of the action until the real connect has returned; guarded by the
    // mutex.
    bool bRunning = false;
};

Hold& TheHold() {
    static Hold hold;
    return hold;
}

} // namespace

ConnectHold::ConnectHold(std::vector<std::string> words, std::function<void()> action) {
    Hold& hold = TheHold();
    const std::lock_guard lock(hold.mutex);
    hold.words = std::move(words);
    hold.action = std::move(action);
}

ConnectHold::~ConnectHold() {
    Hold& hold = TheHold();
    std::unique_lock lock(hold.mutex);
    // Emptied before the wait, which releases the mutex: a connect that arrives meanwhile finds
    // nothing to start.
    hold.action = {};
    hold.ended.wait(lock, [&] { return !hold.bRunning; });
}

extern "C" SQLRETURN __wrap_SQLDriverConnect(SQLHDBC connection, SQLHWND window, SQLCHAR* in, SQLSMALLINT inLength,
                                             SQLCHAR* out, SQLSMALLINT outCapacity, SQLSMALLINT* outLength,
                                             SQLUSMALLINT completion) {
    Hold& hold = TheHold();
    std::function<void()> action;
    {
        const std::lock_guard lock(hold.mutex);
        if (hold.action && HoldsAllWords(DriverText(in, inLength, SQLSMALLINT(SQL_NTS)), hold.words)) {
            // Taken out, not copied, so a second matching connect goes straight to the driver.
            action = std::exchange(hold.action, {});
            hold.bRunning = true;
        }
    }
    // Outside the lock: the action may wait for the caller, which may ask the hold meanwhile.
    if (action) {
        action();
    }
    const SQLRETURN rc =
        __real_SQLDriverConnect(connection, window, in, inLength, out, outCapacity, outLength, completion);
    // The local action is still set only in the call that set bRunning, so no other connect ends
    // the wait early.
    if (action) {
        const std::lock_guard lock(hold.mutex);
        hold.bRunning = false;
        hold.ended.notify_all();
    }
    return rc;
}
