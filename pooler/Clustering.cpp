/*
 * Clusters points of a ClusterSpace in three ways: k-means into flat groups, repeated bisection by
 * k-means, and agglomeration along a nearest-neighbour chain. The two hierarchies are built once,
 * in their constructors, and their Tree methods then cut out the clusters for each k without
 * measuring distances again. Results that become trees pass through Ordered, which fixes the order
 * and parent positions. A ClusterWatch is told of the work done and can stop it; an empty result
 * stands for a stop as well as for a clustering that cannot be made.
 */
#include "pooler/Clustering.h"

#include "base/RandMother.h"
#include "model/tasks/OVTaskMC.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numeric>

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The position of the nearest centre (the first of equally near ones); NaN distances are never nearer.
int NearestCentre(const ClusterSpace& space, std::span<const double> point,
                  const std::vector<std::vector<double>>& centres) {
    // When no distance is below infinity, as when all are NaN, the point falls to centre 0, so
    // every point always gets a valid label.
    int nBest = 0;
    double dBest = kInfinity;
    for (std::size_t c = 0; c < centres.size(); ++c) {
        const double dDistance = space.Distance(point, centres[c]);
        if (dDistance < dBest) {
            dBest = dDistance;
            nBest = static_cast<int>(c);
        }
    }
    return nBest;
}

// The nodes in the order the result keeps: the top level, then level by level each parent's sub-clusters, siblings
// by their first point, each node's index its place among its siblings and its parent its new position.
std::vector<ClusterNode> Ordered(std::vector<ClusterNode> nodes) {
    // One list of children per node and one more at the end for the top level, whose nodes have a
    // negative parent.
    std::vector<std::vector<int>> children(nodes.size() + 1);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        children[nodes[i].nParent < 0 ? nodes.size() : static_cast<std::size_t>(nodes[i].nParent)].push_back(
            static_cast<int>(i));
    }
    // Reads the first point, so no node may be empty, and the points must be ascending for it to
    // be the smallest.
    const auto byFirstPoint = [&nodes](int a, int b) {
        return nodes[static_cast<std::size_t>(a)].points.front() < nodes[static_cast<std::size_t>(b)].points.front();
    };
    std::vector<ClusterNode> ordered;
    std::vector<int> originalOf;
    // Sorting has to finish before the points are moved out, because the comparison reads them.
    // Each node is in just one list of siblings, so no later sort meets an emptied node.
    const auto place = [&](std::vector<int>& siblings, int nParent) {
        std::sort(siblings.begin(), siblings.end(), byFirstPoint);
        for (std::size_t s = 0; s < siblings.size(); ++s) {
            originalOf.push_back(siblings[s]);
            ordered.push_back(
                {nParent, static_cast<int>(s), std::move(nodes[static_cast<std::size_t>(siblings[s])].points)});
        }
    };
    place(children.back(), -1);
    // The list grows while it is walked, which gives the level-by-level order; the index stays
    // valid where an iterator would not. If top nodes 0 and 1 start with points 7 and 2, and node
    // 2 is a child of node 0, the order is 1, 0, 2 and the child's parent becomes position 1.
    for (std::size_t p = 0; p < ordered.size(); ++p) {
        place(children[static_cast<std::size_t>(originalOf[p])], static_cast<int>(p));
    }
    return ordered;
}

// The sum of the distances of the points to their centre.
double Spread(const ClusterSpace& space, const std::vector<int>& points) {
    // Undefined distances add nothing, since a single NaN would spoil the whole sum and the
    // comparisons of spreads in BisectionTree.
    const std::vector<double> centre = space.Centre(points);
    double dSum = 0.0;
    for (int nPoint : points) {
        const double dDistance = space.Distance(space.Point(nPoint), centre);
        dSum += std::isnan(dDistance) ? 0.0 : dDistance;
    }
    return dSum;
}

} // namespace

