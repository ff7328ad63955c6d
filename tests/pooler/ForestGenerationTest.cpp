#include "pooler/ForestGeneration.h"
#include "pooler/ChiSquareTail.h"

#include "tests/pooler/BruteForceCedents.h"
#include "tests/pooler/TestingShuffle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using namespace BruteForce;

// The class is attribute 3 (two categories, some rows without one); the trees split on attribute 0 by all its
// categories, attribute 1 cut after each category and attribute 2 each category against the others.
constexpr int kClass = 3;

ForestGenerationTask DescribeForest(const SmallTable& table, const ForestLimits& limits) {
    ForestGenerationTask task;
    task.nRecords = kRows;
    task.attributes = table.attributes;
    task.nClassAttribute = kClass;
    task.classes = {{0}, {1}};
    task.limits = limits;
    task.splitAttributes = {
        {0, 10, SplitShapes(kCategoryCounts[0], -1, SplitBinarization::None)},
        {1, 11, SplitShapes(kCategoryCounts[1], -1, SplitBinarization::UpToAbove)},
        {2, 12, SplitShapes(kCategoryCounts[2], -1, SplitBinarization::EqualNotEqual)},
    };
    return task;
}

struct Counts {
    int nRows = 0;
    std::vector<long> perClass = {0, 0};
    int Majority() const { return perClass[1] > perClass[0] ? 1 : 0; }
};

// The plain loop's view of a forest: each node's rows and counts, and every way to split it ranked as the task
// asks.
class ForestReference {
public:
    ForestReference(const ForestGenerationTask& task, const SmallTable& table) : m_task(task), m_table(table) {}

    Counts CountRows(const std::vector<bool>& rows) const {
        Counts counts;
        for (int r = 0; r < kRows; ++r) {
            if (rows[r]) {
                ++counts.nRows;
                const int nClass = m_table.values[kClass][r];
                counts.perClass[nClass >= 0 ? nClass : 0] += nClass >= 0 ? 1 : 0;
            }
        }
        return counts;
    }
    std::vector<bool> BranchRows(const std::vector<bool>& rows, int nSplitAttribute, int nShape, int nBranch) const {
        const ForestAttribute& attribute = m_task.splitAttributes[nSplitAttribute];
        const std::vector<int>& categories = attribute.shapes[nShape][nBranch].categories;
        std::vector<bool> branch(kRows, false);
        for (int r = 0; r < kRows; ++r) {
            const int nValue = m_table.values[attribute.nAttribute][r];
            branch[r] = rows[r] && std::find(categories.begin(), categories.end(), nValue) != categories.end();
        }
        return branch;
    }

    struct Ranked {
        int nAttribute, nShape;
        double dLogTail;
    };
    // The splits the task keeps under a node of these rows at this level, the best first.
    std::vector<Ranked> Rank(const std::vector<bool>& rows, int nLevel) const {
        const ForestLimits& limits = m_task.limits;
        const Counts node = CountRows(rows);
        const bool bExpandable =
            node.nRows > 0 && (limits.nTreeDepthMax <= 0 || nLevel < limits.nTreeDepthMax) &&
            node.nRows >= limits.nNodeFreqMin &&
            static_cast<double>(node.perClass[node.Majority()]) / node.nRows < limits.dNodePurityMin;
        std::vector<Ranked> ranked;
        for (int a = 0; bExpandable && a < static_cast<int>(m_task.splitAttributes.size()); ++a) {
            for (int s = 0; s < static_cast<int>(m_task.splitAttributes[a].shapes.size()); ++s) {
                std::vector<std::vector<long>> table;
                std::vector<int> classes;
                int nFilled = 0;
                for (int b = 0; b < static_cast<int>(m_task.splitAttributes[a].shapes[s].size()); ++b) {
                    const Counts branch = CountRows(BranchRows(rows, a, s, b));
                    table.push_back(branch.perClass);
                    classes.push_back(branch.nRows > 0 ? branch.Majority() : node.Majority());
                    nFilled += branch.nRows > 0 ? 1 : 0;
                }
                const bool bSameClass =
                    std::count(classes.begin(), classes.end(), classes[0]) == static_cast<long>(classes.size());
                const double dLogTail = TestIndependence(table).dLogTail;
                if (nFilled < 2 || (limits.bPruneSameClassLeaves && bSameClass) ||
                    (limits.bPerformChiSqTest && dLogTail > std::log(limits.dSplitSignificanceAlpha))) {
                    continue;
                }
                ranked.push_back({a, s, dLogTail});
            }
        }
        std::stable_sort(ranked.begin(), ranked.end(),
                         [](const Ranked& x, const Ranked& y) { return x.dLogTail < y.dLogTail; });
        const int nKept = std::max(1, limits.nSplitAttributesMax - nLevel * limits.nSplitMaxDecreasePerLevel);
        ranked.resize(std::min<std::size_t>(ranked.size(), nKept));
        return ranked;
    }

