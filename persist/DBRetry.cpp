/*
 * Decides whether a failed attempt may be repeated, and sleeps only when none of three stop
 * conditions holds.
 */
#include "persist/DBRetry.h"

#include "base/ProgressService.h"
#include "persist/DBDatabase.h"

#include <thread>

bool PauseBeforeDBRetry(CDBDatabase& database) {
    if (database.IsConnectionLost() || CheckUserBreak() || database.IsTransactionEndedByStore())
        return false;
    std::this_thread::sleep_for(kDBRetryPause);
    return true;
}