// Takes each coordinate on its own: the most frequent category where bModus is set, the mean
// elsewhere. The centre therefore need not be one of the points. No points give a centre of zeros,
// which avoids dividing by zero.
std::vector<double> ClusterSpace::Centre(const std::vector<int>& points) const {
    std::vector<double> centre(static_cast<std::size_t>(nDims), 0.0);
    if (points.empty()) {
        return centre;
    }
    for (int d = 0; d < nDims; ++d) {
        const SMCCoordinate& coordinate = coordinates[static_cast<std::size_t>(d)];
        if (coordinate.bModus) {
            const int nCategories = std::max(1, coordinate.nCategories);
            std::vector<int> counts(static_cast<std::size_t>(nCategories), 0);
            for (int nPoint : points) {
                // Turns a coordinate from 0 to 1 back into its category's position: with 5
                // categories, 0.5 * 4 gives 2. Rounding absorbs floating-point error, and the
                // clamp keeps a value outside the range from indexing past the counts. With a
                // single category everything lands on 0.
                const long nIndex = std::lround(Point(nPoint)[static_cast<std::size_t>(d)] * (nCategories - 1));
                ++counts[static_cast<std::size_t>(std::clamp<long>(nIndex, 0, nCategories - 1))];
            }
            // The first of equally frequent categories wins, which keeps the centre independent of
            // the order of the points.
            const auto most = std::max_element(counts.begin(), counts.end());
            centre[static_cast<std::size_t>(d)] =
                MCClusteringValue(static_cast<int>(most - counts.begin()), nCategories);
        } else {
            double dSum = 0.0;
            for (int nPoint : points) {
                dSum += Point(nPoint)[static_cast<std::size_t>(d)];
            }
            centre[static_cast<std::size_t>(d)] = dSum / static_cast<double>(points.size());
        }
    }
    return centre;
}

// Asks the callback only when the running total passes a multiple of kUnitsPerQuestion, so callers
// can report small steps cheaply. If that were 1000, going from 900 to 1200 would ask and going on
// to 1300 would not. Once stopped, the answer stays false and the callback is not asked again;
// without a callback the work never stops.
bool ClusterWatch::Worked(long long nUnits) {
    const long long nBefore = m_nUnits / kUnitsPerQuestion;
    m_nUnits += nUnits;
    if (!m_bStopped && m_keepGoing && m_nUnits / kUnitsPerQuestion != nBefore && !m_keepGoing()) {
        m_bStopped = true;
    }
    return !m_bStopped;
}

