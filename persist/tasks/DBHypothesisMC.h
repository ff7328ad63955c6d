#pragma once

// The clustering result of an MCluster hypothesis: its detail ("tiHypothesisMC") holds every cluster of the
// result ("tiMCCluster"); a cluster holds the values of its centre ("tiMCVectorI"), one per literal setting,
// and the clusters below it. A cluster names its parent cluster by ID only: the load links them once the
// clusters are loaded.

#include "persist/data/SortDBRecordArray.h"
#include "persist/tasks/DBResultOf.h"
#include "persist/tasks/ResultParentLinks.h"

#include <cstdint>
#include <span>
#include <string>

class CDBCategory;
class CDBMCCluster;
class CDBMCLiteralSettings;
class CDBMCVectorI;

class CDBHypothesisMC : public CDBHypothesisDetailOf<CDBHypothesisMC> {
public:
    static constexpr const char* kTableName = "tiHypothesisMC";
    static constexpr const char* kIDColumn = "HypothesisMCID";
    static constexpr int kObjectType = 578;
    static constexpr int kDataGroup = 3;
    static constexpr CDBHypothesisMC* CDBHypothesis::*kHeaderLink = &CDBHypothesis::m_pHypothesisMC;
    static std::span<const DBColumnDef> Columns();

    std::int32_t m_nFreq = 0;
    std::int32_t m_nFreqClass = 0;
    double m_dExtraDistanceAvgW = 0.0;

    CSortDBChildArray<CDBMCCluster> m_clusters;
};

class CDBMCCluster : public CDBNestedResultOf<CDBMCCluster, CDBHypothesisMC, CDBMCCluster> {
public:
    static constexpr const char* kTableName = "tiMCCluster";
    static constexpr const char* kIDColumn = "MCClusterID";
    static constexpr int kObjectType = 579;
    static constexpr int kDataGroup = 3;
    static constexpr bool kNewIDOnInsert = true;
    static std::span<const DBColumnDef> Columns();
    static auto& OwnerList(CDBHypothesisMC& detail, const CDBMCCluster&) { return detail.m_clusters; }
    static CSortDBChildArray<CDBMCCluster>& ParentList(CDBMCCluster& parent) { return parent.m_subClusters; }

    void AddVector(CDBMCVectorI* pVector) { m_vectors.AddChild(pVector); }

    std::int32_t m_nClusterIndex = 0;
    std::int32_t m_nFreq = 0;
    CDBCategory* m_pClassCategory = nullptr;
    std::int32_t m_nClassFreq = 0;
    double m_dIntraDistanceAvg = 0.0;
    double m_dIntraDistanceMin = 0.0;
    double m_dIntraDistanceMax = 0.0;
    std::string m_strRowIndexStr;

    CSortDBChildArray<CDBMCVectorI> m_vectors;
    CSortDBChildArray<CDBMCCluster> m_subClusters;
};

class CDBMCVectorI : public CDBResultChildOf<CDBMCVectorI, CDBMCCluster> {
public:
    static constexpr const char* kTableName = "tiMCVectorI";
    static constexpr const char* kIDColumn = "MCVectorIID";
    static constexpr int kObjectType = 580;
    static constexpr int kDataGroup = 3;
    static constexpr bool kNewIDOnInsert = false;
    static std::span<const DBColumnDef> Columns();
    static auto& OwnerList(CDBMCCluster& cluster, const CDBMCVectorI&) { return cluster.m_vectors; }

    CDBMCLiteralSettings* m_pLiteral = nullptr;
    double m_dValuePar = 0.0;
};

using CSortDBHypothesisMCArray = CSortDBRecordArray<CDBHypothesisMC>;
using CSortDBMCVectorIArray = CSortDBRecordArray<CDBMCVectorI>;

class CSortDBMCClusterArray : public CSortDBRecordArray<CDBMCCluster> {
public:
    // Puts each cluster under the cluster its MCParentClusterID names; a cluster naming no loaded cluster (but
    // for 0 and -1) stops the linking with its report and false.
    bool LinkParentClusters();

protected:
    bool LinkLoadedRows() override { return LinkParentClusters(); }
};
