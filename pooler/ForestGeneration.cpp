#include "pooler/ForestGeneration.h"

#include "kernel/KartaVlastnostiBit.h"
#include "pooler/ChiSquareTail.h"
#include "pooler/ForestTrees.h"
#include "pooler/PooledCard.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

namespace {

// The rows of a node counted by class.
struct ClassCounts {
    int nRows = 0;
    std::vector<long> perClass;

    int Majority() const {
        return static_cast<int>(std::max_element(perClass.begin(), perClass.end()) - perClass.begin());
    }
};

// A subtree's correct rows: of the training rows, which choose it, and of the rows it is measured on.
struct Rated {
    int nTrain = 0;
    int nMeasured = 0;
    Rated Better(const Rated& other) const { return other.nTrain > nTrain ? other : *this; }
};

// A way to split a node, evaluated on its rows.
struct Candidate {
    int nSplitAttribute = 0;
    int nShape = 0;
    ChiSquareTest test;
    std::vector<ClassCounts> branches;
};

class ForestGrower {
public:
    ForestGrower(const ForestGenerationTask& task, GenerationMeter& meter) : m_task(task), m_meter(meter) {
        const GenerationAttribute& classAttribute = task.attributes[task.nClassAttribute];
        for (const std::vector<int>& categories : task.classes) {
            m_classCards.push_back(UnionCard(classAttribute, categories));
        }
        for (const ForestAttribute& attribute : task.splitAttributes) {
            std::vector<std::vector<const CKartaVlastnostiBit*>>& shapes = m_branchCards.emplace_back();
            for (const std::vector<BranchShape>& shape : attribute.shapes) {
                std::vector<const CKartaVlastnostiBit*>& branches = shapes.emplace_back();
                for (const BranchShape& branch : shape) {
                    branches.push_back(BranchCard(task.attributes[attribute.nAttribute], branch.categories));
                }
            }
        }
        m_work = NewPooledCard(task.nRecords);
    }

    // The forest grown on the rows; its counts are of the held-out rows when there are any (null: of the rows
    // themselves). Its growth stops early when the run is to stop (the answer is then false) or once the forest holds
    // as many trees as the task generates; either way every split grown has all its branches, and a branch whose
    // growth never came is a leaf, so the forest holds whole trees and is rated as grown.
    bool Grow(const CKartaVlastnostiBit& rows, const CKartaVlastnostiBit* pHeld, ForestHypothesis& forest) {
        const ClassCounts root = Count(rows);
        const ClassCounts measured = pHeld != nullptr ? Count(*pHeld) : root;
        forest.nFreqTree = measured.nRows;
        forest.nClass = root.Majority();
        forest.nFreqClass = static_cast<int>(measured.perClass[forest.nClass]);
        m_bCut = false;
        m_bTreeLimitReached = false;
        m_nNextTreeCount = kTreeCountInterval;
        Expand(rows, pHeld, root, 0, -1, -1, forest);
        RateSplits(forest);
        return !m_bRunStopped;
    }
    bool IsTreeLimitReached() const { return m_bTreeLimitReached; }
    void SetTreeLimitReached(bool bReached) { m_bTreeLimitReached = bReached; }

private:
    const CKartaVlastnostiBit* UnionCard(const GenerationAttribute& attribute, const std::vector<int>& categories) {
        PooledCard& card = m_unions.emplace_back(NewPooledCard(m_task.nRecords));
        for (int nCategory : categories) {
            card->Or(*attribute.categoryCards[nCategory]);
        }
        return card.get();
    }
    const CKartaVlastnostiBit* BranchCard(const GenerationAttribute& attribute, const std::vector<int>& categories) {
        return categories.size() == 1 ? attribute.categoryCards[categories[0]] : UnionCard(attribute, categories);
    }

    ClassCounts Count(const CKartaVlastnostiBit& rows) const {
        ClassCounts counts;
        counts.nRows = rows.GetCount();
        for (const CKartaVlastnostiBit* pClass : m_classCards) {
            counts.perClass.push_back(CKartaVlastnostiBit::CountAnd(rows, *pClass));
        }
        return counts;
    }

