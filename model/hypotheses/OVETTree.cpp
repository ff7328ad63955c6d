// The stored decision trees of an ETree hypothesis and their nodes, the stored decision rules with their
// branches, and the trunks with their weights and the test of one data row.

#include "model/hypotheses/OVETForest.h"

#include "base/Texts.h"
#include "model/OVAttribute.h"
#include "model/OVCategory.h"
#include "model/TagOVObjectMap.h"
#include "model/hypotheses/HypothesisDetailRow.h"
#include "model/hypotheses/HypothesisValueTexts.h"
#include "model/hypotheses/OVHypothesisET.h"
#include "model/tasks/OVTaskET.h"
#include "persist/data/RecordMessages.h"

#include <algorithm>
#include <vector>

namespace {

// "" and "Name" give the object's text.
template <class Object> bool TextParam(Object& object, std::string& strText, std::string_view strName) {
    if (strName.empty() || CompareNoCase(strName, "Name") == 0) {
        strText = object.GetText();
        return true;
    }
    // The qualified call goes straight to the base class. A plain GetParam would dispatch to the
    // object's override, which calls this template again, without end.
    return object.CDBWrap::GetParam(strText, strName);
}

// Deletes the objects (each takes what hangs under it along), last first; false at the first that refuses.
template <class Array> bool DeleteRootsLastFirst(Array& array, bool (*isRoot)(const CObject*)) {
    // Deleting one root can remove several entries, so the next index is capped by the current
    // upper bound. With five entries and a root at 4 that takes two others along, two remain, and
    // the loop goes on at 1 instead of 3. Entries not yet visited can only move down, so none is
    // skipped.
    for (int i = array.GetUpperBound(); i >= 0; i = std::min(i - 1, array.GetUpperBound())) {
        CDBWrap* pObject = array.GetWrapAt(i);
        // Entries with a parent are left alone here; they go when their root does.
        if (!isRoot(pObject)) {
            continue;
        }
        if (!pObject->Delete()) {
            return false;
        }
        // The object outlives its own Delete and is freed here. It must not be used afterwards.
        delete pObject;
    }
    return true;
}

} // namespace

// ---- tree

COVETTree::COVETTree(COVHypothesisET* pHypothesis, CDBETTree* pRecord) : CDBWrap(pRecord), m_pHypothesis(pHypothesis) {}

bool COVETTree::Delete() {
    // The nodes are deleted through their roots, so that none goes twice whatever the stored levels say.
    const bool bNodes = DeleteRootsLastFirst(
        m_nodes, [](const CObject* pNode) { return static_cast<const COVETNode*>(pNode)->GetParent() == nullptr; });
    // The tree's own row goes only when every root node could be deleted.
    return bNodes && CDBWrap::Delete();
}

bool COVETTree::IsValid() const {
    return m_pHypothesis != nullptr && IsInModelArray(m_pHypothesis->GetTrees(), this);
}

bool COVETTree::GetParam(std::string& strText, std::string_view strName) {
    return TextParam(*this, strText, strName);
}

bool COVETTree::GetArray(CExtObArray*& pArray, std::string_view strName) {
    CTagOVObjectArrayMap arrays("ZurExport.OVETTree.Array");
    arrays.AddArray("ETNode", &m_nodes);
    return arrays.FindArray(strName, pArray);
}

void COVETTree::Attach() {
    m_pHypothesis->AddTree(this);
}

void COVETTree::Detach() {
    m_pHypothesis->RemoveTree(this);
}

// The nodes look up their branches in the hypothesis's forest when they are constructed, so the
// splits must be loaded before the trees.
bool COVETTree::InitFromDB() {
    Attach();
    const CSortDBChildArray<CDBETNode>& nodes = GetRecord()->m_nodes;
    for (int i = 0; i < nodes.GetSize(); ++i) {
        // The record lists rows at all depths. Only those without a parent are created here,
        // because each node creates its own children; without this test a child would appear
        // twice.
        if (nodes.GetAt(i)->m_pParent == nullptr && !InitModelObject(new COVETNode(this, nullptr, nodes.GetAt(i)))) {
            return false;
        }
    }
    return true;
}

