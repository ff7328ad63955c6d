#pragma once

// One cluster of an MCluster result and the coordinates of its centre. A cluster has a frequency, its
// intra-cluster distances and the rows it holds; an algorithm that builds a tree of clusters gives it a parent and
// sub-clusters. A centre coordinate (COVMCVector) is the value of one MCluster literal's attribute, on the scale
// 0 .. 1 of the attribute's category positions.

#include "base/DoubleArray.h"
#include "base/LongArray.h"
#include "base/TypedObArray.h"
#include "model/DBWrap.h"
#include "model/SortDBWrapArray.h"
#include "persist/tasks/DBHypothesisMC.h"

#include <string>
#include <string_view>
#include <vector>

class COVCategory;
class COVHypothesisMC;
class COVMCCluster;
class COVMCLiteralSettings;

// Negative, zero or positive as the first literal comes before the second: by the Order of its partial cedent,
// then by its own Order, then by identifier.
int CompareMCLiterals(const COVMCLiteralSettings& first, const COVMCLiteralSettings& second);

// A centre coordinate (0 .. 1 over the positions of the categories) in terms of the categories: between numeric
// categories (values, one per name) the interpolated value; otherwise the name of the category it stands on, or
// the two it lies between with their shares ("a3 {50 % : 50 %} a4"). A single category is its name.
std::string MCCoordinateText(double dValue, const std::vector<std::string>& names, const std::vector<double>& values);

class COVMCVector : public CDBWrap {
public:
    // The literal is the task's MCluster literal that the record names.
    COVMCVector(COVMCCluster* pCluster, CDBMCVectorI* pRecord);

    // In its cluster's vectors.
    bool IsValid() const override;
    void Attach() override;
    void Detach() override;
    // Refuses, with a message in the log, a record whose literal the task does not have.
    bool InitFromDB() override;
    // "" and "Name": the text; else a column of the record.
    bool GetParam(std::string& strText, std::string_view strName) override;

    // "Age= 0.50000000".
    std::string GetText() const;
    // The coordinate in the attribute's terms: an interpolated value of numeric categories, the name of the
    // category it stands on, or the two categories it lies between with their shares.
    std::string GetValueText() const;

    CDBMCVectorI* GetRecord() const { return static_cast<CDBMCVectorI*>(m_pDBObject); }
    COVMCCluster* GetCluster() const { return m_pCluster; }
    COVMCLiteralSettings* GetLiteral() const { return m_pLiteral; }
    double GetValue() const { return GetRecord()->m_dValuePar; }

private:
    COVMCCluster* m_pCluster;
    COVMCLiteralSettings* m_pLiteral;
};

// Ordered as their literals (CompareMCLiterals), then by identifier.
class CSortOVMCVectorOrderArray : public CTypedObArray<COVMCVector, CSortDBWrapArray> {
public:
    int Compare(const CObject* pElement, const CObject* pSought) const override;
    bool FindIDPos(int nID, int& nIndex) const override { return FindIDLinear(nID, nIndex); }
};

// By level (top-level first), then by ClusterIndex, then by identifier; duplicates allowed.
class CSortOVMCClusterOrderArray : public CTypedObArray<COVMCCluster, CSortDBWrapArray> {
public:
    CSortOVMCClusterOrderArray() { SetAllowDuplicates(true); }
    int Compare(const CObject* pElement, const CObject* pSought) const override;
    bool FindIDPos(int nID, int& nIndex) const override { return FindIDLinear(nID, nIndex); }
};

class COVMCCluster : public CDBWrap {
public:
    // A top-level cluster without a parent.
    COVMCCluster(COVHypothesisMC* pHypothesis, COVMCCluster* pParent, CDBMCCluster* pRecord);

    // Its sub-clusters, its vectors, then its row.
    bool Delete() override;
    // In its parent's sub-clusters, or, at the top level, in its hypothesis's clusters.
    bool IsValid() const override;
    // Into (out of) its hypothesis's clusters and its parent's sub-clusters.
    void Attach() override;
    void Detach() override;
    // Attach, its vectors and centre, then its sub-clusters the same way; false at the first that refuses.
    bool InitFromDB() override;
    // "" and "Name": the text; "IsTopLevel": "Y" or "N"; "ClusterLevel": the level; else a column of the record.
    bool GetParam(std::string& strText, std::string_view strName) override;
    // "MCVector" and "MCCluster" (the sub-clusters).
    bool GetArray(CExtObArray*& pArray, std::string_view strName) override;
    // The default's, and the parent.
    bool GetReferencedObjects(CExtObArray& objects) override;

    bool IsTopLevel() const { return m_pParent == nullptr; }
    bool IsLeaf() const { return m_subClusters.GetSize() == 0; }
    // The number of its ancestors.
    int GetLevel() const;
    // Whether rows are assigned to it: every cluster of a flat k-means set, the top-level ones of a hierarchical
    // agglomerative set, and the leaves of the other algorithms.
    bool IsAssignable() const;
    // "2" for the top-level cluster of index 1, "2.1" for its sub-cluster of index 0.
    std::string GetPathName() const;
    // "2.1: Size= 5; {Age= 0.50000000, Sex= 1.00000000}".
    std::string GetText() const;
    // "(0.50000000; 1.00000000)".
    std::string GetCenterText() const;
    // The category of the task's class attribute that the record names; null without one.
    COVCategory* GetClassCategory() const;

    CDBMCCluster* GetRecord() const { return static_cast<CDBMCCluster*>(m_pDBObject); }
    COVHypothesisMC* GetHypothesis() const { return m_pHypothesis; }
    COVMCCluster* GetParent() const { return m_pParent; }
    const CDoubleArray& GetCenter() const { return m_center; }
    const CSortOVMCVectorOrderArray& GetVectors() const { return m_vectors; }
    const CSortOVMCClusterOrderArray& GetSubClusters() const { return m_subClusters; }
    // The rows the cluster holds, read from the record on first use of the hypothesis (ParseMemberRows).
    const CLongArray& GetMemberRows() const { return m_memberRows; }
    bool HasMemberRow(long nRow) const;
    // Reads the record's list "{3,17,20}" into the member rows; false at a piece that is no number (the rows read
    // before it stay). Read once: a second call answers as the first did.
    bool ParseMemberRows();

    // Called by the sub-clusters' and vectors' Attach and Detach.
    void AddSubCluster(COVMCCluster* pCluster) { AddToModelArray(m_subClusters, pCluster); }
    void RemoveSubCluster(const COVMCCluster* pCluster) { RemoveFromModelArray(m_subClusters, pCluster); }
    void AddVector(COVMCVector* pVector) { AddToModelArray(m_vectors, pVector); }
    void RemoveVector(const COVMCVector* pVector) { RemoveFromModelArray(m_vectors, pVector); }

private:
    COVHypothesisMC* m_pHypothesis;
    COVMCCluster* m_pParent;
    CDoubleArray m_center;
    CLongArray m_memberRows;
    bool m_bRowsParsed = false;
    bool m_bRowsFailed = false;
    CSortOVMCVectorOrderArray m_vectors;
    // The hypothesis owns every cluster.
    CSortOVMCClusterOrderArray m_subClusters;
};
