// The construction of the decision rules (trunks) of an ETree hypothesis from its forest: every decision tree the
// forest holds is enumerated depth first, a tree whose accuracy stays below the task's minimal tree quality is
// dropped (its extensions as soon as their best possible accuracy does), and each leaf of an accepted tree on a
// leaf branch of the forest becomes a trunk weighted by the accuracies of the accepted trees that end in it. The
// trunks stay in memory with the hypothesis unless the caller asks to store them.

#include "model/tasks/OVTaskET.h"

#include "base/AutoGuards.h"
#include "base/Numbers.h"
#include "base/ProgressService.h"
#include "model/hypotheses/OVHypothesisET.h"
#include "model/tasks/GenerovaniETTree.h"
#include "persist/DBMetabase.h"
#include "persist/DatabaseMode.h"
#include "persist/data/RecordMessages.h"
#include "persist/tasks/DBTaskET.h"

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using TreeStack = std::vector<std::unique_ptr<CGenerovaniETTree>>;

// The accuracy of the count on the hypothesis's root frequency; undefined when that is 0.
double Accuracy(const COVHypothesisET& hypothesis, std::int32_t nCorrect) {
    return CETCetnost(hypothesis.GetDetail()->m_nFreqTree, nCorrect).GetAccuracy();
}

// Below the minimal tree quality when the task tests it; an undefined accuracy never is.
bool IsBelowQuality(const CDBTaskET& parameters, double dAccuracy) {
    return parameters.m_bTreeQualityMinTestFlag && dAccuracy < parameters.m_dTreeQualityMin;
}

void AppendBranches(CGenerovaniETTree& tree, CGenerovaniETNode* pNode, const COVETSplit& split) {
    for (int i = 0; i < split.GetBranches().GetSize(); ++i) {
        tree.m_pending.push_back({&tree, pNode, split.GetBranches().GetAt(i)});
    }
}

// The mean weight of the trunks becomes 1; the order by weight stays.
void NormaliseWeights(CSortOVETTrunkWeightArray& trunks) {
    const double dMean = trunks.GetSize() > 0 ? trunks.GetWeightSum() / trunks.GetSize() : 0.0;
    if (!(dMean > 0.0)) {
        return;
    }
    for (int i = 0; i < trunks.GetSize(); ++i) {
        trunks.GetAt(i)->GetRecord()->m_dWeight /= dMean;
    }
}

} // namespace

