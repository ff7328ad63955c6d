#pragma once

// The three ways the MCluster procedure groups points: flat k-means (k-modes on coordinates whose centre is the
// most frequent category), a tree of repeated bisections by 2-means, and bottom-up agglomeration by single,
// complete or average linkage. Points are rows of a block of coordinates on the 0 .. 1 scale of the attributes'
// category positions; distances are the procedure's own (MCDistance). Every choice is deterministic: the first
// centre is drawn by the task's seeded generator, the others are the points farthest from those taken, and ties
// go to the lower index.

#include "model/hypotheses/MCDistance.h"

#include <cstdint>
#include <functional>
#include <span>
#include <utility>
#include <vector>

struct ClusterSpace {
    int nDims = 0;
    // The points one after another, nDims coordinates each.
    std::vector<double> values;
    std::vector<SMCCoordinate> coordinates;
    long nDistanceType = 1;

    int Count() const { return nDims > 0 ? static_cast<int>(values.size()) / nDims : 0; }
    std::span<const double> Point(int nPoint) const {
        return {values.data() + static_cast<std::size_t>(nPoint) * static_cast<std::size_t>(nDims),
                static_cast<std::size_t>(nDims)};
    }
    double Distance(std::span<const double> first, std::span<const double> second) const {
        return MCDistance(nDistanceType, first, second, coordinates);
    }
    // The centre of the points: per coordinate their mean, or the value of their most frequent category (the
    // lowest of equally frequent ones) where the coordinate's centre is the modus.
    std::vector<double> Centre(const std::vector<int>& points) const;
};

// Counts the work of a clustering and asks, every so often, whether to go on; once told no it stays stopped.
class ClusterWatch {
public:
    explicit ClusterWatch(const std::function<bool()>& keepGoing) : m_keepGoing(keepGoing) {}

    // nUnits more distances computed; false when the run is to stop.
    bool Worked(long long nUnits);
    bool IsStopped() const { return m_bStopped; }

private:
    // About a few milliseconds of distances between two questions.
    static constexpr long long kUnitsPerQuestion = 1 << 16;

    const std::function<bool()>& m_keepGoing;
    long long m_nUnits = 0;
    bool m_bStopped = false;
};

// One cluster of a result: the points it holds (ascending), its parent's position in the result (-1 at the top
// level) and its index among its siblings.
struct ClusterNode {
    int nParent = -1;
    int nIndex = 0;
    std::vector<int> points;
};

// The k groups of the points (ascending within each) after at most nIterations rounds of assigning each point to
// its nearest centre and moving each centre to its group's centre; empty when the points have fewer than k
// distinct positions, a group ends empty, or the watch stopped the run.
std::vector<std::vector<int>> KMeansPartition(const ClusterSpace& space, const std::vector<int>& points, int k,
                                              int nIterations, std::uint32_t nSeed, ClusterWatch& watch);

// The groups as top-level clusters, ordered and indexed by their first point.
std::vector<ClusterNode> FlatClusters(std::vector<std::vector<int>> groups);

// Repeated bisection: the points split in two, then again and again the leaf whose points lie farthest from its
// centre in sum, until there are nLeavesMax leaves or no leaf can be split.
class BisectionTree {
public:
    BisectionTree(const ClusterSpace& space, std::vector<int> points, int nLeavesMax, int nIterations,
                  std::uint32_t nSeed, ClusterWatch& watch);

    // The tree of k leaves (the first split's halves at the top level, a single top-level cluster for k = 1);
    // empty when the points could not be split that far. Parents come before their sub-clusters.
    std::vector<ClusterNode> Tree(int k) const;

private:
    // The points of each node: node 0 holds every point, the halves of split s are the nodes 2s + 1 and 2s + 2.
    std::vector<std::vector<int>> m_nodes;
    // The node each split divides, in order.
    std::vector<int> m_splitNodes;
};

enum class Linkage { Single = 1, Complete = 2, Average = 3 };

// Bottom-up agglomeration over the full matrix of the points' distances (quadratic in memory and time: the
// caller bounds the number of points).
class Dendrogram {
public:
    Dendrogram(const ClusterSpace& space, const std::vector<int>& points, Linkage linkage, ClusterWatch& watch);

    // The k clusters left when all but the last k - 1 merges are made, at the top level, and below them the
    // clusters those were merged from, the latest merges first, while the result holds no more than
    // nClustersMax clusters. Empty when there are fewer than k points or the run was stopped.
    std::vector<ClusterNode> Tree(int k, int nClustersMax) const;

private:
    // The points (ascending) under a node: a point below n, the merge node - n above.
    std::vector<int> PointsOf(int nNode) const;

    std::vector<int> m_points;
    // The two nodes each merge joins, in order of height.
    std::vector<std::pair<int, int>> m_merges;
    bool m_bComplete = false;
};
