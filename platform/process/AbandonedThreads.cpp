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

// Joins the threads that have ended, under the registry's lock. Only a joined thread is past its thread-exit work,
// which touches the libraries too: a flag that the thread set as its call returned would come before that.
void JoinEnded(std::vector<pthread_t>& threads) {
    std::erase_if(threads, [](pthread_t thread) { return pthread_tryjoin_np(thread, nullptr) == 0; });
}

} // namespace

void KeepAbandonedThread(pthread_t thread) {
    AbandonedThreads& abandoned = Abandoned();
    const std::lock_guard lock(abandoned.mutex);
    // A long session that gives up many connects keeps only those still running.
    JoinEnded(abandoned.threads);
    abandoned.threads.push_back(thread);
}

void EndProcessIfThreadsAbandoned(int status) {
    AbandonedThreads& abandoned = Abandoned();
    const std::lock_guard lock(abandoned.mutex);
    JoinEnded(abandoned.threads);
    if (!abandoned.threads.empty()) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
}
