#pragma once

#include "platform/process/ProcFile.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

// A child of this process as /proc shows it now: alive, stopped ('T') or ended and not yet reaped ('Z').
struct ChildProcess {
    pid_t pid = 0;
    char state = '?';
};

// The children of this process whose program has that name.
inline std::vector<ChildProcess> ChildrenNamed(const std::string& name) {
    std::vector<ChildProcess> children;
    // Processes come and go while the folder is read: what cannot be read is passed over.
    std::error_code error;
    for (std::filesystem::directory_iterator entry("/proc", error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string process = entry->path().filename().string();
        if (process.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        // A process that ends while it is read leaves an empty text.
        const std::string stat = ReadProcFile((entry->path() / "stat").string());
        const std::size_t open = stat.find('(');
        const std::size_t close = stat.rfind(')');
        if (open == std::string::npos || close == std::string::npos || close < open) {
            continue;
        }
        // After the name: the state, then the parent's process ID.
        std::istringstream fields(stat.substr(close + 1));
        char state = '?';
        pid_t parent = 0;
        fields >> state >> parent;
        if (fields && parent == getpid() && stat.substr(open + 1, close - open - 1) == name) {
            children.push_back({static_cast<pid_t>(std::stol(process)), state});
        }
    }
    return children;
}