    // Checks the splits under a node of these rows against every split the loop finds and ranks, each branch
    // counting the held-out rows of the node (the rows themselves when the forest is measured on them).
    void CheckNode(const ForestHypothesis& forest, const std::vector<bool>& rows, const std::vector<bool>& held,
                   int nLevel, const std::vector<int>& childSplits, const std::string& strWhere) const {
        const Counts node = CountRows(rows);
        const std::vector<Ranked> ranked = Rank(rows, nLevel);
        ASSERT_EQ(childSplits.size(), ranked.size()) << strWhere;
        for (std::size_t i = 0; i < ranked.size(); ++i) {
            const ForestSplit& split = forest.splits[childSplits[i]];
            const std::string strSplit = strWhere + "/S" + std::to_string(i);
            EXPECT_EQ(split.nSplitAttribute, ranked[i].nAttribute) << strSplit << ": the best ranked first";
            EXPECT_EQ(split.nShape, ranked[i].nShape) << strSplit;
            EXPECT_EQ(split.nLevel, nLevel) << strSplit;
            EXPECT_EQ(split.nIndex, static_cast<int>(i)) << strSplit;
            EXPECT_NEAR(split.dSignificance, std::exp(ranked[i].dLogTail), 1e-12) << strSplit;
            ASSERT_EQ(split.branches.size(), m_task.splitAttributes[split.nSplitAttribute].shapes[split.nShape].size());
            for (std::size_t b = 0; b < split.branches.size(); ++b) {
                const std::vector<bool> branchRows = BranchRows(rows, split.nSplitAttribute, split.nShape, b);
                const std::vector<bool> branchHeld = BranchRows(held, split.nSplitAttribute, split.nShape, b);
                const Counts counts = CountRows(branchRows);
                const Counts measured = CountRows(branchHeld);
                const ForestBranch& branch = split.branches[b];
                const int nClass = counts.nRows > 0 ? counts.Majority() : node.Majority();
                EXPECT_EQ(branch.nFreq, measured.nRows) << strSplit << "/B" << b;
                EXPECT_EQ(branch.nClass, nClass) << strSplit << "/B" << b;
                EXPECT_EQ(branch.nFreqClass, measured.perClass[nClass]) << strSplit << "/B" << b;
                CheckNode(forest, branchRows, branchHeld, nLevel + 1, branch.childSplits,
                          strSplit + "/B" + std::to_string(b));
            }
        }
    }

    // The correct rows of the best tree below a node of these rows that predicts the class as a leaf: chosen by the
    // rows (the first of equals; a leaf first when trees need not reach full depth), counted on the held-out rows.
    // At the root a tree must split when it can.
    std::pair<int, int> BestTree(const std::vector<bool>& rows, const std::vector<bool>& held, int nLevel,
                                 int nClass) const {
        const std::pair<int, int> leaf = {CountRows(rows).perClass[nClass], CountRows(held).perClass[nClass]};
        const std::vector<Ranked> ranked = Rank(rows, nLevel);
        if (ranked.empty()) {
            return leaf;
        }
        std::pair<int, int> best = nLevel == 0 || m_task.limits.bFullDepthTreesOnly ? std::make_pair(-1, 0) : leaf;
        const int nNodeClass = CountRows(rows).Majority();
        for (const Ranked& split : ranked) {
            std::pair<int, int> sum = {0, 0};
            for (int b = 0; b < static_cast<int>(m_task.splitAttributes[split.nAttribute].shapes[split.nShape].size());
                 ++b) {
                const std::vector<bool> branchRows = BranchRows(rows, split.nAttribute, split.nShape, b);
                const Counts counts = CountRows(branchRows);
                const std::pair<int, int> below =
                    BestTree(branchRows, BranchRows(held, split.nAttribute, split.nShape, b), nLevel + 1,
                             counts.nRows > 0 ? counts.Majority() : nNodeClass);
                sum.first += below.first;
                sum.second += below.second;
            }
            best = sum.first > best.first ? sum : best;
        }
        return best;
    }

