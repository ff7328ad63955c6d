/*
 * Starts an Xvfb process and learns its display number through a pipe, tying the server's life to
 * the object's.
 */
#include "tests/base/gui/VirtualDisplay.h"

#include <csignal>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr int kStartTimeoutMs = 20000;

} // namespace

VirtualDisplay::VirtualDisplay() {
    // The server picks a free display number and writes it to the pipe once it accepts clients.
    int ready[2];
    if (pipe(ready) != 0)
        return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, ready[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> items = {"Xvfb",    "-displayfd", std::to_string(ready[1]), "-screen", "0",
                                      "1280x1024x24", "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (std::string& item : items)
        argv.push_back(item.data());
    argv.push_back(nullptr);
    if (posix_spawnp(&m_server, "Xvfb", &actions, nullptr, argv.data(), environ) != 0)
        m_server = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The server keeps its own copy of the write end. With this one closed, a server that exits
    // early ends the pipe, and the loop below stops instead of waiting out its time.
    close(ready[1]);
    std::string number;
    pollfd wait = {ready[0], POLLIN, 0};
    char digit = 0;
    // Reads up to the line's end, so "12\n" becomes ":12". A failed start, a timeout or a closed
    // pipe stops the loop too, and with no digits read the name stays empty.
    while (m_server > 0 && poll(&wait, 1, kStartTimeoutMs) == 1 && read(ready[0], &digit, 1) == 1 && digit != '\n')
        number += digit;
    close(ready[0]);
    if (!number.empty())
        m_name = ":" + number;
}

VirtualDisplay::~VirtualDisplay() {
    if (m_server <= 0)
        return;
    kill(m_server, SIGTERM);
    // Collects the ended process, which would otherwise remain as a zombie.
    waitpid(m_server, nullptr, 0);
}
