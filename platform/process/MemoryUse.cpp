#include "platform/process/MemoryUse.h"

#include "platform/process/ProcFile.h"

#include <malloc.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's allocator counts what it hands out; the compiler ships the library but not its header.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// A control group without a limit says "max", or (the older layout) a number near the largest a page count gives.
constexpr std::uint64_t kNoLimitAbove = std::uint64_t{1} << 62;

std::optional<std::uint64_t> ReadLimitFile(const std::string& path) {
    const std::string text = ReadProcFile(path);
    if (text.empty() || text.starts_with("max")) {
        return std::nullopt;
    }
    std::uint64_t nBytes = 0;
    std::istringstream(text) >> nBytes;
    if (nBytes == 0 || nBytes >= kNoLimitAbove) {
        return std::nullopt;
    }
    return nBytes;
}

// The process's own group: "0::/path" in the unified layout, "n:memory:/path" in the older one.
std::optional<std::uint64_t> ReadControlGroupLimit() {
    std::istringstream groups(ReadProcFile("/proc/self/cgroup"));
    for (std::string line; std::getline(groups, line);) {
        const std::size_t nFirst = line.find(':');
        const std::size_t nSecond = line.find(':', nFirst + 1);
        if (nFirst == std::string::npos || nSecond == std::string::npos) {
            continue;
        }
        const std::string controllers = line.substr(nFirst + 1, nSecond - nFirst - 1);
        const std::string path = line.substr(nSecond + 1);
        if (controllers.empty()) {
            if (auto limit = ReadLimitFile("/sys/fs/cgroup" + path + "/memory.max")) {
                return limit;
            }
        } else if (controllers.find("memory") != std::string::npos) {
            if (auto limit = ReadLimitFile("/sys/fs/cgroup/memory" + path + "/memory.limit_in_bytes")) {
                return limit;
            }
        }
    }
    return std::nullopt;
}

} // namespace

MemoryLimits ReadMemoryLimits() {
    MemoryLimits limits;
    const long nPages = sysconf(_SC_PHYS_PAGES);
    const long nPageSize = sysconf(_SC_PAGESIZE);
    limits.nPhysical = nPages > 0 && nPageSize > 0 ? static_cast<std::uint64_t>(nPages) * nPageSize : 0;
    struct rlimit addressSpace {};
    if (getrlimit(RLIMIT_AS, &addressSpace) == 0 && addressSpace.rlim_cur != RLIM_INFINITY) {
        limits.addressSpace = addressSpace.rlim_cur;
    }
    limits.controlGroup = ReadControlGroupLimit();
    return limits;
}

ProcessMemory ReadProcessMemory() {
    // statm counts pages: the mapped size first, then the resident set.
    std::uint64_t nVirtualPages = 0;
    std::uint64_t nResidentPages = 0;
    std::istringstream(ReadProcFile("/proc/self/statm")) >> nVirtualPages >> nResidentPages;
    const auto nPageSize = static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
    return {nVirtualPages * nPageSize, nResidentPages * nPageSize};
}

std::optional<std::uint64_t> AddressSpaceLeft() {
    const std::optional<std::uint64_t> limit = ReadMemoryLimits().addressSpace;
    if (!limit) {
        return std::nullopt;
    }
    const std::uint64_t nMapped = ReadProcessMemory().nVirtual;
    return nMapped < *limit ? *limit - nMapped : 0;
}

std::uint64_t HeapBytesInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}
