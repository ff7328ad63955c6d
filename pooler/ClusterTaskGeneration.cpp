/*
 * Turns a loaded MCluster task into the description the generation takes, runs it, and writes what
 * it kept as database rows. PrepareProcedure fills m_generation and, through PrepareAttributes,
 * m_literals; it has to succeed before a run means anything. RunProcedure lets the base class do
 * the run, then reads the counts in m_result to tell the user what was passed over. InsertFound
 * and StoreRanges read the same m_result afterwards. The order of the clustering literals ties the
 * steps together: centre value d of a cluster belongs to m_literals[d].
 */
#include "pooler/ClusterTaskGeneration.h"

#include "model/OVAttribute.h"
#include "model/OVCategory.h"
#include "model/OVTask.h"
#include "model/hypotheses/MCDistance.h"
#include "model/tasks/OVMCCedentSettings.h"
#include "model/tasks/OVTaskMC.h"
#include "persist/data/RecordMessages.h"
#include "persist/tasks/DBETMCSettings.h"
#include "persist/tasks/DBHypothesis.h"
#include "persist/tasks/DBHypothesisMC.h"
#include "persist/tasks/DBTask.h"
#include "persist/tasks/DBTaskMC.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Used both to read the condition's settings and to store its literals, so the two sides have to
// keep the same number.
constexpr long kCondition = 4;

// A missing row reads as 0, which lets PrepareProcedure range-check an unset linkage without
// testing the pointer first.
long RowID(const CDBObject* pRow) {
    return pRow != nullptr ? pRow->GetID() : 0;
}

// "{3,17,20}".
std::string RowListText(const std::vector<int>& rows) {
    // The separator goes before every number but the first, so an empty list gives "{}".
    std::string strText = "{";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        strText += (i == 0 ? "" : ",") + std::to_string(rows[i]);
    }
    return strText + "}";
}

// What each kind of set not kept says, by ClusterSetRefusal.
constexpr const char* kSetRefusals[] = {
    "%d had a cluster that came out empty",
    "%d had a final cluster of fewer rows than FreqClusterMin",
    "%d had a larger intra-cluster distance than IntraExtraDistanceRatioMax allows",
    "%d had fewer rows in their clusters' classes than FreqQualityMin asks",
};
// A refusal added to the enumeration without a text here stops the build. Only the number of texts
// is checked, not their order, which has to follow the enumeration by hand.
static_assert(std::size(kSetRefusals) == static_cast<std::size_t>(ClusterSetRefusal::Count));

// Why a run kept no set of clusters: the target range that holds no number of clusters, the conditions passed over
// and the sets made but not kept.
std::string NoSetKept(const ClusterGenerationTask& task, const ClusterGenerationResult& result) {
    std::vector<std::string> reasons;
    // The range is narrowed to at least 1 cluster and at most ClusterCountMax before it is tested.
    // With a minimum of 5 and a maximum of 3, 5 > 3 holds and the reason is given; with 2, 10 and
    // a ClusterCountMax of 500, 2 > 10 fails and it is not.
    if (std::max(1, task.nClustersMin) > std::min(task.nClustersMax, task.nClusterCountMax)) {
        reasons.push_back(FormatRecordMessage("the numbers of clusters sought, from TargetClusterMin = %d to "
                                              "TargetClusterMax = %d, hold none of at most ClusterCountMax = %d",
                                              task.nClustersMin, task.nClustersMax, task.nClusterCountMax));
    }
    if (result.nConditionsTooSmall > 0) {
        reasons.push_back(FormatRecordMessage("%d conditions had fewer rows to cluster than FreqTotalMin = %d",
                                              static_cast<int>(result.nConditionsTooSmall),
                                              static_cast<int>(task.nLeastConditionRows)));
    }
    // Index i is the ClusterSetRefusal value in both arrays. Several refusals can be reported
    // together, each with its own count.
    for (std::size_t i = 0; i < std::size(kSetRefusals); ++i) {
        if (result.setsRefused[i] > 0) {
            reasons.push_back("of the sets made, " +
                              FormatRecordMessage(kSetRefusals[i], static_cast<int>(result.setsRefused[i])));
        }
    }
    std::string strText = "No set of clusters was kept: ";
    // With nothing counted and a range that holds some number of clusters, the message falls back
    // to the least number of rows a condition needs.
    if (reasons.empty()) {
        return strText + FormatRecordMessage("no condition had FreqTotalMin = %d rows to cluster",
                                             static_cast<int>(task.nLeastConditionRows));
    }
    for (std::size_t i = 0; i < reasons.size(); ++i) {
        strText += (i == 0 ? "" : "; ") + reasons[i];
    }
    return strText;
}

} // namespace

ClusterTaskGeneration::ClusterTaskGeneration(COVTask& task) : ProcedureGenerationOf(task) {}

