#pragma once

// How much more a run may hold before its results would crowd the machine: half of the physical memory, or half of
// the process's address-space limit or of its control group's memory limit where that is lower, less what the
// process held when the run started. The other half stays for the program itself and for storing or writing what
// was found, which holds little beyond the run's own results. OV_POOLER_MEMORY_KB, when set to a smaller number of
// kilobytes, lowers the budget to it (tests reach it in seconds). The budget is asked against the allocator's own
// count of the bytes it hands out, so every structure a run grows is in it.

#include <cstdint>
#include <string>

inline constexpr char kPoolerMemoryVariable[] = "OV_POOLER_MEMORY_KB";
// The least a run may hold: what the smallest task's cards, hypotheses and store take, with room to spare. A limit
// that leaves less is refused before the run.
inline constexpr std::uint64_t kLeastRunBytes = std::uint64_t{8} << 20;

class MemoryBudget {
public:
    // Measured now: the run's growth counts from here.
    MemoryBudget();

    // Whether what the run holds more than at the start is still within the budget.
    bool Fits() const;
    std::uint64_t GetBytes() const { return m_nBytes; }
    // The budget in whole megabytes, for messages.
    std::string Describe() const;
    // False, with the reason, when the machine's limit leaves a run less than it needs at all: the reason names
    // the limit, what the pooler holds of it, and the least limit that would do. The lowered budget of
    // OV_POOLER_MEMORY_KB is the caller's choice and never refused.
    bool LeavesRoom(std::string& strError) const;

private:
    // The limit that bounds the run, and what the process held of it at the start.
    struct Bound {
        const char* pszLimit = nullptr;
        std::uint64_t nLimit = 0;
        std::uint64_t nUsed = 0;
        std::uint64_t Budget() const { return nLimit / 2 > nUsed ? nLimit / 2 - nUsed : 0; }
    };

    std::uint64_t m_nHeldAtStart;
    Bound m_bound;
    std::uint64_t m_nBytes;
};
