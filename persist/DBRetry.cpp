#include "persist/DBRetry.h"

#include "base/ProgressService.h"

#include <thread>

bool PauseBeforeDBRetry() {
    if (CheckUserBreak())
        return false;
    std::this_thread::sleep_for(kDBRetryPause);
    return true;
}
