/*
 * Describes the columns of a clustering task row, sets its starting values, and keeps attribute
 * use counts in step with the class attribute. SetClassAttribute is the path that updates both the
 * attributes' own counts and the task's record of uses, so assigning the member directly would
 * leave them behind. The cedents are separate records, copied for the row's task by their own
 * call.
 */
#include "persist/tasks/DBTaskMC.h"

#include "base/ClockSource.h"
#include "persist/DBObjectDatabase.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/data/DBAttribute.h"
#include "persist/tasks/DBETMCSettings.h"

namespace {

// IDs in three different code tables, so the equal values of the first two do not clash.
constexpr long kKMeans = 1;
constexpr long kEuclidean = 1;
constexpr long kAverageLinkage = 3;

constexpr DBColumnDef kColumns[] = {
    RefColumn<"taTask">("TaskID", DBMember<&CDBTaskMC::m_pTask>),
    {"TargetClusterMin", kDBKindInteger, DBMember<&CDBTaskMC::m_nTargetClusterMin>},
    {"TargetClusterMax", kDBKindInteger, DBMember<&CDBTaskMC::m_nTargetClusterMax>},
    RefColumn<"tmQuantity">("ClassQuantityID", DBMember<&CDBTaskMC::m_pClassAttribute>),
    {"FreqTotalMin", kDBKindInteger, DBMember<&CDBTaskMC::m_nFreqTotalMin>},
    {"FreqClusterMin", kDBKindInteger, DBMember<&CDBTaskMC::m_nFreqClusterMin>},
    {"IntraExtraDistanceRatioMaxTestFlag", kDBKindBoolean, DBMember<&CDBTaskMC::m_bIntraExtraDistanceRatioMaxTestFlag>},
    {"IntraExtraDistanceRatioMax", kDBKindDouble, DBMember<&CDBTaskMC::m_dIntraExtraDistanceRatioMax>},
    {"FreqQualityMinTestFlag", kDBKindBoolean, DBMember<&CDBTaskMC::m_bFreqQualityMinTestFlag>},
    {"FreqQualityMin", kDBKindDouble, DBMember<&CDBTaskMC::m_dFreqQualityMin>},
    RefColumn<"tsMCAlgorithmType">("MCAlgorithmTypeID", DBMember<&CDBTaskMC::m_pMCAlgorithmType>),
    RefColumn<"tsMCDistanceType">("MCDistanceTypeID", DBMember<&CDBTaskMC::m_pMCDistanceType>),
    RefColumn<"tsMCLinkageType">("MCLinkageTypeID", DBMember<&CDBTaskMC::m_pMCLinkageType>),
    {"IterationCountMax", kDBKindInteger, DBMember<&CDBTaskMC::m_nIterationCountMax>},
    {"ClusterCountMax", kDBKindInteger, DBMember<&CDBTaskMC::m_nClusterCountMax>},
    {"GenerationClusterCountTotal", kDBKindInteger, DBMember<&CDBTaskMC::m_nGenerationClusterCountTotal>},
    {"RandSeedInit", kDBKindInteger, DBMember<&CDBTaskMC::m_nRandSeedInit>},
};

} // namespace

std::span<const DBColumnDef> CDBTaskMC::Columns() {
    return kColumns;
}

// Minimum and maximum are both 2, so a new task asks for exactly two clusters. The random seed
// comes from the millisecond clock shifted right by two bits: ticks 1000 to 1003 all give 250, so
// rows created within the same four milliseconds can share a seed. The seed is a stored column, so
// it stays with the row.
CDBTaskMC::CDBTaskMC(long nID, CDBTask* pTask)
    : CDBTaskParamsOf(nID, pTask), m_nTargetClusterMin(2), m_nTargetClusterMax(2), m_nFreqTotalMin(10),
      m_nFreqClusterMin(1), m_dIntraExtraDistanceRatioMax(1.0), m_dFreqQualityMin(0.9),
      m_pMCAlgorithmType(FindDBMCAlgorithmType(kKMeans)), m_pMCDistanceType(FindDBMCDistanceType(kEuclidean)),
      m_pMCLinkageType(FindDBMCLinkageType(kAverageLinkage)), m_nIterationCountMax(5), m_nClusterCountMax(500),
      m_nRandSeedInit(static_cast<std::int32_t>(GetClockTickMs() >> 2)) {}

CDBObject* CDBTaskMC::GetAttribute() const {
    return m_pClassAttribute;
}

// Setting the same attribute again returns early and leaves the counts untouched. On a change from
// A to B, the use count moves from A to B, then the task releases A and adds B. A row without a
// task skips the task's part.
void CDBTaskMC::SetClassAttribute(CDBAttribute* pAttribute) {
    CDBAttribute* pOld = m_pClassAttribute;
    if (pAttribute == pOld) {
        return;
    }
    MoveUsedCount(pOld, pAttribute);
    if (m_pTask != nullptr) {
        m_pTask->ReleaseAttributeUse(pOld);
        m_pTask->AddAttributeUse(pAttribute);
    }
    // Assigned last; the old attribute was kept in pOld for the count updates above.
    m_pClassAttribute = pAttribute;
}

// There is a single cedent list here, so one CopyArray call covers it; a source task without a row
// of this kind gives false.
bool CDBTaskMC::CopyCedentSettings(const CDBTask& source) const {
    return source.m_pTaskMC != nullptr && CDBMCCedentSettings::CopyArray(m_pTask, source.m_pTaskMC->m_cedents);
}