    // Whether a node of these rows at this level is split further.
    bool Expandable(const ClassCounts& node, int nLevel) const {
        const ForestLimits& limits = m_task.limits;
        // A depth limit of 0 or less sets none, as for the forests the model checks.
        const bool bDeep = limits.nTreeDepthMax > 0 && nLevel >= limits.nTreeDepthMax;
        if (node.nRows == 0 || bDeep || node.nRows < limits.nNodeFreqMin) {
            return false;
        }
        const double dPurity = static_cast<double>(node.perClass[node.Majority()]) / node.nRows;
        return dPurity < limits.dNodePurityMin;
    }

    int Alternatives(int nLevel) const {
        const ForestLimits& limits = m_task.limits;
        return std::max(1, limits.nSplitAttributesMax - nLevel * limits.nSplitMaxDecreasePerLevel);
    }

    // The splits below a node, appended to the forest, and their subtrees, until the growth is cut.
    void Expand(const CKartaVlastnostiBit& rows, const CKartaVlastnostiBit* pHeld, const ClassCounts& node, int nLevel,
                int nParentSplit, int nParentBranch, ForestHypothesis& forest) {
        if (m_bCut || !Expandable(node, nLevel)) {
            return;
        }
        std::vector<Candidate> candidates;
        if (!Evaluate(rows, node, candidates)) {
            m_bCut = m_bRunStopped = true;
            return;
        }
        // The most significant first; among equally significant the attributes in the order of the settings.
        std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
            return a.test.dLogTail < b.test.dLogTail;
        });
        candidates.resize(std::min<std::size_t>(candidates.size(), Alternatives(nLevel)));
        const int nNodeClass = node.Majority();
        PooledCard branchRows = NewPooledCard(m_task.nRecords);
        PooledCard heldRows = pHeld != nullptr ? NewPooledCard(m_task.nRecords) : nullptr;
        for (std::size_t i = 0; i < candidates.size() && !m_bCut; ++i) {
            const Candidate& candidate = candidates[i];
            const int nSplit = static_cast<int>(forest.splits.size());
            ForestSplit& split = forest.splits.emplace_back();
            split.nParentSplit = nParentSplit;
            split.nParentBranch = nParentBranch;
            split.nLevel = nLevel;
            split.nIndex = static_cast<int>(i);
            split.nSplitAttribute = candidate.nSplitAttribute;
            split.nShape = candidate.nShape;
            split.dSignificance = std::exp(candidate.test.dLogTail);
            for (std::size_t b = 0; b < candidate.branches.size(); ++b) {
                const ClassCounts& counts = candidate.branches[b];
                ForestBranch& branch = split.branches.emplace_back();
                branch.nClass = counts.nRows > 0 ? counts.Majority() : nNodeClass;
                branch.nTrainFreqClass = static_cast<int>(counts.perClass[branch.nClass]);
                const ClassCounts measured = pHeld != nullptr ? CountIn(*pHeld, candidate, b) : counts;
                branch.nFreq = measured.nRows;
                branch.nFreqClass = static_cast<int>(measured.perClass[branch.nClass]);
            }
            if (nParentSplit >= 0) {
                forest.splits[nParentSplit].branches[nParentBranch].childSplits.push_back(nSplit);
            }
            CountTrees(forest);
            for (std::size_t b = 0; b < candidate.branches.size() && !m_bCut; ++b) {
                const CKartaVlastnostiBit& branchCard = *m_branchCards[candidate.nSplitAttribute][candidate.nShape][b];
                branchRows->CopyFrom(rows);
                branchRows->And(branchCard);
                if (pHeld != nullptr) {
                    heldRows->CopyFrom(*pHeld);
                    heldRows->And(branchCard);
                }
                Expand(*branchRows, heldRows.get(), candidate.branches[b], nLevel + 1, nSplit, static_cast<int>(b),
                       forest);
            }
        }
    }

    // Now and then, as the splits grow by a quarter: the trees the forest holds as grown so far, and a cut once they
    // reach the task's number (none when it is not positive).
    void CountTrees(const ForestHypothesis& forest) {
        const int nLimit = m_task.limits.nTreeCountMax;
        if (nLimit <= 0 || forest.splits.size() < m_nNextTreeCount) {
            return;
        }
        m_nNextTreeCount = forest.splits.size() + std::max(kTreeCountInterval, forest.splits.size() / 4);
        if (TreesHeld(forest, nLimit) >= nLimit) {
            m_bCut = m_bTreeLimitReached = true;
        }
    }

    // The decision trees of the forest, counted as the tree walk makes them (ForestTrees) and at most nLimit: under
    // a split, the product over its branches; under a branch, the sum over its splits, and one more where the
    // branch may end a tree. The children of a split come after it.
    long long TreesHeld(const ForestHypothesis& forest, long long nLimit) const {
        const bool bFullDepth = m_task.limits.bFullDepthTreesOnly;
        std::vector<long long> below(forest.splits.size());
        long long nTrees = 0;
        for (std::size_t s = forest.splits.size(); s-- > 0;) {
            long long nProduct = 1;
            for (const ForestBranch& branch : forest.splits[s].branches) {
                long long nBranch = branch.childSplits.empty() || !bFullDepth ? 1 : 0;
                for (int nChild : branch.childSplits) {
                    nBranch = std::min(nLimit, nBranch + below[nChild]);
                }
                nProduct = std::min(nLimit, nProduct * nBranch);
            }
            below[s] = nProduct;
            if (forest.splits[s].nParentSplit < 0) {
                nTrees = std::min(nLimit, nTrees + nProduct);
            }
        }
        return nTrees;
    }

    // The counts of those of the rows that fall in a branch of the candidate.
    ClassCounts CountIn(const CKartaVlastnostiBit& rows, const Candidate& candidate, std::size_t nBranch) {
        m_work->CopyFrom(rows);
        m_work->And(*m_branchCards[candidate.nSplitAttribute][candidate.nShape][nBranch]);
        return Count(*m_work);
    }

    // Every way to split the node that divides its rows and passes the task's pruning.
    bool Evaluate(const CKartaVlastnostiBit& rows, const ClassCounts& node, std::vector<Candidate>& candidates) {
        const ForestLimits& limits = m_task.limits;
        for (std::size_t a = 0; a < m_task.splitAttributes.size(); ++a) {
            for (std::size_t s = 0; s < m_branchCards[a].size(); ++s) {
                Candidate candidate{static_cast<int>(a), static_cast<int>(s), {}, {}};
                std::vector<std::vector<long>> table;
                int nFilled = 0;
                for (const CKartaVlastnostiBit* pBranch : m_branchCards[a][s]) {
                    m_work->CopyFrom(rows);
                    m_work->And(*pBranch);
                    candidate.branches.push_back(Count(*m_work));
                    table.push_back(candidate.branches.back().perClass);
                    nFilled += candidate.branches.back().nRows > 0 ? 1 : 0;
                }
                if (!m_meter.Verified()) {
                    return false;
                }
                if (nFilled < 2 || (limits.bPruneSameClassLeaves && SameClassLeaves(candidate, node))) {
                    continue;
                }
                candidate.test = TestIndependence(table);
                if (limits.bPerformChiSqTest && candidate.test.dLogTail > std::log(limits.dSplitSignificanceAlpha)) {
                    continue;
                }
                candidates.push_back(std::move(candidate));
            }
        }
        return true;
    }

    // Whether every branch would predict the class of the node above (an empty branch predicts it).
    static bool SameClassLeaves(const Candidate& candidate, const ClassCounts& node) {
        std::vector<int> classes;
        for (const ClassCounts& branch : candidate.branches) {
            classes.push_back(branch.nRows > 0 ? branch.Majority() : node.Majority());
        }
        return std::all_of(classes.begin(), classes.end(), [&](int nClass) { return nClass == classes[0]; });
    }

    // Each split's quality, its best subtree's correct rows, and the forest's, its best tree's; the best is chosen
    // by the training rows, the first of equals, and its measured rows counted. The children of a split come
    // after it.
    void RateSplits(ForestHypothesis& forest) const {
        const bool bFullDepth = m_task.limits.bFullDepthTreesOnly;
        for (auto split = forest.splits.rbegin(); split != forest.splits.rend(); ++split) {
            split->nFreqQuality = 0;
            split->nTrainQuality = 0;
            for (const ForestBranch& branch : split->branches) {
                const bool bLeaf = branch.childSplits.empty() || !bFullDepth;
                Rated best = bLeaf ? Rated{branch.nTrainFreqClass, branch.nFreqClass} : Rated{-1, 0};
                for (int nChild : branch.childSplits) {
                    best = best.Better({forest.splits[nChild].nTrainQuality, forest.splits[nChild].nFreqQuality});
                }
                split->nTrainQuality += best.nTrain;
                split->nFreqQuality += best.nMeasured;
            }
        }
        // Without a root split the forest is its root, which predicts the root's class.
        Rated best{-1, forest.nFreqClass};
        for (const ForestSplit& split : forest.splits) {
            if (split.nParentSplit < 0) {
                best = best.Better({split.nTrainQuality, split.nFreqQuality});
            }
        }
        forest.nFreqQuality = best.nMeasured;
    }

    // The splits a forest grows between two counts of its trees, at least.
    static constexpr std::size_t kTreeCountInterval = 64;

    const ForestGenerationTask& m_task;
    GenerationMeter& m_meter;
    // The forest's growth stopped: the run is to stop, or the forest holds the trees the task generates.
    bool m_bCut = false;
    bool m_bRunStopped = false;
    bool m_bTreeLimitReached = false;
    std::size_t m_nNextTreeCount = kTreeCountInterval;
    std::vector<PooledCard> m_unions;
    std::vector<const CKartaVlastnostiBit*> m_classCards;
    // Per split attribute, per shape, per branch: the rows of the branch's categories.
    std::vector<std::vector<std::vector<const CKartaVlastnostiBit*>>> m_branchCards;
    PooledCard m_work;
};

