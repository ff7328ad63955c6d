/*
 * Holds the model side of one stored cluster set: loading and deleting it, answering name lookups,
 * ordering it against other sets and placing data rows in its clusters. InitFromDB builds the
 * cluster objects, and clusters enter and leave m_clusters through AddCluster and RemoveCluster.
 * The text, highlight, comparison and column methods all work from DistinctLiterals, a sorted list
 * built on first use and then kept, so the clusters have to be loaded before it. Row lookups go
 * through IndexMemberRows, whose map is rebuilt when the cluster list or the task's algorithm
 * changes.
 */
#include "model/hypotheses/OVHypothesisMC.h"

#include "base/Numbers.h"
#include "base/RandMother.h"
#include "model/FrequencyTableInputs.h"
#include "model/OVAttribute.h"
#include "model/TagOVObjectMap.h"
#include "model/hypotheses/HypothesisHighlights.h"
#include "model/hypotheses/MCDistance.h"
#include "model/tasks/OVTaskMC.h"
#include "model/tasks/ProcedureTask.h"
#include "persist/data/RecordTransaction.h"

#include <vector>

namespace {

constexpr long kKMeans = 1;
constexpr long kRBKMeans = 2;
constexpr long kHAC = 3;

const COVMCLiteralSettings& LiteralAt(const CExtObArray& literals, int nIndex) {
    // The cast is unchecked, so the array must hold COVMCLiteralSettings objects and nIndex must
    // be within it.
    return *static_cast<const COVMCLiteralSettings*>(literals.GetAt(nIndex));
}

std::string LiteralAttributeName(const COVMCLiteralSettings& literal) {
    return literal.GetAttribute() != nullptr ? literal.GetAttribute()->GetLiteralName() : std::string("?");
}

int CompareInts(int nFirst, int nSecond) {
    // Compares instead of subtracting, since a difference can overflow int: -2147483648 minus 1
    // does not fit.
    return nFirst < nSecond ? -1 : (nFirst > nSecond ? 1 : 0);
}

} // namespace

COVHypothesisMC::COVHypothesisMC(COVTaskTop* pTask, CDBHypothesis* pRecord) : COVHypothesis(pTask, pRecord) {
    // The list only borrows literals that the clusters' vectors point to, so it must not delete
    // them.
    m_distinctLiterals.SetOwning(false);
}

const COVTaskMC& COVHypothesisMC::GetMCTask() const {
    // The downcast is unchecked: the hypothesis must have been created under a COVTaskMC.
    return static_cast<const COVTaskMC&>(*GetTask());
}

// Removes dependents before the record they hang on. The first step that fails returns false, and
// the steps after it do not run.
bool COVHypothesisMC::Delete() {
    // Deepest clusters last in the list: deleting from the end takes each sub-cluster before its parent.
    if (!DeleteLastFirst(m_clusters)) {
        return false;
    }
    if (CDBHypothesisMC* pDetail = GetDetail()) {
        if (!pDetail->DBDelete()) {
            return false;
        }
        // Disposed of only once DBDelete has succeeded; after a failure the detail object stays in
        // place.
        CRecordTransaction::Dispose(pDetail);
    }
    return COVHypothesis::Delete();
}

bool COVHypothesisMC::GetParam(std::string& strText, std::string_view strName) {
    // The function's result says whether the name was handled and bAnswer what the answer is. A
    // handled name ends here even when bAnswer is false; only unknown names reach the base.
    if (bool bAnswer = false; GetProcedureParam(*this, GetDetail(), strText, strName, bAnswer)) {
        return bAnswer;
    }
    return COVHypothesis::GetParam(strText, strName);
}

bool COVHypothesisMC::GetArray(CExtObArray*& pArray, std::string_view strName) {
    // The base is asked first, so one of its names would win over an equal name here.
    if (COVHypothesis::GetArray(pArray, strName)) {
        return true;
    }
    CTagOVObjectArrayMap arrays("ZurExport.OVHypothesisMC.Array");
    arrays.AddArray("MCCluster", &m_clusters);
    return arrays.FindArray(strName, pArray);
}

