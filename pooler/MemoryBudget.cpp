#include "pooler/MemoryBudget.h"

#include "platform/process/MemoryUse.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

// What the rest of the bound leaves after the process's usage at the start; none when the usage is past it.
std::uint64_t Within(std::uint64_t nLimit, std::uint64_t nUsed) {
    const std::uint64_t nBound = nLimit / 2;
    return nBound > nUsed ? nBound - nUsed : 0;
}

std::optional<std::uint64_t> LoweredBudget() {
    const char* pszKilobytes = std::getenv(kPoolerMemoryVariable);
    if (pszKilobytes == nullptr || *pszKilobytes == '\0') {
        return std::nullopt;
    }
    char* pszEnd = nullptr;
    const unsigned long long nKilobytes = std::strtoull(pszKilobytes, &pszEnd, 10);
    if (*pszEnd != '\0') {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(nKilobytes) * 1024;
}

} // namespace

MemoryBudget::MemoryBudget() : m_nHeldAtStart(HeapBytesInUse()) {
    const MemoryLimits limits = ReadMemoryLimits();
    const ProcessMemory used = ReadProcessMemory();
    // The address-space limit counts everything mapped; the physical memory and the group count resident pages.
    m_nBytes = Within(limits.nPhysical, used.nResident);
    if (limits.addressSpace) {
        m_nBytes = std::min(m_nBytes, Within(*limits.addressSpace, used.nVirtual));
    }
    if (limits.controlGroup) {
        m_nBytes = std::min(m_nBytes, Within(*limits.controlGroup, used.nResident));
    }
    if (const std::optional<std::uint64_t> lowered = LoweredBudget()) {
        m_nBytes = std::min(m_nBytes, *lowered);
    }
}

bool MemoryBudget::Fits() const {
    const std::uint64_t nHeld = HeapBytesInUse();
    return nHeld <= m_nHeldAtStart || nHeld - m_nHeldAtStart <= m_nBytes;
}

std::string MemoryBudget::Describe() const {
    return std::to_string((m_nBytes + (1u << 20) - 1) >> 20) + " MB";
}
