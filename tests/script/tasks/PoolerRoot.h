#pragma once

#include "tests/base/TempFolder.h"
#include "tests/support/BuildPaths.h"

#include <sys/types.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

// A root folder of the test's own with links to the built ovexec and pooler: the poolers that the scripts start
// log into this root alone, and are known by the program they run.
class PoolerRoot {
public:
    PoolerRoot() {
        std::filesystem::create_directories(m_folder.Path("Tools"));
        Link(kExecPath, Program());
        Link(kPoolerPath, Pooler());
    }
    std::string Program() const { return m_folder.Path("Tools/ovexec"); }
    std::string Pooler() const { return m_folder.Path("Tools/OVSamePooler"); }
    std::vector<std::string> PoolerLogLines() const {
        std::vector<std::string> lines;
        std::ifstream log(m_folder.Path("Tools/_OVSamePooler.log"));
        for (std::string line; std::getline(log, line);)
            lines.push_back(line);
        return lines;
    }
    // The processes that run this root's pooler now.
    std::vector<pid_t> RunningPoolers() const {
        std::vector<pid_t> pids;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
            const std::string name = entry.path().filename();
            if (name.find_first_not_of("0123456789") != std::string::npos)
                continue;
            std::error_code unreadable;
            if (std::filesystem::read_symlink(entry.path() / "exe", unreadable) == Pooler())
                pids.push_back(static_cast<pid_t>(std::atoi(name.c_str())));
        }
        return pids;
    }

private:
    static void Link(const std::string& target, const std::string& link) {
        std::error_code error;
        std::filesystem::create_hard_link(target, link, error);
        if (error)
            std::filesystem::copy_file(target, link);
    }

    TempFolder m_folder;
};