    // The rows of the set the tree classifies right: each row follows the nodes whose branches hold it to a
    // leaf, whose class must be the row's.
    int CorrectRows(const ForestHypothesis& forest, const ForestTree& tree,
                    const std::vector<bool>& rows = std::vector<bool>(kRows, true)) const {
        int nCorrect = 0;
        for (int r = 0; r < kRows; ++r) {
            if (!rows[r]) {
                continue;
            }
            std::vector<bool> only(kRows, false);
            only[r] = true;
            int nAt = -1;
            for (bool bDeeper = true; bDeeper;) {
                bDeeper = false;
                for (int n = 0; n < static_cast<int>(tree.nodes.size()) && !bDeeper; ++n) {
                    const ForestNode& node = tree.nodes[n];
                    const ForestSplit& split = forest.splits[node.nSplit];
                    if (node.nParent == nAt && BranchRows(only, split.nSplitAttribute, split.nShape, node.nBranch)[r]) {
                        nAt = n;
                        bDeeper = true;
                    }
                }
            }
            const bool bLeaf = nAt >= 0 && std::none_of(tree.nodes.begin(), tree.nodes.end(),
                                                        [nAt](const ForestNode& node) { return node.nParent == nAt; });
            if (bLeaf) {
                const ForestNode& leaf = tree.nodes[nAt];
                nCorrect += forest.splits[leaf.nSplit].branches[leaf.nBranch].nClass == m_table.values[kClass][r];
            }
        }
        return nCorrect;
    }

private:
    const ForestGenerationTask& m_task;
    const SmallTable& m_table;
};

// How many trees of full depth the forest holds below a split.
double TreesUnder(const ForestHypothesis& forest, int nSplit) {
    double dTrees = 1.0;
    for (const ForestBranch& branch : forest.splits[nSplit].branches) {
        double dUnder = branch.childSplits.empty() ? 1.0 : 0.0;
        for (int nChild : branch.childSplits) {
            dUnder += TreesUnder(forest, nChild);
        }
        dTrees *= dUnder;
    }
    return dTrees;
}

// Each trunk weighs the accuracies of the forest's trees that end in its branch, the weights' mean 1.
void ExpectTrunksWeighTheTrees(const ForestHypothesis& forest) {
    std::map<std::pair<int, int>, double> weights;
    for (const ForestTree& tree : forest.trees) {
        for (const ForestNode& node : tree.nodes) {
            if (forest.splits[node.nSplit].branches[node.nBranch].childSplits.empty()) {
                weights[{node.nSplit, node.nBranch}] += static_cast<double>(tree.nFreqQuality) / kRows;
            }
        }
    }
    ASSERT_EQ(forest.trunks.size(), weights.size());
    double dSum = 0.0;
    for (const auto& [branch, dWeight] : weights) {
        dSum += dWeight;
    }
    for (const ForestTrunk& trunk : forest.trunks) {
        const double dWeight = weights[std::make_pair(trunk.nSplit, trunk.nBranch)];
        EXPECT_NEAR(trunk.dWeight, dWeight * static_cast<double>(weights.size()) / dSum, 1e-9);
    }
}

struct ForestCase {
    const char* pszName;
    int nAlternatives;
    int nDecrease;
    bool bPruneSameClass;
    bool bChiSquareTest;
    int nNodeFreqMin;
    int nDepth;
};