bool COVHypothesisMC::InitFromDB() {
    if (!COVHypothesis::InitFromDB()) {
        return false;
    }
    const CSortDBChildArray<CDBMCCluster>& records = GetDetail()->m_clusters;
    for (int i = 0; i < records.GetSize(); ++i) {
        CDBMCCluster* pRecord = records.GetAt(i);
        // Only records without a parent are created here, as top-level clusters. Creating the
        // others here as well would give them no parent cluster.
        if (pRecord->m_pParent == nullptr && !InitModelObject(new COVMCCluster(this, nullptr, pRecord))) {
            return false;
        }
    }
    const CDBHypothesisMC& detail = *GetDetail();
    // Has to follow the loop, because the statistics are computed from the leaf clusters it loads.
    m_statistics.SetFromHypothesis(detail.m_nFreq, detail.m_nFreqClass, detail.m_dExtraDistanceAvgW,
                                   GetLeafClusters(*this));
    return true;
}

int COVHypothesisMC::GetLiteralCount() const {
    return GetAttributeCount() + CountLiterals({HypothesisRole::Condition});
}

std::string COVHypothesisMC::AttributeNamesText() const {
    // The dash stands for a set without clusters; clusters without any literal give an empty
    // string instead.
    if (m_clusters.GetSize() == 0) {
        return "-";
    }
    const CExtObArray& literals = DistinctLiterals();
    std::string strNames;
    for (int i = 0; i < literals.GetSize(); ++i) {
        strNames += (i == 0 ? "" : ", ") + LiteralAttributeName(LiteralAt(literals, i));
    }
    return strNames;
}

std::string COVHypothesisMC::GetText() const {
    std::string strText = std::to_string(GetClusterCount()) + "C," + std::to_string(GetAttributeCount()) + "A: (" +
                          AttributeNamesText() + ")";
    AppendConditionText(strText);
    return strText;
}

void COVHypothesisMC::FillHighlights(CHypothesisHighlightArray& highlights) const {
    highlights.AddName(this, std::to_string(GetClusterCount()));
    highlights.AddPlain(this, "C");
    // The target class appears only in the highlights; GetText leaves it out.
    if (const COVAttribute* pClass = GetMCTask().GetTargetClass()) {
        highlights.AddPlain(this, " (" + pClass->GetName() + ")");
    }
    highlights.AddPlain(this, ", ");
    highlights.AddName(this, std::to_string(GetAttributeCount()));
    highlights.AddPlain(this, "A: ");
    if (m_clusters.GetSize() == 0) {
        highlights.AddPlain(this, "-");
    }
    const CExtObArray& literals = DistinctLiterals();
    for (int i = 0; i < literals.GetSize(); ++i) {
        if (i > 0) {
            highlights.AddPlain(this, ", ");
        }
        // Each name is tied to its own literal, whereas the surrounding pieces are tied to the
        // hypothesis.
        highlights.AddPlain(&LiteralAt(literals, i), LiteralAttributeName(LiteralAt(literals, i)));
    }
    AppendConditionHighlights(highlights);
}

int COVHypothesisMC::CompareDetail(const COVHypothesis& other) const {
    const auto* pOther = dynamic_cast<const COVHypothesisMC*>(&other);
    // A hypothesis of another kind counts as equal, leaving the order to the caller.
    if (pOther == nullptr) {
        return 0;
    }
    if (int nResult = CompareInts(GetClusterCount(), pOther->GetClusterCount()); nResult != 0) {
        return nResult;
    }
    if (int nResult = CompareInts(m_clusters.GetSize(), pOther->m_clusters.GetSize()); nResult != 0) {
        return nResult;
    }
    const CExtObArray& mine = DistinctLiterals();
    const CExtObArray& theirs = pOther->DistinctLiterals();
    // Compares position by position up to the shorter list. Orders 1, 4 against 1, 6, 7 tie at the
    // first place and give -1 at the second; 1, 4 against 1, 4, 7 tie throughout, and the sizes
    // below decide.
    for (int i = 0; i < mine.GetSize() && i < theirs.GetSize(); ++i) {
        if (int nResult = CompareInts(LiteralAt(mine, i).GetOrder(), LiteralAt(theirs, i).GetOrder()); nResult != 0) {
            return nResult;
        }
    }
    return CompareInts(mine.GetSize(), theirs.GetSize());
}