// Returns k non-empty groups in ascending order, or nothing. Nothing can mean an impossible k, too
// few distinct points, a group left empty or a stop, so a caller that must tell a stop apart asks
// the watch.
std::vector<std::vector<int>> KMeansPartition(const ClusterSpace& space, const std::vector<int>& points, int k,
                                              int nIterations, std::uint32_t nSeed, ClusterWatch& watch) {
    const int n = static_cast<int>(points.size());
    if (k < 1 || n < k) {
        return {};
    }
    // The first centre drawn, each further one the point farthest from the centres taken.
    CRandMother random(nSeed);
    std::vector<std::vector<double>> centres;
    const auto take = [&](int i) {
        const std::span<const double> point = space.Point(points[static_cast<std::size_t>(i)]);
        centres.emplace_back(point.begin(), point.end());
    };
    // The only random choice. The rest follows from the points and their order, so the same seed
    // repeats the same partition.
    take(random.RandomIndex(n));
    // Each point's distance to the nearest centre taken so far. A new centre can only lower it, so
    // each pass measures against the newest centre alone.
    std::vector<double> nearest(static_cast<std::size_t>(n), kInfinity);
    while (static_cast<int>(centres.size()) < k) {
        int nFarthest = -1;
        double dFarthest = 0.0;
        for (int i = 0; i < n; ++i) {
            const double dDistance = space.Distance(space.Point(points[static_cast<std::size_t>(i)]), centres.back());
            double& dNearest = nearest[static_cast<std::size_t>(i)];
            dNearest = std::isnan(dDistance) ? dNearest : std::min(dNearest, dDistance);
            // A point still at infinity has had no defined distance to any centre, and must not be
            // taken as the farthest. For points at 0, 0 and 1 with k = 3, the centres 0 and 1
            // bring every distance to 0, no farthest is found and the result is empty.
            if (dNearest > dFarthest && dNearest < kInfinity) {
                dFarthest = dNearest;
                nFarthest = i;
            }
        }
        // Every point stands on a centre already: fewer distinct points than clusters.
        if (nFarthest < 0 || !watch.Worked(n)) {
            return {};
        }
        take(nFarthest);
    }
    // The label -1 matches no centre, so the first round always counts as a change and the centres
    // are recomputed at least once.
    std::vector<int> labels(static_cast<std::size_t>(n), -1);
    std::vector<std::vector<int>> groups;
    // At least one round runs even with nIterations at 0 or below; otherwise there would be no
    // groups to return.
    for (int nRound = 0; nRound < std::max(1, nIterations); ++nRound) {
        bool bChanged = false;
        for (int i = 0; i < n; ++i) {
            const int nLabel = NearestCentre(space, space.Point(points[static_cast<std::size_t>(i)]), centres);
            bChanged = bChanged || nLabel != labels[static_cast<std::size_t>(i)];
            labels[static_cast<std::size_t>(i)] = nLabel;
        }
        if (!watch.Worked(static_cast<long long>(n) * k)) {
            return {};
        }
        // Groups are rebuilt before the test for a change, so they match the latest labels
        // whichever way the loop ends.
        groups.assign(static_cast<std::size_t>(k), {});
        for (int i = 0; i < n; ++i) {
            groups[static_cast<std::size_t>(labels[static_cast<std::size_t>(i)])].push_back(
                points[static_cast<std::size_t>(i)]);
        }
        if (!bChanged) {
            break;
        }
        // A group that came out empty keeps its old centre and may win points back in a later
        // round; the zero centre from Centre would pull it elsewhere.
        for (int c = 0; c < k; ++c) {
            if (!groups[static_cast<std::size_t>(c)].empty()) {
                centres[static_cast<std::size_t>(c)] = space.Centre(groups[static_cast<std::size_t>(c)]);
            }
        }
    }
    const bool bEmptyGroup = std::any_of(groups.begin(), groups.end(), [](const auto& group) { return group.empty(); });
    if (bEmptyGroup) {
        return {};
    }
    for (std::vector<int>& group : groups) {
        std::sort(group.begin(), group.end());
    }
    return groups;
}

// The index 0 is a placeholder that Ordered replaces. Every group needs at least one point, while
// an empty list of groups simply gives an empty result.
std::vector<ClusterNode> FlatClusters(std::vector<std::vector<int>> groups) {
    std::vector<ClusterNode> nodes;
    for (std::vector<int>& group : groups) {
        nodes.push_back({-1, 0, std::move(group)});
    }
    return Ordered(std::move(nodes));
}

