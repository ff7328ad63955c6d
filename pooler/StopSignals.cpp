/*
 * Turns SIGTERM and SIGINT into a flag to poll, since a signal handler may do little more than
 * write a volatile sig_atomic_t.
 */
#include "pooler/StopSignals.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t g_bStopRequested = 0;

extern "C" void NoteStopRequest(int) {
    g_bStopRequested = 1;
}

} // namespace

void InstallStopSignals() {
    struct sigaction action {};
    action.sa_handler = NoteStopRequest;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool IsStopRequested() {
    return g_bStopRequested != 0;
}