// Lists each split once, in the order of the nodes, which is by level. Two nodes for the two
// branches of a split on Sex give a single "{L1}: Sex".
std::string COVETTree::GetText() const {
    std::vector<const COVETSplit*> splits;
    std::string strSplits;
    for (int i = 0; i < m_nodes.GetSize(); ++i) {
        const COVETBranch* pBranch = m_nodes.GetAt(i)->GetBranch();
        const COVETSplit* pSplit = pBranch != nullptr ? pBranch->GetSplit() : nullptr;
        // Splits are told apart by object, not by attribute: two different splits on Age at the
        // second level give "{L2}: Age, {L2}: Age". Nodes without a branch add nothing.
        if (pSplit == nullptr || std::find(splits.begin(), splits.end(), pSplit) != splits.end()) {
            continue;
        }
        splits.push_back(pSplit);
        strSplits += (strSplits.empty() ? "{L" : ", {L") + std::to_string(pSplit->GetRecord()->m_nSplitLevel + 1) +
                     "}: " + ETAttributeText(pSplit->GetAttribute());
    }
    const long nFreqTree = m_pHypothesis->GetDetail()->m_nFreqTree;
    const double dQuality = CETCetnost(nFreqTree, GetRecord()->m_nFreqQuality).GetAccuracy();
    // "(empty)" stands only for a tree without nodes. If there are nodes but none has a branch,
    // the list part stays blank.
    return std::to_string(GetRecord()->m_nOrd) + ": " + ValueText(dQuality, 3) + ", " +
           (m_nodes.GetSize() == 0 ? std::string("(empty)") : strSplits);
}

// Levels count from 0: leaves at levels 0 and 2 give a depth of 2, and a tree of root nodes at
// level 0 alone gives 0. Starting at -1 keeps the tree without nodes distinct from that.
long COVETTree::GetDepth() const {
    long nDepth = -1;
    for (int i = 0; i < m_nodes.GetSize(); ++i) {
        const COVETNode& node = *m_nodes.GetAt(i);
        if (node.GetChildNodes().GetSize() == 0) {
            nDepth = std::max(nDepth, node.GetLevel());
        }
    }
    return nDepth;
}

// ---- node

COVETNode::COVETNode(COVETTree* pTree, COVETNode* pParent, CDBETNode* pRecord)
    : CDBWrap(pRecord), m_pTree(pTree), m_pParent(pParent),
      m_pBranch(pTree->GetHypothesis()->FindBranch(pRecord->m_pBranch)) {
    // The tree owns all nodes, the child nodes included, so this list must not free them a second
    // time.
    m_childNodes.SetOwning(false);
}

// Recursive through the child nodes: the lowest rows go first, and a refusal further down keeps
// this node's row.
bool COVETNode::Delete() {
    return DeleteObjectArray(m_childNodes) && CDBWrap::Delete();
}

// Only the list directly above is asked; whether the parent node itself is still valid is not
// checked here.
bool COVETNode::IsValid() const {
    return m_pParent != nullptr ? IsInModelArray(m_pParent->m_childNodes, this)
                                : m_pTree != nullptr && IsInModelArray(m_pTree->GetNodes(), this);
}

bool COVETNode::GetParam(std::string& strText, std::string_view strName) {
    return TextParam(*this, strText, strName);
}

bool COVETNode::GetArray(CExtObArray*& pArray, std::string_view strName) {
    CTagOVObjectArrayMap arrays("ZurExport.OVETNode.Array");
    arrays.AddArray("ETNode", &m_childNodes);
    return arrays.FindArray(strName, pArray);
}

// Every node enters the tree's flat list, whatever its depth, and a child also its parent's list.
// The tree's texts and depth rely on the flat list being complete.
void COVETNode::Attach() {
    AddToModelArray(m_pTree->GetNodes(), this);
    if (m_pParent != nullptr) {
        AddToModelArray(m_pParent->m_childNodes, this);
    }
}

// Both lists have to let go of the node, or the parent would keep a pointer to a freed object.
void COVETNode::Detach() {
    RemoveFromModelArray(m_pTree->GetNodes(), this);
    if (m_pParent != nullptr) {
        RemoveFromModelArray(m_pParent->m_childNodes, this);
    }
}

bool COVETNode::InitFromDB() {
    Attach();
    const CSortDBChildArray<CDBETNode>& children = GetRecord()->m_childNodes;
    for (int i = 0; i < children.GetSize(); ++i) {
        // The new node gets the same tree and this node as parent, and links itself in its own
        // Attach. The recursion ends at rows without child rows.
        if (!InitModelObject(new COVETNode(m_pTree, this, children.GetAt(i)))) {
            return false;
        }
    }
    return true;
}