// Splits the leaf of greatest spread until there are nLeavesMax leaves or none can be split. The
// numbering of m_nodes is what Tree relies on: node 0 holds all points, and split s appends its
// halves as nodes 2s + 1 and 2s + 2.
BisectionTree::BisectionTree(const ClusterSpace& space, std::vector<int> points, int nLeavesMax, int nIterations,
                             std::uint32_t nSeed, ClusterWatch& watch) {
    std::sort(points.begin(), points.end());
    m_nodes.push_back(std::move(points));
    // Leaves that can still be split, with their spread.
    std::vector<std::pair<int, double>> open{{0, Spread(space, m_nodes[0])}};
    while (static_cast<int>(m_splitNodes.size()) + 1 < nLeavesMax && !open.empty()) {
        // Of equally wide leaves the one with the lower node number is taken, so the order of
        // splits does not depend on the order within open.
        const auto widest = std::max_element(open.begin(), open.end(), [](const auto& a, const auto& b) {
            return a.second < b.second || (a.second == b.second && a.first > b.first);
        });
        const int nNode = widest->first;
        open.erase(widest);
        std::vector<std::vector<int>> halves =
            KMeansPartition(space, m_nodes[static_cast<std::size_t>(nNode)], 2, nIterations, nSeed, watch);
        // The watch is asked first, because a stop also returns no halves and would otherwise pass
        // for a leaf that cannot be split. Clearing the splits keeps a partly built tree from
        // being used for k above 1.
        if (watch.IsStopped()) {
            m_splitNodes.clear();
            return;
        }
        // The leaf has already left open, so it stays whole for good. It gets no entry in
        // m_splitNodes, which keeps the numbering of the halves intact.
        if (halves.empty()) {
            continue;
        }
        m_splitNodes.push_back(nNode);
        for (std::vector<int>& half : halves) {
            // The spread is measured before the half is moved away, and the size of m_nodes is the
            // number the half is about to get.
            open.emplace_back(static_cast<int>(m_nodes.size()), Spread(space, half));
            m_nodes.push_back(std::move(half));
        }
    }
}

// Replays the first k - 1 splits, so the tree for k extends the one for k - 1. The result holds
// inner clusters too, 2(k - 1) in all for k above 1.
std::vector<ClusterNode> BisectionTree::Tree(int k) const {
    if (k < 1 || k > static_cast<int>(m_splitNodes.size()) + 1) {
        return {};
    }
    if (k == 1) {
        return {{-1, 0, m_nodes[0]}};
    }
    // Node 0 is not a cluster of the result: the first split's halves are the top level.
    std::vector<ClusterNode> nodes;
    std::vector<int> positionOf(m_nodes.size(), -1);
    // Node 0 keeps position -1, which makes the first split's halves top-level. With nodes 0 and
    // then 2 split and k = 3, nodes 1 and 2 take positions 0 and 1, and nodes 3 and 4 get parent
    // 1; the leaves are nodes 1, 3 and 4.
    for (int s = 0; s < k - 1; ++s) {
        const int nParent = positionOf[static_cast<std::size_t>(m_splitNodes[static_cast<std::size_t>(s)])];
        for (int h = 1; h <= 2; ++h) {
            positionOf[static_cast<std::size_t>(2 * s + h)] = static_cast<int>(nodes.size());
            nodes.push_back({nParent, 0, m_nodes[static_cast<std::size_t>(2 * s + h)]});
        }
    }
    return Ordered(std::move(nodes));
}

