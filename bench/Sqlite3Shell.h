#pragma once

// The yardstick of the benchmarks on SQLite: the sqlite3 shell running a SELECT or an import on the file, its
// output going to /dev/null.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

// False when the shell did not run or failed (Debian package sqlite3). Each command is one SQL statement or
// dot-command, run in order.
inline bool RunSqlite3ShellCommands(const std::string& path, const std::vector<std::string>& commands) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> arguments = {"sqlite3", path};
    arguments.insert(arguments.end(), commands.begin(), commands.end());
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    int status = -1;
    const bool ran = posix_spawnp(&pid, "sqlite3", &actions, nullptr, argv.data(), environ) == 0 &&
                     waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    posix_spawn_file_actions_destroy(&actions);
    return ran;
}

inline bool RunSqlite3Shell(const std::string& path, const std::string& select) {
    return RunSqlite3ShellCommands(path, {select});
}
