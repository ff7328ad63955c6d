#include "pooler/ForestTrees.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <utility>

namespace {

class TreeWalk {
public:
    TreeWalk(ForestHypothesis& forest, const ForestLimits& limits, GenerationMeter& meter)
        : m_forest(forest), m_limits(limits), m_meter(meter) {}

    // False when the run is to stop; the trees made until then are kept all the same.
    bool Run() {
        bool bGoOn = true;
        for (int s = 0; s < static_cast<int>(m_forest.splits.size()) && !Done() && bGoOn; ++s) {
            bGoOn = m_forest.splits[s].nParentSplit >= 0 || WalkUnder(-1, s);
        }
        std::stable_sort(m_forest.trees.begin(), m_forest.trees.end(),
                         [](const ForestTree& a, const ForestTree& b) { return a.nFreqQuality > b.nFreqQuality; });
        ScaleTrunks();
        return bGoOn;
    }

private:
    struct Pending {
        int nParentNode = -1;
        int nSplit = 0;
        int nBranch = 0;
    };

    bool Done() const {
        const bool bTreesDone =
            !m_limits.bStoreTrees || static_cast<int>(m_forest.trees.size()) >= m_limits.nTreeCountMax;
        return bTreesDone && (!m_limits.bStoreTrunks || m_bTrunksFull);
    }

    // The trees that choose the split under the node.
    bool WalkUnder(int nNode, int nSplit) {
        const std::size_t nBefore = m_pending.size();
        for (int b = 0; b < static_cast<int>(m_forest.splits[nSplit].branches.size()); ++b) {
            m_pending.push_back({nNode, nSplit, b});
        }
        const bool bGoOn = Walk();
        m_pending.resize(nBefore);
        return bGoOn;
    }

    // Every way to finish the tree from its pending branches.
    bool Walk() {
        if (Done()) {
            return true;
        }
        if (m_pending.empty()) {
            return Finish();
        }
        const Pending pending = m_pending.back();
        m_pending.pop_back();
        m_nodes.push_back({pending.nParentNode, pending.nSplit, pending.nBranch, 0});
        const int nNode = static_cast<int>(m_nodes.size()) - 1;
        const std::vector<int>& children = m_forest.splits[pending.nSplit].branches[pending.nBranch].childSplits;
        bool bGoOn = children.empty() || !m_limits.bFullDepthTreesOnly ? Walk() : true;
        for (std::size_t c = 0; c < children.size() && bGoOn; ++c) {
            bGoOn = WalkUnder(nNode, children[c]);
        }
        m_nodes.pop_back();
        m_pending.push_back(pending);
        return bGoOn;
    }

    const ForestBranch& BranchOf(const ForestNode& node) const {
        return m_forest.splits[node.nSplit].branches[node.nBranch];
    }

    // One finished tree: its nodes' and its own correct rows, then kept when accepted.
    bool Finish() {
        if (!m_meter.Verified()) {
            return false;
        }
        std::vector<bool> inner(m_nodes.size(), false);
        for (const ForestNode& node : m_nodes) {
            if (node.nParent >= 0) {
                inner[node.nParent] = true;
            }
        }
        if (m_limits.bPrunePermutationFull && !m_leafSets.insert(LeafSet(inner)).second) {
            return true;
        }
        ForestTree tree;
        tree.nodes = m_nodes;
        for (ForestNode& node : tree.nodes) {
            node.nFreqQuality = 0;
        }
        for (int i = static_cast<int>(tree.nodes.size()) - 1; i >= 0; --i) {
            ForestNode& node = tree.nodes[i];
            if (!inner[i]) {
                node.nFreqQuality = BranchOf(node).nFreqClass;
            }
            (node.nParent >= 0 ? tree.nodes[node.nParent].nFreqQuality : tree.nFreqQuality) += node.nFreqQuality;
        }
        // A random split may hold none of the condition's rows out: no row measured, no accuracy.
        const double dAccuracy =
            m_forest.nFreqTree > 0 ? static_cast<double>(tree.nFreqQuality) / m_forest.nFreqTree : 0.0;
        if (m_limits.bTreeQualityMinTest && dAccuracy < m_limits.dTreeQualityMin) {
            return true;
        }
        if (m_limits.bStoreTrunks && !m_bTrunksFull) {
            AddTrunkWeights(tree, dAccuracy);
        }
        if (m_limits.bStoreTrees && static_cast<int>(m_forest.trees.size()) < m_limits.nTreeCountMax) {
            m_forest.trees.push_back(std::move(tree));
        }
        return true;
    }

