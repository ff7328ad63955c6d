#pragma once

// The exploration forest of an ETree hypothesis as the model reads it. A split divides the rows that reach it by
// the categories of one attribute into branches; a branch may carry alternative child splits; root splits are
// alternatives over all rows. Next to the forest stand the decision trees a run stored (trees of nodes, each node
// standing for a branch), the decision rules it stored (each a set of branches with a quality) and the trunks: a
// trunk is the decision rule that ends in its branch, with a weight. Each object twins one result row; the
// hypothesis owns the splits (all of them), the trees, the rules and the trunks, a split its branches and a tree
// all its nodes. The other lists only refer to their objects.

#include "base/TypedObArray.h"
#include "model/DBWrap.h"
#include "model/SortDBWrapArray.h"
#include "persist/tasks/DBHypothesisET.h"

#include <string>
#include <string_view>

class COVAttribute;
class COVCategory;
class COVETBranch;
class COVETLiteralSettings;
class COVETNode;
class COVETRule;
class COVETSplit;
class COVETTree;
class COVETTrunk;
class COVHypothesisET;

// By SplitLevel, then SplitIndex, then identifier.
class CSortOVETSplitOrderArray : public CTypedObArray<COVETSplit, CSortDBWrapArray> {
public:
    int Compare(const CObject* pElement, const CObject* pSought) const override;
    bool FindIDPos(int nID, int& nIndex) const override { return FindIDLinear(nID, nIndex); }
    // The data column of each split's attribute, when absent.
    bool AddDataColumns(CSortObArray& columns) const;
};

// By the order number of the branch's category, then identifier; a branch without category by identifier only.
class CSortOVETBranchOrderArray : public CTypedObArray<COVETBranch, CSortDBWrapArray> {
public:
    int Compare(const CObject* pElement, const CObject* pSought) const override;
    bool FindIDPos(int nID, int& nIndex) const override { return FindIDLinear(nID, nIndex); }
};

// By the level of the branch, then identifier: the branches of a rule, from the root down.
class CSortOVETBranchLevelArray : public CTypedObArray<COVETBranch, CSortDBWrapArray> {
public:
    int Compare(const CObject* pElement, const CObject* pSought) const override;
    bool FindIDPos(int nID, int& nIndex) const override { return FindIDLinear(nID, nIndex); }
};

// A rule without branches first, then by the identifier of the rule's deepest branch, then by identifier.
class CSortOVETRuleLevelArray : public CTypedObArray<COVETRule, CSortDBWrapArray> {
public:
    int Compare(const CObject* pElement, const CObject* pSought) const override;
    bool FindIDPos(int nID, int& nIndex) const override { return FindIDLinear(nID, nIndex); }
};

// By Ord, then identifier.
class CSortOVETTreeOrderArray : public CTypedObArray<COVETTree, CSortDBWrapArray> {
public:
    int Compare(const CObject* pElement, const CObject* pSought) const override;
    bool FindIDPos(int nID, int& nIndex) const override { return FindIDLinear(nID, nIndex); }
};

// By the level of the node's branch, then the position of the branch's category among its attribute's
// categories, then identifier.
class CSortOVETNodeOrderArray : public CTypedObArray<COVETNode, CSortDBWrapArray> {
public:
    int Compare(const CObject* pElement, const CObject* pSought) const override;
    bool FindIDPos(int nID, int& nIndex) const override { return FindIDLinear(nID, nIndex); }
};

// A trunk without branch first, then by the identifier of the trunk's branch, then by identifier.
class CSortOVETTrunkBranchArray : public CTypedObArray<COVETTrunk, CSortDBWrapArray> {
public:
    int Compare(const CObject* pElement, const CObject* pSought) const override;
    bool FindIDPos(int nID, int& nIndex) const override { return FindIDLinear(nID, nIndex); }
    // Bisection by the branch: true and the position of the trunk with that branch (a null branch finds the
    // trunk without branch), or false and the position where it would stand.
    bool FindBranch(const COVETBranch* pBranch, int& nIndex) const;
};

// By Weight descending, then identifier.
class CSortOVETTrunkWeightArray : public CTypedObArray<COVETTrunk, CSortDBWrapArray> {
public:
    int Compare(const CObject* pElement, const CObject* pSought) const override;
    bool FindIDPos(int nID, int& nIndex) const override { return FindIDLinear(nID, nIndex); }
    double GetWeightSum() const;
};

class COVETSplit : public CDBWrap {
public:
    // The literal settings are the task's attribute literal that wraps the record's, or none.
    COVETSplit(COVHypothesisET* pHypothesis, COVETBranch* pParentBranch, CDBETSplit* pRecord);

