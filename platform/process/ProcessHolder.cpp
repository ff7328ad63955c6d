#include "platform/process/ProcessHolder.h"

#include "platform/process/ProcFile.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace {

std::string HostName() {
    char name[256] = {};
    if (gethostname(name, sizeof(name) - 1) != 0 || name[0] == '\0') {
        return "localhost";
    }
    // The identity is a list of words: a name with blanks would shift them.
    std::string host = name;
    for (char& c : host) {
        if (c == ' ') {
            c = '_';
        }
    }
    return host;
}

std::string BootID() {
    std::string boot;
    std::ifstream("/proc/sys/kernel/random/boot_id") >> boot;
    return boot.empty() ? "-" : boot;
}

const std::string& MachineIdentity() {
    static const std::string machine = HostName() + " " + BootID();
    return machine;
}

// The start time (clock ticks since boot) of a live process; empty for one that is gone or a zombie. The command
// name in the second field may hold blanks and parentheses, so the fields after it are read from its last ')'.
std::string ProcessStart(pid_t pid) {
    const std::string stat = ReadProcFile("/proc/" + std::to_string(pid) + "/stat");
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) {
        return {};
    }
    std::istringstream fields(stat.substr(close + 1));
    std::vector<std::string> values{std::istream_iterator<std::string>(fields), std::istream_iterator<std::string>()};
    // values[0] is the state (the third field), values[19] the start time (the twenty-second).
    if (values.size() < 20 || values[0] == "Z" || values[0] == "X") {
        return {};
    }
    return values[19];
}

std::vector<std::string> Words(const std::string& text) {
    std::istringstream stream(text);
    return {std::istream_iterator<std::string>(stream), std::istream_iterator<std::string>()};
}

} // namespace

std::string GetProcessIdentity(pid_t pid) {
    const std::string start = ProcessStart(pid);
    return start.empty() ? std::string() : MachineIdentity() + " " + std::to_string(pid) + " " + start;
}

std::string GetOwnProcessIdentity() {
    return GetProcessIdentity(getpid());
}

std::string NewHolderToken() {
    // The device draws from the operating system's random source, not from a seed that another process could share.
    std::random_device device;
    const unsigned long long bits = (static_cast<unsigned long long>(device()) << 32) | device();
    char hex[17];
    std::snprintf(hex, sizeof(hex), "%016llx", bits);
    return GetOwnProcessIdentity() + " " + hex;
}

HolderLife JudgeHolder(const std::string& strHolder) {
    const std::vector<std::string> words = Words(strHolder);
    const std::vector<std::string> machine = Words(MachineIdentity());
    if (words.size() < 4 || words[0] != machine[0]) {
        return HolderLife::Unknown;
    }
    // The same machine booted again: every process of the earlier boot is gone.
    if (words[1] != machine[1]) {
        return HolderLife::Dead;
    }
    pid_t pid = 0;
    try {
        pid = static_cast<pid_t>(std::stol(words[2]));
    } catch (const std::exception&) {
        return HolderLife::Unknown;
    }
    return pid > 0 && ProcessStart(pid) == words[3] ? HolderLife::Alive : HolderLife::Dead;
}
