#pragma once

// The optimized build of a program, for the cases that hold it to an address-space limit: the sanitizers cannot run
// under one, as they reserve terabytes of address space for their shadow memory. A sanitized test build runs the
// program that the variable names (`make test` builds it in build/Tools and names it); an optimized one runs its own.

#include <cstdlib>
#include <optional>
#include <string>

struct OptimizedProgram {
    const char* pszVariable;
    const char* pszTarget;
    // The program to run, or none where a sanitized build has no name for it.
    std::optional<std::string> Path([[maybe_unused]] const std::string& strOwn) const {
        if (const char* pszPath = std::getenv(pszVariable); pszPath != nullptr && *pszPath != '\0') {
            return std::string(pszPath);
        }
#if defined(__SANITIZE_ADDRESS__)
        return std::nullopt;
#else
        return strOwn;
#endif
    }
    // Why a case without it skips.
    std::string Missing() const {
        return std::string("the sanitizers reserve more address space than the limit; set ") + pszVariable +
               " to the optimized program (make " + pszTarget + ")";
    }
};

inline constexpr OptimizedProgram kOptimizedPooler{"OV_TEST_OPTIMIZED_POOLER", "pooler"};
inline constexpr OptimizedProgram kOptimizedOvexec{"OV_TEST_OPTIMIZED_OVEXEC", "ovexec"};
