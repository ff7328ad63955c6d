#include "platform/process/SpawnProcess.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <spawn.h>
#include <string_view>
#include <sys/stat.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

std::vector<char*> ArgumentVector(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    return argv;
}

std::string_view VariableName(std::string_view entry) {
    return entry.substr(0, entry.find('='));
}

// This program's environment with the given entries put in place of those of the same names.
std::vector<std::string> MergedEnvironment(const std::vector<std::string>& additions) {
    std::vector<std::string> merged;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        const std::string_view name = VariableName(*entry);
        bool replaced = false;
        for (const std::string& addition : additions)
            replaced = replaced || VariableName(addition) == name;
        if (!replaced)
            merged.emplace_back(*entry);
    }
    merged.insert(merged.end(), additions.begin(), additions.end());
    return merged;
}

// The program started gets the default action of the signals this program may ignore: an ignored signal stays
// ignored across exec, and a program that counts on SIGXFSZ ending it would otherwise write on past its limit.
class SpawnAttributes {
public:
    SpawnAttributes() {
        m_ok = posix_spawnattr_init(&m_attributes) == 0 && posix_spawn_file_actions_init(&m_actions) == 0;
        sigset_t defaults;
        m_ok = m_ok && sigemptyset(&defaults) == 0 && sigaddset(&defaults, SIGXFSZ) == 0 &&
               posix_spawnattr_setsigdefault(&m_attributes, &defaults) == 0 && SetFlags(POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnAttributes() {
        posix_spawnattr_destroy(&m_attributes);
        posix_spawn_file_actions_destroy(&m_actions);
    }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;

    bool Detach(const std::string& folder) {
        return m_ok && SetFlags(POSIX_SPAWN_SETSID) &&
               (folder.empty() || posix_spawn_file_actions_addchdir_np(&m_actions, folder.c_str()) == 0);
    }
    bool IsReady() const { return m_ok; }
    const posix_spawnattr_t* Attributes() const { return &m_attributes; }
    const posix_spawn_file_actions_t* Actions() const { return &m_actions; }

private:
    // Adds to the flags set so far.
    bool SetFlags(short nFlags) {
        short nSet = 0;
        return posix_spawnattr_getflags(&m_attributes, &nSet) == 0 &&
               posix_spawnattr_setflags(&m_attributes, static_cast<short>(nSet | nFlags)) == 0;
    }

    posix_spawnattr_t m_attributes{};
    posix_spawn_file_actions_t m_actions{};
    bool m_ok = false;
};

// Waits for that one child alone (a wait for any child would take those that other parts of the program, or the
// libraries it uses, start and wait for themselves); true once it is reaped.
bool WaitForChild(pid_t child, int options) {
    pid_t result = 0;
    do {
        result = ::waitpid(child, nullptr, options);
    } while (result < 0 && errno == EINTR);
    return result != 0;
}

} // namespace

StartedProgram::StartedProgram(pid_t process) : m_process(process), m_ended(std::make_shared<std::atomic<bool>>()) {
    try {
        std::thread([process, ended = m_ended] {
            WaitForChild(process, 0);
            ended->store(true);
        }).detach();
    } catch (const std::system_error&) {
        // No thread to spare: the first look that finds the child ended reaps it.
        m_bWaiter = false;
    }
}

bool StartedProgram::HasEnded() const {
    if (!m_bWaiter && !m_ended->load() && WaitForChild(m_process, WNOHANG)) {
        m_ended->store(true);
    }
    return m_ended->load();
}

bool SpawnProcess(const std::string& program, const std::vector<std::string>& arguments) {
    if (program.empty())
        return false;
    std::vector<char*> argv = ArgumentVector(program, arguments);
    const SpawnAttributes attributes;
    pid_t child = 0;
    if (!attributes.IsReady() ||
        posix_spawnp(&child, program.c_str(), attributes.Actions(), attributes.Attributes(), argv.data(), environ) != 0)
        return false;
    // Nobody asks whether it has ended: it is only reaped.
    const StartedProgram started(child);
    return true;
}

std::optional<StartedProgram> SpawnDetached(const std::string& programPath, const std::vector<std::string>& arguments,
                                            const DetachedStart& start) {
    // Only an executable file of that path: a name without a folder is not looked up anywhere.
    if (programPath.find('/') == std::string::npos || ::access(programPath.c_str(), X_OK) != 0)
        return std::nullopt;
    SpawnAttributes attributes;
    if (!attributes.Detach(start.workingFolder))
        return std::nullopt;
    std::vector<std::string> environment = MergedEnvironment(start.environment);
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<char*> argv = ArgumentVector(programPath, arguments);
    pid_t child = 0;
    if (posix_spawn(&child, programPath.c_str(), attributes.Actions(), attributes.Attributes(), argv.data(),
                    envp.data()) != 0)
        return std::nullopt;
    return StartedProgram(child);
}

bool IsProgramOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (name.empty() || name.find('/') != std::string::npos || path == nullptr)
        return false;
    std::string_view folders = path;
    while (!folders.empty()) {
        const std::size_t end = folders.find(':');
        const std::string_view folder = folders.substr(0, end);
        folders.remove_prefix(end == std::string_view::npos ? folders.size() : end + 1);
        // An empty entry is the current folder, which is no place to pick a program from unasked.
        if (folder.empty())
            continue;
        const std::string candidate = std::string(folder) + "/" + name;
        struct stat status {};
        if (::stat(candidate.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
            ::access(candidate.c_str(), X_OK) == 0)
            return true;
    }
    return false;
}
