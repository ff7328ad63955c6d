/*
 * Checks RunClusterGeneration against tables whose right answer is known or can be recomputed by
 * simple loops. Columns of category positions become a PointTable, whose cards a
 * ClusterGenerationTask refers to; each test adjusts such a task, runs it and inspects the cluster
 * sets that come back. The planted table has three clear groups, so its tests can expect exact
 * rows, parents and counts, while the noisy table serves to check repeatability, the row limit and
 * stopping. Centres, distances and class counts are recomputed from each returned cluster's own
 * rows, so that check works for final clusters and for clusters inside a hierarchy alike. A table
 * has to outlive the tasks made from it, because the tasks hold plain pointers to its cards.
 */
#include "pooler/ClusterGeneration.h"

#include "kernel/KartaVlastnostiBit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// Columns of category positions (-1: in no category) made into the attributes' category cards.
struct PointTable {
    // Needs at least one column, a category count for each column, and columns no shorter than the
    // first, since the first column's length sets the number of rows for all of them.
    PointTable(const std::vector<int>& categoryCounts, const std::vector<std::vector<int>>& columns)
        : values(columns), nRows(static_cast<int>(columns.front().size())) {
        for (std::size_t a = 0; a < columns.size(); ++a) {
            GenerationAttribute& attribute = attributes.emplace_back();
            for (int nCategory = 0; nCategory < categoryCounts[a]; ++nCategory) {
                // The card lives on the heap behind a unique_ptr, so its address stays the same
                // when the vector grows. The reference to the vector's element does not survive
                // the next emplace_back and is used only within this pass.
                auto& card = cards.emplace_back(std::make_unique<CKartaVlastnostiBit>(nRows, false));
                for (int nRow = 0; nRow < nRows; ++nRow) {
                    // A position of -1 equals no category, so such a row ends up in no card of the
                    // attribute; that absence is all that marks the value as missing here.
                    if (columns[a][static_cast<std::size_t>(nRow)] == nCategory) {
                        card->Add(nRow);
                    }
                }
                attribute.categoryCards.push_back(card.get());
            }
        }
    }
    std::vector<std::vector<int>> values;
    int nRows;
    // Owns the cards that the attributes' categoryCards point to. The unique_ptr elements also
    // keep a table from being copied, so two tables can't share cards.
    std::vector<std::unique_ptr<CKartaVlastnostiBit>> cards;
    std::vector<GenerationAttribute> attributes;
};

// Three groups of rows on X and Y (ten categories each), every third row in the same group: A about (0, 0), C
// about (0, 3) and B far from both about (9, 9); each row one category off its group's corner or not. Class
// (two categories) is 1 in group B and 0 elsewhere but for row 4; Region (two categories) alternates. The last
// row has no Y and is not clustered.
constexpr int kGroups = 3;
constexpr int kPlantedRows = 30;
// Rows 0, 3, 6 and so on are group A, rows 1, 4, 7 group C and rows 2, 5, 8 group B, which gives
// ten rows to each group. The numbers follow the order of the corners in PlantedTable.
int GroupOf(int nRow) {
    return nRow % kGroups;
}
PointTable PlantedTable() {
    const int corners[kGroups][2] = {{0, 0}, {0, 3}, {9, 9}};
    std::vector<std::vector<int>> columns(4);
    for (int nRow = 0; nRow < kPlantedRows; ++nRow) {
        const int* pCorner = corners[GroupOf(nRow)];
        // Steps run 0 to 3 within a group, the low bit moving X and the high bit moving Y. Row 7
        // is in group 1 with 7 / 3 = 2, so it gets step 2 and lands on (0, 4); row 11 is in group
        // 2 with step 3 and lands on (8, 8).
        const int nStep = nRow / kGroups % 4;
        // Group B steps downwards from its corner, because 9 is the last of the ten positions and
        // a step up to 10 would put the row in no category.
        const int nSign = pCorner[0] == 9 ? -1 : 1;
        columns[0].push_back(pCorner[0] + nSign * (nStep & 1));
        columns[1].push_back(pCorner[1] + nSign * (nStep >> 1));
        // Row 4 belongs to group C but gets class 1, so one row in thirty disagrees with its
        // group's class. The expected class match of 29 depends on this.
        columns[2].push_back(GroupOf(nRow) == 2 || nRow == 4 ? 1 : 0);
        columns[3].push_back(nRow % 2);
    }
    // Adds row 30 with position 0 in each column; its Y is then replaced by -1. The table
    // therefore has 31 rows, of which only the first 30 have both coordinates.
    for (std::vector<int>& column : columns) {
        column.push_back(0);
    }
    columns[1].back() = -1;
    return PointTable({10, 10, 2, 2}, columns);
}

