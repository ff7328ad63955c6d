// What a binomial bound costs. One value of the lower bound implication (p = 0.9) at a thousand and at a million
// trials, the successes at the mean, where the tail is longest; and the rate at which the entries of a hypothesis
// file are made from four-fold tables of 50,000 rows: the 27 values of each table, formatted as a CSV row and
// written. Both beside the sums of one term per number of successes that the bounds used to take (kept here as the
// baseline), in one run.
#include "base/Numbers.h"
#include "kernel/FTCetnost.h"
#include "kernel/LnFaktTab.h"
#include "kernel/OVKvantifikator.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr double kP = 0.9;
constexpr int kFileRows = 50000;

// The former bound: B(m, k) for each k of the tail from ln k!, added up.
double SummedTail(long long m, long long x, bool bUpperTail) {
    CLnFaktTab& table = SharedLnFaktTab();
    table.Prepare(static_cast<long>(m));
    const double lnP = std::log(kP);
    const double lnQ = std::log(1.0 - kP);
    double sum = 0.0;
    for (long long k = bUpperTail ? x : 0; k <= (bUpperTail ? m : x); ++k) {
        sum += std::exp(table[m] - table[k] - table[m - k] + (k == 0 ? 0.0 : k * lnP) +
                        (m - k == 0 ? 0.0 : (m - k) * lnQ));
    }
    return std::min(1.0, sum);
}

CFTCetnost MeanTable(long long m) {
    const auto a = static_cast<int>(std::llround(kP * static_cast<double>(m)));
    return CFTCetnost(a, static_cast<int>(m) - a, 0, 0);
}

void BM_TailSummed(benchmark::State& state) {
    const long long m = state.range(0);
    const CFTCetnost table = MeanTable(m);
    for (auto _ : state) {
        benchmark::DoNotOptimize(SummedTail(m, table.GetCell(0, 0), true));
    }
}

void BM_TailIncompleteBeta(benchmark::State& state) {
    const long long m = state.range(0);
    const CFTCetnost table = MeanTable(m);
    COVLBound bound(0, kP);
    if (!bound.Prepare(static_cast<long>(m))) {
        state.SkipWithError("cannot prepare");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(bound.GetValue(table));
    }
}

// Tables as a 4ft search of an antecedent of up to six literals over 50,000 rows meets them: antecedents from
// a handful of rows to a fifth of the table, a succedent of about a sixth, a-cells near independence.
std::vector<CFTCetnost> FileTables() {
    std::mt19937 random(7);
    std::vector<CFTCetnost> tables;
    for (int i = 0; i < 1000; ++i) {
        const int r = 1 + static_cast<int>(std::pow(10000.0, std::uniform_real_distribution<>(0, 1)(random)));
        const int s = std::uniform_int_distribution<>(6000, 10000)(random);
        const int a = std::binomial_distribution<>(r, static_cast<double>(s) / kFileRows)(random);
        tables.emplace_back(a, r - a, s - a, kFileRows - r - s + a);
    }
    return tables;
}

// The six bounds of the value table (indices 13 to 18) as the former sums: the tail from the successes up or down,
// among the trials, each as the bound takes them from the table (a, a+b, a+b+c, a+d, n).
struct SBoundColumn {
    int nIndex;
    int nTrialsCell; // 0: a+b, 1: a+b+c, 2: n
    bool bBothAgree; // successes a+d, else a
    bool bUpperTail;
};
constexpr SBoundColumn kBoundColumns[] = {
    {13, 0, false, true}, {14, 0, false, false}, {15, 2, true, true},
    {16, 2, true, false}, {17, 1, false, true},  {18, 1, false, false},
};

double SummedBound(const CFTCetnost& t, const SBoundColumn& column) {
    const long long n = t.GetCell(2, 2);
    const long long trials[] = {t.GetCell(0, 2), n - t.GetCell(1, 1), n};
    const long long nSuccesses = t.GetCell(0, 0) + (column.bBothAgree ? t.GetCell(1, 1) : 0);
    return SummedTail(trials[column.nTrialsCell], nSuccesses, column.bUpperTail);
}

// Argument 0: the bounds summed term by term as before; 1: the bounds as the program now takes them.
void BM_HypothesisFileEntries(benchmark::State& state) {
    const bool bSummed = state.range(0) == 0;
    const std::vector<CFTCetnost> tables = FileTables();
    std::FILE* pFile = std::tmpfile();
    long long nWritten = 0;
    for (auto _ : state) {
        for (const CFTCetnost& table : tables) {
            double values[CFTCetnost::kValueCount];
            for (int i = 0; i < CFTCetnost::kValueCount; ++i) {
                values[i] = bSummed && i >= 13 && i <= 18 ? 0.0 : table.GetValue(i);
            }
            if (bSummed) {
                for (const SBoundColumn& column : kBoundColumns) {
                    values[column.nIndex] = SummedBound(table, column);
                }
            }
            std::string strRow = std::to_string(nWritten);
            for (const double dValue : values) {
                strRow += "," + (std::isnan(dValue) ? std::string() : FormatDoubleTrim(dValue, 10));
            }
            strRow += "\n";
            std::fputs(strRow.c_str(), pFile);
            ++nWritten;
        }
    }
    std::fclose(pFile);
    state.counters["hypotheses/s"] = benchmark::Counter(static_cast<double>(nWritten), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_TailSummed)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TailIncompleteBeta)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HypothesisFileEntries)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
