/*
 * Binds the members of the three clustering result classes to their table columns and links loaded
 * clusters into a tree. Each Columns() hands out a view of a constant array, not a copy, so a new
 * stored member needs an entry in its array as well as a declaration. Linking is a step of its
 * own, run from LinkLoadedRows().
 */
#include "persist/tasks/DBHypothesisMC.h"

#include "persist/data/DBCategory.h"
#include "persist/tasks/DBETMCSettings.h"

namespace {

constexpr DBColumnDef kDetailColumns[] = {
    RefColumn<"tiHypothesis">("HypothesisID", DBMember<&CDBHypothesisMC::m_pHypothesis>),
    {"Freq", kDBKindInteger, DBMember<&CDBHypothesisMC::m_nFreq>},
    {"FreqClass", kDBKindInteger, DBMember<&CDBHypothesisMC::m_nFreqClass>},
    {"ExtraDistanceAvgW", kDBKindDouble, DBMember<&CDBHypothesisMC::m_dExtraDistanceAvgW>},
    ResultTaskColumn<CDBHypothesisMC>(),
};

// The parent is bound as the number m_nParentID and not as a pointer, because it is a row of this
// same table and may not have been read yet.
constexpr DBColumnDef kClusterColumns[] = {
    RefColumn<"tiHypothesisMC">("HypothesisMCID", DBMember<&CDBMCCluster::m_pOwner>),
    IDRefColumn("MCParentClusterID", DBMember<&CDBMCCluster::m_nParentID>, "tiMCCluster"),
    {"ClusterIndex", kDBKindInteger, DBMember<&CDBMCCluster::m_nClusterIndex>},
    {"Freq", kDBKindInteger, DBMember<&CDBMCCluster::m_nFreq>},
    RefColumn<"tmCategory">("ClassCategoryID", DBMember<&CDBMCCluster::m_pClassCategory>),
    {"ClassFreq", kDBKindInteger, DBMember<&CDBMCCluster::m_nClassFreq>},
    {"IntraDistanceAvg", kDBKindDouble, DBMember<&CDBMCCluster::m_dIntraDistanceAvg>},
    {"IntraDistanceMin", kDBKindDouble, DBMember<&CDBMCCluster::m_dIntraDistanceMin>},
    {"IntraDistanceMax", kDBKindDouble, DBMember<&CDBMCCluster::m_dIntraDistanceMax>},
    {"RowIndexStr", kDBKindMemo, DBMember<&CDBMCCluster::m_strRowIndexStr>},
    ResultTaskColumn<CDBMCCluster>(),
};

constexpr DBColumnDef kVectorColumns[] = {
    RefColumn<"tiMCCluster">("MCClusterID", DBMember<&CDBMCVectorI::m_pOwner>),
    RefColumn<"tdMCLiteralD">("MCLiteralDID", DBMember<&CDBMCVectorI::m_pLiteral>),
    {"ValuePar", kDBKindDouble, DBMember<&CDBMCVectorI::m_dValuePar>},
    ResultTaskColumn<CDBMCVectorI>(),
};

} // namespace

std::span<const DBColumnDef> CDBHypothesisMC::Columns() {
    return kDetailColumns;
}

std::span<const DBColumnDef> CDBMCCluster::Columns() {
    return kClusterColumns;
}

std::span<const DBColumnDef> CDBMCVectorI::Columns() {
    return kVectorColumns;
}

// The array is passed twice because the clusters to link and their possible parents are rows of
// the same table.
bool CSortDBMCClusterArray::LinkParentClusters() {
    return LinkParentRows(*this, *this, "Could not find the referenced MCCluster (ID= %d)!");
}