// Clustering X and Y, both weighted 1, centred on the mean unless said; the class is the third column.
ClusterGenerationTask PlantedTask(const PointTable& table, ClusterAlgorithm algorithm, Linkage linkage) {
    // The task copies pointers, not cards, so the table passed in has to stay alive until the last
    // run of the task.
    ClusterGenerationTask task;
    task.nRecords = table.nRows;
    task.attributes = table.attributes;
    task.algorithm = algorithm;
    task.linkage = linkage;
    task.clusterAttributes = {0, 1};
    // Both coordinates carry the weight 0.5 and a mean centre. PlainEuclidean has the same 0.5
    // written into it, so a test that changes these weights can't use ExpectPlainCluster as it
    // stands.
    task.coordinates = {{0.5, false, 10, 0.0, 0.0}, {0.5, false, 10, 0.0, 0.0}};
    task.nClassAttribute = 2;
    // With the least and greatest number equal, one condition gives at most one cluster set; tests
    // that want more sets widen this range.
    task.nClustersMin = kGroups;
    task.nClustersMax = kGroups;
    task.nIterations = 10;
    task.nSeed = 11;
    return task;
}

// The reference: the clusters computed by plain loops over a cluster's rows.
double Coordinate(const PointTable& table, int nAttribute, int nRow) {
    return table.values[static_cast<std::size_t>(nAttribute)][static_cast<std::size_t>(nRow)] / 9.0;
}
// The rows must not be empty, as the mean divides by their number, and each must have a value in
// the clustered attributes. For group A the X positions alternate 0 and 1, so the mean is 0.5 / 9;
// Y is 0 six times and 1 four times, so its mean is 0.4 / 9 and its modus 0.
std::vector<double> PlainCentre(const PointTable& table, const ClusterGenerationTask& task,
                                const std::vector<int>& rows) {
    std::vector<double> centre;
    for (std::size_t d = 0; d < task.clusterAttributes.size(); ++d) {
        const int nAttribute = task.clusterAttributes[d];
        if (task.coordinates[d].bModus) {
            std::vector<int> counts(10, 0);
            for (int nRow : rows) {
                ++counts[static_cast<std::size_t>(
                    table.values[static_cast<std::size_t>(nAttribute)][static_cast<std::size_t>(nRow)])];
            }
            // max_element returns the first of equal counts, so a tie goes to the lowest category.
            // The index is then divided by 9 to put it on the same scale as Coordinate.
            centre.push_back(static_cast<double>(std::max_element(counts.begin(), counts.end()) - counts.begin()) /
                             9.0);
            continue;
        }
        double dSum = 0.0;
        for (int nRow : rows) {
            dSum += Coordinate(table, nAttribute, nRow);
        }
        centre.push_back(dSum / static_cast<double>(rows.size()));
    }
    return centre;
}
// A mean coordinate adds half its squared difference and a modus coordinate adds 0.5 whenever the
// categories differ. Row 0 at (0, 0) against group A's mean centre (0.5 / 9, 0.4 / 9) gives the
// root of 0.5 * (0.25 + 0.16) / 81, about 0.050.
double PlainEuclidean(const PointTable& table, const ClusterGenerationTask& task, int nRow,
                      const std::vector<double>& centre) {
    double dSum = 0.0;
    for (std::size_t d = 0; d < centre.size(); ++d) {
        const double dDiff = Coordinate(table, task.clusterAttributes[d], nRow) - centre[d];
        // Two different categories are at least 1/9 apart, so the 1e-9 margin absorbs rounding
        // without taking one category for another.
        dSum += task.coordinates[d].bModus ? (std::fabs(dDiff) > 1e-9 ? 0.5 : 0.0) : 0.5 * dDiff * dDiff;
    }
    return std::sqrt(dSum);
}

