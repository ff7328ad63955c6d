#include "host/InterruptAsCancel.h"

#include <atomic>
#include <csignal>

namespace {

std::atomic<bool> g_interrupted{false};
struct sigaction g_previousInt = {};
struct sigaction g_previousTerm = {};

void OnInterrupt(int) {
    g_interrupted = true;
}

} // namespace

CInterruptAsCancel::CInterruptAsCancel() {
    struct sigaction action = {};
    action.sa_handler = &OnInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &g_previousInt);
    sigaction(SIGTERM, &action, &g_previousTerm);
}

CInterruptAsCancel::~CInterruptAsCancel() {
    sigaction(SIGINT, &g_previousInt, nullptr);
    sigaction(SIGTERM, &g_previousTerm, nullptr);
}

bool TakeInterruptRequest() {
    return g_interrupted.exchange(false);
}
