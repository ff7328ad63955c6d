#pragma once

// How much more a run may hold before its results would crowd the machine: half of the physical memory, or half of
// the process's address-space limit or of its control group's memory limit where that is lower, less what the
// process held when the run started. The rest stays for the program itself and for storing or writing what was
// found. OV_POOLER_MEMORY_KB, when set to a smaller number of kilobytes, lowers the budget to it (tests reach it in
// seconds). The budget is asked against the allocator's own count of the bytes it hands out, so every structure
// a run grows is in it.

#include <cstdint>
#include <string>

inline constexpr char kPoolerMemoryVariable[] = "OV_POOLER_MEMORY_KB";

class MemoryBudget {
public:
    // Measured now: the run's growth counts from here.
    MemoryBudget();

    // Whether what the run holds more than at the start is still within the budget.
    bool Fits() const;
    std::uint64_t GetBytes() const { return m_nBytes; }
    // The budget in whole megabytes, for messages.
    std::string Describe() const;

private:
    std::uint64_t m_nHeldAtStart;
    std::uint64_t m_nBytes;
};