// Works for the planted table only: the class is read from column 2 and has to be 0 or 1. The
// cluster must have rows, since the trace reads the first one.
void ExpectPlainCluster(const PointTable& table, const ClusterGenerationTask& task, const FoundCluster& cluster) {
    SCOPED_TRACE("cluster of row " + std::to_string(cluster.rows.front()));
    const std::vector<double> centre = PlainCentre(table, task, cluster.rows);
    // Guards the indexing below. A failure here leaves only this helper, so the calling test goes
    // on to its next cluster.
    ASSERT_EQ(cluster.centre.size(), centre.size());
    for (std::size_t d = 0; d < centre.size(); ++d) {
        EXPECT_NEAR(cluster.centre[d], centre[d], 1e-12);
    }
    double dSum = 0.0;
    double dMin = 1e9;
    double dMax = 0.0;
    std::vector<int> classes(2, 0);
    for (int nRow : cluster.rows) {
        const double dDistance = PlainEuclidean(table, task, nRow, centre);
        dSum += dDistance;
        dMin = std::min(dMin, dDistance);
        dMax = std::max(dMax, dDistance);
        ++classes[static_cast<std::size_t>(table.values[2][static_cast<std::size_t>(nRow)])];
    }
    EXPECT_NEAR(cluster.dIntraAverage, dSum / static_cast<double>(cluster.rows.size()), 1e-12);
    EXPECT_NEAR(cluster.dIntraMin, dMin, 1e-12);
    EXPECT_NEAR(cluster.dIntraMax, dMax, 1e-12);
    // The strict comparison gives a tie to category 0.
    EXPECT_EQ(cluster.nClassCategory, classes[1] > classes[0] ? 1 : 0);
    EXPECT_EQ(cluster.nClassFreq, std::max(classes[0], classes[1]));
}

// Tells which clusters make up the partition itself. An agglomeration's result is its top level,
// with the clusters merged into it listed below, whereas a bisection's result is its leaves,
// because a cluster that was split has been replaced by its halves.
bool IsFinalCluster(ClusterAlgorithm algorithm, const ClusterSetHypothesis& set, std::size_t nCluster) {
    if (algorithm == ClusterAlgorithm::KMeans) {
        return true;
    }
    if (algorithm == ClusterAlgorithm::Agglomeration) {
        return set.clusters[nCluster].nParent < 0;
    }
    return std::none_of(set.clusters.begin(), set.clusters.end(), [nCluster](const FoundCluster& cluster) {
        return cluster.nParent == static_cast<int>(nCluster);
    });
}

// Each group is a list of ascending row numbers, so comparing these lists with a cluster's rows
// also requires the cluster to keep its rows in ascending order. The row without Y lies beyond
// kPlantedRows and is in no group.
std::set<std::vector<int>> PlantedGroups() {
    std::set<std::vector<int>> groups;
    for (int nGroup = 0; nGroup < kGroups; ++nGroup) {
        std::vector<int> rows;
        for (int nRow = nGroup; nRow < kPlantedRows; nRow += kGroups) {
            rows.push_back(nRow);
        }
        groups.insert(rows);
    }
    return groups;
}

struct AlgorithmCase {
    const char* pszName;
    ClusterAlgorithm algorithm;
    Linkage linkage;
};
// The linkage varies only among the agglomerations; the other two algorithms are listed once each.
constexpr AlgorithmCase kAlgorithms[] = {
    {"k-means", ClusterAlgorithm::KMeans, Linkage::Average},
    {"bisection", ClusterAlgorithm::Bisection, Linkage::Average},
    {"single linkage", ClusterAlgorithm::Agglomeration, Linkage::Single},
    {"complete linkage", ClusterAlgorithm::Agglomeration, Linkage::Complete},
    {"average linkage", ClusterAlgorithm::Agglomeration, Linkage::Average},
};

TEST(ClusterGenerationTest, EveryAlgorithmFindsThePlantedGroupsAndEachClusterIsAPlainComputation) {
    const PointTable table = PlantedTable();
    for (const AlgorithmCase& algorithm : kAlgorithms) {
        SCOPED_TRACE(algorithm.pszName);
        const ClusterGenerationTask task = PlantedTask(table, algorithm.algorithm, algorithm.linkage);
        const ClusterGenerationResult result = RunClusterGeneration(task);
        ASSERT_EQ(result.hypotheses.size(), 1u);
        const ClusterSetHypothesis& set = result.hypotheses[0];
        EXPECT_EQ(set.nFreq, kPlantedRows) << "the row without Y is not clustered";
        std::set<std::vector<int>> finals;
        int nClassMatch = 0;
        for (std::size_t i = 0; i < set.clusters.size(); ++i) {
            const FoundCluster& cluster = set.clusters[i];
            ExpectPlainCluster(table, task, cluster);
            // The ASSERT makes the following index valid, and std::includes needs both row lists
            // sorted.
            if (cluster.nParent >= 0) {
                ASSERT_LT(cluster.nParent, static_cast<int>(i)) << "a parent comes before its sub-clusters";
                const std::vector<int>& parent = set.clusters[static_cast<std::size_t>(cluster.nParent)].rows;
                EXPECT_TRUE(std::includes(parent.begin(), parent.end(), cluster.rows.begin(), cluster.rows.end()));
            }
            // Only final clusters are summed, since a hierarchy repeats the same rows at several
            // levels. The class frequencies of the three groups are 10, 9 and 10, which makes 29.
            if (IsFinalCluster(algorithm.algorithm, set, i)) {
                finals.insert(cluster.rows);
                nClassMatch += cluster.nClassFreq;
            }
        }
        EXPECT_EQ(finals, PlantedGroups());
        EXPECT_EQ(set.nFreqClass, nClassMatch);
        EXPECT_EQ(set.nFreqClass, kPlantedRows - 1) << "row 4 is not of its group's class";
        EXPECT_GT(set.dExtraDistance, 0.2);
    }
}

