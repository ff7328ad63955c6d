// What counting on cards costs next to the plainest loop over the same words. Cards of 10^4, 10^6 and 10^7
// rows, about half of the rows set, hold the very words that the bare loop of popcount(a[i] & b[i]) reads.
// Measured: the count of A AND B through the card classes, a working copy ANDed and counted as the
// frequency tables do it, the fused counts of A AND B AND C and A AND NOT B AND C, and the same two counts'
// unfused way (a copy of A ANDed with C, then counted with and without B). The card benchmarks run on
// every code path this processor has.
#include "kernel/CardWordLoops.h"
#include "kernel/KartaVlastnostiBit.h"

#include <benchmark/benchmark.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int kRowCounts[] = {10000, 1000000, 10000000};
constexpr CardCodePath kPaths[] = {CardCodePath::Baseline, CardCodePath::Avx2, CardCodePath::Avx512};

struct SBenchCards {
    std::vector<std::uint64_t> wordsA, wordsB, wordsC;
    std::unique_ptr<CKartaVlastnosti> a, b, c;
};

int WordCountOf(int nRows) { return (nRows + 31) / 32; }

std::vector<std::uint64_t> RandomWords(int nRows, std::mt19937_64 &random) {
    std::vector<std::uint64_t> words((static_cast<std::size_t>(WordCountOf(nRows)) + 1) / 2);
    for (std::uint64_t &word : words)
        word = random();
    // Rows past the end stay out of the set, as in a card.
    const int nLastRows = nRows % 64;
    if (nLastRows != 0) {
        // The last 64-bit word holds 32-bit words 2k (low half) and 2k+1; rows count from the top bit of each.
        const std::uint64_t lowHalf = nLastRows >= 32 ? 0xFFFFFFFFULL : (0xFFFFFFFFULL << (32 - nLastRows)) & 0xFFFFFFFFULL;
        const std::uint64_t highHalf = nLastRows > 32 ? (0xFFFFFFFFULL << (64 - nLastRows)) & 0xFFFFFFFFULL : 0;
        words.back() &= lowHalf | (highHalf << 32);
    }
    return words;
}

// The card holding exactly these words, read from its file form.
std::unique_ptr<CKartaVlastnosti> CardOf(const std::vector<std::uint64_t> &words, int nRows) {
    const int nWords = WordCountOf(nRows);
    const std::uint32_t mask = nRows % 32 != 0 ? ~std::uint32_t{0} << (32 - nRows % 32) : 0;
    std::vector<unsigned char> form(12 + static_cast<std::size_t>(nWords) * 4);
    const std::int32_t header[3] = {0, nWords, static_cast<std::int32_t>(mask)};
    std::memcpy(form.data(), header, sizeof header);
    std::memcpy(form.data() + 12, words.data(), static_cast<std::size_t>(nWords) * 4);
    std::FILE *pFile = fmemopen(form.data(), form.size(), "rb");
    std::unique_ptr<CKartaVlastnosti> card(CKartaVlastnosti::CreateFromFile(pFile, nRows));
    std::fclose(pFile);
    return card;
}

const SBenchCards &CardsFor(int nRows) {
    static std::map<int, SBenchCards> cache;
    SBenchCards &cards = cache[nRows];
    if (!cards.a) {
        std::mt19937_64 random(static_cast<std::uint64_t>(nRows));
        cards.wordsA = RandomWords(nRows, random);
        cards.wordsB = RandomWords(nRows, random);
        cards.wordsC = RandomWords(nRows, random);
        cards.a = CardOf(cards.wordsA, nRows);
        cards.b = CardOf(cards.wordsB, nRows);
        cards.c = CardOf(cards.wordsC, nRows);
    }
    return cards;
}

// The bare loop, compiled once for each code path's instruction set, so that each path meets the loop
// that a compiler makes for the same processor.
[[gnu::always_inline]] inline std::uint64_t BareLoop(const std::uint64_t *a, const std::uint64_t *b, std::size_t nWords) {
    std::uint64_t count = 0;
    for (std::size_t i = 0; i < nWords; ++i)
        count += static_cast<std::uint64_t>(std::popcount(a[i] & b[i]));
    return count;
}

