/*
 * Binds the rows of a decision-tree result to their members, with one column list per record
 * class, and joins splits and nodes to their parents after loading. Owners and other referenced
 * records are bound as pointers, while the parent of a split or node is first read as a bare ID.
 * The two linking methods then turn those IDs into a tree, which needs the parent rows in memory
 * beforehand.
 */
#include "persist/tasks/DBHypothesisET.h"

#include "persist/DBObjectDatabase.h"
#include "persist/data/DBCategory.h"
#include "persist/tasks/DBETMCSettings.h"

namespace {

// One text for splits and nodes alike.
constexpr const char* kMissingParent = "Could not find the referenced ETree-Node (ID= %d)!";

constexpr DBColumnDef kDetailColumns[] = {
    RefColumn<"tiHypothesis">("HypothesisID", DBMember<&CDBHypothesisET::m_pHypothesis>),
    {"FreqTree", kDBKindInteger, DBMember<&CDBHypothesisET::m_nFreqTree>},
    {"FreqQuality", kDBKindInteger, DBMember<&CDBHypothesisET::m_nFreqQuality>},
    RefColumn<"tmCategory">("ClassCategoryID", DBMember<&CDBHypothesisET::m_pClassCategory>),
    {"FreqClass", kDBKindInteger, DBMember<&CDBHypothesisET::m_nFreqClass>},
    ResultTaskColumn<CDBHypothesisET>(),
};

// Splits and branches refer to each other: a branch row names its split and a split row names the
// branch above it. Reading ETParentBranchID into m_nParentID as a number breaks that circle, so
// splits can be loaded before the branches exist.
constexpr DBColumnDef kSplitColumns[] = {
    RefColumn<"tiHypothesisET">("HypothesisETID", DBMember<&CDBETSplit::m_pOwner>),
    IDRefColumn("ETParentBranchID", DBMember<&CDBETSplit::m_nParentID>, "tiETBranch"),
    {"SplitLevel", kDBKindInteger, DBMember<&CDBETSplit::m_nSplitLevel>},
    {"SplitIndex", kDBKindInteger, DBMember<&CDBETSplit::m_nSplitIndex>},
    {"FreqQuality", kDBKindInteger, DBMember<&CDBETSplit::m_nFreqQuality>},
    RefColumn<"tdETLiteralD">("ETLiteralDID", DBMember<&CDBETSplit::m_pLiteral>),
    {"SplitSignificanceCoef", kDBKindDouble, DBMember<&CDBETSplit::m_dSplitSignificanceCoef>},
    ResultTaskColumn<CDBETSplit>(),
};

// BranchCategoryID and ClassCategoryID both refer to tmCategory through members of the same type,
// so the compiler would not notice if the two were exchanged.
constexpr DBColumnDef kBranchColumns[] = {
    RefColumn<"tiETSplit">("ETSplitID", DBMember<&CDBETBranch::m_pOwner>),
    RefColumn<"tmCategory">("BranchCategoryID", DBMember<&CDBETBranch::m_pBranchCategory>),
    RefColumn<"tsCompareType">("CategoryCompareTypeID", DBMember<&CDBETBranch::m_pCategoryCompareType>),
    {"FreqBranch", kDBKindInteger, DBMember<&CDBETBranch::m_nFreqBranch>},
    RefColumn<"tmCategory">("ClassCategoryID", DBMember<&CDBETBranch::m_pClassCategory>),
    {"FreqClass", kDBKindInteger, DBMember<&CDBETBranch::m_nFreqClass>},
    ResultTaskColumn<CDBETBranch>(),
};

constexpr DBColumnDef kTreeColumns[] = {
    RefColumn<"tiHypothesisET">("HypothesisETID", DBMember<&CDBETTree::m_pOwner>),
    {"FreqQuality", kDBKindInteger, DBMember<&CDBETTree::m_nFreqQuality>},
    ResultTaskColumn<CDBETTree>(),
};

// The parent is a row of this same table and may not have been read yet, hence an ID here too; the
// branch comes from another table and is bound as a pointer.
constexpr DBColumnDef kNodeColumns[] = {
    RefColumn<"tiETTree">("ETTreeID", DBMember<&CDBETNode::m_pOwner>),
    IDRefColumn("ETParentNodeID", DBMember<&CDBETNode::m_nParentID>, "tiETNode"),
    RefColumn<"tiETBranch">("ETBranchID", DBMember<&CDBETNode::m_pBranch>),
    {"FreqQuality", kDBKindInteger, DBMember<&CDBETNode::m_nFreqQuality>},
    ResultTaskColumn<CDBETNode>(),
};

constexpr DBColumnDef kRuleColumns[] = {
    RefColumn<"tiHypothesisET">("HypothesisETID", DBMember<&CDBETRule::m_pOwner>),
    {"Quality", kDBKindDouble, DBMember<&CDBETRule::m_dQuality>},
    ResultTaskColumn<CDBETRule>(),
};

constexpr DBColumnDef kCoefficientColumns[] = {
    RefColumn<"tiETRule">("ETRuleID", DBMember<&CDBETCoefficient::m_pOwner>),
    RefColumn<"tiETBranch">("ETBranchID", DBMember<&CDBETCoefficient::m_pBranch>),
    ResultTaskColumn<CDBETCoefficient>(),
};

constexpr DBColumnDef kTrunkColumns[] = {
    RefColumn<"tiHypothesisET">("HypothesisETID", DBMember<&CDBETTrunk::m_pOwner>),
    RefColumn<"tiETBranch">("ETBranchID", DBMember<&CDBETTrunk::m_pBranch>),
    {"Weight", kDBKindDouble, DBMember<&CDBETTrunk::m_dWeight>},
    ResultTaskColumn<CDBETTrunk>(),
};

} // namespace

