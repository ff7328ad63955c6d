#pragma once

// A decision tree under construction while the decision rules of an ETree hypothesis are built from its forest:
// the nodes chosen so far (each standing for a branch of the forest) and the branches chosen whose nodes are not
// made yet. The counts of rows it classifies correctly, and of the rows it and its extensions could at best, come
// from the branches' class frequencies.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class CGenerovaniETNode;
class CGenerovaniETTree;
class COVETBranch;
class COVHypothesisET;

// A pending branch of a tree: the node it will hang under (null for a branch of the root split).
struct SETNodeParams {
    CGenerovaniETTree* pTree = nullptr;
    CGenerovaniETNode* pNode = nullptr;
    const COVETBranch* pBranch = nullptr;
};

class CGenerovaniETNode {
public:
    CGenerovaniETNode(long nID, CGenerovaniETTree* pTree, CGenerovaniETNode* pParent, const COVETBranch* pBranch)
        : m_nID(nID), m_pTree(pTree), m_pParent(pParent), m_pBranch(pBranch) {}

    long m_nID;
    CGenerovaniETTree* m_pTree;
    CGenerovaniETNode* m_pParent;
    const COVETBranch* m_pBranch;
    std::int32_t m_nCorrect = -1;
    std::int32_t m_nPotential = -1;
    std::vector<CGenerovaniETNode*> m_children;
};

class CGenerovaniETTree {
public:
    CGenerovaniETTree(long nID, const COVHypothesisET& hypothesis) : m_nID(nID), m_hypothesis(hypothesis) {}

    // The rows the tree classifies correctly: each leaf its branch's class frequency, an inner node the sum of
    // its children; the hypothesis's class frequency for a tree without nodes.
    void ComputeCorrect();
    // An upper bound of the rows the tree and its extensions classify correctly: as ComputeCorrect, and every
    // pending branch counts with all its rows.
    void ComputePotential();
    // A copy with the next tree ID and new node IDs, its pending branches moved to the copied nodes; the second
    // is the copy of the marked node.
    std::pair<std::unique_ptr<CGenerovaniETTree>, CGenerovaniETNode*> Clone(long& nTreeCounter, long& nNodeCounter,
                                                                            const CGenerovaniETNode* pMarked) const;
    // Takes the node and hangs it under its parent, when it has one.
    CGenerovaniETNode* AddNode(std::unique_ptr<CGenerovaniETNode> pNode);

    long m_nID;
    const COVHypothesisET& m_hypothesis;
    // Used as a stack: taken from the end.
    std::vector<SETNodeParams> m_pending;
    std::int32_t m_nCorrect = -1;
    std::int32_t m_nPotential = -1;
    // In the order they were made: a parent always before its children.
    std::vector<std::unique_ptr<CGenerovaniETNode>> m_nodes;

private:
    void CloneNode(CGenerovaniETTree& copy, const CGenerovaniETNode& node, CGenerovaniETNode* pParentCopy,
                   long& nNodeCounter, const CGenerovaniETNode* pMarked, CGenerovaniETNode*& pMarkedCopy) const;
};
