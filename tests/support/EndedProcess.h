#pragma once

#include "platform/process/ProcessHolder.h"

#include <csignal>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// The identity of a process of this machine that has been killed; left unreaped (a zombie) when asked, as a
// pooler is until the program that started it looks.
inline std::string EndedProcessIdentity(bool bReaped = true) {
    const pid_t child = fork();
    if (child == 0) {
        pause();
        _exit(0);
    }
    const std::string identity = GetProcessIdentity(child);
    kill(child, SIGKILL);
    if (bReaped) {
        waitpid(child, nullptr, 0);
    } else {
        // Ended, but not yet reaped.
        siginfo_t info{};
        waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOWAIT);
    }
    return identity;
}