std::uint64_t BareCountAnd(const std::uint64_t *a, const std::uint64_t *b, std::size_t nWords) {
    return BareLoop(a, b, nWords);
}
__attribute__((target("avx2,popcnt"))) std::uint64_t BareCountAndAvx2(const std::uint64_t *a, const std::uint64_t *b,
                                                                      std::size_t nWords) {
    return BareLoop(a, b, nWords);
}
__attribute__((target("avx512f,avx512vpopcntdq"))) std::uint64_t
BareCountAndAvx512(const std::uint64_t *a, const std::uint64_t *b, std::size_t nWords) {
    return BareLoop(a, b, nWords);
}

// Bytes of card words read per iteration, for the bandwidth column.
void CountBytes(benchmark::State &state, int nCards) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * nCards * WordCountOf(static_cast<int>(state.range(0))) * 4);
}

bool SelectPath(benchmark::State &state) {
    const auto path = static_cast<CardCodePath>(state.range(1));
    if (!SelectCardCodePath(path)) {
        state.SkipWithError("this processor lacks the code path");
        return false;
    }
    state.SetLabel(GetCardCodePathName(path));
    return true;
}

void BM_BareLoopCountAnd(benchmark::State &state) {
    if (!SelectPath(state))
        return;
    decltype(&BareCountAnd) loops[] = {&BareCountAnd, &BareCountAndAvx2, &BareCountAndAvx512};
    const auto loop = loops[state.range(1)];
    const SBenchCards &cards = CardsFor(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(loop(cards.wordsA.data(), cards.wordsB.data(), cards.wordsA.size()));
    CountBytes(state, 2);
}

void BM_CardCountAnd(benchmark::State &state) {
    if (!SelectPath(state))
        return;
    const SBenchCards &cards = CardsFor(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(CKartaVlastnostiBit::CountAnd(*cards.a, *cards.b));
    CountBytes(state, 2);
}

// Each iteration works on a copy of A from the pool, the frequency tables' way.
template <class Work> void OnWorkingCopies(benchmark::State &state, int nCards, Work work) {
    if (!SelectPath(state))
        return;
    const SBenchCards &cards = CardsFor(static_cast<int>(state.range(0)));
    const CardPoolScope scope;
    for (auto _ : state) {
        CKartaVlastnosti *pWorking = CKartaVlastnosti::Create(cards.a.get());
        work(*pWorking, cards);
        CKartaVlastnosti::Release(pWorking);
    }
    CountBytes(state, nCards);
}

void BM_CardCopyAndCount(benchmark::State &state) {
    OnWorkingCopies(state, 2, [](CKartaVlastnosti &working, const SBenchCards &cards) {
        working.And(*cards.b);
        benchmark::DoNotOptimize(working.GetCount());
    });
}

void BM_CardFusedCountAndAndNot(benchmark::State &state) {
    if (!SelectPath(state))
        return;
    const SBenchCards &cards = CardsFor(static_cast<int>(state.range(0)));
    int nWithB = 0;
    int nWithoutB = 0;
    for (auto _ : state) {
        CKartaVlastnostiBit::CountAndAndNot(*cards.a, *cards.b, *cards.c, nWithB, nWithoutB);
        benchmark::DoNotOptimize(nWithB);
        benchmark::DoNotOptimize(nWithoutB);
    }
    CountBytes(state, 3);
}

// The same two counts without fusing: a copy of A ANDed with C, then counted with B and without it.
void BM_CardAndThenCountAnd(benchmark::State &state) {
    OnWorkingCopies(state, 3, [](CKartaVlastnosti &working, const SBenchCards &cards) {
        working.And(*cards.c);
        const int nWithB = CKartaVlastnostiBit::CountAnd(working, *cards.b);
        benchmark::DoNotOptimize(nWithB);
        benchmark::DoNotOptimize(working.GetCount() - nWithB);
    });
}

void RowCountsAndPaths(benchmark::internal::Benchmark *pBench) {
    for (const int nRows : kRowCounts)
        for (const CardCodePath path : kPaths)
            pBench->Args({nRows, static_cast<int>(path)});
}

BENCHMARK(BM_BareLoopCountAnd)->Apply(RowCountsAndPaths);
BENCHMARK(BM_CardCountAnd)->Apply(RowCountsAndPaths);
BENCHMARK(BM_CardCopyAndCount)->Apply(RowCountsAndPaths);
BENCHMARK(BM_CardFusedCountAndAndNot)->Apply(RowCountsAndPaths);
BENCHMARK(BM_CardAndThenCountAnd)->Apply(RowCountsAndPaths);

} // namespace

int main(int argc, char **argv) {
    benchmark::AddCustomContext("card code path chosen", GetCardCodePathName(GetCardCodePath()));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
