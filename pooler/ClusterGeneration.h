#pragma once

// The MCluster generation on cards: under every condition the settings allow, the condition's rows that lie in a
// category of every clustering attribute are clustered by the task's algorithm into each number of clusters from
// the least to the greatest sought. A cluster set is kept when each of its final clusters (every cluster of a
// flat set, the leaves of a bisection tree, the top level of an agglomeration) holds enough rows and, when the
// task asks, its intra-cluster distance stays within the ratio to the extra-cluster distance and its clusters'
// most frequent classes cover enough of its rows.

#include "pooler/CedentCards.h"
#include "pooler/Clustering.h"
#include "pooler/ConditionWalk.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

enum class ClusterAlgorithm { KMeans = 1, Bisection = 2, Agglomeration = 3 };

struct ClusterGenerationTask : ConditionTask {
    ClusterAlgorithm algorithm = ClusterAlgorithm::KMeans;
    Linkage linkage = Linkage::Average;
    long nDistanceType = 1;
    // The generation's attribute of each clustering literal, in the literals' order, with what the distance needs
    // of it.
    std::vector<int> clusterAttributes;
    std::vector<SMCCoordinate> coordinates;
    // The generation's attribute of the target class; -1 without one.
    int nClassAttribute = -1;
    int nClustersMin = 2;
    int nClustersMax = 2;
    // The most clusters a set holds, its hierarchy included.
    int nClusterCountMax = 500;
    long nFreqClusterMin = 1;
    int nIterations = 5;
    std::uint32_t nSeed = 0;
    bool bDistanceRatioTest = false;
    double dDistanceRatioMax = 1.0;
    bool bClassMatchTest = false;
    double dClassMatchMin = 0.9;
};

// The most rows agglomeration clusters under one condition: its matrix of distances grows with their square.
inline constexpr int kAgglomerationRowsMax = 5000;

struct FoundCluster {
    // The position of the parent cluster in the set, -1 at the top level.
    int nParent = -1;
    int nIndex = 0;
    // Data rows, ascending.
    std::vector<int> rows;
    std::vector<double> centre;
    // The most frequent category of the class among the rows, and its frequency; -1 and 0 without a class.
    int nClassCategory = -1;
    int nClassFreq = 0;
    double dIntraAverage = 0.0;
    double dIntraMin = 0.0;
    double dIntraMax = 0.0;
};

struct ClusterSetHypothesis {
    std::vector<HypothesisLiteral> condition;
    // The rows clustered, and those of them in their final cluster's most frequent class (-1 without a class).
    int nFreq = 0;
    int nFreqClass = -1;
    // The final clusters' average distance to the other final clusters, weighted by their frequencies.
    double dExtraDistance = 0.0;
    // Parents before their sub-clusters.
    std::vector<FoundCluster> clusters;
};

// Why a set of clusters was not kept: a cluster came out empty (k-means or bisection under a distance that finds no
// centre for some rows), a final cluster held fewer rows than the least, or a test of the task failed.
enum class ClusterSetRefusal { EmptyCluster, SmallCluster, DistanceRatio, ClassMatch, Count };

struct ClusterGenerationResult : GenerationResultOf<ClusterSetHypothesis> {
    // Conditions passed over because agglomeration would have had more than kAgglomerationRowsMax rows.
    long nConditionsTooLarge = 0;
    // Conditions passed over for holding fewer rows than the least to cluster.
    long nConditionsTooSmall = 0;
    // The sets not kept, by ClusterSetRefusal.
    std::array<long, static_cast<std::size_t>(ClusterSetRefusal::Count)> setsRefused{};
};

ClusterGenerationResult RunClusterGeneration(const ClusterGenerationTask& task);