// Checks the task's choices before copying them, so a false return always comes with the
// generation not to be run. The numeric limits are copied as they stand; a range of cluster
// numbers that holds nothing is not an error here but is explained by NoSetKept after the run.
bool ClusterTaskGeneration::PrepareProcedure(std::string& strError) {
    COVTaskMC* pTask = nullptr;
    const CDBTaskMC* pProcedure = FindParameters(pTask, &COVTaskMC::GetProcedureRecord, "MCluster", strError);
    if (pProcedure == nullptr) {
        return false;
    }
    const std::string& strName = GetTask().GetRecord()->m_strName;
    const long nAlgorithm = pTask->GetAlgorithmTypeID();
    const long nLinkage = RowID(pProcedure->m_pMCLinkageType);
    m_generation.nDistanceType = pTask->GetDistanceTypeID();
    // The enumerators run from 1 to 3 without gaps, so testing the two ends is enough to make the
    // cast below yield a named algorithm.
    if (nAlgorithm < static_cast<long>(ClusterAlgorithm::KMeans) ||
        nAlgorithm > static_cast<long>(ClusterAlgorithm::Agglomeration)) {
        strError = FormatRecordMessage("The task '%s' has no known clustering algorithm", strName.c_str());
        return false;
    }
    if (!IsMCDistanceType(m_generation.nDistanceType)) {
        strError = FormatRecordMessage("The task '%s' has no known distance", strName.c_str());
        return false;
    }
    m_generation.algorithm = static_cast<ClusterAlgorithm>(nAlgorithm);
    // Only agglomeration uses a linkage. For k-means and bisection an unset linkage is accepted
    // and the description keeps its default.
    if (m_generation.algorithm == ClusterAlgorithm::Agglomeration) {
        if (nLinkage < static_cast<long>(Linkage::Single) || nLinkage > static_cast<long>(Linkage::Average)) {
            strError = FormatRecordMessage("The task '%s' has no known linkage", strName.c_str());
            return false;
        }
        m_generation.linkage = static_cast<Linkage>(nLinkage);
    }
    // The condition comes first, and the attributes are not looked at when it fails, so strError
    // keeps the first problem met.
    if (!AddFTCedent(kCondition, m_generation.condition, strError) || !PrepareAttributes(strError)) {
        return false;
    }
    m_generation.nClustersMin = pProcedure->m_nTargetClusterMin;
    m_generation.nClustersMax = pProcedure->m_nTargetClusterMax;
    m_generation.nClusterCountMax = pProcedure->m_nClusterCountMax;
    m_generation.nFreqClusterMin = pProcedure->m_nFreqClusterMin;
    m_generation.nIterations = pProcedure->m_nIterationCountMax;
    // The conversion to unsigned wraps: a stored seed of -1 becomes 4294967295, and the same
    // stored value gives the same seed each time.
    m_generation.nSeed = static_cast<std::uint32_t>(pProcedure->m_nRandSeedInit);
    m_generation.bDistanceRatioTest = pProcedure->m_bIntraExtraDistanceRatioMaxTestFlag;
    m_generation.dDistanceRatioMax = pProcedure->m_dIntraExtraDistanceRatioMax;
    m_generation.bClassMatchTest = pProcedure->m_bFreqQualityMinTestFlag;
    m_generation.dClassMatchMin = pProcedure->m_dFreqQualityMin;
    // A condition needs the least number of rows to be clustered at all, and one row in any case.
    m_generation.nLeastConditionRows = std::max<long>(1, pProcedure->m_nFreqTotalMin);
    return true;
}

// Fills three lists that run in parallel, one entry per clustering literal: clusterAttributes,
// coordinates and m_literals. Skipping or reordering a literal in one of them would attach centre
// values to the wrong literal in InsertFound.
bool ClusterTaskGeneration::PrepareAttributes(std::string& strError) {
    auto& task = static_cast<COVTaskMC&>(GetTask());
    CExtObArray literals;
    task.CollectMCLiterals(literals);
    if (literals.GetSize() == 0) {
        strError =
            FormatRecordMessage("The task '%s' has no attribute to cluster by", task.GetRecord()->m_strName.c_str());
        return false;
    }
    for (int i = 0; i < literals.GetSize(); ++i) {
        auto* pLiteral = static_cast<COVMCLiteralSettings*>(literals.GetAt(i));
        COVAttribute* pAttribute = pLiteral->GetAttribute();
        if (pAttribute == nullptr) {
            strError = FormatRecordMessage("An MCluster literal of the task '%s' has no attribute",
                                           task.GetRecord()->m_strName.c_str());
            return false;
        }
        // A negative index means failure. It has to be caught before the push, since the index is
        // later used to reach the attribute.
        const int nAttribute = AttributeIndex(pAttribute, strError);
        if (nAttribute < 0) {
            return false;
        }
        m_generation.clusterAttributes.push_back(nAttribute);
        m_literals.push_back(pLiteral->GetRecord());
    }
    // The weights and the attributes' shares of their categories, which the distances take, once the cards are made.
    NormalizeMCLiteralWeights(literals);
    m_generation.coordinates = MCCoordinatesOf(literals);
    // The class is optional: without one nClassAttribute stays -1 and preparation still succeeds.
    // A class that is set but gets no index fails the task instead of being dropped silently.
    if (COVAttribute* pClass = task.GetTargetClass()) {
        m_generation.nClassAttribute = AttributeIndex(pClass, strError);
        return m_generation.nClassAttribute >= 0;
    }
    return true;
}