TEST(ClusterGenerationTest, AModusCentreIsTheMostFrequentCategory) {
    const PointTable table = PlantedTable();
    ClusterGenerationTask task = PlantedTask(table, ClusterAlgorithm::KMeans, Linkage::Average);
    // Only Y changes to a modus, so one cluster checks both kinds of centre at once. A mean would
    // show: group A's mean Y lies at 0.4 of a category, not at a whole one.
    task.coordinates[1].bModus = true;
    const ClusterGenerationResult result = RunClusterGeneration(task);
    ASSERT_EQ(result.hypotheses.size(), 1u);
    for (const FoundCluster& cluster : result.hypotheses[0].clusters) {
        ExpectPlainCluster(table, task, cluster);
        EXPECT_NEAR(cluster.centre[1] * 9.0, std::round(cluster.centre[1] * 9.0), 1e-9) << "a category, not a mean";
    }
}

// The hierarchies: a bisection's first halves at the top, one split again; an agglomeration's top level with the
// clusters merged into them below, as many as the greatest number of clusters allows.
TEST(ClusterGenerationTest, HierarchiesHoldTheirSubClustersWithinTheLimit) {
    const PointTable table = PlantedTable();
    ClusterGenerationTask bisection = PlantedTask(table, ClusterAlgorithm::Bisection, Linkage::Average);
    const ClusterGenerationResult tree = RunClusterGeneration(bisection);
    ASSERT_EQ(tree.hypotheses.size(), 1u);
    std::vector<int> parents;
    for (const FoundCluster& cluster : tree.hypotheses[0].clusters) {
        parents.push_back(cluster.nParent);
    }
    EXPECT_EQ(parents, (std::vector<int>{-1, -1, 0, 0})) << "A and C split below their common half";

    ClusterGenerationTask agglomeration = PlantedTask(table, ClusterAlgorithm::Agglomeration, Linkage::Average);
    for (const int nClustersMax : {3, 4, 7, 500}) {
        SCOPED_TRACE(nClustersMax);
        agglomeration.nClusterCountMax = nClustersMax;
        const ClusterGenerationResult result = RunClusterGeneration(agglomeration);
        ASSERT_EQ(result.hypotheses.size(), 1u);
        const std::vector<FoundCluster>& clusters = result.hypotheses[0].clusters;
        // Every merge undone below the top level: the two halves of a cluster make up its rows.
        const std::size_t nExpected = nClustersMax == 500 ? 3 + 2 * (kPlantedRows - 3) : (nClustersMax - 3) / 2 * 2 + 3;
        // Each merge undone adds two clusters to the three at the top, so a limit of 4 still gives
        // 3 and a limit of 7 gives 7. Thirty rows reach three clusters after 27 merges, so at most
        // 3 + 2 * 27 = 57 clusters exist, well below the limit of 500.
        EXPECT_EQ(clusters.size(), nExpected);
        for (std::size_t p = 0; p < clusters.size(); ++p) {
            std::vector<int> rows;
            int nChildren = 0;
            for (const FoundCluster& cluster : clusters) {
                if (cluster.nParent == static_cast<int>(p)) {
                    // The children's rows are joined in a vector, not a set, so a row present in
                    // both halves would appear twice and fail the comparison with the parent.
                    rows.insert(rows.end(), cluster.rows.begin(), cluster.rows.end());
                    EXPECT_EQ(cluster.nIndex, nChildren++);
                }
            }
            std::sort(rows.begin(), rows.end());
            EXPECT_TRUE(nChildren == 0 || (nChildren == 2 && rows == clusters[p].rows));
        }
    }
}

