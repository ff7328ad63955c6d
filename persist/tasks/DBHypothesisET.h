#pragma once

// The decision-tree result of an ETree hypothesis: its detail ("tiHypothesisET") holds the splits of its trees
// ("tiETSplit"), each split its branches ("tiETBranch") and each branch the splits below it; the trees
// ("tiETTree") hold their nodes ("tiETNode"), each node the nodes below it and the branch it stands for; the
// decision rules ("tiETRule") hold their coefficients ("tiETCoefficient"), each naming a branch; the trunks
// ("tiETTrunk") are branches with a weight. A split names the branch above it and a node its parent node by ID
// only: the load links them once the branches (the nodes) are loaded.

#include "persist/DBObjectOrder.h"
#include "persist/codes/CodeTableClasses.h"
#include "persist/data/SortDBRecordArray.h"
#include "persist/tasks/DBResultOf.h"
#include "persist/tasks/ResultParentLinks.h"

#include <cstdint>
#include <span>

class CDBCategory;
class CDBETBranch;
class CDBETCoefficient;
class CDBETLiteralSettings;
class CDBETNode;
class CDBETRule;
class CDBETSplit;
class CDBETTree;
class CDBETTrunk;

class CDBHypothesisET : public CDBHypothesisDetailOf<CDBHypothesisET> {
public:
    static constexpr const char* kTableName = "tiHypothesisET";
    static constexpr const char* kIDColumn = "HypothesisETID";
    static constexpr int kObjectType = 570;
    static constexpr int kDataGroup = 3;
    static constexpr CDBHypothesisET* CDBHypothesis::*kHeaderLink = &CDBHypothesis::m_pHypothesisET;
    static std::span<const DBColumnDef> Columns();

    std::int32_t m_nFreqTree = 0;
    std::int32_t m_nFreqQuality = 0;
    CDBCategory* m_pClassCategory = nullptr;
    std::int32_t m_nFreqClass = 0;

    CSortDBChildArray<CDBETSplit> m_splits;
    CSortDBChildArray<CDBETTree> m_trees;
    CSortDBChildArray<CDBETRule> m_rules;
    CSortDBChildArray<CDBETTrunk> m_trunks;
};

class CDBETSplit : public CDBNestedResultOf<CDBETSplit, CDBHypothesisET, CDBETBranch> {
public:
    static constexpr const char* kTableName = "tiETSplit";
    static constexpr const char* kIDColumn = "ETSplitID";
    static constexpr int kObjectType = 571;
    static constexpr int kDataGroup = 3;
    static constexpr bool kNewIDOnInsert = true;
    static CSortDBChildArray<CDBETSplit>& ParentList(CDBETBranch& branch);
    static std::span<const DBColumnDef> Columns();
    static auto& OwnerList(CDBHypothesisET& detail, const CDBETSplit&) { return detail.m_splits; }

    // Without a parent branch: the root split of a tree.
    bool IsRootSplit() const { return m_pParent == nullptr; }

    std::int32_t m_nSplitLevel = 0;
    std::int32_t m_nSplitIndex = 0;
    std::int32_t m_nFreqQuality = 0;
    CDBETLiteralSettings* m_pLiteral = nullptr;
    double m_dSplitSignificanceCoef = 0.0;

    CSortDBChildArray<CDBETBranch> m_branches;
};

class CDBETBranch : public CDBResultChildOf<CDBETBranch, CDBETSplit> {
public:
    static constexpr const char* kTableName = "tiETBranch";
    static constexpr const char* kIDColumn = "ETBranchID";
    static constexpr int kObjectType = 572;
    static constexpr int kDataGroup = 3;
    static constexpr bool kNewIDOnInsert = false;
    static std::span<const DBColumnDef> Columns();
    static auto& OwnerList(CDBETSplit& split, const CDBETBranch&) { return split.m_branches; }

    // The level of the branch's split in its tree.
    long GetSplitLevel() const { return m_pOwner != nullptr ? m_pOwner->m_nSplitLevel : 0; }

    CDBCategory* m_pBranchCategory = nullptr;
    CDBCompareType* m_pCategoryCompareType = nullptr;
    std::int32_t m_nFreqBranch = 0;
    CDBCategory* m_pClassCategory = nullptr;
    std::int32_t m_nFreqClass = 0;

    CSortDBChildArray<CDBETSplit> m_childSplits;
};