GenerationProgress ClusterTaskGeneration::RunProcedure(const GenerationLimits& limits) {
    GenerationProgress progress = ProcedureGenerationOf::RunProcedure(limits);
    // Reported even when other conditions did yield sets, because the results then cover only part
    // of the conditions.
    if (m_result.nConditionsTooLarge > 0) {
        GetTask().NoteGenerationMsg(FormatRecordMessage("Hierarchical agglomerative clustering takes at most %d rows; "
                                                        "%d conditions with more rows were passed over",
                                                        kAgglomerationRowsMax,
                                                        static_cast<int>(m_result.nConditionsTooLarge)));
    }
    // A stopped run gets no explanation, since its counts cover only the conditions reached before
    // the stop.
    if (m_result.hypotheses.empty() && !progress.bStopped) {
        GetTask().NoteGenerationMsg(NoSetKept(m_generation, m_result));
    }
    return progress;
}

// Rows go in from owner to owned: the condition's literals, the detail row, then each cluster
// followed by its centre values. The first insert that fails ends the work with false, leaving the
// rows already passed to insert for the caller to deal with.
bool ClusterTaskGeneration::InsertFound(long nFound, CDBHypothesis& header, const RecordInsert& insert) {
    const ClusterSetHypothesis& found = m_result.hypotheses.at(nFound);
    if (!InsertFTLiterals(header, kCondition, found.condition, insert)) {
        return false;
    }
    auto* pDetail = new CDBHypothesisMC;
    pDetail->SetID(CDBHypothesisMC::NewID());
    pDetail->m_pHypothesis = &header;
    pDetail->m_nFreq = found.nFreq;
    pDetail->m_nFreqClass = found.nFreqClass;
    pDetail->m_dExtraDistanceAvgW = found.dExtraDistance;
    if (!insert(pDetail)) {
        return false;
    }
    const COVAttribute* pClass =
        m_generation.nClassAttribute >= 0 ? GetAttribute(m_generation.nClassAttribute) : nullptr;
    // Records in the order of found.clusters, so that a cluster's nParent can be used directly as
    // an index here.
    std::vector<CDBMCCluster*> records;
    for (const FoundCluster& cluster : found.clusters) {
        auto* pCluster = new CDBMCCluster;
        pCluster->m_pOwner = pDetail;
        // Works because parents precede their sub-clusters. A parent placed later would not be in
        // records yet, and at() would throw instead of linking a wrong row.
        pCluster->m_pParent = cluster.nParent >= 0 ? records.at(static_cast<std::size_t>(cluster.nParent)) : nullptr;
        pCluster->m_nParentID = pCluster->m_pParent != nullptr ? pCluster->m_pParent->GetID() : 0;
        pCluster->m_nClusterIndex = cluster.nIndex;
        pCluster->m_nFreq = static_cast<std::int32_t>(cluster.rows.size());
        // The class category stays null both for a task without a class and for a cluster without
        // a most frequent category.
        pCluster->m_pClassCategory = pClass != nullptr && cluster.nClassCategory >= 0
                                         ? pClass->GetCategories().GetAt(cluster.nClassCategory)->GetRecord()
                                         : nullptr;
        pCluster->m_nClassFreq = cluster.nClassFreq;
        pCluster->m_dIntraDistanceAvg = cluster.dIntraAverage;
        pCluster->m_dIntraDistanceMin = cluster.dIntraMin;
        pCluster->m_dIntraDistanceMax = cluster.dIntraMax;
        pCluster->m_strRowIndexStr = RowListText(cluster.rows);
        if (!insert(pCluster)) {
            return false;
        }
        records.push_back(pCluster);
        // One centre value per clustering literal. The centre needs at least as many values as
        // m_literals has entries, which holds when both come from the same literals.
        for (std::size_t d = 0; d < m_literals.size(); ++d) {
            auto* pVector = new CDBMCVectorI;
            pVector->SetID(CDBMCVectorI::NewID());
            pVector->m_pOwner = pCluster;
            pVector->m_pLiteral = m_literals[d];
            pVector->m_dValuePar = cluster.centre[d];
            if (!insert(pVector)) {
                return false;
            }
        }
    }
    return true;
}

// Counts every stored cluster, the inner ones of a hierarchy included. Two sets of 3 and 4
// clusters store 7, even if only some of them are final clusters.
bool ClusterTaskGeneration::StoreRanges() {
    long nClusters = 0;
    for (const ClusterSetHypothesis& found : m_result.hypotheses) {
        nClusters += static_cast<long>(found.clusters.size());
    }
    CDBTaskMC& procedure = *static_cast<COVTaskMC&>(GetTask()).GetProcedureRecord();
    procedure.m_nGenerationClusterCountTotal = static_cast<std::int32_t>(nClusters);
    return procedure.DBUpdate();
}
