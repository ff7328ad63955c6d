/*
 * Seeks clusterings of the rows under each condition the task allows. RunClusterGeneration first
 * codes every row by its categories, then WalkConditions hands each condition's rows to a visit,
 * which turns them into points, has ClusterSets cluster them for each number of clusters and lets
 * MakeSet measure and test the outcome. Points are numbered by their position in the condition's
 * list of rows, and that list leads back to the data rows. Sets that pass are added to the result,
 * the others counted by the reason of refusal.
 */
#include "pooler/ClusterGeneration.h"

#include "kernel/KartaVlastnostiBit.h"
#include "model/tasks/OVTaskMC.h"
#include "pooler/PooledCard.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <optional>

namespace {

// Per data row, 1 + the position of the attribute's category that holds it, 0 for a row in none.
std::vector<std::uint32_t> RowCategories(const GenerationAttribute& attribute, int nRecords) {
    // The zeros matter: a row on none of the cards keeps its 0, which is how the later steps know
    // it has no category.
    std::vector<std::uint32_t> categories(static_cast<std::size_t>(nRecords), 0);
    std::vector<const CKartaVlastnosti*> cards(attribute.categoryCards.begin(), attribute.categoryCards.end());
    CKartaVlastnostiBit::FillRowIndex(categories.data(), nRecords, cards.data(), static_cast<int>(cards.size()));
    return categories;
}

int CategoryCount(const ClusterGenerationTask& task, int nAttribute) {
    return static_cast<int>(task.attributes[static_cast<std::size_t>(nAttribute)].categoryCards.size());
}

// What the generation reads of the rows: the category of each row on each clustering attribute and the class.
struct RowCodes {
    // In the order of the task's clustering attributes, each column indexed by data row.
    std::vector<std::vector<std::uint32_t>> clustering;
    // Empty when the task has no class attribute, so it may be read only after checking for one.
    std::vector<std::uint32_t> classes;
};

// The condition's rows that lie in a category of every clustering attribute, ascending.
std::vector<int> ClusteredRows(const ClusterGenerationTask& task, const std::vector<char>& inCategories,
                               const CKartaVlastnostiBit& rows) {
    // A row's position in this list becomes its point number, so the list and the space made from
    // it belong together.
    std::vector<int> dataRows;
    for (int nRow = 0; nRow < task.nRecords; ++nRow) {
        if (inCategories[static_cast<std::size_t>(nRow)] != 0 && rows.Contains(nRow)) {
            dataRows.push_back(nRow);
        }
    }
    return dataRows;
}

// The points of the rows.
ClusterSpace PointsOf(const ClusterGenerationTask& task, const RowCodes& codes, const std::vector<int>& dataRows) {
    ClusterSpace space;
    space.nDims = static_cast<int>(task.clusterAttributes.size());
    space.coordinates = task.coordinates;
    space.nDistanceType = task.nDistanceType;
    space.values.reserve(dataRows.size() * codes.clustering.size());
    for (int nRow : dataRows) {
        for (std::size_t d = 0; d < codes.clustering.size(); ++d) {
            // The codes start at 1, the categories at 0. ClusteredRows has dropped the rows with
            // code 0, so the result is not negative here.
            const int nCategory = static_cast<int>(codes.clustering[d][static_cast<std::size_t>(nRow)]) - 1;
            // The values lie point after point: with 2 attributes, point 1 has those at positions
            // 2 and 3.
            space.values.push_back(MCClusteringValue(nCategory, CategoryCount(task, task.clusterAttributes[d])));
        }
    }
    return space;
}

// Whether a node counts as a cluster of the finished set. K-means gives a flat set, where all do;
// agglomeration takes the nodes without a parent, the tops of its trees; bisection takes the nodes
// that are no other node's parent, the leaves. A parent is given as a position in nodes, so the
// order of the nodes must not change.
bool IsFinal(ClusterAlgorithm algorithm, const std::vector<ClusterNode>& nodes, std::size_t nNode) {
    switch (algorithm) {
    case ClusterAlgorithm::KMeans:
        return true;
    case ClusterAlgorithm::Agglomeration:
        return nodes[nNode].nParent < 0;
    case ClusterAlgorithm::Bisection:
        break;
    }
    return std::none_of(nodes.begin(), nodes.end(),
                        [nNode](const ClusterNode& node) { return node.nParent == static_cast<int>(nNode); });
}

// The cluster's rows, centre, distances of its points to the centre and most frequent class.
FoundCluster Found(const ClusterGenerationTask& task, const ClusterSpace& space, const RowCodes& codes,
                   const std::vector<int>& dataRows, const ClusterNode& node) {
    FoundCluster cluster;
    cluster.nParent = node.nParent;
    cluster.nIndex = node.nIndex;
    cluster.centre = space.Centre(node.points);
    double dSum = 0.0;
    int nDefined = 0;
    for (int nPoint : node.points) {
        cluster.rows.push_back(dataRows[static_cast<std::size_t>(nPoint)]);
        const double dDistance = space.Distance(space.Point(nPoint), cluster.centre);
        // An undefined distance is left out of the minimum, maximum and average alike; the first
        // defined one sets both bounds. The point itself still counts among the cluster's rows.
        if (std::isnan(dDistance)) {
            continue;
        }
        cluster.dIntraMin = nDefined == 0 ? dDistance : std::min(cluster.dIntraMin, dDistance);
        cluster.dIntraMax = nDefined == 0 ? dDistance : std::max(cluster.dIntraMax, dDistance);
        dSum += dDistance;
        ++nDefined;
    }
    cluster.dIntraAverage = nDefined > 0 ? dSum / nDefined : 0.0;
    if (task.nClassAttribute >= 0) {
        std::vector<int> counts(static_cast<std::size_t>(CategoryCount(task, task.nClassAttribute)), 0);
        for (int nRow : cluster.rows) {
            // Rows without a class add to no count but remain in the cluster, so the class
            // frequency can be less than its size.
            if (const std::uint32_t nClass = codes.classes[static_cast<std::size_t>(nRow)]; nClass != 0) {
                ++counts[nClass - 1];
            }
        }
        // The first of equal counts wins: 3, 5, 5 gives category 1 with frequency 5. If no row has
        // a class, the cluster keeps its default class fields.
        const auto most = std::max_element(counts.begin(), counts.end());
        if (most != counts.end() && *most > 0) {
            cluster.nClassCategory = static_cast<int>(most - counts.begin());
            cluster.nClassFreq = *most;
        }
    }
    return cluster;
}

// The set made of the nodes, or none, and why, when it fails a test of the task.
std::optional<ClusterSetHypothesis> MakeSet(const ClusterGenerationTask& task, const ClusterSpace& space,
                                            const RowCodes& codes, const std::vector<int>& dataRows,
                                            const std::vector<ClusterNode>& nodes, ClusterSetRefusal& refusal) {
    ClusterSetHypothesis set;
    set.nFreq = static_cast<int>(dataRows.size());
    std::vector<const FoundCluster*> finals;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        set.clusters.push_back(Found(task, space, codes, dataRows, nodes[i]));
    }
    // A second loop, because finals points into set.clusters, and adding clusters could move them.
    // Clusters and nodes share their positions, so a node's index finds its cluster.
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (IsFinal(task.algorithm, nodes, i)) {
            finals.push_back(&set.clusters[i]);
        }
    }
    double dIntraWeighted = 0.0;
    double dExtraWeighted = 0.0;
    long nFinalRows = 0;
    int nClassMatch = 0;
    for (const FoundCluster* pCluster : finals) {
        const long nRows = static_cast<long>(pCluster->rows.size());
        // One final cluster below the minimum refuses the whole set; inner nodes of a tree are not
        // held to it.
        if (nRows < task.nFreqClusterMin) {
            refusal = ClusterSetRefusal::SmallCluster;
            return std::nullopt;
        }
        double dOthers = 0.0;
        int nOthers = 0;
        for (const FoundCluster* pOther : finals) {
            // The cluster itself is turned into NaN, so that it is skipped in the same way as an
            // undefined distance and does not pull the average down.
            const double dDistance = pOther == pCluster ? NAN : space.Distance(pCluster->centre, pOther->centre);
            if (!std::isnan(dDistance)) {
                dOthers += dDistance;
                ++nOthers;
            }
        }
        dExtraWeighted += nOthers > 0 ? static_cast<double>(nRows) * dOthers / nOthers : 0.0;
        // Weighted by rows, so a large cluster counts for more: 10 rows at an average of 1 and 30
        // rows at 2 give (10 + 60) / 40 = 1.75.
        dIntraWeighted += static_cast<double>(nRows) * pCluster->dIntraAverage;
        nFinalRows += nRows;
        nClassMatch += pCluster->nClassFreq;
    }
    set.dExtraDistance = nFinalRows > 0 ? dExtraWeighted / static_cast<double>(nFinalRows) : 0.0;
    set.nFreqClass = task.nClassAttribute >= 0 ? nClassMatch : -1;
    const double dIntra = nFinalRows > 0 ? dIntraWeighted / static_cast<double>(nFinalRows) : 0.0;
    // Written as a product to avoid dividing by an outer distance of 0, which a single final
    // cluster has. With a maximum of 0.8, an inner distance of 1.75 against an outer one of 2 is
    // refused, as 1.75 > 1.6.
    if (task.bDistanceRatioTest && dIntra > task.dDistanceRatioMax * set.dExtraDistance) {
        refusal = ClusterSetRefusal::DistanceRatio;
        return std::nullopt;
    }
    // The share is taken of all the clustered rows, those without a class included: at a minimum
    // of 0.5, 40 rows need 20 matches. Without a class attribute the frequency is -1 and the test
    // fails.
    if (task.bClassMatchTest &&
        (set.nFreqClass < 0 || set.nFreqClass < task.dClassMatchMin * static_cast<double>(set.nFreq))) {
        refusal = ClusterSetRefusal::ClassMatch;
        return std::nullopt;
    }
    return set;
}