// The level comes from the branch, not from the chain of parents. Without a branch it is 0, the
// same as at the root.
long COVETNode::GetLevel() const {
    return m_pBranch != nullptr ? m_pBranch->GetLevel() : 0;
}

// Unlike a split's label, this one carries no split index. A root with its category at position 1
// and a child at level 1, position 0 give "L1.B2.L2.B1".
std::string COVETNode::GetLabel() const {
    const std::string strPrefix = m_pParent != nullptr ? m_pParent->GetLabel() + "." : std::string();
    const int nPosition = m_pBranch != nullptr ? m_pBranch->GetCategoryPosition() : -1;
    return FormatRecordMessage("%sL%d.B%d", strPrefix.c_str(), static_cast<int>(GetLevel() + 1), nPosition + 1);
}

// Works without a branch too: a root node without branch or child nodes reads "L1.B0: ?= ?: ?= ?,
// Node Purity: - (0 from 0)".
std::string COVETNode::GetText() const {
    const COVETSplit* pSplit = m_pBranch != nullptr ? m_pBranch->GetSplit() : nullptr;
    const COVCategory* pClass = m_pBranch != nullptr ? m_pBranch->GetClassCategory() : nullptr;
    const long nFreqBranch = m_pBranch != nullptr ? m_pBranch->GetFreqBranch() : 0;
    const long nFreqClass = m_pBranch != nullptr ? m_pBranch->GetFreqClass() : 0;
    // The quality count belongs to the node's record, while the whole it is divided by is the
    // branch's frequency.
    const std::string strQuality =
        m_childNodes.GetSize() > 0 ? "Branch Quality: " + ETRatioText(GetRecord()->m_nFreqQuality, nFreqBranch) + ", "
                                   : std::string();
    // The node always writes "= " between attribute and category, whereas the branch's text writes
    // the name of its comparison.
    return GetLabel() + ": " + ETAttributeText(pSplit != nullptr ? pSplit->GetAttribute() : nullptr) + "= " +
           ETCategoryText(m_pBranch != nullptr ? m_pBranch->GetCategory() : nullptr) + ": " +
           ETAttributeText(pClass != nullptr ? pClass->GetAttribute() : nullptr) + "= " + ETCategoryText(pClass) +
           ", " + strQuality + "Node Purity: " + ETRatioText(nFreqClass, nFreqBranch) + " (" +
           std::to_string(nFreqClass) + " from " + std::to_string(nFreqBranch) + ")";
}

// ---- rule

COVETRule::COVETRule(COVHypothesisET* pHypothesis, CDBETRule* pRecord) : CDBWrap(pRecord), m_pHypothesis(pHypothesis) {
    // The splits own the branches, and several rules can list the same one, so the rule must not
    // free them.
    m_branches.SetOwning(false);
}

// When a coefficient row cannot be deleted, the method stops before the branch list is emptied, so
// the rule still knows its branches.
bool COVETRule::Delete() {
    if (!DeleteChildRows(GetRecord()->m_coefficients)) {
        return false;
    }
    m_branches.RemoveAll();
    return CDBWrap::Delete();
}

bool COVETRule::IsValid() const {
    return m_pHypothesis != nullptr && IsInModelArray(m_pHypothesis->GetRules(), this);
}

bool COVETRule::GetParam(std::string& strText, std::string_view strName) {
    return TextParam(*this, strText, strName);
}

bool COVETRule::GetArray(CExtObArray*& pArray, std::string_view strName) {
    CTagOVObjectArrayMap arrays("ZurExport.OVETRule.Array");
    arrays.AddArray("ETBranch", &m_branches);
    return arrays.FindArray(strName, pArray);
}

void COVETRule::Attach() {
    m_pHypothesis->AddRule(this);
}

void COVETRule::Detach() {
    m_pHypothesis->RemoveRule(this);
}

bool COVETRule::InitFromDB() {
    const CSortDBChildArray<CDBETCoefficient>& coefficients = GetRecord()->m_coefficients;
    for (int i = 0; i < coefficients.GetSize(); ++i) {
        // The search goes through the loaded forest, so the splits must be there before the rules.
        // A row without a match is skipped and does not make loading fail.
        if (COVETBranch* pBranch = m_pHypothesis->FindBranch(coefficients.GetAt(i)->m_pBranch)) {
            AddToModelArray(m_branches, pBranch);
        }
    }
    // Attached only now: the rules are ordered by the deepest branch, which an empty list does not know yet.
    Attach();
    return true;
}

