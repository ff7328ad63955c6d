#pragma once

// What the machine gives a process in memory, and what this process holds: the figures a program needs to keep its
// own growth within what it may use. Limits that are not set are absent.

#include <cstdint>
#include <optional>

struct MemoryLimits {
    std::uint64_t nPhysical = 0;
    // RLIMIT_AS, the process's address space.
    std::optional<std::uint64_t> addressSpace;
    // The memory limit of the process's control group (memory.max, or memory.limit_in_bytes of the older layout).
    std::optional<std::uint64_t> controlGroup;
};

struct ProcessMemory {
    // Mapped address space and resident set.
    std::uint64_t nVirtual = 0;
    std::uint64_t nResident = 0;
};

MemoryLimits ReadMemoryLimits();
ProcessMemory ReadProcessMemory();
// The address space that the process may still map under its limit (RLIMIT_AS); absent without a limit.
std::optional<std::uint64_t> AddressSpaceLeft();
// The bytes the process's allocations hold now, as its allocator counts them (the sanitizers' allocator in a
// sanitized build).
std::uint64_t HeapBytesInUse();