// Whether the forest is a hypothesis: it splits, and its best tree is as good as the task asks.
bool Kept(const ForestHypothesis& forest, const ForestLimits& limits) {
    if (forest.splits.empty()) {
        return false;
    }
    // No row measured: no quality to meet.
    return !limits.bTreeQualityMinTest ||
           (forest.nFreqTree > 0 &&
            static_cast<double>(forest.nFreqQuality) / forest.nFreqTree >= limits.dTreeQualityMin);
}

// The table's rows dealt into the parts the testing type asks for: the folds of a cross-validation, or the
// training and the held-out rows of a random split.
std::vector<PooledCard> DealRows(const ForestGenerationTask& task) {
    const ForestTestingPlan& plan = task.testing;
    std::vector<PooledCard> parts;
    if (plan.type == ForestTesting::TrainingSet) {
        return parts;
    }
    std::vector<int> order(static_cast<std::size_t>(task.nRecords));
    std::iota(order.begin(), order.end(), 0);
    std::mt19937 random(kTestingSeed);
    for (int i = task.nRecords - 1; i > 0; --i) {
        std::swap(order[i], order[random() % static_cast<unsigned>(i + 1)]);
    }
    const bool bFolds = plan.type == ForestTesting::CrossValidation;
    // Folds beyond the table's rows would be empty and count nothing.
    const int nParts = bFolds ? std::min(plan.nFolds, std::max(1, task.nRecords)) : 2;
    const long nTraining = static_cast<long>(task.nRecords) * plan.nPercentSplit / 100;
    for (int p = 0; p < nParts; ++p) {
        parts.push_back(NewPooledCard(task.nRecords));
    }
    for (int nPlace = 0; nPlace < task.nRecords; ++nPlace) {
        const int nPart = bFolds ? nPlace % nParts : (nPlace < nTraining ? 0 : 1);
        parts[nPart]->Add(order[nPlace]);
    }
    return parts;
}

