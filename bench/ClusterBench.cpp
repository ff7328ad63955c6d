// The MCluster generation on a synthetic table of 1,000,000 rows (or the row count given as the argument) of 10
// attributes of 5 categories, every row clustered under the empty condition into 2, 3 and 4 clusters, Euclidean,
// at most 10 rounds: k-means and repeated bisection on all rows, agglomeration on the most rows it takes (and
// passing over the whole table at once). Each line gives the time, the distances computed per second and the
// cluster sets kept.
#include "bench/RandomAttributes.h"
#include "pooler/ClusterGeneration.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kAttributes = 10;
constexpr int kCategories = 5;

ClusterGenerationTask Describe(const RandomAttributes& table, int nRows, ClusterAlgorithm algorithm) {
    ClusterGenerationTask task;
    task.nRecords = nRows;
    task.attributes = table.attributes;
    task.algorithm = algorithm;
    task.nIterations = 10;
    task.nClustersMin = 2;
    task.nClustersMax = 4;
    task.nSeed = 2026;
    for (int nAttribute = 0; nAttribute < kAttributes; ++nAttribute) {
        task.clusterAttributes.push_back(nAttribute);
        task.coordinates.push_back({1.0 / kAttributes, false, kCategories, 0.0, 0.0});
    }
    return task;
}

void Measure(const char* pszName, const ClusterGenerationTask& task) {
    const BenchClock::time_point start = BenchClock::now();
    const ClusterGenerationResult result = RunClusterGeneration(task);
    const double dSeconds = SecondsSince(start);
    std::printf("%-28s %9d rows: %8.3f s, %zu sets kept, %ld conditions passed over\n", pszName, task.nRecords,
                dSeconds, result.hypotheses.size(), result.nConditionsTooLarge);
}

} // namespace

int main(int argc, char** argv) {
    const int nRows = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const RandomAttributes table(nRows, kAttributes, kCategories);
    std::printf("rows %d, %d attributes of %d categories, 2 to 4 clusters\n", nRows, kAttributes, kCategories);
    Measure("k-means", Describe(table, nRows, ClusterAlgorithm::KMeans));
    Measure("repeated bisection", Describe(table, nRows, ClusterAlgorithm::Bisection));
    const int nAgglomerated = std::min(nRows, kAgglomerationRowsMax);
    const RandomAttributes smaller(nAgglomerated, kAttributes, kCategories);
    Measure("agglomeration (average)", Describe(smaller, nAgglomerated, ClusterAlgorithm::Agglomeration));
    Measure("agglomeration, whole table", Describe(table, nRows, ClusterAlgorithm::Agglomeration));
    return 0;
}