void COVHypothesisMC::CollectDataColumns(CSortObArray& columns) const {
    COVHypothesis::CollectDataColumns(columns);
    const CExtObArray& literals = DistinctLiterals();
    for (int i = 0; i < literals.GetSize(); ++i) {
        const COVAttribute* pAttribute = LiteralAt(literals, i).GetAttribute();
        if (COVDataColumn* pColumn = pAttribute != nullptr ? pAttribute->GetDataColumn() : nullptr) {
            // Several attributes can rest on one data column, which must still be listed once.
            columns.AddIfAbsent(pColumn);
        }
    }
}

int COVHypothesisMC::GetClusterCount() const {
    switch (GetMCTask().GetAlgorithmTypeID()) {
    case kKMeans:
        return m_clusters.GetSize();
    case kHAC:
        return GetTopLevelClusterCount();
    // Bisection (kRBKMeans) and any other algorithm ID count leaves. Take a root split into A and
    // B, with A split again into two: of the five clusters kHAC counts 1 and this branch 3.
    default:
        return GetLeafClusterCount();
    }
}

int COVHypothesisMC::GetTopLevelClusterCount() const {
    int nCount = 0;
    for (int i = 0; i < m_clusters.GetSize(); ++i) {
        nCount += m_clusters.GetAt(i)->IsTopLevel() ? 1 : 0;
    }
    return nCount;
}

int COVHypothesisMC::GetLeafClusterCount() const {
    int nCount = 0;
    for (int i = 0; i < m_clusters.GetSize(); ++i) {
        nCount += m_clusters.GetAt(i)->IsLeaf() ? 1 : 0;
    }
    return nCount;
}

const CExtObArray& COVHypothesisMC::DistinctLiterals() const {
    if (m_bDistinctCollected) {
        return m_distinctLiterals;
    }
    // A separate flag is used rather than a test for an empty list, so that a set without literals
    // is not scanned again on each call.
    m_bDistinctCollected = true;
    for (int i = 0; i < m_clusters.GetSize(); ++i) {
        const COVMCCluster& cluster = *m_clusters.GetAt(i);
        // The top-level test sits in the loop condition, so the vectors of a sub-cluster are
        // skipped altogether.
        for (int j = 0; cluster.IsTopLevel() && j < cluster.GetVectors().GetSize(); ++j) {
            COVMCLiteralSettings* pLiteral = cluster.GetVectors().GetAt(j)->GetLiteral();
            if (m_distinctLiterals.Find(pLiteral) >= 0) {
                continue;
            }
            int nAt = 0;
            // Finds the insertion place that keeps the list sorted: with literals ranking 1, 3, 5
            // and a new one ranking 4, nAt stops at 2.
            while (nAt < m_distinctLiterals.GetSize() &&
                   CompareMCLiterals(LiteralAt(m_distinctLiterals, nAt), *pLiteral) < 0) {
                ++nAt;
            }
            m_distinctLiterals.InsertAt(nAt, pLiteral);
        }
    }
    return m_distinctLiterals;
}

bool COVHypothesisMC::GetAttributes(CExtObArray& literals) const {
    // The caller's array must not delete the literals it is lent.
    literals.SetOwning(false);
    const CExtObArray& distinct = DistinctLiterals();
    for (int i = 0; i < distinct.GetSize(); ++i) {
        literals.Add(distinct.GetAt(i));
    }
    return distinct.GetSize() > 0;
}

int COVHypothesisMC::GetAttributeCount() const {
    return DistinctLiterals().GetSize();
}

bool COVHypothesisMC::GetFinalClusters(CExtObArray& clusters) const {
    clusters.SetOwning(false);
    // Appends without clearing, so the array should come in empty for the result to tell whether
    // this set has assignable clusters.
    for (int i = 0; i < m_clusters.GetSize(); ++i) {
        if (m_clusters.GetAt(i)->IsAssignable()) {
            clusters.Add(m_clusters.GetAt(i));
        }
    }
    return clusters.GetSize() > 0;
}

bool COVHypothesisMC::ParseMemberRows() {
    if (!m_bRowsParsed) {
        m_bRowsParsed = true;
        m_bRowsRead = true;
        for (int i = 0; i < m_clusters.GetSize(); ++i) {
            // The call stands left of the && so that each cluster is parsed even after an earlier
            // one failed; swapped, the first failure would stop the rest from being read.
            m_bRowsRead = m_clusters.GetAt(i)->ParseMemberRows() && m_bRowsRead;
        }
    }
    return m_bRowsRead;
}