Dendrogram::Dendrogram(const ClusterSpace& space, const std::vector<int>& points, Linkage linkage, ClusterWatch& watch)
    : m_points(points) {
    std::sort(m_points.begin(), m_points.end());
    const std::size_t n = m_points.size();
    // A single point is a complete hierarchy without merges; no points leave it incomplete, and
    // Tree returns nothing.
    if (n < 2) {
        m_bComplete = n == 1;
        return;
    }
    // The upper triangle, row by row; undefined distances count as the greatest.
    std::vector<float> distances(n * (n - 1) / 2);
    // Accepts the positions in either order, but they must differ, as the diagonal is not stored.
    // With n = 4, row 0 fills places 0 to 2, and the pair (1, 2) gives 1 * 6 / 2 + 0 = 3.
    const auto at = [&distances, n](std::size_t i, std::size_t j) -> float& {
        if (i > j) {
            std::swap(i, j);
        }
        return distances[i * (2 * n - i - 1) / 2 + (j - i - 1)];
    };
    for (std::size_t i = 0; i + 1 < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            const double dDistance = space.Distance(space.Point(m_points[i]), space.Point(m_points[j]));
            // The greatest float is still below the infinity the search starts from, so points
            // with undefined distances find a neighbour and are merged, as late as possible.
            at(i, j) = std::isnan(dDistance) ? std::numeric_limits<float>::max() : static_cast<float>(dDistance);
        }
        // A stop returns before m_bComplete is set at the end, and Tree gives no clusters without
        // it.
        if (!watch.Worked(static_cast<long long>(n - i))) {
            return;
        }
    }
    // The nearest-neighbour chain: every linkage here is reducible, so each pair of mutual nearest neighbours can
    // be merged as it is found; sorted by height the merges are those of the plain agglomeration.
    struct Merge {
        std::size_t a, b;
        float fHeight;
    };
    std::vector<Merge> merges;
    std::vector<int> sizes(n, 1);
    std::vector<char> active(n, 1);
    std::vector<std::size_t> chain;
    for (std::size_t nLeft = n; nLeft > 1;) {
        if (chain.empty()) {
            chain.push_back(static_cast<std::size_t>(std::find(active.begin(), active.end(), 1) - active.begin()));
        }
        const std::size_t a = chain.back();
        const bool bHasPrevious = chain.size() >= 2;
        // The search starts from the previous link and needs a strictly smaller distance to leave
        // it. Equal distances thus end in a merge instead of sending the chain round in circles.
        std::size_t best = bHasPrevious ? chain[chain.size() - 2] : n;
        float fBest = bHasPrevious ? at(a, best) : std::numeric_limits<float>::infinity();
        for (std::size_t j = 0; j < n; ++j) {
            if (active[j] != 0 && j != a && at(a, j) < fBest) {
                fBest = at(a, j);
                best = j;
            }
        }
        if (!watch.Worked(static_cast<long long>(n))) {
            return;
        }
        if (!bHasPrevious || best != chain[chain.size() - 2]) {
            chain.push_back(best);
            continue;
        }
        // Only the merged pair leaves the chain. The links before it stay usable, since under a
        // reducible linkage the merge brings no cluster nearer to them than its parts were.
        chain.resize(chain.size() - 2);
        // The merged cluster lives on in the lower slot and the higher one goes inactive, so the
        // matrix needs no new rows.
        const std::size_t keep = std::min(a, best);
        const std::size_t drop = std::max(a, best);
        merges.push_back({keep, drop, fBest});
        const double dKeepSize = sizes[keep];
        const double dDropSize = sizes[drop];
        for (std::size_t j = 0; j < n; ++j) {
            if (active[j] == 0 || j == keep || j == drop) {
                continue;
            }
            const float fKeep = at(keep, j);
            const float fDrop = at(drop, j);
            switch (linkage) {
            case Linkage::Single:
                at(keep, j) = std::min(fKeep, fDrop);
                break;
            case Linkage::Complete:
                at(keep, j) = std::max(fKeep, fDrop);
                break;
            case Linkage::Average:
                // The mean over all pairs of points, weighted by size: with sizes 2 and 1 at
                // distances 3 and 6, (2 * 3 + 1 * 6) / 3 gives 4.
                at(keep, j) = static_cast<float>((dKeepSize * fKeep + dDropSize * fDrop) / (dKeepSize + dDropSize));
                break;
            }
        }
        sizes[keep] += sizes[drop];
        active[drop] = 0;
        --nLeft;
    }
    // The chain finds merges out of height order. Stability keeps equal heights in the order
    // found, so a merge stays ahead of one of the same height that builds on it.
    std::stable_sort(merges.begin(), merges.end(),
                     [](const Merge& first, const Merge& second) { return first.fHeight < second.fHeight; });
    // Each point stands for the cluster it is in; a merge joins the clusters of its two points.
    std::vector<std::size_t> root(n);
    std::iota(root.begin(), root.end(), std::size_t{0});
    std::vector<int> nodeOf(n);
    std::iota(nodeOf.begin(), nodeOf.end(), 0);
    // Follows the links to the cluster's representative, shortening the path on the way so that
    // later searches stay short.
    const auto find = [&root](std::size_t i) {
        while (root[i] != i) {
            i = root[i] = root[root[i]];
        }
        return i;
    };
    for (const Merge& merge : merges) {
        const std::size_t first = find(merge.a);
        const std::size_t second = find(merge.b);
        m_merges.emplace_back(nodeOf[first], nodeOf[second]);
        root[second] = first;
        // Numbers 0 to n - 1 are single points and merge m becomes node n + m. With 4 points the
        // three merges are nodes 4, 5 and 6, so the last node is 2n - 2.
        nodeOf[first] = static_cast<int>(n + m_merges.size() - 1);
    }
    m_bComplete = true;
}