// The forest of the condition's rows, measured as the testing type asks; false when the run is to stop. A forest
// cut short by a stop is measured as grown, but for a cross-validation, whose folds it would leave unmeasured: its
// quality is then unknown and bMeasured false.
bool GrowTested(ForestGrower& grower, const ForestGenerationTask& task, const std::vector<PooledCard>& parts,
                const CKartaVlastnostiBit& rows, ForestHypothesis& forest, bool& bMeasured) {
    bMeasured = true;
    if (task.testing.type == ForestTesting::TrainingSet) {
        return grower.Grow(rows, nullptr, forest);
    }
    PooledCard training = NewPooledCard(task.nRecords);
    PooledCard held = NewPooledCard(task.nRecords);
    if (task.testing.type == ForestTesting::RandomSplit) {
        training->CopyFrom(rows);
        training->And(*parts[0]);
        held->CopyFrom(rows);
        held->And(*parts[1]);
        return grower.Grow(*training, held.get(), forest);
    }
    bMeasured = false;
    if (!grower.Grow(rows, nullptr, forest)) {
        return false;
    }
    // Whether the tree limit cut the forest is the forest's own answer, not that of the forest of a fold.
    const bool bTreeLimitReached = grower.IsTreeLimitReached();
    int nHeldCorrect = 0;
    for (const PooledCard& fold : parts) {
        training->CopyFrom(rows);
        training->AndNot(*fold);
        held->CopyFrom(rows);
        held->And(*fold);
        ForestHypothesis foldForest;
        if (!grower.Grow(*training, held.get(), foldForest)) {
            grower.SetTreeLimitReached(bTreeLimitReached);
            return false;
        }
        nHeldCorrect += foldForest.nFreqQuality;
    }
    forest.nFreqQuality = nHeldCorrect;
    bMeasured = true;
    grower.SetTreeLimitReached(bTreeLimitReached);
    return true;
}

} // namespace

