// The check of a stored forest before the model builds it. The rows come from another program, or from a metabase
// that was edited by hand: a split or node can hang under a row of another hypothesis or tree, rows can point at
// each other in a ring that no root reaches, a forest can go deeper than its task allows, and a node, trunk or rule
// can name a branch of another hypothesis or one whose split is missing. Such a hypothesis is reported with the
// identifier of the row at fault and left out; the walks here are bounded by the rows visited, so no damage makes them
// endless.

#include "model/hypotheses/OVHypothesisET.h"

#include "model/tasks/OVTaskET.h"
#include "persist/data/RecordMessages.h"
#include "persist/tasks/DBTaskET.h"

#include <set>
#include <string>

namespace {

// What is wrong with the forest, empty when nothing is.
class ForestCheck {
public:
    ForestCheck(const CDBHypothesisET& detail, long nDepthMax) : m_detail(detail), m_nDepthMax(nDepthMax) {}

    std::string Run() {
        const CSortDBChildArray<CDBETSplit>& splits = m_detail.m_splits;
        for (int i = 0; i < splits.GetSize() && m_strFault.empty(); ++i) {
            if (splits.GetAt(i)->IsRootSplit()) {
                CheckSplit(*splits.GetAt(i), 0);
            }
        }
        for (int i = 0; i < splits.GetSize() && m_strFault.empty(); ++i) {
            if (m_splits.count(splits.GetAt(i)) == 0) {
                Fault("The split (ID= %d) cannot be reached from a root split!", splits.GetAt(i)->GetID());
            }
        }
        for (int i = 0; i < m_detail.m_trees.GetSize() && m_strFault.empty(); ++i) {
            CheckTree(*m_detail.m_trees.GetAt(i));
        }
        for (int i = 0; i < m_detail.m_trunks.GetSize() && m_strFault.empty(); ++i) {
            const CDBETTrunk& trunk = *m_detail.m_trunks.GetAt(i);
            CheckBranch("trunk", trunk.GetID(), trunk.m_pBranch);
        }
        for (int i = 0; i < m_detail.m_rules.GetSize() && m_strFault.empty(); ++i) {
            const CSortDBChildArray<CDBETCoefficient>& coefficients = m_detail.m_rules.GetAt(i)->m_coefficients;
            for (int j = 0; j < coefficients.GetSize() && m_strFault.empty(); ++j) {
                CheckBranch("rule coefficient", coefficients.GetAt(j)->GetID(), coefficients.GetAt(j)->m_pBranch);
            }
        }
        return m_strFault;
    }

private:
    void CheckSplit(const CDBETSplit& split, long nLevel) {
        if (split.m_pOwner != &m_detail) {
            Fault("The split (ID= %d) under the branch (ID= %d) belongs to another hypothesis!", split.GetID(),
                  split.m_nParentID);
            return;
        }
        if (TooDeep(nLevel)) {
            Fault("The split (ID= %d) lies deeper than the task's maximal tree depth (%d)!", split.GetID(),
                  m_nDepthMax);
            return;
        }
        if (!m_splits.insert(&split).second) {
            Fault("The split (ID= %d) hangs in the forest twice!", split.GetID());
            return;
        }
        for (int i = 0; i < split.m_branches.GetSize() && m_strFault.empty(); ++i) {
            const CSortDBChildArray<CDBETSplit>& children = split.m_branches.GetAt(i)->m_childSplits;
            for (int j = 0; j < children.GetSize() && m_strFault.empty(); ++j) {
                CheckSplit(*children.GetAt(j), nLevel + 1);
            }
        }
    }

    void CheckTree(const CDBETTree& tree) {
        std::set<const CDBETNode*> visited;
        for (int i = 0; i < tree.m_nodes.GetSize() && m_strFault.empty(); ++i) {
            if (tree.m_nodes.GetAt(i)->m_pParent == nullptr) {
                CheckNode(tree, *tree.m_nodes.GetAt(i), 0, visited);
            }
        }
        for (int i = 0; i < tree.m_nodes.GetSize() && m_strFault.empty(); ++i) {
            if (visited.count(tree.m_nodes.GetAt(i)) == 0) {
                Fault("The node (ID= %d) cannot be reached from a root node!", tree.m_nodes.GetAt(i)->GetID());
            }
        }
    }

    void CheckNode(const CDBETTree& tree, const CDBETNode& node, long nLevel, std::set<const CDBETNode*>& visited) {
        if (node.m_pOwner != &tree) {
            Fault("The node (ID= %d) under the node (ID= %d) belongs to another tree!", node.GetID(), node.m_nParentID);
            return;
        }
        if (TooDeep(nLevel)) {
            Fault("The node (ID= %d) lies deeper than the task's maximal tree depth (%d)!", node.GetID(), m_nDepthMax);
            return;
        }
        if (!visited.insert(&node).second) {
            Fault("The node (ID= %d) hangs in its tree twice!", node.GetID());
            return;
        }
        CheckBranch("node", node.GetID(), node.m_pBranch);
        for (int i = 0; i < node.m_childNodes.GetSize() && m_strFault.empty(); ++i) {
            CheckNode(tree, *node.m_childNodes.GetAt(i), nLevel + 1, visited);
        }
    }

    // The branch a node, trunk or rule stands for: none, or one of a split of this forest.
    void CheckBranch(const char* pszRow, long nID, const CDBETBranch* pBranch) {
        if (pBranch == nullptr) {
            return;
        }
        const std::string strRow = std::string("The ") + pszRow + " (ID= %d) names the branch (ID= %d)";
        if (pBranch->m_pOwner == nullptr) {
            Fault((strRow + ", whose split is missing!").c_str(), nID, pBranch->GetID());
        } else if (pBranch->m_pOwner->m_pOwner != &m_detail) {
            Fault((strRow + " of another hypothesis!").c_str(), nID, pBranch->GetID());
        }
    }

    // A limit of 0 or less sets none.
    bool TooDeep(long nLevel) const { return m_nDepthMax > 0 && nLevel >= m_nDepthMax; }

    void Fault(const char* pszFormat, long nFirst, long nSecond = 0) {
        m_strFault = FormatRecordMessage(pszFormat, static_cast<int>(nFirst), static_cast<int>(nSecond));
    }

    const CDBHypothesisET& m_detail;
    long m_nDepthMax;
    std::set<const CDBETSplit*> m_splits;
    std::string m_strFault;
};

} // namespace

COVHypothesis* MakeETHypothesis(CDBHypothesis* pRecord, COVTaskTop* pTask) {
    const CDBHypothesisET* pDetail = pRecord->m_pHypothesisET;
    if (pDetail == nullptr) {
        return nullptr;
    }
    const CDBTaskET* pParameters = static_cast<COVTaskET*>(pTask)->GetProcedureRecord();
    const std::string strFault = ForestCheck(*pDetail, pParameters != nullptr ? pParameters->m_nTreeDepthMax : 0).Run();
    if (!strFault.empty()) {
        ShowRecordMessage(RecordMessageRule::LoggedAndBoxed,
                          FormatRecordMessage("The ETree hypothesis (ID= %d) is not loaded: %s",
                                              static_cast<int>(pRecord->GetID()), strFault.c_str()));
        return nullptr;
    }
    return new COVHypothesisET(pTask, pRecord);
}
