#include "persist/DBRetry.h"

#include <thread>

void PauseBeforeDBRetry() {
    std::this_thread::sleep_for(kDBRetryPause);
}
