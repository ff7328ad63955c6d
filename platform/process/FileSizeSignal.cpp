/*
 * Makes the whole process ignore SIGXFSZ, whichever thread does the writing.
 */
#include "platform/process/FileSizeSignal.h"

#include <csignal>

void IgnoreFileSizeSignal() {
    struct sigaction action {};
    action.sa_handler = SIG_IGN;
    sigemptyset(&action.sa_mask);
    sigaction(SIGXFSZ, &action, nullptr);
}