// The case's limits, every tree and trunk stored.
ForestLimits StoringLimits(const ForestCase& forestCase) {
    ForestLimits limits;
    limits.nTreeDepthMax = forestCase.nDepth;
    limits.nNodeFreqMin = forestCase.nNodeFreqMin;
    limits.dNodePurityMin = 0.95;
    limits.nSplitAttributesMax = forestCase.nAlternatives;
    limits.nSplitMaxDecreasePerLevel = forestCase.nDecrease;
    limits.bPruneSameClassLeaves = forestCase.bPruneSameClass;
    limits.bPerformChiSqTest = forestCase.bChiSquareTest;
    limits.dSplitSignificanceAlpha = 0.5;
    limits.bStoreTrees = true;
    limits.nTreeCountMax = 100000;
    limits.bStoreTrunks = true;
    return limits;
}

// Grown on the small table under no condition: every node's splits are the best the chi-square ranks among all
// that a plain loop finds, with the loop's frequencies; every stored tree classifies the rows as the loop does;
// each trunk weighs the accuracies of the stored trees that end in it.
TEST(ForestGenerationTest, TheForestIsWhatAPlainLoopRanksAndCounts) {
    const SmallTable table;
    const ForestCase cases[] = {
        {"one tree", 1, 1, true, false, 6, 3},
        {"three alternatives, fewer below", 3, 1, true, false, 8, 3},
        {"same-class leaves kept", 2, 0, false, false, 12, 3},
        {"significant splits only", 3, 1, true, true, 6, 3},
        {"no depth limit", 1, 1, false, false, 6, 0},
    };
    for (const ForestCase& forestCase : cases) {
        SCOPED_TRACE(forestCase.pszName);
        ForestLimits limits = StoringLimits(forestCase);
        limits.bPrunePermutationFull = false;
        const ForestGenerationTask task = DescribeForest(table, limits);
        const ForestGenerationResult result = RunForestGeneration(task);
        ASSERT_EQ(result.hypotheses.size(), 1u) << "the one empty condition";
        const ForestHypothesis& forest = result.hypotheses[0];
        EXPECT_GE(forest.splits.size(), 3u) << "the fixture should grow below the root";
        const ForestReference reference(task, table);
        const Counts root = reference.CountRows(std::vector<bool>(kRows, true));
        EXPECT_EQ(forest.nFreqTree, kRows);
        EXPECT_EQ(forest.nClass, root.Majority());
        EXPECT_EQ(forest.nFreqClass, root.perClass[root.Majority()]);
        std::vector<int> roots;
        for (int s = 0; s < static_cast<int>(forest.splits.size()); ++s) {
            if (forest.splits[s].nParentSplit < 0) {
                roots.push_back(s);
            }
        }
        const std::vector<bool> all(kRows, true);
        reference.CheckNode(forest, all, all, 0, roots, "root");

        double dTrees = 0.0;
        for (int nRoot : roots) {
            dTrees += TreesUnder(forest, nRoot);
        }
        ASSERT_EQ(static_cast<double>(forest.trees.size()), dTrees) << "every tree of full depth";
        int nBest = 0;
        for (const ForestTree& tree : forest.trees) {
            EXPECT_EQ(tree.nFreqQuality, reference.CorrectRows(forest, tree));
            nBest = std::max(nBest, tree.nFreqQuality);
        }
        EXPECT_EQ(forest.nFreqQuality, nBest) << "the best tree's";
        ExpectTrunksWeighTheTrees(forest);
    }
}

// A tree as the branches it takes, (split, branch) in order.
using TreeBranches = std::vector<std::pair<int, int>>;

// Every tree of the forest below a split, written out plainly: the split with, under each of its branches, nothing
// (where the branch has no splits below it or trees need not reach full depth) or one of the branch's splits with
// one of its own trees.
std::vector<TreeBranches> TreesBelow(const ForestHypothesis& forest, int nSplit, bool bFullDepthOnly) {
    std::vector<TreeBranches> trees = {{}};
    const ForestSplit& split = forest.splits[nSplit];
    for (int b = 0; b < static_cast<int>(split.branches.size()); ++b) {
        const std::vector<int>& children = split.branches[b].childSplits;
        std::vector<TreeBranches> below;
        if (children.empty() || !bFullDepthOnly) {
            below.emplace_back();
        }
        for (int nChild : children) {
            const std::vector<TreeBranches> childTrees = TreesBelow(forest, nChild, bFullDepthOnly);
            below.insert(below.end(), childTrees.begin(), childTrees.end());
        }
        std::vector<TreeBranches> grown;
        for (const TreeBranches& tree : trees) {
            for (const TreeBranches& under : below) {
                TreeBranches& next = grown.emplace_back(tree);
                next.push_back({nSplit, b});
                next.insert(next.end(), under.begin(), under.end());
                std::sort(next.begin(), next.end());
            }
        }
        trees = std::move(grown);
    }
    return trees;
}

