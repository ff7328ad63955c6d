#include "platform/process/SpawnProcess.h"

#include <spawn.h>
#include <sys/types.h>

extern char** environ;

bool SpawnProcess(const std::string& program, const std::vector<std::string>& arguments) {
    if (program.empty())
        return false;
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    return posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) == 0;
}
