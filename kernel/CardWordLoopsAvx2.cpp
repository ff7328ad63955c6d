// The AVX2 path: 256 bits at a time. AVX2 has no population count of its own, so each byte is
// counted by two table look-ups of its nibbles and the bytes are summed per 64-bit lane.
#include "kernel/CardWordLoops.h"

#include <immintrin.h>

#pragma GCC target("avx2")
#include "kernel/CardWordLoopTemplates.h"

namespace {

struct SAvx2Vector {
    using Vector = __m256i;
    using Counts = __m256i;
    static constexpr std::size_t kWords = 4;

    // The aligned load needs a 32-byte boundary, which the 64-byte alignment of a card's words
    // gives at every fourth word.
    static Vector Load(const std::uint64_t *p) { return _mm256_load_si256(reinterpret_cast<const __m256i *>(p)); }
    static void Store(std::uint64_t *p, Vector v) { _mm256_store_si256(reinterpret_cast<__m256i *>(p), v); }
    static Vector And(Vector a, Vector b) { return _mm256_and_si256(a, b); }
    static Vector Or(Vector a, Vector b) { return _mm256_or_si256(a, b); }
    // The intrinsic complements its first operand, so the arguments are swapped to give a & ~b.
    static Vector AndNot(Vector a, Vector b) { return _mm256_andnot_si256(b, a); }
    static Vector OrNot(Vector a, Vector b) { return _mm256_or_si256(a, Not(b)); }
    static Vector Not(Vector a) { return _mm256_xor_si256(a, _mm256_set1_epi64x(-1)); }
    static Counts NoCounts() { return _mm256_setzero_si256(); }
    static Counts AddCounts(Counts counts, Vector v) {
        // Entry n holds the number of set bits in n. The 16 entries appear twice because the byte
        // shuffle looks up within each 128-bit half separately.
        const __m256i nibbleCounts =
            _mm256_setr_epi8(0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4, 0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4);
        const __m256i lowNibbles = _mm256_set1_epi8(0x0F);
        const __m256i low = _mm256_and_si256(v, lowNibbles);
        // The shift moves 16-bit units, so bits of the neighbouring byte slip in and the mask
        // removes them.
        const __m256i high = _mm256_and_si256(_mm256_srli_epi16(v, 4), lowNibbles);
        // Byte 0xB7 has nibbles 7 and 11, each with 3 set bits, giving 6.
        const __m256i byteCounts =
            _mm256_add_epi8(_mm256_shuffle_epi8(nibbleCounts, low), _mm256_shuffle_epi8(nibbleCounts, high));
        // Summing into 64-bit lanes on every step keeps the byte counts, at most 8, from
        // overflowing.
        return _mm256_add_epi64(counts, _mm256_sad_epu8(byteCounts, _mm256_setzero_si256()));
    }
    static std::uint64_t Sum(Counts counts) {
        return static_cast<std::uint64_t>(_mm256_extract_epi64(counts, 0) + _mm256_extract_epi64(counts, 1) +
                                          _mm256_extract_epi64(counts, 2) + _mm256_extract_epi64(counts, 3));
    }
};

} // namespace

const SCardWordLoops kAvx2CardWordLoops = CardWordLoopsOver<SAvx2Vector>::kLoops;