TreeBranches BranchesOf(const ForestTree& tree) {
    TreeBranches branches;
    for (const ForestNode& node : tree.nodes) {
        branches.push_back({node.nSplit, node.nBranch});
    }
    std::sort(branches.begin(), branches.end());
    return branches;
}

// The tree's leaves, each as the split attributes, ways and branches on its path in no order: trees that differ
// only in the order of their splits along the paths have the same.
using Step = std::tuple<int, int, int>;
std::set<std::multiset<Step>> LeavesOf(const ForestHypothesis& forest, const TreeBranches& tree) {
    std::set<std::multiset<Step>> leaves;
    for (const auto& [nSplit, nBranch] : tree) {
        const bool bLeaf = std::none_of(tree.begin(), tree.end(), [&](const std::pair<int, int>& other) {
            return forest.splits[other.first].nParentSplit == nSplit &&
                   forest.splits[other.first].nParentBranch == nBranch;
        });
        if (!bLeaf) {
            continue;
        }
        std::multiset<Step> path;
        for (int s = nSplit, b = nBranch; s >= 0;
             b = forest.splits[s].nParentBranch, s = forest.splits[s].nParentSplit) {
            path.insert({forest.splits[s].nSplitAttribute, forest.splits[s].nShape, b});
        }
        leaves.insert(path);
    }
    return leaves;
}

// Without the pruning the forest holds every tree a plain enumeration writes out; with it, the same trees in the
// same order but each only where no tree before it has the same leaves, and its trunks weigh those trees alone.
TEST(ForestGenerationTest, TreesThatOnlyReorderTheirSplitsAreKeptOnceWhenPruned) {
    const SmallTable table;
    const struct {
        ForestCase forest;
        bool bFullDepthOnly;
    } cases[] = {
        {{"every split kept, two levels", 7, 0, false, false, 2, 2}, true},
        {{"fewer alternatives below, three levels", 4, 1, false, false, 2, 3}, true},
        {{"trees of any depth", 7, 0, false, false, 2, 2}, false},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.forest.pszName);
        ForestLimits limits = StoringLimits(testCase.forest);
        limits.bFullDepthTreesOnly = testCase.bFullDepthOnly;
        limits.bPrunePermutationFull = false;
        const ForestHypothesis all = RunForestGeneration(DescribeForest(table, limits)).hypotheses.at(0);
        limits.bPrunePermutationFull = true;
        const ForestHypothesis pruned = RunForestGeneration(DescribeForest(table, limits)).hypotheses.at(0);

        std::vector<TreeBranches> enumerated;
        for (int s = 0; s < static_cast<int>(all.splits.size()); ++s) {
            if (all.splits[s].nParentSplit < 0) {
                const std::vector<TreeBranches> trees = TreesBelow(all, s, testCase.bFullDepthOnly);
                enumerated.insert(enumerated.end(), trees.begin(), trees.end());
            }
        }
        std::vector<TreeBranches> made;
        std::transform(all.trees.begin(), all.trees.end(), std::back_inserter(made), BranchesOf);
        std::vector<TreeBranches> sortedMade = made;
        std::sort(sortedMade.begin(), sortedMade.end());
        std::sort(enumerated.begin(), enumerated.end());
        EXPECT_EQ(sortedMade, enumerated) << "every tree once, unpruned";

        std::vector<TreeBranches> expected;
        std::set<std::set<std::multiset<Step>>> seen;
        for (const TreeBranches& tree : made) {
            if (seen.insert(LeavesOf(all, tree)).second) {
                expected.push_back(tree);
            }
        }
        ASSERT_LT(expected.size(), made.size()) << "the fixture should reorder splits";
        std::vector<TreeBranches> kept;
        std::transform(pruned.trees.begin(), pruned.trees.end(), std::back_inserter(kept), BranchesOf);
        EXPECT_EQ(kept, expected);
        EXPECT_EQ(pruned.splits.size(), all.splits.size()) << "the forest itself is grown alike";
        EXPECT_EQ(pruned.nFreqQuality, all.nFreqQuality);
        ExpectTrunksWeighTheTrees(pruned);
        ExpectTrunksWeighTheTrees(all);
    }
}