// A cluster set is kept only when its final clusters are large enough and, when asked, its clusters are compact
// against their distance and their classes match well enough; each number of clusters sought gives a set.
TEST(ClusterGenerationTest, TheTaskTestsDecideWhichSetsAreKept) {
    const PointTable table = PlantedTable();
    struct Case {
        const char* pszName;
        void (*change)(ClusterGenerationTask&);
        std::size_t nKept;
    };
    // Several cases sit on a boundary. The planted clusters have exactly ten rows, so a minimum of
    // 10 keeps the set and 11 drops it; a class match equal to the minimum of 29/30 is likewise
    // expected to pass.
    const Case cases[] = {
        {"as planted", [](ClusterGenerationTask&) {}, 1},
        {"clusters of 11 rows", [](ClusterGenerationTask& task) { task.nFreqClusterMin = 11; }, 0},
        {"clusters of 10 rows", [](ClusterGenerationTask& task) { task.nFreqClusterMin = 10; }, 1},
        {"class match 29/30",
         [](ClusterGenerationTask& task) {
             task.bClassMatchTest = true;
             task.dClassMatchMin = 29.0 / 30.0;
         },
         1},
        {"class match all",
         [](ClusterGenerationTask& task) {
             task.bClassMatchTest = true;
             task.dClassMatchMin = 1.0;
         },
         0},
        {"compact enough",
         [](ClusterGenerationTask& task) {
             task.bDistanceRatioTest = true;
             task.dDistanceRatioMax = 0.5;
         },
         1},
        {"too loose",
         [](ClusterGenerationTask& task) {
             task.bDistanceRatioTest = true;
             task.dDistanceRatioMax = 0.01;
         },
         0},
        {"two to four clusters",
         [](ClusterGenerationTask& task) {
             task.nClustersMin = 2;
             task.nClustersMax = 4;
         },
         3},
        {"more rows than the table", [](ClusterGenerationTask& task) { task.nLeastConditionRows = 31; }, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.pszName);
        // Made anew for each case, so that one case's change doesn't carry over to the next.
        ClusterGenerationTask task = PlantedTask(table, ClusterAlgorithm::KMeans, Linkage::Average);
        test.change(task);
        const ClusterGenerationResult result = RunClusterGeneration(task);
        EXPECT_EQ(result.hypotheses.size(), test.nKept);
        // Sets that fail a test still count as verified: one verification is expected for each
        // number of clusters tried, whatever is kept. A minimum of 31 rows exceeds the 30 that can
        // be clustered, so there nothing is verified at all.
        EXPECT_EQ(result.nVerifications, task.nLeastConditionRows > 30 ? 0 : task.nClustersMax - task.nClustersMin + 1);
    }
}

// Under no condition and each region's rows (the condition may be empty): each set clusters the rows of its
// condition.
TEST(ClusterGenerationTest, EachConditionClustersItsOwnRows) {
    const PointTable table = PlantedTable();
    ClusterGenerationTask task = PlantedTask(table, ClusterAlgorithm::KMeans, Linkage::Average);
    task.nClustersMin = 2;
    task.nClustersMax = 2;
    PartialCedentPlan& partial = task.condition.partials.emplace_back();
    partial.nMinLen = 0;
    partial.nMaxLen = 1;
    // One category of Region at a time, and as the literal is not basic and the partial's minimum
    // length is 0, it may also be left out. That gives three conditions: none, Region 0 and Region
    // 1.
    partial.literals.push_back({3, {CoefficientKind::Subset, 2, 1, 1, -1, 1, 0}, GaceKind::Positive, false, 0, 7});
    task.condition.nMaxLen = 1;
    const ClusterGenerationResult result = RunClusterGeneration(task);
    std::multiset<int> found;
    for (const ClusterSetHypothesis& set : result.hypotheses) {
        std::vector<int> rows;
        for (const FoundCluster& cluster : set.clusters) {
            rows.insert(rows.end(), cluster.rows.begin(), cluster.rows.end());
        }
        std::sort(rows.begin(), rows.end());
        // Stands for the empty condition as -1, which is no category position. The multiset then
        // shows a condition that is missing as well as one that was clustered twice.
        const int nRegion = set.condition.empty() ? -1 : set.condition[0].categories.front();
        found.insert(nRegion);
        std::vector<int> expected;
        // Stops before row 30, which does lie in Region 0 but has no Y. Each region is therefore
        // expected to give 15 rows.
        for (int nRow = 0; nRow < kPlantedRows; ++nRow) {
            if (nRegion < 0 || table.values[3][static_cast<std::size_t>(nRow)] == nRegion) {
                expected.push_back(nRow);
            }
        }
        EXPECT_EQ(rows, expected) << nRegion;
        EXPECT_EQ(set.nFreq, static_cast<int>(expected.size()));
    }
    EXPECT_EQ(found, (std::multiset<int>{-1, 0, 1}));
}