bool COVTaskET::GenerovaniETTrunk(COVHypothesisET& hypothesis, bool bStore, int nTimeLimitSec, int nTrunkCountMax,
                                  bool& bInterrupted, int& nTrunkCount, std::uint64_t& nExaminedTrees,
                                  std::uint64_t& nStoringMs) const {
    const Clock::time_point start = Clock::now();
    // Trunks loaded with the hypothesis go with their rows, before the writes are suspended.
    DeleteObjectArray(hypothesis.GetTrunks());
    hypothesis.SetTrunksGenerated(true);
    const double dPotentialTrees = hypothesis.GetPotentialTreeCount();
    const CDBTaskET& parameters = *m_pProcedure;
    {
        CProgressLevel progress("Construction of Decision-rules", 100);
        const CAutoOnOff suspended(&g_bRowWritesSuspended);
        long nTreeCounter = 1;
        long nNodeCounter = 1;
        std::uint64_t nExamined = 0;
        CSortOVETTrunkBranchArray index;
        index.SetOwning(false);

        const bool bTrivial = hypothesis.GetPurity().GetAccuracy() >= parameters.m_dNodePurityMin &&
                              (!parameters.m_bFullDepthTreesOnly || hypothesis.GetSplits().GetSize() == 0);
        if (bTrivial) {
            CGenerovaniETTree trivial(nTreeCounter++, hypothesis);
            bInterrupted = CheckETTree(hypothesis, trivial, nTrunkCountMax, index, nTrunkCount, nExamined) &&
                           nTrunkCount >= nTrunkCountMax;
        }
        TreeStack stack;
        for (int i = hypothesis.GetSplits().GetUpperBound(); !bInterrupted && i >= 0; --i) {
            const COVETSplit& split = *hypothesis.GetSplits().GetAt(i);
            if (split.IsRootSplit()) {
                stack.push_back(std::make_unique<CGenerovaniETTree>(nTreeCounter++, hypothesis));
                AppendBranches(*stack.back(), nullptr, split);
            }
        }
        while (!bInterrupted && !stack.empty()) {
            if (bStore) {
                GetMainMetabase().GetParams().RefreshTaskGenLock(GetID());
            }
            const auto nElapsedMs = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
            if (progress.IsUserBreak() || (nTimeLimitSec != 0 && nElapsedMs.count() > nTimeLimitSec * 1000LL)) {
                bInterrupted = true;
                break;
            }
            if (dPotentialTrees > 0.0) {
                progress.SetPosition(
                    static_cast<int>(std::lround(static_cast<double>(nExamined) * 100.0 / dPotentialTrees)));
            }
            std::unique_ptr<CGenerovaniETTree> pTree = std::move(stack.back());
            stack.pop_back();
            if (pTree->m_pending.empty()) {
                bInterrupted = CheckETTree(hypothesis, *pTree, nTrunkCountMax, index, nTrunkCount, nExamined) &&
                               nTrunkCount >= nTrunkCountMax;
                continue;
            }
            const SETNodeParams next = pTree->m_pending.back();
            pTree->m_pending.pop_back();
            CGenerovaniETNode* pNode = pTree->AddNode(
                std::make_unique<CGenerovaniETNode>(nNodeCounter++, pTree.get(), next.pNode, next.pBranch));
            const CSortOVETSplitOrderArray& children = next.pBranch->GetChildSplits();
            if (children.GetSize() == 0) {
                stack.push_back(std::move(pTree));
                continue;
            }
            for (int i = 0; i < children.GetSize(); ++i) {
                auto [pExtension, pNodeCopy] = pTree->Clone(nTreeCounter, nNodeCounter, pNode);
                AppendBranches(*pExtension, pNodeCopy, *children.GetAt(i));
                pExtension->ComputePotential();
                if (!IsBelowQuality(parameters, Accuracy(hypothesis, pExtension->m_nPotential))) {
                    stack.push_back(std::move(pExtension));
                }
            }
            if (!parameters.m_bFullDepthTreesOnly) {
                // The tree goes on with the node as a leaf.
                stack.push_back(std::move(pTree));
            }
        }
        nExaminedTrees += nExamined;
    }
    NormaliseWeights(hypothesis.GetTrunks());
    if (bStore) {
        const Clock::time_point storing = Clock::now();
        CProgressLevel progress("Storing Decision-rules into metabase", hypothesis.GetTrunks().GetSize());
        for (int i = 0; i < hypothesis.GetTrunks().GetSize(); ++i) {
            // A break only tells: every trunk is still written.
            bInterrupted = progress.IsUserBreak() || bInterrupted;
            hypothesis.GetTrunks().GetAt(i)->GetRecord()->DBInsertOnly();
            progress.Step();
            progress.SetStatusText(bInterrupted ? "Please wait till this step is finished..."
                                                : "Storing results into metabase");
        }
        nStoringMs += static_cast<std::uint64_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - storing).count());
    }
    return true;
}

bool COVTaskET::CheckETTree(COVHypothesisET& hypothesis, CGenerovaniETTree& tree, int nTrunkCountMax,
                            CSortOVETTrunkBranchArray& index, int& nTrunkCount, std::uint64_t& nExaminedTrees) const {
    ++nExaminedTrees;
    tree.ComputeCorrect();
    const double dAccuracy = Accuracy(hypothesis, tree.m_nCorrect);
    if (IsBelowQuality(*m_pProcedure, dAccuracy)) {
        return false;
    }
    // An undefined accuracy (no rows at the root) weighs nothing, so that the weights stay comparable.
    const double dWeight = std::isnan(dAccuracy) ? 0.0 : dAccuracy;
    for (const auto& pNode : tree.m_nodes) {
        const COVETBranch* pBranch = pNode->m_pBranch;
        if (pBranch->GetChildSplits().GetSize() > 0) {
            continue;
        }
        int nPosition = 0;
        if (index.FindBranch(pBranch, nPosition)) {
            index.GetAt(nPosition)->AddWeight(dWeight);
            continue;
        }
        auto* pRecord = new CDBETTrunk(CDBETTrunk::NewID(), hypothesis.GetDetail(), pBranch->GetRecord(), dWeight);
        auto* pTrunk = new COVETTrunk(&hypothesis, pRecord);
        if (!pTrunk->Insert()) {
            pTrunk->ReleaseDBObject();
            delete pTrunk;
            continue;
        }
        if (++nTrunkCount >= nTrunkCountMax) {
            ShowRecordMessage(RecordMessageRule::Boxed, "Too many Decision-rules - generation interrupted!");
            return true;
        }
        index.InsertAt(nPosition, pTrunk);
    }
    return true;
}