// Each testing type on the small table: the structure is what the loop ranks on the training rows; a random
// split counts every figure on the held-out rows; a cross-validation stores the forest of all rows with, as its
// quality, the held-out rows that each fold's best tree, grown without them, classifies right. A rerun gives the
// same figures.
TEST(ForestGenerationTest, TheQualityIsMeasuredOnTheRowsTheTestingTypeHoldsOut) {
    const SmallTable table;
    const std::vector<int> places = TestingShufflePlaces(kRows);
    const std::vector<bool> all(kRows, true);
    const struct {
        const char* pszName;
        ForestTesting type;
        int nFolds;
        int nPercent;
    } cases[] = {
        {"training set", ForestTesting::TrainingSet, 10, 66},
        {"three folds", ForestTesting::CrossValidation, 3, 66},
        {"seven uneven folds", ForestTesting::CrossValidation, 7, 66},
        {"a fold per row", ForestTesting::CrossValidation, kRows, 66},
        {"two thirds train", ForestTesting::RandomSplit, 10, 66},
        {"a tenth trains", ForestTesting::RandomSplit, 10, 10},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.pszName);
        ForestLimits limits;
        limits.nTreeDepthMax = 3;
        limits.nNodeFreqMin = 6;
        limits.dNodePurityMin = 0.95;
        limits.nSplitAttributesMax = 2;
        limits.bStoreTrees = true;
        limits.nTreeCountMax = 100000;
        ForestGenerationTask task = DescribeForest(table, limits);
        task.testing = {testCase.type, testCase.nFolds, testCase.nPercent};
        const ForestGenerationResult result = RunForestGeneration(task);
        ASSERT_EQ(result.hypotheses.size(), 1u);
        const ForestHypothesis& forest = result.hypotheses[0];
        const ForestReference reference(task, table);
        std::vector<int> roots;
        for (int s = 0; s < static_cast<int>(forest.splits.size()); ++s) {
            if (forest.splits[s].nParentSplit < 0) {
                roots.push_back(s);
            }
        }
        std::vector<bool> training = all;
        std::vector<bool> held = all;
        if (testCase.type == ForestTesting::RandomSplit) {
            for (int r = 0; r < kRows; ++r) {
                training[r] = places[r] < kRows * testCase.nPercent / 100;
                held[r] = !training[r];
            }
        }
        const Counts trainingRoot = reference.CountRows(training);
        const Counts heldRoot = reference.CountRows(held);
        EXPECT_EQ(forest.nFreqTree, heldRoot.nRows);
        EXPECT_EQ(forest.nClass, trainingRoot.Majority());
        EXPECT_EQ(forest.nFreqClass, heldRoot.perClass[trainingRoot.Majority()]);
        reference.CheckNode(forest, training, held, 0, roots, "root");
        for (const ForestTree& tree : forest.trees) {
            EXPECT_EQ(tree.nFreqQuality, reference.CorrectRows(forest, tree, held));
        }
        int nExpected = reference.BestTree(training, held, 0, trainingRoot.Majority()).second;
        if (testCase.type == ForestTesting::CrossValidation) {
            nExpected = 0;
            for (int k = 0; k < testCase.nFolds; ++k) {
                std::vector<bool> foldTraining(kRows);
                std::vector<bool> fold(kRows);
                for (int r = 0; r < kRows; ++r) {
                    fold[r] = places[r] % testCase.nFolds == k;
                    foldTraining[r] = !fold[r];
                }
                nExpected +=
                    reference.BestTree(foldTraining, fold, 0, reference.CountRows(foldTraining).Majority()).second;
            }
            EXPECT_NE(forest.nFreqQuality, reference.BestTree(all, all, 0, trainingRoot.Majority()).second)
                << "the fixture should tell held-out rows from the rows a tree grew on";
        }
        EXPECT_EQ(forest.nFreqQuality, nExpected);

        const ForestHypothesis again = RunForestGeneration(task).hypotheses.at(0);
        EXPECT_EQ(again.nFreqQuality, forest.nFreqQuality);
        EXPECT_EQ(again.nFreqTree, forest.nFreqTree);
        EXPECT_EQ(again.nFreqClass, forest.nFreqClass);
        EXPECT_EQ(again.splits.size(), forest.splits.size());
    }
}

