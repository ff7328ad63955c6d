#include "persist/DBRetry.h"

#include "base/ProgressService.h"
#include "persist/DBDatabase.h"

#include <thread>

bool PauseBeforeDBRetry(const CDBDatabase& database) {
    if (database.IsConnectionLost() || CheckUserBreak())
        return false;
    std::this_thread::sleep_for(kDBRetryPause);
    return true;
}