// Random rows without clear groups, where the first centre drawn matters.
PointTable NoisyTable(int nRows) {
    // The fixed seed and the direct use of the generator's numbers, without a library
    // distribution, give the same table on every platform.
    std::mt19937 random(3);
    std::vector<std::vector<int>> columns(3);
    for (int nRow = 0; nRow < nRows; ++nRow) {
        for (std::vector<int>& column : columns) {
            column.push_back(static_cast<int>(random() % 10));
        }
    }
    return PointTable({10, 10, 10}, columns);
}

TEST(ClusterGenerationTest, TheSameTaskOnTheSameRowsGivesTheSameSets) {
    const PointTable table = NoisyTable(300);
    for (const AlgorithmCase& algorithm : kAlgorithms) {
        SCOPED_TRACE(algorithm.pszName);
        ClusterGenerationTask task = PlantedTask(table, algorithm.algorithm, algorithm.linkage);
        task.clusterAttributes = {0, 1, 2};
        // The third coordinate has a modus centre, so the repeatability check covers both kinds of
        // centre. Its attribute is also the class attribute of the task.
        task.coordinates.push_back({1.0 / 3, true, 10, 0.0, 0.0});
        task.nClustersMin = 2;
        task.nClustersMax = 5;
        const ClusterGenerationResult first = RunClusterGeneration(task);
        const ClusterGenerationResult second = RunClusterGeneration(task);
        // Two to five clusters sought under the single empty condition make four sets.
        ASSERT_EQ(first.hypotheses.size(), 4u);
        ASSERT_EQ(second.hypotheses.size(), first.hypotheses.size());
        for (std::size_t h = 0; h < first.hypotheses.size(); ++h) {
            ASSERT_EQ(first.hypotheses[h].clusters.size(), second.hypotheses[h].clusters.size());
            for (std::size_t c = 0; c < first.hypotheses[h].clusters.size(); ++c) {
                EXPECT_EQ(first.hypotheses[h].clusters[c].rows, second.hypotheses[h].clusters[c].rows);
                // Centres are compared exactly, without a tolerance, so even a different order of
                // summation between two runs could fail here.
                EXPECT_EQ(first.hypotheses[h].clusters[c].centre, second.hypotheses[h].clusters[c].centre);
            }
        }
    }
}

TEST(ClusterGenerationTest, AgglomerationPassesOverAConditionOfTooManyRowsAndAUserBreakStopsIt) {
    // One row above the limit, and as no value is missing, all of them would have to be clustered.
    // The condition is expected to be counted as too large, which is not the same as a stopped
    // run.
    const PointTable table = NoisyTable(kAgglomerationRowsMax + 1);
    ClusterGenerationTask task = PlantedTask(table, ClusterAlgorithm::Agglomeration, Linkage::Average);
    const ClusterGenerationResult tooLarge = RunClusterGeneration(task);
    EXPECT_TRUE(tooLarge.hypotheses.empty());
    EXPECT_EQ(tooLarge.nConditionsTooLarge, 1);
    EXPECT_FALSE(tooLarge.bStopped);

    // The number of rows has to stay within kAgglomerationRowsMax, or the condition would be
    // passed over, yet be large enough for keepGoing to be asked a third time.
    const PointTable smaller = NoisyTable(2000);
    task = PlantedTask(smaller, ClusterAlgorithm::Agglomeration, Linkage::Average);
    int nQuestions = 0;
    // Answers yes twice and no at the third question. The counter is captured by reference so that
    // the test can see afterwards whether any further question was asked.
    task.keepGoing = [&nQuestions] { return ++nQuestions < 3; };
    const ClusterGenerationResult stopped = RunClusterGeneration(task);
    EXPECT_TRUE(stopped.bStopped);
    EXPECT_TRUE(stopped.hypotheses.empty());
    EXPECT_EQ(nQuestions, 3) << "asked while the matrix is made, and not again once told to stop";
}

} // namespace
