#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

// Starts a program with an argument vector, never through a shell, and does not wait for it; it is reaped when
// it ends. A program without a '/' is searched on PATH. False when it could not be started.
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

// A program started here. A waiter of its own reaps it the moment it ends, so that a program that starts hundreds
// of others never holds them as zombies; whether it has ended is known here alone, since its process ID may be
// taken by another process once it is reaped.
class StartedProgram {
public:
    explicit StartedProgram(pid_t process);

    pid_t ProcessID() const { return m_process; }
    bool HasEnded() const;

private:
    pid_t m_process;
    std::shared_ptr<std::atomic<bool>> m_ended;
    bool m_bWaiter = true;
};

// Starts the program of that exact path (no PATH search) detached as above; none when it could not be started
// (no such executable among them).
std::optional<StartedProgram> SpawnDetached(const std::string& programPath, const std::vector<std::string>& arguments,
                                            const DetachedStart& start);