std::vector<int> Dendrogram::PointsOf(int nNode) const {
    const int n = static_cast<int>(m_points.size());
    std::vector<int> points;
    // An explicit stack, because a lopsided hierarchy can be nearly as deep as it has points,
    // which would make recursion deep too.
    std::vector<int> stack{nNode};
    while (!stack.empty()) {
        const int nTop = stack.back();
        stack.pop_back();
        if (nTop < n) {
            points.push_back(m_points[static_cast<std::size_t>(nTop)]);
        } else {
            const auto& [first, second] = m_merges[static_cast<std::size_t>(nTop - n)];
            stack.push_back(first);
            stack.push_back(second);
        }
    }
    std::sort(points.begin(), points.end());
    return points;
}

// Returns the k top-level clusters and, below them, as many of their sub-clusters as nClustersMax
// leaves room for. The k clusters themselves come back even when they exceed that limit.
std::vector<ClusterNode> Dendrogram::Tree(int k, int nClustersMax) const {
    const int n = static_cast<int>(m_points.size());
    if (!m_bComplete || k < 1 || k > n) {
        return {};
    }
    // Undoing the latest merge of the top level k - 1 times gives the k clusters.
    std::vector<int> top{2 * n - 2};
    for (int i = 1; i < k; ++i) {
        // A higher number means a later merge, so the greatest is the one to undo. With fewer than
        // n clusters on top, at least one is a merge, so the index below is valid. For merges
        // (0,1), (2,3) and (4,5) of 4 points and k = 3, the top goes from 6 to 4, 5 and then to 4,
        // 2, 3.
        const auto latest = std::max_element(top.begin(), top.end());
        const auto [first, second] = m_merges[static_cast<std::size_t>(*latest - n)];
        *latest = first;
        // Has to follow the write through latest, since growing the vector may invalidate that
        // iterator.
        top.push_back(second);
    }
    std::vector<ClusterNode> nodes;
    std::vector<int> nodeIDs;
    for (int nNode : top) {
        nodes.push_back({-1, 0, PointsOf(nNode)});
        nodeIDs.push_back(nNode);
    }
    // Below them, the latest merges undone first, each adding the two clusters it joined.
    std::vector<char> expanded(nodes.size(), 0);
    // Sub-clusters are added in pairs, so both must fit: 3 clusters under a limit of 4 get none,
    // since 3 + 2 is 5.
    while (static_cast<int>(nodes.size()) + 2 <= nClustersMax) {
        int nLatest = -1;
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            // Numbers below n are single points with nothing to undo, and a node already expanded
            // must not add its children twice.
            if (expanded[i] == 0 && nodeIDs[i] >= n &&
                (nLatest < 0 || nodeIDs[i] > nodeIDs[static_cast<std::size_t>(nLatest)])) {
                nLatest = static_cast<int>(i);
            }
        }
        if (nLatest < 0) {
            break;
        }
        expanded[static_cast<std::size_t>(nLatest)] = 1;
        const auto [first, second] = m_merges[static_cast<std::size_t>(nodeIDs[static_cast<std::size_t>(nLatest)] - n)];
        for (int nChild : {first, second}) {
            // The parent is a position in nodes, not a dendrogram number; Ordered later turns it
            // into the final position.
            nodes.push_back({nLatest, 0, PointsOf(nChild)});
            nodeIDs.push_back(nChild);
            expanded.push_back(0);
        }
    }
    return Ordered(std::move(nodes));
}