// The sets of each number of clusters the task seeks, by its algorithm, one at a time to the visit (false there
// stops); nothing once the watch stopped the run.
void ClusterSets(const ClusterGenerationTask& task, const ClusterSpace& space, ClusterWatch& watch,
                 const std::function<bool(const std::vector<ClusterNode>&)>& visit) {
    std::vector<int> points(static_cast<std::size_t>(space.Count()));
    std::iota(points.begin(), points.end(), 0);
    std::function<std::vector<ClusterNode>(int)> clustersOf;
    // Declared outside the switch because clustersOf refers to them in the loop below. Each is
    // built once and then asked for every number of clusters, while k-means is run anew for each.
    std::optional<BisectionTree> tree;
    std::optional<Dendrogram> dendrogram;
    switch (task.algorithm) {
    case ClusterAlgorithm::KMeans:
        clustersOf = [&](int k) {
            return FlatClusters(KMeansPartition(space, points, k, task.nIterations, task.nSeed, watch));
        };
        break;
    case ClusterAlgorithm::Bisection:
        tree.emplace(space, points, task.nClustersMax, task.nIterations, task.nSeed, watch);
        clustersOf = [&](int k) { return tree->Tree(k); };
        break;
    case ClusterAlgorithm::Agglomeration:
        dendrogram.emplace(space, points, task.linkage, watch);
        clustersOf = [&](int k) { return dendrogram->Tree(k, task.nClusterCountMax); };
        break;
    }
    // Starts at 1 at the least and ends at the smaller of the two limits: a minimum of 0 with
    // limits of 5 and 3 tries 1, 2 and 3.
    for (int k = std::max(1, task.nClustersMin); k <= task.nClustersMax && k <= task.nClusterCountMax; ++k) {
        std::vector<ClusterNode> nodes = clustersOf(k);
        // The watch is asked first, so that clusters from an interrupted computation do not reach
        // the visit.
        if (watch.IsStopped() || !visit(nodes)) {
            return;
        }
    }
}

} // namespace

