#pragma once

// The ETree generation on cards: under every condition the settings allow, an exploration forest over the
// condition's rows. At each node the candidate splits, one per way an attribute divides the node's rows (all its
// categories, or one category against the others, or cut after a category), are ranked by the chi-square test of
// the split against the class, the most significant first; the best are kept as alternatives, fewer at each
// level, and each of their branches is a node again until it is pure enough, too small or deep enough. A forest
// is kept when it has a split and its best tree is as good as the task asks; its decision trees and trunks are
// made from it when the task stores them. How the forest's quality is measured is the task's testing type.

#include "pooler/CedentCards.h"
#include "pooler/ConditionWalk.h"

#include <vector>

// The rows of tsCompareType a branch compares its category by.
enum class BranchCompare { Equal = 1, LessOrEqual = 3, Greater = 4, NotEqual = 6 };

// One branch of a way to split: the rows of some categories of the attribute, named by one of them and the
// comparison.
struct BranchShape {
    int nCategory = 0;
    BranchCompare compare = BranchCompare::Equal;
    std::vector<int> categories;
};

// An attribute that the trees split on, with the ways it splits a node (each a list of branches).
struct ForestAttribute {
    int nAttribute = 0;
    long nSettingsID = 0;
    std::vector<std::vector<BranchShape>> shapes;
};

struct ForestLimits {
    int nTreeDepthMax = 5;
    int nNodeFreqMin = 20;
    double dNodePurityMin = 0.99;
    int nSplitAttributesMax = 1;
    int nSplitMaxDecreasePerLevel = 1;
    bool bPerformChiSqTest = false;
    double dSplitSignificanceAlpha = 0.05;
    bool bPruneSameClassLeaves = true;
    // Of the trees that split on the same attributes along every path, only in another order (and so into the same
    // leaves), the first the walk makes is kept.
    bool bPrunePermutationFull = true;
    bool bFullDepthTreesOnly = true;
    bool bTreeQualityMinTest = false;
    double dTreeQualityMin = 0.8;
    bool bStoreTrees = false;
    int nTreeCountMax = 500;
    bool bStoreTrunks = false;
    int nTrunkCountMax = 9999;
};

// The rows of tsTestingType: how the quality a forest reports is measured.
// - TrainingSet: the forest is grown on all rows of its condition and every count is measured on them.
// - CrossValidation: the condition's rows fall into n folds; for each fold a forest is grown on the other folds,
//   the best tree of it chosen by those rows, and the fold's rows that tree classifies right are counted; the
//   forest's quality is the sum over the folds, so every row is counted once, by a tree that never saw it. The
//   forest stored is grown on all the condition's rows, and its other counts are measured on them.
// - RandomSplit: the given percentage of the rows trains, the rest is held out; the forest is grown on the
//   training rows, its best tree chosen by them, and every count stored (the root's, the branches', and the
//   quality of the forest, its splits, trees and nodes) is of held-out rows, each branch predicting the class the
//   training rows gave it.
// Rows are dealt by one shuffle of the whole table, a Fisher-Yates walk from the last position down, each swap
// with the position std::mt19937 (seeded with kTestingSeed) gives modulo the positions left; a row's fold is its
// place in the shuffle modulo n, and it trains in a random split when its place is below the table's rows times
// the percentage over 100. A rerun so gives the same figures.
enum class ForestTesting { TrainingSet = 1, CrossValidation = 2, RandomSplit = 3 };
constexpr unsigned kTestingSeed = 20261216u;

struct ForestTestingPlan {
    ForestTesting type = ForestTesting::TrainingSet;
    int nFolds = 10;
    int nPercentSplit = 66;
};

struct ForestGenerationTask : ConditionTask {
    std::vector<ForestAttribute> splitAttributes;
    // The class attribute and its classes, each the attribute's categories whose rows belong to it.
    int nClassAttribute = 0;
    std::vector<std::vector<int>> classes;
    ForestLimits limits;
    ForestTestingPlan testing;
};

struct ForestBranch {
    int nFreq = 0;
    // The class most rows of the branch belong to (the node's above it when the branch is empty).
    int nClass = 0;
    int nFreqClass = 0;
    // The rows of the branch's class among the training rows, by which the best subtree is chosen; nFreqClass
    // itself when the forest is measured on the rows it grew from.
    int nTrainFreqClass = 0;
    // The splits below the branch, as indices into the forest's splits.
    std::vector<int> childSplits;
};

struct ForestSplit {
    // The split and branch above it, -1 for a root split.
    int nParentSplit = -1;
    int nParentBranch = -1;
    int nLevel = 0;
    int nIndex = 0;
    // The split attribute (an index into the task's splitAttributes) and its way of splitting.
    int nSplitAttribute = 0;
    int nShape = 0;
    // The measured rows (ForestTesting) that the best tree below the split, chosen by the training rows, classifies
    // right.
    int nFreqQuality = 0;
    // The training rows that best subtree classifies right, by which it was chosen.
    int nTrainQuality = 0;
    // The probability of the split's chi-square statistic by chance.
    double dSignificance = 1.0;
    std::vector<ForestBranch> branches;
};

// A node of a decision tree: a branch of the forest, under the node above it (an index into the tree's nodes, or
// -1); a parent always comes before its children.
struct ForestNode {
    int nParent = -1;
    int nSplit = 0;
    int nBranch = 0;
    int nFreqQuality = 0;
};

struct ForestTree {
    int nFreqQuality = 0;
    std::vector<ForestNode> nodes;
};

// A branch of the forest without splits below it, weighted by the accuracies of the accepted trees that end in it,
// the weights' mean 1.
struct ForestTrunk {
    int nSplit = 0;
    int nBranch = 0;
    double dWeight = 0.0;
};

struct ForestHypothesis {
    int nFreqTree = 0;
    int nFreqQuality = 0;
    int nClass = 0;
    int nFreqClass = 0;
    std::vector<ForestSplit> splits;
    std::vector<ForestTree> trees;
    std::vector<ForestTrunk> trunks;
    std::vector<HypothesisLiteral> condition;
};

using ForestGenerationResult = GenerationResultOf<ForestHypothesis>;

ForestGenerationResult RunForestGeneration(const ForestGenerationTask& task);

// The ways an attribute of n categories splits a node: every category a branch, or, with a chosen category (its
// position), that category against the others; binarised "=,<>" each category against the others, "<=,>" each
// cut between two neighbouring categories.
enum class SplitBinarization { None = 1, EqualNotEqual = 2, UpToAbove = 3 };
std::vector<std::vector<BranchShape>> SplitShapes(int nCategories, int nChosenCategory, SplitBinarization binarization);