// Only forests whose best tree is good enough are kept; a condition's forest that cannot split is none.
TEST(ForestGenerationTest, KeepsForestsWhoseBestTreeMeetsTheQuality) {
    const SmallTable table;
    ForestLimits limits;
    limits.nTreeDepthMax = 2;
    limits.nNodeFreqMin = 6;
    limits.nSplitAttributesMax = 2;
    ForestGenerationTask task = DescribeForest(table, limits);
    const int nBest = RunForestGeneration(task).hypotheses.at(0).nFreqQuality;
    task.limits.bTreeQualityMinTest = true;
    task.limits.dTreeQualityMin = static_cast<double>(nBest) / kRows;
    EXPECT_EQ(RunForestGeneration(task).hypotheses.size(), 1u);
    task.limits.dTreeQualityMin = static_cast<double>(nBest + 1) / kRows;
    EXPECT_TRUE(RunForestGeneration(task).hypotheses.empty());
    task.limits.bTreeQualityMinTest = false;
    task.limits.nNodeFreqMin = kRows + 1;
    EXPECT_TRUE(RunForestGeneration(task).hypotheses.empty());
}

// A forest whose growth is cut short, by a stop, by the memory the run may hold or by the trees the task generates,
// is kept as grown: its splits are the first of the whole forest's, in its order, each with all its branches and
// their counts, and a branch whose growth never came is a leaf. A stop or a full memory ends the run; the tree
// limit only the forest's growth, and says so.
TEST(ForestGenerationTest, AForestCutShortKeepsTheTreesItGrewWhole) {
    const SmallTable table;
    ForestLimits limits;
    limits.nNodeFreqMin = 1;
    limits.nSplitAttributesMax = 4;
    limits.nSplitMaxDecreasePerLevel = 0;
    limits.bPruneSameClassLeaves = false;
    limits.nTreeCountMax = 0;
    ForestGenerationTask task = DescribeForest(table, limits);
    const ForestGenerationResult whole = RunForestGeneration(task);
    ASSERT_EQ(whole.hypotheses.size(), 1u);
    ASSERT_GT(whole.nVerifications, 64) << "the fixture should ask at least once";
    const std::vector<ForestSplit>& wholeSplits = whole.hypotheses[0].splits;
    ASSERT_GT(wholeSplits.size(), 300u);
    const struct {
        const char* pszCut;
        std::function<void(ForestGenerationTask&)> cut;
        bool bStopped, bMemoryFull, bTreeLimit;
    } cases[] = {
        {"a stop", [](ForestGenerationTask& t) { t.keepGoing = [] { return false; }; }, true, false, false},
        {"the memory", [](ForestGenerationTask& t) { t.memoryFits = [] { return false; }; }, false, true, false},
        {"the tree limit", [](ForestGenerationTask& t) { t.limits.nTreeCountMax = 3; }, false, false, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.pszCut);
        ForestGenerationTask cutTask = task;
        test.cut(cutTask);
        const ForestGenerationResult cut = RunForestGeneration(cutTask);
        EXPECT_EQ(cut.bStopped, test.bStopped);
        EXPECT_EQ(cut.bMemoryFull, test.bMemoryFull);
        EXPECT_EQ(!cut.strCutShort.empty(), test.bTreeLimit) << cut.strCutShort;
        ASSERT_EQ(cut.hypotheses.size(), 1u);
        const ForestHypothesis& forest = cut.hypotheses[0];
        ASSERT_FALSE(forest.splits.empty());
        EXPECT_LT(forest.splits.size(), wholeSplits.size());
        for (std::size_t s = 0; s < forest.splits.size(); ++s) {
            const ForestSplit& split = forest.splits[s];
            const ForestSplit& same = wholeSplits[s];
            EXPECT_EQ(std::tie(split.nParentSplit, split.nParentBranch, split.nSplitAttribute, split.nShape),
                      std::tie(same.nParentSplit, same.nParentBranch, same.nSplitAttribute, same.nShape));
            ASSERT_EQ(split.branches.size(), same.branches.size());
            for (std::size_t b = 0; b < split.branches.size(); ++b) {
                EXPECT_EQ(split.branches[b].nFreq, same.branches[b].nFreq);
                EXPECT_EQ(split.branches[b].nFreqClass, same.branches[b].nFreqClass);
                const std::vector<int>& children = split.branches[b].childSplits;
                const std::vector<int>& wholeChildren = same.branches[b].childSplits;
                ASSERT_LE(children.size(), wholeChildren.size());
                EXPECT_TRUE(std::equal(children.begin(), children.end(), wholeChildren.begin()));
            }
        }
        // Rated as grown: its best tree gets some rows right, and no more than it measures.
        EXPECT_GT(forest.nFreqQuality, 0);
        EXPECT_LE(forest.nFreqQuality, forest.nFreqTree);
    }
}