ClusterGenerationResult RunClusterGeneration(const ClusterGenerationTask& task) {
    ClusterGenerationResult result;
    GenerationMeter meter(task, result);
    ClusterWatch watch(task.keepGoing);
    CardPoolScope pool;
    RowCodes codes;
    for (int nAttribute : task.clusterAttributes) {
        codes.clustering.push_back(RowCategories(task.attributes[static_cast<std::size_t>(nAttribute)], task.nRecords));
    }
    if (task.nClassAttribute >= 0) {
        codes.classes = RowCategories(task.attributes[static_cast<std::size_t>(task.nClassAttribute)], task.nRecords);
    }
    // Starts with every row in and strikes out those without a category on some clustering
    // attribute. This does not depend on the condition, so it is worked out once before the walk.
    std::vector<char> inCategories(static_cast<std::size_t>(task.nRecords), 1);
    for (const std::vector<std::uint32_t>& column : codes.clustering) {
        for (std::size_t nRow = 0; nRow < column.size(); ++nRow) {
            inCategories[nRow] = inCategories[nRow] != 0 && column[nRow] != 0 ? 1 : 0;
        }
    }
    std::vector<int> usedAttributes(task.attributes.size(), 0);
    const auto visit = [&](const CKartaVlastnostiBit& rows, int /*nRows*/, const std::vector<ChosenLiteral>& literals) {
        const std::vector<int> dataRows = ClusteredRows(task, inCategories, rows);
        // The rows are counted again here, since those without a clustering category have dropped
        // out since the walk. An empty list is passed over even when the task asks for no minimum.
        // Answering true moves on to the next condition.
        if (static_cast<long>(dataRows.size()) < task.nLeastConditionRows || dataRows.empty()) {
            ++result.nConditionsTooSmall;
            return true;
        }
        if (task.algorithm == ClusterAlgorithm::Agglomeration &&
            static_cast<int>(dataRows.size()) > kAgglomerationRowsMax) {
            ++result.nConditionsTooLarge;
            return true;
        }
        const ClusterSpace space = PointsOf(task, codes, dataRows);
        // Set inside the lambda below and returned at the end, so that a stop among the sets of
        // one condition ends the walk over conditions too.
        bool bGoOn = true;
        ClusterSets(task, space, watch, [&](const std::vector<ClusterNode>& nodes) {
            if (!meter.Verified()) {
                return bGoOn = false;
            }
            // The reason that stands when the algorithm gave no nodes; MakeSet overwrites it for
            // each refusal of its own.
            ClusterSetRefusal refusal = ClusterSetRefusal::EmptyCluster;
            std::optional<ClusterSetHypothesis> set =
                nodes.empty() ? std::nullopt : MakeSet(task, space, codes, dataRows, nodes, refusal);
            if (!set) {
                ++result.setsRefused[static_cast<std::size_t>(refusal)];
            } else {
                // Copied now, because the walk changes its list of chosen literals as soon as the
                // visit returns.
                set->condition = Describe(literals);
                result.hypotheses.push_back(std::move(*set));
                bGoOn = meter.Kept(static_cast<long>(result.hypotheses.size()));
            }
            return bGoOn;
        });
        // ClusterSets returns nothing, so a stop by the watch has to be asked for here; it marks
        // the result as stopped, and the sets found until then stay in it.
        if (watch.IsStopped()) {
            result.bStopped = true;
            return false;
        }
        return bGoOn;
    };
    WalkConditions(task.condition, task.attributes, task.nRecords, usedAttributes, task.nLeastConditionRows, visit);
    return result;
}
