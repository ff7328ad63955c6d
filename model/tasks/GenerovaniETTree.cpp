#include "model/tasks/GenerovaniETTree.h"

#include "model/hypotheses/OVHypothesisET.h"

void CGenerovaniETTree::ComputeCorrect() {
    const CDBHypothesisET& detail = *m_hypothesis.GetDetail();
    if (m_nodes.empty()) {
        m_nCorrect = detail.m_nFreqClass;
        return;
    }
    m_nCorrect = 0;
    for (auto it = m_nodes.rbegin(); it != m_nodes.rend(); ++it) {
        CGenerovaniETNode& node = **it;
        if (node.m_nCorrect == -1) {
            node.m_nCorrect = node.m_pBranch->GetFreqClass();
        }
        if (node.m_pParent != nullptr) {
            std::int32_t& nParent = node.m_pParent->m_nCorrect;
            nParent = nParent == -1 ? node.m_nCorrect : nParent + node.m_nCorrect;
        } else {
            m_nCorrect += node.m_nCorrect;
        }
    }
}

void CGenerovaniETTree::ComputePotential() {
    const CDBHypothesisET& detail = *m_hypothesis.GetDetail();
    for (const auto& pNode : m_nodes) {
        pNode->m_nPotential = -1;
    }
    if (m_nodes.empty()) {
        m_nPotential = m_pending.empty() ? detail.m_nFreqClass : detail.m_nFreqTree;
        return;
    }
    m_nPotential = 0;
    for (auto it = m_nodes.rbegin(); it != m_nodes.rend(); ++it) {
        CGenerovaniETNode& node = **it;
        if (node.m_nPotential == -1) {
            node.m_nPotential = node.m_pBranch->GetFreqClass();
        }
        for (const SETNodeParams& pending : m_pending) {
            if (pending.pNode == &node) {
                node.m_nPotential += pending.pBranch->GetFreqBranch();
            }
        }
        if (node.m_pParent != nullptr) {
            std::int32_t& nParent = node.m_pParent->m_nPotential;
            nParent = nParent == -1 ? node.m_nPotential : nParent + node.m_nPotential;
        } else {
            m_nPotential += node.m_nPotential;
        }
    }
    for (const SETNodeParams& pending : m_pending) {
        if (pending.pNode != nullptr) {
            break;
        }
        m_nPotential += pending.pBranch->GetFreqBranch();
    }
}

std::pair<std::unique_ptr<CGenerovaniETTree>, CGenerovaniETNode*>
CGenerovaniETTree::Clone(long& nTreeCounter, long& nNodeCounter, const CGenerovaniETNode* pMarked) const {
    auto pCopy = std::make_unique<CGenerovaniETTree>(nTreeCounter++, m_hypothesis);
    pCopy->m_pending = m_pending;
    for (SETNodeParams& pending : pCopy->m_pending) {
        pending.pTree = pCopy.get();
    }
    CGenerovaniETNode* pMarkedCopy = nullptr;
    for (const auto& pNode : m_nodes) {
        if (pNode->m_pParent == nullptr) {
            CloneNode(*pCopy, *pNode, nullptr, nNodeCounter, pMarked, pMarkedCopy);
        }
    }
    return {std::move(pCopy), pMarkedCopy};
}

void CGenerovaniETTree::CloneNode(CGenerovaniETTree& copy, const CGenerovaniETNode& node,
                                  CGenerovaniETNode* pParentCopy, long& nNodeCounter, const CGenerovaniETNode* pMarked,
                                  CGenerovaniETNode*& pMarkedCopy) const {
    CGenerovaniETNode* pNodeCopy =
        copy.AddNode(std::make_unique<CGenerovaniETNode>(nNodeCounter++, &copy, pParentCopy, node.m_pBranch));
    for (SETNodeParams& pending : copy.m_pending) {
        if (pending.pNode == &node) {
            pending.pNode = pNodeCopy;
        }
    }
    if (&node == pMarked) {
        pMarkedCopy = pNodeCopy;
    }
    for (const CGenerovaniETNode* pChild : node.m_children) {
        CloneNode(copy, *pChild, pNodeCopy, nNodeCounter, pMarked, pMarkedCopy);
    }
}

CGenerovaniETNode* CGenerovaniETTree::AddNode(std::unique_ptr<CGenerovaniETNode> pNode) {
    CGenerovaniETNode* pAdded = pNode.get();
    m_nodes.push_back(std::move(pNode));
    if (pAdded->m_pParent != nullptr) {
        pAdded->m_pParent->m_children.push_back(pAdded);
    }
    return pAdded;
}
