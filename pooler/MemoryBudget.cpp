/*
 * Fixes at construction how many bytes the run may add to the heap, and later compares the heap's
 * growth with that figure. The constructor notes the heap in use, takes the tightest of three
 * machine limits as the bound, then lets the environment variable lower the result. Fits asks the
 * lowered figure, while LeavesRoom judges the machine's bound alone.
 */
#include "pooler/MemoryBudget.h"

#include "persist/data/RecordMessages.h"
#include "platform/process/MemoryUse.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

// An unset or empty variable, or one with anything after its digits, gives no value; 2048 gives
// 2097152 bytes.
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

// Rounds up, so one byte over 7 MB reads as 8 MB.
std::string Megabytes(std::uint64_t nBytes) {
    return std::to_string((nBytes + (1u << 20) - 1) >> 20) + " MB";
}

} // namespace

MemoryBudget::MemoryBudget() : m_nHeldAtStart(HeapBytesInUse()) {
    const MemoryLimits limits = ReadMemoryLimits();
    const ProcessMemory used = ReadProcessMemory();
    // The address-space limit counts everything mapped; the physical memory and the group count resident pages.
    const Bound bounds[] = {
        {"the physical memory", limits.nPhysical, used.nResident},
        {"the address-space limit", limits.addressSpace.value_or(0), used.nVirtual},
        {"the memory limit of its control group", limits.controlGroup.value_or(0), used.nResident},
    };
    m_bound = bounds[0];
    for (const Bound& bound : bounds) {
        // A limit of 0 stands for one that is not set, and must not win with its budget of 0.
        if (bound.nLimit != 0 && bound.Budget() < m_bound.Budget()) {
            m_bound = bound;
        }
    }
    m_nBytes = std::min(m_bound.Budget(), LoweredBudget().value_or(m_bound.Budget()));
}

bool MemoryBudget::Fits() const {
    const std::uint64_t nHeld = HeapBytesInUse();
    // The first test keeps the unsigned subtraction from wrapping when the heap has shrunk since
    // the start.
    return nHeld <= m_nHeldAtStart || nHeld - m_nHeldAtStart <= m_nBytes;
}

std::string MemoryBudget::Describe() const {
    return Megabytes(m_nBytes);
}

bool MemoryBudget::LeavesRoom(std::string& strError) const {
    if (m_bound.Budget() >= kLeastRunBytes) {
        return true;
    }
    // With 20 MB used the message asks for 2 * (20 + 8) = 56 MB: half of that, less the 20, leaves
    // just the 8 MB required.
    strError = FormatRecordMessage("The pooler's memory is too small for any run: %s is %s, of which the pooler "
                                   "itself holds %s, and a run may grow to half the limit less that; a limit of "
                                   "at least %s would do",
                                   m_bound.pszLimit, Megabytes(m_bound.nLimit).c_str(),
                                   Megabytes(m_bound.nUsed).c_str(),
                                   Megabytes(2 * (m_bound.nUsed + kLeastRunBytes)).c_str());
    return false;
}