    // The tree's leaves, each as the splits and branches on its path from the root in no order: two trees have the
    // same leaf set when they differ only in the order of their splits along the paths.
    std::vector<int> LeafSet(const std::vector<bool>& inner) const {
        std::vector<std::vector<int>> leaves;
        for (std::size_t n = 0; n < m_nodes.size(); ++n) {
            if (inner[n]) {
                continue;
            }
            std::vector<std::array<int, 3>> path;
            for (int nAt = static_cast<int>(n); nAt >= 0; nAt = m_nodes[nAt].nParent) {
                const ForestNode& node = m_nodes[nAt];
                const ForestSplit& split = m_forest.splits[node.nSplit];
                path.push_back({split.nSplitAttribute, split.nShape, node.nBranch});
            }
            std::sort(path.begin(), path.end());
            std::vector<int>& leaf = leaves.emplace_back();
            for (const std::array<int, 3>& step : path) {
                leaf.insert(leaf.end(), step.begin(), step.end());
            }
        }
        std::sort(leaves.begin(), leaves.end());
        // Paths of different lengths are kept apart by a mark no split attribute has.
        std::vector<int> set;
        for (const std::vector<int>& leaf : leaves) {
            set.insert(set.end(), leaf.begin(), leaf.end());
            set.push_back(-1);
        }
        return set;
    }

    void AddTrunkWeights(const ForestTree& tree, double dAccuracy) {
        for (const ForestNode& node : tree.nodes) {
            if (!BranchOf(node).childSplits.empty()) {
                continue;
            }
            const auto [found, bNew] = m_trunkOf.try_emplace({node.nSplit, node.nBranch}, m_forest.trunks.size());
            if (!bNew) {
                m_forest.trunks[found->second].dWeight += dAccuracy;
                continue;
            }
            m_forest.trunks.push_back({node.nSplit, node.nBranch, dAccuracy});
            if (static_cast<int>(m_forest.trunks.size()) >= m_limits.nTrunkCountMax) {
                m_bTrunksFull = true;
                return;
            }
        }
    }

    // The heaviest first, the weights' mean 1.
    void ScaleTrunks() {
        std::vector<ForestTrunk>& trunks = m_forest.trunks;
        if (trunks.empty()) {
            return;
        }
        double dSum = 0.0;
        for (const ForestTrunk& trunk : trunks) {
            dSum += trunk.dWeight;
        }
        // Trees that get no row right weigh nothing, and nothing is scaled.
        const double dMean = dSum / static_cast<double>(trunks.size());
        for (ForestTrunk& trunk : trunks) {
            trunk.dWeight = dMean > 0.0 ? trunk.dWeight / dMean : trunk.dWeight;
        }
        std::stable_sort(trunks.begin(), trunks.end(),
                         [](const ForestTrunk& a, const ForestTrunk& b) { return a.dWeight > b.dWeight; });
    }

    ForestHypothesis& m_forest;
    const ForestLimits& m_limits;
    GenerationMeter& m_meter;
    std::vector<Pending> m_pending;
    std::vector<ForestNode> m_nodes;
    std::map<std::pair<int, int>, std::size_t> m_trunkOf;
    // The leaf sets of the trees made so far, when trees that only reorder their splits are pruned.
    std::set<std::vector<int>> m_leafSets;
    bool m_bTrunksFull = false;
};

} // namespace

bool MakeTreesAndTrunks(ForestHypothesis& forest, const ForestLimits& limits, GenerationMeter& meter) {
    if (!limits.bStoreTrees && !limits.bStoreTrunks) {
        return true;
    }
    return TreeWalk(forest, limits, meter).Run();
}