std::span<const DBColumnDef> CDBHypothesisET::Columns() {
    return kDetailColumns;
}

std::span<const DBColumnDef> CDBETSplit::Columns() {
    return kSplitColumns;
}

// Defined here because CDBETBranch is only declared at the point where the header defines
// CDBETSplit.
CSortDBChildArray<CDBETSplit>& CDBETSplit::ParentList(CDBETBranch& branch) {
    return branch.m_childSplits;
}

std::span<const DBColumnDef> CDBETBranch::Columns() {
    return kBranchColumns;
}

std::span<const DBColumnDef> CDBETTree::Columns() {
    return kTreeColumns;
}

std::span<const DBColumnDef> CDBETNode::Columns() {
    return kNodeColumns;
}

std::span<const DBColumnDef> CDBETRule::Columns() {
    return kRuleColumns;
}

std::span<const DBColumnDef> CDBETCoefficient::Columns() {
    return kCoefficientColumns;
}

std::span<const DBColumnDef> CDBETTrunk::Columns() {
    return kTrunkColumns;
}

// The owner is a base class member, so it is set in the body and not in the initializer list. The
// body only stores the pointer; it does not enter the trunk in the detail's m_trunks.
CDBETTrunk::CDBETTrunk(long nID, CDBHypothesisET* pDetail, CDBETBranch* pBranch, double dWeight)
    : m_pBranch(pBranch), m_dWeight(dWeight) {
    SetID(nID);
    m_pOwner = pDetail;
}

// Needs the branch table of the same database; without a database or that table it returns false
// before any split is touched. For example, a split with m_nParentID 12 goes under the branch with
// ID 12, while one with 0 or -1 stays a root split.
bool CSortDBETSplitArray::LinkParentBranches() {
    const CDBObjectDatabase* pDatabase = GetDatabase();
    const auto* pBranches = pDatabase != nullptr ? pDatabase->GetTable<CSortDBETBranchArray>() : nullptr;
    return pBranches != nullptr && LinkParentRows(*this, *pBranches, kMissingParent);
}

// The array serves as both children and parents, so no other table is needed, but all nodes must
// be loaded first. That is why this can run from LinkLoadedRows, whereas the splits have to wait
// for another table.
bool CSortDBETNodeArray::LinkParentNodes() {
    return LinkParentRows(*this, *this, kMissingParent);
}
