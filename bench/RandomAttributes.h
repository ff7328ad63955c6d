#pragma once

// What the generation benchmarks share: the wall clock, and a synthetic table of attributes whose rows fall into
// their categories at random (a fixed seed), as category cards.

#include "kernel/KartaVlastnostiBit.h"
#include "pooler/CedentPlan.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

using BenchClock = std::chrono::steady_clock;

inline double SecondsSince(BenchClock::time_point start) {
    return std::chrono::duration<double>(BenchClock::now() - start).count();
}

struct RandomAttributes {
    RandomAttributes(int nRows, int nAttributes, int nCategories) {
        std::mt19937 random(2026);
        for (int nAttribute = 0; nAttribute < nAttributes; ++nAttribute) {
            GenerationAttribute& attribute = attributes.emplace_back();
            const std::size_t nFirst = cards.size();
            for (int nCategory = 0; nCategory < nCategories; ++nCategory) {
                cards.push_back(std::make_unique<CKartaVlastnostiBit>(nRows, false));
                attribute.categoryCards.push_back(cards.back().get());
            }
            for (int nRow = 0; nRow < nRows; ++nRow) {
                cards[nFirst + random() % nCategories]->Add(nRow);
            }
        }
    }
    std::vector<std::unique_ptr<CKartaVlastnostiBit>> cards;
    std::vector<GenerationAttribute> attributes;
};

// The bare rate: the kernel's fused count alone over two cards of the table (one of the first nFirst cards, one of
// the nSecond after them), as often as a generation counted; the checksum is printed so that the loop stays.
inline double BareFusedCountRate(const RandomAttributes& table, long long nCounts, int nFirst, int nSecond) {
    long long nSum = 0;
    const BenchClock::time_point start = BenchClock::now();
    for (long long i = 0; i < nCounts; ++i) {
        nSum += CKartaVlastnostiBit::CountAnd(*table.cards[i % nFirst], *table.cards[nFirst + i % nSecond]);
    }
    const double dSeconds = SecondsSince(start);
    std::printf("  (bare checksum %lld)\n", nSum);
    return static_cast<double>(nCounts) / dSeconds;
}
