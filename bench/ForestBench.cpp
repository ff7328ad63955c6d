// The ETree generation on a synthetic table of 1,000,000 rows (or the row count given as the argument): one
// exploration forest under no condition over 10 attributes of 5 categories, the class of two categories following
// two of the attributes with 10 % of the rows at random. Trees up to depth 5 with nodes of at least 20 rows, three
// alternative splits at the root, two below it and one further down, splits whose leaves agree kept too, so that
// the forest grows to its full depth; the decision trees and trunks are made. The
// time is set beside the bare rate of the kernel's fused count of two cards of the same size, for as many counts as
// the candidate splits took.
#include "bench/RandomAttributes.h"
#include "kernel/KartaVlastnostiBit.h"
#include "pooler/ForestGeneration.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int kCategories = 5;
constexpr int kAttributes = 10;
constexpr int kClasses = 2;

// The category of the row in the attribute.
int CategoryOf(const GenerationAttribute& attribute, int nRow) {
    for (int c = 0; c < kCategories; ++c) {
        if (attribute.categoryCards[c]->Contains(nRow)) {
            return c;
        }
    }
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    const int nRows = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const RandomAttributes table(nRows, kAttributes, kCategories);
    std::vector<std::unique_ptr<CKartaVlastnostiBit>> classCards;
    GenerationAttribute classAttribute;
    for (int c = 0; c < kClasses; ++c) {
        classCards.push_back(std::make_unique<CKartaVlastnostiBit>(nRows, false));
        classAttribute.categoryCards.push_back(classCards.back().get());
    }
    std::mt19937 random(60);
    for (int nRow = 0; nRow < nRows; ++nRow) {
        const bool bHigh = CategoryOf(table.attributes[0], nRow) + CategoryOf(table.attributes[1], nRow) >= 4;
        const bool bNoise = random() % 10 == 0;
        classCards[(bHigh != bNoise) ? 1 : 0]->Add(nRow);
    }

    ForestGenerationTask task;
    task.nRecords = nRows;
    task.attributes = table.attributes;
    task.attributes.push_back(classAttribute);
    task.nClassAttribute = kAttributes;
    task.classes = {{0}, {1}};
    for (int nAttribute = 0; nAttribute < kAttributes; ++nAttribute) {
        task.splitAttributes.push_back(
            {nAttribute, nAttribute, SplitShapes(kCategories, -1, SplitBinarization::None)});
    }
    task.limits.nSplitAttributesMax = 3;
    // Splits whose leaves all predict one class are kept, so that the forest grows to its full depth.
    task.limits.bPruneSameClassLeaves = false;
    task.limits.bStoreTrees = true;
    task.limits.bStoreTrunks = true;
    std::printf("rows %d, %d attributes of %d categories, a class of %d\n", nRows, kAttributes, kCategories,
                kClasses);

    const BenchClock::time_point start = BenchClock::now();
    const ForestGenerationResult result = RunForestGeneration(task);
    const double dSeconds = SecondsSince(start);
    if (result.hypotheses.size() != 1) {
        std::printf("ETree: no forest\n");
        return 1;
    }
    const ForestHypothesis& forest = result.hypotheses[0];
    // Each candidate split counts per branch its rows and each class's: a copy and an AND, then three counts.
    const long long nCounts = result.nVerifications * kCategories * (1 + kClasses);
    std::printf("ETree: %lld candidate splits, %zu splits kept, %zu trees, %zu trunks, best tree %.4f, %.3f s\n",
                result.nVerifications, forest.splits.size(), forest.trees.size(), forest.trunks.size(),
                static_cast<double>(forest.nFreqQuality) / forest.nFreqTree, dSeconds);
    const double dRate = static_cast<double>(nCounts) / dSeconds;
    const double dBare = BareFusedCountRate(table, nCounts, 25, 25);
    std::printf("ETree: %.0f counts/s; bare fused count: %.0f counts/s; ratio %.2f\n", dRate, dBare, dRate / dBare);
    return 0;
}