class CDBETTree : public CDBResultChildOf<CDBETTree, CDBHypothesisET, CDBObjectOrder> {
public:
    static constexpr const char* kTableName = "tiETTree";
    static constexpr const char* kIDColumn = "ETTreeID";
    static constexpr int kObjectType = 573;
    static constexpr int kDataGroup = 3;
    static constexpr bool kNewIDOnInsert = true;
    static std::span<const DBColumnDef> Columns();
    static auto& OwnerList(CDBHypothesisET& detail, const CDBETTree&) { return detail.m_trees; }

    std::int32_t m_nFreqQuality = 0;

    CSortDBChildArray<CDBETNode> m_nodes;
};

class CDBETNode : public CDBNestedResultOf<CDBETNode, CDBETTree, CDBETNode> {
public:
    static constexpr const char* kTableName = "tiETNode";
    static constexpr const char* kIDColumn = "ETNodeID";
    static constexpr int kObjectType = 574;
    static constexpr int kDataGroup = 3;
    static constexpr bool kNewIDOnInsert = true;
    static CSortDBChildArray<CDBETNode>& ParentList(CDBETNode& node) { return node.m_childNodes; }
    static std::span<const DBColumnDef> Columns();
    static auto& OwnerList(CDBETTree& tree, const CDBETNode&) { return tree.m_nodes; }

    std::int32_t m_nFreqQuality = 0;
    CDBETBranch* m_pBranch = nullptr;

    CSortDBChildArray<CDBETNode> m_childNodes;
};

class CDBETRule : public CDBResultChildOf<CDBETRule, CDBHypothesisET, CDBObjectOrder> {
public:
    static constexpr const char* kTableName = "tiETRule";
    static constexpr const char* kIDColumn = "ETRuleID";
    static constexpr int kObjectType = 575;
    static constexpr int kDataGroup = 3;
    static constexpr bool kNewIDOnInsert = true;
    static std::span<const DBColumnDef> Columns();
    static auto& OwnerList(CDBHypothesisET& detail, const CDBETRule&) { return detail.m_rules; }

    double m_dQuality = 0.0;

    CSortDBChildArray<CDBETCoefficient> m_coefficients;
};

class CDBETCoefficient : public CDBResultChildOf<CDBETCoefficient, CDBETRule> {
public:
    static constexpr const char* kTableName = "tiETCoefficient";
    static constexpr const char* kIDColumn = "ETCoefficientID";
    static constexpr int kObjectType = 576;
    static constexpr int kDataGroup = 3;
    static constexpr bool kNewIDOnInsert = false;
    static std::span<const DBColumnDef> Columns();
    static auto& OwnerList(CDBETRule& rule, const CDBETCoefficient&) { return rule.m_coefficients; }

    CDBETBranch* m_pBranch = nullptr;
};

class CDBETTrunk : public CDBResultChildOf<CDBETTrunk, CDBHypothesisET> {
public:
    static constexpr const char* kTableName = "tiETTrunk";
    static constexpr const char* kIDColumn = "ETTrunkID";
    static constexpr int kObjectType = 577;
    static constexpr int kDataGroup = 3;
    static constexpr bool kNewIDOnInsert = true;
    static std::span<const DBColumnDef> Columns();
    static auto& OwnerList(CDBHypothesisET& detail, const CDBETTrunk&) { return detail.m_trunks; }

    CDBETTrunk() = default;
    CDBETTrunk(long nID, CDBHypothesisET* pDetail, CDBETBranch* pBranch, double dWeight);

    CDBETBranch* m_pBranch = nullptr;
    double m_dWeight = 0.0;
};

using CSortDBHypothesisETArray = CSortDBRecordArray<CDBHypothesisET>;
using CSortDBETBranchArray = CSortDBRecordArray<CDBETBranch>;
using CSortDBETTreeArray = CSortDBRecordArray<CDBETTree>;
using CSortDBETRuleArray = CSortDBRecordArray<CDBETRule>;
using CSortDBETCoefficientArray = CSortDBRecordArray<CDBETCoefficient>;
using CSortDBETTrunkArray = CSortDBRecordArray<CDBETTrunk>;

class CSortDBETSplitArray : public CSortDBRecordArray<CDBETSplit> {
public:
    // Puts each split under the branch its ETParentBranchID names, once the branches are loaded; a split naming
    // no loaded branch (but for 0 and -1) stops the linking with its report and false.
    bool LinkParentBranches();
};

class CSortDBETNodeArray : public CSortDBRecordArray<CDBETNode> {
public:
    // Puts each node under the node its ETParentNodeID names, as the splits are linked.
    bool LinkParentNodes();

protected:
    bool LinkLoadedRows() override { return LinkParentNodes(); }
};
