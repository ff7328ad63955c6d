// The portable path: one 64-bit word at a time, counted without the population-count instruction,
// which the x86-64 baseline lacks.
#include "kernel/CardWordLoopTemplates.h"

namespace {

struct SPortableWord {
    using Vector = std::uint64_t;
    using Counts = std::uint64_t;
    static constexpr std::size_t kWords = 1;

    static Vector Load(const std::uint64_t *p) { return *p; }
    static void Store(std::uint64_t *p, Vector v) { *p = v; }
    static Vector And(Vector a, Vector b) { return a & b; }
    static Vector Or(Vector a, Vector b) { return a | b; }
    static Vector AndNot(Vector a, Vector b) { return a & ~b; }
    static Vector OrNot(Vector a, Vector b) { return a | ~b; }
    static Vector Not(Vector a) { return ~a; }
    static Counts NoCounts() { return 0; }
    // Bits summed in pairs, nibbles and bytes, then the bytes added by one multiplication.
    static Counts AddCounts(Counts counts, Vector v) {
        v -= (v >> 1) & 0x5555555555555555ULL;
        v = (v & 0x3333333333333333ULL) + ((v >> 2) & 0x3333333333333333ULL);
        v = (v + (v >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
        return counts + ((v * 0x0101010101010101ULL) >> 56);
    }
    static std::uint64_t Sum(Counts counts) { return counts; }
};

} // namespace

const SCardWordLoops kBaselineCardWordLoops = CardWordLoopsOver<SPortableWord>::kLoops;