bool COVHypothesisMC::HasMemberRows() {
    IndexMemberRows();
    // An index that is complete but empty means that no rows were stored, which is not the same as
    // a list that failed to parse.
    return m_bIndexComplete && !m_memberClusters.empty();
}

COVMCCluster* COVHypothesisMC::FindMemberCluster(long nRow) {
    IndexMemberRows();
    const auto found = m_memberClusters.find(nRow);
    return found != m_memberClusters.end() ? found->second : nullptr;
}

void COVHypothesisMC::AddCluster(COVMCCluster* pCluster) {
    AddToModelArray(m_clusters, pCluster);
    m_bIndexed = false;
}

void COVHypothesisMC::RemoveCluster(const COVMCCluster* pCluster) {
    RemoveFromModelArray(m_clusters, pCluster);
    // The index holds plain cluster pointers, so it must be rebuilt before the next lookup or it
    // could return the removed cluster.
    m_bIndexed = false;
}

void COVHypothesisMC::IndexMemberRows() {
    const long nAlgorithm = GetMCTask().GetAlgorithmTypeID();
    // The algorithm is part of the check because it decides which clusters are assignable.
    if (m_bIndexed && m_nIndexedAlgorithm == nAlgorithm) {
        return;
    }
    m_memberClusters.clear();
    m_bIndexComplete = true;
    for (int i = 0; i < m_clusters.GetSize(); ++i) {
        COVMCCluster* pCluster = m_clusters.GetAt(i);
        if (!pCluster->IsAssignable()) {
            continue;
        }
        // A list that cannot be read keeps the rows read before the fault.
        m_bIndexComplete = pCluster->ParseMemberRows() && m_bIndexComplete;
        const CLongArray& rows = pCluster->GetMemberRows();
        for (int r = 0; r < rows.GetSize(); ++r) {
            // emplace leaves an existing key alone, so a row listed by two clusters stays with the
            // first in list order.
            m_memberClusters.emplace(rows.GetAt(r), pCluster);
        }
    }
    m_nIndexedAlgorithm = nAlgorithm;
    m_bIndexed = true;
}

COVMCCluster* COVHypothesisMC::FindNearestCluster(int nRow, const CDoubleArray& point, double& dDistance,
                                                  const CExtObArray& literals, long nDistanceType,
                                                  CRandMother& generator) {
    // Set first, so that each return without a cluster leaves the distance undefined.
    dDistance = kUndefinedDouble;
    const std::vector<SMCCoordinate> coordinates = MCCoordinatesOf(literals);
    const long nAlgorithm = GetMCTask().GetAlgorithmTypeID();
    if (nAlgorithm == kHAC) {
        // Agglomerative sets go by the stored membership, not by distance; the distance to the
        // found cluster's centre is only reported.
        COVMCCluster* pCluster = FindMemberCluster(nRow);
        if (pCluster != nullptr) {
            dDistance = MCDistance(nDistanceType, point, pCluster->GetCenter(), coordinates);
        }
        return pCluster;
    }
    if (nAlgorithm != kKMeans && nAlgorithm != kRBKMeans) {
        return nullptr;
    }
    std::vector<COVMCCluster*> nearest;
    double dBest = kUndefinedDouble;
    for (int i = 0; i < m_clusters.GetSize(); ++i) {
        COVMCCluster* pCluster = m_clusters.GetAt(i);
        if (!pCluster->IsAssignable()) {
            continue;
        }
        const double dThis = MCDistance(nDistanceType, point, pCluster->GetCenter(), coordinates);
        // A cluster without a distance (a centre of another length) is never the nearest.
        if (IsNaNDouble(dThis)) {
            continue;
        }
        // The first usable cluster always counts as better, because dBest is still undefined then.
        // Distances 2.0, 1.5, 1.5 leave the second and third clusters in nearest.
        const int nOrder = nearest.empty() ? -1 : CompareDouble(dThis, dBest);
        if (nOrder < 0) {
            nearest.assign(1, pCluster);
            dBest = dThis;
        } else if (nOrder == 0) {
            nearest.push_back(pCluster);
        }
    }
    if (nearest.empty()) {
        return nullptr;
    }
    dDistance = dBest;
    const int nCount = static_cast<int>(nearest.size());
    // The generator is drawn from only for a real tie, so rows with a single nearest cluster do
    // not advance its sequence.
    return nearest[static_cast<std::size_t>(nCount == 1 ? 0 : generator.RandomIndex(nCount))];
}