    // Its branches (with what hangs under them), last first, then its own row.
    bool Delete() override;
    // In its parent branch's child splits, or, for a root split, in the hypothesis's splits.
    bool IsValid() const override;
    // "" and "Name": the text; "IsTopLevel": "Y" for a root split, "N" otherwise; else a column of the record.
    bool GetParam(std::string& strText, std::string_view strName) override;
    // "ETBranch": the branches.
    bool GetArray(CExtObArray*& pArray, std::string_view strName) override;
    // The default's, the parent branch and the literal settings.
    bool GetReferencedObjects(CExtObArray& objects) override;
    // Into the hypothesis's splits and its parent branch's child splits.
    void Attach() override;
    void Detach() override;
    // Attach, then one branch per branch row, each initialised (which loads the splits below it).
    bool InitFromDB() override;

    // "L1.S2", under a branch "L1.S2.B3.L2.S1".
    std::string GetLabel() const;
    // "L1.S1: Sex: Significance: 0.500, Branch Frequency: 40, Branch Quality: 0.750".
    std::string GetText() const;
    // The rows reaching the split: its parent branch's, or the hypothesis's root frequency.
    long GetFrequency() const;

    CDBETSplit* GetRecord() const { return static_cast<CDBETSplit*>(m_pDBObject); }
    COVHypothesisET* GetHypothesis() const { return m_pHypothesis; }
    COVETBranch* GetParentBranch() const { return m_pParentBranch; }
    COVETLiteralSettings* GetLiteralSettings() const { return m_pLiteral; }
    COVAttribute* GetAttribute() const;
    CSortOVETBranchOrderArray& GetBranches() { return m_branches; }
    const CSortOVETBranchOrderArray& GetBranches() const { return m_branches; }
    bool IsRootSplit() const { return m_pParentBranch == nullptr; }

private:
    COVHypothesisET* m_pHypothesis;
    COVETBranch* m_pParentBranch;
    COVETLiteralSettings* m_pLiteral;
    CSortOVETBranchOrderArray m_branches;
};

class COVETBranch : public CDBWrap {
public:
    // The category is the model's category of the record's; the class category that of the task's class
    // attribute, or, when the record names none, the complement of the class literal's chosen category.
    COVETBranch(COVETSplit* pSplit, CDBETBranch* pRecord);

    // Its child splits, last first, then its own row.
    bool Delete() override;
    // In its split's branches.
    bool IsValid() const override;
    // "" and "Name": the text; else a column of the record.
    bool GetParam(std::string& strText, std::string_view strName) override;
    // "ETSplit": the child splits.
    bool GetArray(CExtObArray*& pArray, std::string_view strName) override;
    void Attach() override;
    void Detach() override;
    // Attach, then one split per child split row, each initialised.
    bool InitFromDB() override;

    // The split's label and ".B" with the category's position among its attribute's categories + 1.
    std::string GetLabel() const;
    // "L1.S1.B2: Sex=female: Risk= high, Node Purity: 0.750 (30 from 40)".
    std::string GetText() const;
    // "{L1}: Sex( female)", as rules and trunks list their branches.
    std::string GetConditionText() const;
    // The row's category of the split's attribute compared with the branch's category; false when the
    // attribute is not prepared or the row has no category in it.
    bool Accepts(const CExtObArray& preparedAttributes, int nRow) const;

    CDBETBranch* GetRecord() const { return static_cast<CDBETBranch*>(m_pDBObject); }
    COVETSplit* GetSplit() const { return m_pSplit; }
    COVCategory* GetCategory() const { return m_pCategory; }
    COVCategory* GetClassCategory() const { return m_pClassCategory; }
    // The position of the category among its attribute's categories; -1 without one.
    int GetCategoryPosition() const;
    long GetLevel() const { return GetRecord()->GetSplitLevel(); }
    long GetFreqBranch() const { return GetRecord()->m_nFreqBranch; }
    long GetFreqClass() const { return GetRecord()->m_nFreqClass; }
    CSortOVETSplitOrderArray& GetChildSplits() { return m_childSplits; }
    const CSortOVETSplitOrderArray& GetChildSplits() const { return m_childSplits; }

private:
    COVETSplit* m_pSplit;
    COVCategory* m_pCategory;
    COVCategory* m_pClassCategory;
    CSortOVETSplitOrderArray m_childSplits;
};

class COVETTree : public CDBWrap {
public:
    COVETTree(COVHypothesisET* pHypothesis, CDBETTree* pRecord);

    // Its root nodes with the nodes under them, last first, then its own row.
    bool Delete() override;
    bool IsValid() const override;
    bool GetParam(std::string& strText, std::string_view strName) override;
    // "ETNode": all its nodes.
    bool GetArray(CExtObArray*& pArray, std::string_view strName) override;
    void Attach() override;
    void Detach() override;
    // Attach, then one node per root node row, each initialised (which loads the nodes below it).
    bool InitFromDB() override;

    // "3: 0.900, {L1}: Sex, {L2}: Age".
    std::string GetText() const;
    // The greatest level of a node without child nodes; -1 without nodes.
    long GetDepth() const;

    CDBETTree* GetRecord() const { return static_cast<CDBETTree*>(m_pDBObject); }
    COVHypothesisET* GetHypothesis() const { return m_pHypothesis; }
    CSortOVETNodeOrderArray& GetNodes() { return m_nodes; }
    const CSortOVETNodeOrderArray& GetNodes() const { return m_nodes; }

private:
    COVHypothesisET* m_pHypothesis;
    CSortOVETNodeOrderArray m_nodes;
};