TEST(ForestGenerationTest, SplitShapesFollowTheLiteral) {
    const auto text = [](const std::vector<std::vector<BranchShape>>& shapes) {
        std::string result;
        for (const auto& shape : shapes) {
            result += "[";
            for (const BranchShape& branch : shape) {
                result +=
                    std::to_string(static_cast<int>(branch.compare)) + ":" + std::to_string(branch.nCategory) + "{";
                for (int c : branch.categories) {
                    result += std::to_string(c);
                }
                result += "}";
            }
            result += "]";
        }
        return result;
    };
    EXPECT_EQ(text(SplitShapes(3, -1, SplitBinarization::None)), "[1:0{0}1:1{1}1:2{2}]");
    EXPECT_EQ(text(SplitShapes(3, 1, SplitBinarization::UpToAbove)), "[1:1{1}6:1{02}]") << "the chosen category rules";
    EXPECT_EQ(text(SplitShapes(3, -1, SplitBinarization::EqualNotEqual)),
              "[1:0{0}6:0{12}][1:1{1}6:1{02}][1:2{2}6:2{01}]");
    EXPECT_EQ(text(SplitShapes(3, -1, SplitBinarization::UpToAbove)), "[3:0{0}4:0{12}][3:1{01}4:1{2}]");
}

// Known quantiles of the chi-square distribution, and a tail far too small for a double kept as its logarithm.
TEST(ForestGenerationTest, ChiSquareTailsMatchKnownQuantiles) {
    const struct {
        double x;
        int nDegrees;
        double dTail;
    } quantiles[] = {{3.841459, 1, 0.05}, {5.991465, 2, 0.05}, {6.634897, 1, 0.01}, {18.307038, 10, 0.05},
                     {0.454936, 1, 0.5},  {1.386294, 2, 0.5},  {9.341818, 10, 0.5}};
    for (const auto& quantile : quantiles) {
        EXPECT_NEAR(std::exp(LogChiSquareTail(quantile.x, quantile.nDegrees)), quantile.dTail, 1e-6)
            << quantile.x << " " << quantile.nDegrees;
    }
    // With two degrees of freedom the tail is exp(-x/2) exactly.
    EXPECT_NEAR(LogChiSquareTail(4000.0, 2), -2000.0, 1e-6);
    EXPECT_EQ(LogChiSquareTail(5.0, 0), 0.0);
    const ChiSquareTest test = TestIndependence({{10, 0}, {0, 10}, {0, 0}});
    EXPECT_NEAR(test.dStatistic, 20.0, 1e-9) << "an empty row does not count";
    EXPECT_NEAR(test.dLogTail, LogChiSquareTail(20.0, 1), 1e-12);
}

} // namespace
