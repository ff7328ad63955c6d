#pragma once

// Files that a program under test may not write. The suite may run as root, which passes over mode bits: there the
// program starts through setpriv without the capabilities that do so, and the programs it starts (a pooler)
// inherit that. A file of mode 0444 then refuses its writes, as it does for any other user.

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

inline constexpr char kSetprivPath[] = "/usr/bin/setpriv";

// The words that go before a program's command line so that mode bits bind it; none for a user who is not root.
inline std::vector<std::string> WithoutFileOverride() {
    if (::geteuid() != 0)
        return {};
    return {kSetprivPath, "--inh-caps=-dac_override,-dac_read_search",
            "--bounding-set=-dac_override,-dac_read_search"};
}

namespace unwritable_files_detail {

// The exit status of the command, or -1 when it could not be started.
inline int RunCommand(std::vector<std::string> words) {
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (::posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace unwritable_files_detail

// Why a file of mode 0444 would not refuse the writes of a program started with WithoutFileOverride; empty when it
// would. The file is tried for real: a container may forbid dropping capabilities, a user may hold one.
inline std::string WhyFilesStayWritable() {
    using unwritable_files_detail::RunCommand;
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("ov-unwritable-" + std::to_string(::getpid()));
    std::ofstream(file) << "x";
    ::chmod(file.c_str(), 0444);
    std::vector<std::string> probe = WithoutFileOverride();
    std::string why;
    if (!probe.empty()) {
        std::vector<std::string> self = probe;
        self.push_back("/bin/true");
        if (RunCommand(self) != 0)
            why = "running as root, and setpriv cannot drop the capabilities that pass over mode bits";
    }
    if (why.empty()) {
        probe.insert(probe.end(), {"/usr/bin/test", "-w", file.string()});
        if (RunCommand(probe) == 0)
            why = "this user may write a file of mode 0444";
    }
    std::filesystem::remove(file);
    return why;
}
