#pragma once

// A memory control group of the test's own, made below the process's own group with a memory limit, for a child
// that joins it (by writing its pid into ProcessesFile) to run under the limit as under a container's. Both
// layouts: the unified one (memory.max) and the older one of the memory controller (memory.limit_in_bytes). Made
// only where this process may make groups (root, a writable hierarchy); IsMade tells, Why says why not. Removed
// when it goes, once its processes have ended.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class MemoryGroup {
public:
    explicit MemoryGroup(long nLimitBytes) {
        const bool bUnified = std::filesystem::exists("/sys/fs/cgroup/cgroup.controllers");
        std::ifstream groups("/proc/self/cgroup");
        std::string strOwn;
        for (std::string line; std::getline(groups, line);) {
            const std::size_t nFirst = line.find(':');
            const std::size_t nSecond = line.find(':', nFirst + 1);
            const std::string controllers = line.substr(nFirst + 1, nSecond - nFirst - 1);
            if (bUnified ? controllers.empty() : controllers.find("memory") != std::string::npos) {
                strOwn = (bUnified ? "/sys/fs/cgroup" : "/sys/fs/cgroup/memory") + line.substr(nSecond + 1);
            }
        }
        if (strOwn.empty()) {
            m_strWhy = "the process has no memory group";
            return;
        }
        m_strPath = strOwn + "/ovtest-" + std::to_string(getpid());
        std::error_code error;
        if (!std::filesystem::create_directory(m_strPath, error) || error) {
            m_strWhy = m_strPath + " cannot be made: " + error.message();
            m_strPath.clear();
            return;
        }
        m_bUnified = bUnified;
        if (!WriteFile(bUnified ? "memory.max" : "memory.limit_in_bytes", std::to_string(nLimitBytes)) ||
            ReadNumber(bUnified ? "memory.max" : "memory.limit_in_bytes") != nLimitBytes) {
            m_strWhy = "the limit of " + m_strPath + " cannot be set";
        }
    }
    ~MemoryGroup() {
        if (!m_strPath.empty()) {
            std::error_code error;
            std::filesystem::remove(m_strPath, error);
        }
    }
    MemoryGroup(const MemoryGroup&) = delete;
    MemoryGroup& operator=(const MemoryGroup&) = delete;

    bool IsMade() const { return !m_strPath.empty() && m_strWhy.empty(); }
    const std::string& Why() const { return m_strWhy; }
    std::string ProcessesFile() const { return m_strPath + "/cgroup.procs"; }
    // How many of its processes the kernel has killed for the limit.
    long KernelKills() const {
        std::istringstream events(ReadText(m_bUnified ? "memory.events" : "memory.oom_control"));
        std::string strName;
        long nCount = 0;
        while (events >> strName >> nCount) {
            if (strName == "oom_kill") {
                return nCount;
            }
        }
        return -1;
    }

private:
    std::string ReadText(const std::string& strFile) const {
        std::ifstream file(m_strPath + "/" + strFile);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    long ReadNumber(const std::string& strFile) const {
        long nValue = -1;
        std::istringstream(ReadText(strFile)) >> nValue;
        return nValue;
    }
    bool WriteFile(const std::string& strFile, const std::string& strValue) const {
        std::ofstream file(m_strPath + "/" + strFile);
        file << strValue;
        file.flush();
        return static_cast<bool>(file);
    }

    std::string m_strPath;
    std::string m_strWhy;
    bool m_bUnified = false;
};