std::vector<std::vector<BranchShape>> SplitShapes(int nCategories, int nChosenCategory,
                                                  SplitBinarization binarization) {
    std::vector<int> all(static_cast<std::size_t>(std::max(0, nCategories)));
    std::iota(all.begin(), all.end(), 0);
    const auto others = [&all](int nCategory) {
        std::vector<int> rest;
        std::copy_if(all.begin(), all.end(), std::back_inserter(rest), [=](int c) { return c != nCategory; });
        return rest;
    };
    std::vector<std::vector<BranchShape>> shapes;
    if (nChosenCategory >= 0) {
        shapes.push_back({{nChosenCategory, BranchCompare::Equal, {nChosenCategory}},
                          {nChosenCategory, BranchCompare::NotEqual, others(nChosenCategory)}});
    } else if (binarization == SplitBinarization::EqualNotEqual) {
        for (int c = 0; c < nCategories; ++c) {
            shapes.push_back({{c, BranchCompare::Equal, {c}}, {c, BranchCompare::NotEqual, others(c)}});
        }
    } else if (binarization == SplitBinarization::UpToAbove) {
        for (int c = 0; c + 1 < nCategories; ++c) {
            shapes.push_back({{c, BranchCompare::LessOrEqual, std::vector<int>(all.begin(), all.begin() + c + 1)},
                              {c, BranchCompare::Greater, std::vector<int>(all.begin() + c + 1, all.end())}});
        }
    } else {
        std::vector<BranchShape>& shape = shapes.emplace_back();
        for (int c = 0; c < nCategories; ++c) {
            shape.push_back({c, BranchCompare::Equal, {c}});
        }
    }
    return shapes;
}

ForestGenerationResult RunForestGeneration(const ForestGenerationTask& task) {
    ForestGenerationResult result;
    GenerationMeter meter(task, result);
    CardPoolScope pool;
    ForestGrower grower(task, meter);
    const std::vector<PooledCard> parts = DealRows(task);
    std::vector<int> usedAttributes(task.attributes.size(), 0);
    long nTreeLimitForests = 0;
    const auto visit = [&](const CKartaVlastnostiBit& rows, int /*nRows*/, const std::vector<ChosenLiteral>& literals) {
        ForestHypothesis forest;
        bool bMeasured = true;
        const bool bGoOn = GrowTested(grower, task, parts, rows, forest, bMeasured);
        nTreeLimitForests += grower.IsTreeLimitReached() ? 1 : 0;
        if (!bMeasured || !Kept(forest, task.limits)) {
            return bGoOn;
        }
        // The trees of a forest cut short by a stop are made all the same: its growth is over, and what it holds
        // is bounded by what it grew.
        GenerationLimits unasked;
        GenerationMeter finishing(unasked, result);
        const bool bTreesMade = MakeTreesAndTrunks(forest, task.limits, bGoOn ? meter : finishing);
        forest.condition = Describe(literals);
        result.hypotheses.push_back(std::move(forest));
        return meter.Kept(static_cast<long>(result.hypotheses.size())) && bGoOn && bTreesMade;
    };
    WalkConditions(task.condition, task.attributes, task.nRecords, usedAttributes, task.nLeastConditionRows, visit);
    if (nTreeLimitForests > 0) {
        result.strCutShort = "The tree limit (" + std::to_string(task.limits.nTreeCountMax) + ") was reached in " +
                             std::to_string(nTreeLimitForests) + " forests; their growth stopped there";
    }
    return result;
}