class COVETNode : public CDBWrap {
public:
    // The branch is the forest's branch of the record's.
    COVETNode(COVETTree* pTree, COVETNode* pParent, CDBETNode* pRecord);

    // Its child nodes, last first, then its own row.
    bool Delete() override;
    // In its parent's child nodes, or, for a root node, in its tree's nodes.
    bool IsValid() const override;
    bool GetParam(std::string& strText, std::string_view strName) override;
    // "ETNode": the child nodes.
    bool GetArray(CExtObArray*& pArray, std::string_view strName) override;
    // Into its tree's nodes and its parent's child nodes.
    void Attach() override;
    void Detach() override;
    // Attach, then one node per child node row, each initialised.
    bool InitFromDB() override;

    // "L1.B2", under a node "L1.B2.L2.B1".
    std::string GetLabel() const;
    // "L1.B2: Sex= female: Risk= high, Node Purity: 0.750 (30 from 40)", with "Branch Quality: ..., " before the
    // purity for a node with child nodes.
    std::string GetText() const;

    CDBETNode* GetRecord() const { return static_cast<CDBETNode*>(m_pDBObject); }
    COVETTree* GetTree() const { return m_pTree; }
    COVETNode* GetParent() const { return m_pParent; }
    COVETBranch* GetBranch() const { return m_pBranch; }
    long GetLevel() const;
    const CSortOVETNodeOrderArray& GetChildNodes() const { return m_childNodes; }

private:
    COVETTree* m_pTree;
    COVETNode* m_pParent;
    COVETBranch* m_pBranch;
    CSortOVETNodeOrderArray m_childNodes;
};

class COVETRule : public CDBWrap {
public:
    COVETRule(COVHypothesisET* pHypothesis, CDBETRule* pRecord);

    // Its coefficient rows, then its own row. The branches it lists stay: their splits own them, and other rules
    // share them.
    bool Delete() override;
    bool IsValid() const override;
    bool GetParam(std::string& strText, std::string_view strName) override;
    // "ETBranch": its branches.
    bool GetArray(CExtObArray*& pArray, std::string_view strName) override;
    void Attach() override;
    void Detach() override;
    // The forest's branch of each coefficient row (a row naming no branch of the forest adds none), then Attach:
    // the rule's place in the hypothesis's rules follows its deepest branch.
    bool InitFromDB() override;

    // "high (0.875): {L1}: Sex( m), {L2}: Age( mid)": the class category of the deepest branch (the hypothesis's
    // default class category without branches), the quality and the branches, "(empty)" without branches.
    std::string GetText() const;
    // The class category of its deepest branch, the hypothesis's default class category without branches.
    COVCategory* GetClassCategory() const;
    // The deepest branch; null without branches.
    const COVETBranch* GetLastBranch() const;

    CDBETRule* GetRecord() const { return static_cast<CDBETRule*>(m_pDBObject); }
    const CSortOVETBranchLevelArray& GetBranches() const { return m_branches; }

private:
    COVHypothesisET* m_pHypothesis;
    CSortOVETBranchLevelArray m_branches;
};

class COVETTrunk : public CDBWrap {
public:
    // The branch is the forest's branch of the record's, or none.
    COVETTrunk(COVHypothesisET* pHypothesis, CDBETTrunk* pRecord);

    bool IsValid() const override;
    bool GetParam(std::string& strText, std::string_view strName) override;
    // Offers no list.
    bool GetArray(CExtObArray*& pArray, std::string_view strName) override;
    void Attach() override;
    void Detach() override;

    // Leaves the hypothesis's trunks, takes the weight plus x, comes back at its place.
    void AddWeight(double dWeight);
    // The class category the trunk predicts for the row: its branch's (the hypothesis's default class category
    // without branch) when every branch from its own up to the root accepts the row; otherwise null.
    COVCategory* GetRowClass(const CExtObArray& preparedAttributes, int nRow) const;
    // "Risk= high <= {L1}: Age( young)  &  {L2}: Income( low)".
    std::string GetText() const;
    // The branches from the root down to the trunk's, "(empty)" without branch.
    std::string GetPathText() const;
    COVCategory* GetClassCategory() const;

    CDBETTrunk* GetRecord() const { return static_cast<CDBETTrunk*>(m_pDBObject); }
    COVETBranch* GetBranch() const { return m_pBranch; }
    double GetWeight() const { return GetRecord()->m_dWeight; }

private:
    COVHypothesisET* m_pHypothesis;
    COVETBranch* m_pBranch;
};

// The names the forest's texts give an attribute (its literal name) and a category; "?" for none.
std::string ETAttributeText(const COVAttribute* pAttribute);
std::string ETCategoryText(const COVCategory* pCategory);
// The ratio as the forest's texts write it: three decimals, "-" when the whole is 0.
std::string ETRatioText(long nPart, long nWhole);
