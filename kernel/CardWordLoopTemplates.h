#pragma once

#include "kernel/CardWordLoops.h"

// The loops written once over a vector type V, which gives the width (kWords), loads and stores,
// the bitwise operations and per-lane bit counts that V::Sum adds up. Each code path includes this
// file after switching the compiler's target, so the loops compile to that path's instructions; V
// lives in an unnamed namespace, so the copies of different paths never meet at link time.

template <class V> struct CardWordLoopsOver {
    // target := target op source, for each binary operation of V.
    template <typename V::Vector (*Operation)(typename V::Vector, typename V::Vector)>
    static void Combine(std::uint64_t *pTarget, const std::uint64_t *pSource, std::size_t nWords) {
        for (std::size_t i = 0; i < nWords; i += V::kWords)
            V::Store(pTarget + i, Operation(V::Load(pTarget + i), V::Load(pSource + i)));
    }
    static void Not(std::uint64_t *pTarget, std::size_t nWords) {
        for (std::size_t i = 0; i < nWords; i += V::kWords)
            V::Store(pTarget + i, V::Not(V::Load(pTarget + i)));
    }
    static std::uint64_t Count(const std::uint64_t *pWords, std::size_t nWords) {
        typename V::Counts counts = V::NoCounts();
        for (std::size_t i = 0; i < nWords; i += V::kWords)
            counts = V::AddCounts(counts, V::Load(pWords + i));
        return V::Sum(counts);
    }
    static std::uint64_t CountAnd(const std::uint64_t *pA, const std::uint64_t *pB, std::size_t nWords) {
        typename V::Counts counts = V::NoCounts();
        for (std::size_t i = 0; i < nWords; i += V::kWords)
            counts = V::AddCounts(counts, V::And(V::Load(pA + i), V::Load(pB + i)));
        return V::Sum(counts);
    }
    static void CountAndAndNot(const std::uint64_t *pA, const std::uint64_t *pB, const std::uint64_t *pC,
                               std::size_t nWords, std::uint64_t &nWithB, std::uint64_t &nWithoutB) {
        typename V::Counts withB = V::NoCounts();
        typename V::Counts withoutB = V::NoCounts();
        for (std::size_t i = 0; i < nWords; i += V::kWords) {
            const auto ac = V::And(V::Load(pA + i), V::Load(pC + i));
            const auto b = V::Load(pB + i);
            withB = V::AddCounts(withB, V::And(ac, b));
            withoutB = V::AddCounts(withoutB, V::AndNot(ac, b));
        }
        nWithB = V::Sum(withB);
        nWithoutB = V::Sum(withoutB);
    }

    static constexpr SCardWordLoops kLoops = {&Combine<&V::And>, &Combine<&V::Or>, &Combine<&V::AndNot>,
                                              &Combine<&V::OrNot>, &Not, &Count, &CountAnd, &CountAndAndNot};
};
