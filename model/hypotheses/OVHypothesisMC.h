#pragma once

// The hypothesis of an MCluster task: one cluster set, loaded from its detail row ("tiHypothesisMC") with its
// clusters ("tiMCCluster") and their centres ("tiMCVectorI"). It counts its clusters as its task's algorithm
// sees them, describes itself in one line and in its text reports, gives the statistics of its leaf clusters and
// assigns a data row to the nearest of the clusters that rows are assigned to.

#include "kernel/MCCetnost.h"
#include "model/hypotheses/OVHypothesis.h"
#include "model/hypotheses/OVMCCluster.h"

#include <string>
#include <string_view>
#include <unordered_map>

class CDoubleArray;
class CRandMother;
class COVTaskMC;

class COVHypothesisMC : public COVHypothesis {
public:
    using Detail = CDBHypothesisMC;

    COVHypothesisMC(COVTaskTop* pTask, CDBHypothesis* pRecord);

    // The clusters (each with its sub-clusters and vectors), the detail row, then the hypothesis.
    bool Delete() override;
    // A column of the detail row (or a path through a row it refers to); else the base's names.
    bool GetParam(std::string& strText, std::string_view strName) override;
    // The base's arrays, then "MCCluster" (every cluster).
    bool GetArray(CExtObArray*& pArray, std::string_view strName) override;
    // The base's load, the clusters from the top level down, then the statistics.
    bool InitFromDB() override;
    // The distinct attributes and the condition's literals.
    int GetLiteralCount() const override;
    // "3C,2A: (Age, Sex) / Region(north)".
    std::string GetText() const override;
    void FillHighlights(CHypothesisHighlightArray& highlights) const override;
    // Fewer clusters first (as each one's algorithm counts them), then fewer clusters in all, then the distinct
    // attributes pairwise by their literals' order, then the shorter list.
    int CompareDetail(const COVHypothesis& other) const override;
    // The base's, then the data columns of the distinct attributes.
    void CollectDataColumns(CSortObArray& columns) const override;
    void WriteReport(COutputASCII& document) const override;
    void WriteValueRow(COutputASCII& document) const override;
    std::vector<SReportValueTable> GetValueTables() const override;

    // The algorithm's count: every cluster of a flat k-means set, the top-level clusters of a hierarchical
    // agglomerative set, the leaves of the others.
    int GetClusterCount() const;
    int GetTopLevelClusterCount() const;
    int GetLeafClusterCount() const;
    // The MCluster literals of the top-level clusters' vectors, each once, in literal order (the array does not
    // own them); true when there is any.
    bool GetAttributes(CExtObArray& literals) const;
    int GetAttributeCount() const;
    // The clusters that rows are assigned to (the array does not own them); true when there is any.
    bool GetFinalClusters(CExtObArray& clusters) const;
    // The cluster of the data row whose point is given: for k-means and bisection the nearest assignable cluster by
    // the distance type over the literals (weighted by their normalised weights), a tie broken by the generator;
    // for hierarchical agglomeration the first top-level cluster that lists the row. Null, with the undefined
    // distance, when there is none.
    COVMCCluster* FindNearestCluster(int nRow, const CDoubleArray& point, double& dDistance,
                                     const CExtObArray& literals, long nDistanceType, CRandMother& generator);

    CDBHypothesisMC* GetDetail() const { return GetRecord()->m_pHypothesisMC; }
    const COVTaskMC& GetMCTask() const;
    const CSortOVMCClusterOrderArray& GetClusters() const { return m_clusters; }
    const CMCCetnost& GetStatistics() const { return m_statistics; }
    // Reads the member rows of every cluster once; false when a list could not be read.
    bool ParseMemberRows();
    // Whether the clusters that rows are assigned to list their member rows, every list readable: a result stored
    // without them lists none.
    bool HasMemberRows();
    // The first cluster that rows are assigned to, in list order, whose member rows hold the row; null when none
    // does.
    COVMCCluster* FindMemberCluster(long nRow);

    // Called by the clusters' Attach and Detach.
    void AddCluster(COVMCCluster* pCluster);
    void RemoveCluster(const COVMCCluster* pCluster);

private:
    // The distinct attributes, collected on first use.
    const CExtObArray& DistinctLiterals() const;
    // Their literal names, joined by ", "; "-" for a set without clusters.
    std::string AttributeNamesText() const;
    void WriteFinalClusters(COutputASCII& document) const;
    void WriteHierarchy(COutputASCII& document) const;
    void WriteHierarchyOf(COutputASCII& document, const COVMCCluster& cluster, const std::string& strPrefix) const;
    // Whether the cluster is the last of its siblings: the last sub-cluster of its parent, or a top-level cluster
    // with no top-level cluster after it.
    bool IsLastSibling(const COVMCCluster& cluster) const;
    // The member rows of the clusters that rows are assigned to under the task's algorithm, each row with the
    // first such cluster that lists it; built on first use and again when the algorithm or the clusters change.
    void IndexMemberRows();

    CSortOVMCClusterOrderArray m_clusters;
    CMCCetnost m_statistics;
    mutable CExtObArray m_distinctLiterals;
    mutable bool m_bDistinctCollected = false;
    bool m_bRowsParsed = false;
    bool m_bRowsRead = false;
    std::unordered_map<long, COVMCCluster*> m_memberClusters;
    bool m_bIndexed = false;
    long m_nIndexedAlgorithm = 0;
    bool m_bIndexComplete = false;
};
