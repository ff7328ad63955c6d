// The AVX-512 path: one 64-byte block at a time, counted by the vector population count.
#include "kernel/CardWordLoops.h"

#include <immintrin.h>

#pragma GCC target("avx512f,avx512vpopcntdq")
#include "kernel/CardWordLoopTemplates.h"

namespace {

struct SAvx512Vector {
    using Vector = __m512i;
    using Counts = __m512i;
    static constexpr std::size_t kWords = 8;

    static Vector Load(const std::uint64_t *p) { return _mm512_load_si512(p); }
    static void Store(std::uint64_t *p, Vector v) { _mm512_store_si512(p, v); }
    static Vector And(Vector a, Vector b) { return _mm512_and_si512(a, b); }
    static Vector Or(Vector a, Vector b) { return _mm512_or_si512(a, b); }
    // The bytes are truth tables of three inputs (a, b, and b again as the unused third): 0x30 is a & ~b,
    // 0xF3 a | ~b, 0x0F ~a. The and-not intrinsic itself trips the compiler's
    // uninitialised-value warning at -O3.
    static Vector AndNot(Vector a, Vector b) { return _mm512_ternarylogic_epi64(a, b, b, 0x30); }
    static Vector OrNot(Vector a, Vector b) { return _mm512_ternarylogic_epi64(a, b, b, 0xF3); }
    static Vector Not(Vector a) { return _mm512_ternarylogic_epi64(a, a, a, 0x0F); }
    static Counts NoCounts() { return _mm512_setzero_si512(); }
    static Counts AddCounts(Counts counts, Vector v) { return _mm512_add_epi64(counts, _mm512_popcnt_epi64(v)); }
    // Through memory: the reducing intrinsic trips the same warning.
    static std::uint64_t Sum(Counts counts) {
        alignas(64) std::uint64_t lanes[kWords];
        _mm512_store_si512(lanes, counts);
        std::uint64_t sum = 0;
        for (const std::uint64_t lane : lanes)
            sum += lane;
        return sum;
    }
};

} // namespace

const SCardWordLoops kAvx512CardWordLoops = CardWordLoopsOver<SAvx512Vector>::kLoops;