// Relies on the list being sorted by level: with branches at levels 0, 1 and 2, the last entry is
// the one at level 2. Between equal levels the identifier decides.
const COVETBranch* COVETRule::GetLastBranch() const {
    return m_branches.GetSize() > 0 ? m_branches.GetAt(m_branches.GetUpperBound()) : nullptr;
}

COVCategory* COVETRule::GetClassCategory() const {
    const COVETBranch* pLast = GetLastBranch();
    return pLast != nullptr ? pLast->GetClassCategory() : m_pHypothesis->GetDefaultClassCategory();
}

// The class shown is that of the deepest branch, while the quality is the stored value of the
// record and is not computed from the branches.
std::string COVETRule::GetText() const {
    std::string strBranches;
    for (int i = 0; i < m_branches.GetSize(); ++i) {
        strBranches += (i == 0 ? "" : ", ") + m_branches.GetAt(i)->GetConditionText();
    }
    return ETCategoryText(GetClassCategory()) + " (" + ValueText(GetRecord()->m_dQuality, 3) +
           "): " + (m_branches.GetSize() == 0 ? std::string("(empty)") : strBranches);
}

// ---- trunk

COVETTrunk::COVETTrunk(COVHypothesisET* pHypothesis, CDBETTrunk* pRecord)
    : CDBWrap(pRecord), m_pHypothesis(pHypothesis), m_pBranch(pHypothesis->FindBranch(pRecord->m_pBranch)) {}

bool COVETTrunk::IsValid() const {
    return m_pHypothesis != nullptr && IsInModelArray(m_pHypothesis->GetTrunks(), this);
}

bool COVETTrunk::GetParam(std::string& strText, std::string_view strName) {
    return TextParam(*this, strText, strName);
}

bool COVETTrunk::GetArray(CExtObArray*&, std::string_view) {
    return false;
}

void COVETTrunk::Attach() {
    m_pHypothesis->AddTrunk(this);
}

void COVETTrunk::Detach() {
    m_pHypothesis->RemoveTrunk(this);
}

// The weight can be a sort key, so the trunk leaves the lists before it changes and is placed anew
// afterwards. Among 0.5, 0.3 and 0.2, adding 0.25 to the last gives 0.45, which belongs between
// the other two; changed in place, it would break the order that a search relies on.
void COVETTrunk::AddWeight(double dWeight) {
    Detach();
    GetRecord()->m_dWeight += dWeight;
    Attach();
}

COVCategory* COVETTrunk::GetClassCategory() const {
    return m_pBranch != nullptr ? m_pBranch->GetClassCategory() : m_pHypothesis->GetDefaultClassCategory();
}

// Tests the deepest branch first and climbs to the root, stopping at the first refusal. For "{L1}:
// Age( young)  &  {L2}: Income( low)", Income is tested before Age. A trunk without branch skips
// the loop and predicts the default class for every row.
COVCategory* COVETTrunk::GetRowClass(const CExtObArray& preparedAttributes, int nRow) const {
    for (const COVETBranch* pBranch = m_pBranch; pBranch != nullptr; pBranch = pBranch->GetSplit()->GetParentBranch()) {
        if (!pBranch->Accepts(preparedAttributes, nRow)) {
            return nullptr;
        }
    }
    return GetClassCategory();
}

std::string COVETTrunk::GetPathText() const {
    if (m_pBranch == nullptr) {
        return "(empty)";
    }
    std::string strPath;
    for (const COVETBranch* pBranch = m_pBranch; pBranch != nullptr; pBranch = pBranch->GetSplit()->GetParentBranch()) {
        // The climb meets the deepest branch first, so each condition is put in front of the text
        // so far: "{L2}: Income( low)" becomes "{L1}: Age( young)  &  {L2}: Income( low)".
        strPath = pBranch->GetConditionText() + (strPath.empty() ? "" : "  &  ") + strPath;
    }
    return strPath;
}

// The attribute is the hypothesis's class attribute rather than that of the category, so it can be
// named even when the class category is missing and shows "?".
std::string COVETTrunk::GetText() const {
    return ETAttributeText(m_pHypothesis->GetClassAttribute()) + "= " + ETCategoryText(GetClassCategory()) +
           " <= " + GetPathText();
}
