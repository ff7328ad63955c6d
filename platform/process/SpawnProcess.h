#pragma once

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

// Starts a program with an argument vector, never through a shell, and does not wait for it.
// A program without a '/' is searched on PATH. False when it could not be started.
bool SpawnProcess(const std::string& program, const std::vector<std::string>& arguments);

// Whether a program of that name (without a '/') is an executable file in a folder of PATH.
bool IsProgramOnPath(const std::string& name);

// How a background program is started: in its own folder, in a session of its own (so a terminal's hang-up or
// interrupt meant for this program does not reach it), with these "NAME=value" texts added to (or replacing
// their names in) this program's environment.
struct DetachedStart {
    std::string workingFolder;
    std::vector<std::string> environment;
};

// Starts the program of that exact path (no PATH search) detached as above; its process ID, or none when it
// could not be started (no such executable among them).
std::optional<pid_t> SpawnDetached(const std::string& programPath, const std::vector<std::string>& arguments,
                                   const DetachedStart& start);

// Whether a program started by SpawnDetached has ended; an ended one is reaped by the first call that sees it.
// A process ID that is not a child of this program counts as ended.
bool HasChildEnded(pid_t child);
