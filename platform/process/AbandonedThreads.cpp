#include "platform/process/AbandonedThreads.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace {

struct AbandonedThreads {
    std::mutex mutex;
    std::vector<pthread_t> threads;
};

AbandonedThreads& Abandoned() {
    static AbandonedThreads abandoned;
    return abandoned;
}

} // namespace

void KeepAbandonedThread(pthread_t thread) {
    AbandonedThreads& abandoned = Abandoned();
    const std::lock_guard lock(abandoned.mutex);
    abandoned.threads.push_back(thread);
}

void EndProcessIfThreadsAbandoned(int status) {
    AbandonedThreads& abandoned = Abandoned();
    const std::lock_guard lock(abandoned.mutex);
    // A thread that has returned has also run its own thread-exit work, which touches the libraries too.
    std::erase_if(abandoned.threads, [](pthread_t thread) { return pthread_tryjoin_np(thread, nullptr) == 0; });
    if (!abandoned.threads.empty()) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
}
