#pragma once

// The generation parameters of a clustering task ("taTaskMC"): the numbers of clusters sought, the frequency
// and quality limits, the algorithm, distance and linkage, the iteration limits and the random seed, and the
// class attribute.

#include "persist/codes/CodeTableClasses.h"
#include "persist/data/SortDBRecordArray.h"
#include "persist/tasks/DBTaskParamsOf.h"

#include <cstdint>
#include <span>

class CDBAttribute;
class CDBMCCedentSettings;

class CDBTaskMC : public CDBTaskParamsOf<CDBTaskMC> {
public:
    static constexpr const char* kTableName = "taTaskMC";
    static constexpr const char* kIDColumn = "TaskMCID";
    static constexpr int kObjectType = 212;
    static constexpr int kDataGroup = 2;
    static constexpr CDBTaskMC* CDBTask::*kTaskLink = &CDBTask::m_pTaskMC;
    static std::span<const DBColumnDef> Columns();

    CDBTaskMC() = default;
    // Two clusters by k-means with the Euclidean distance and average linkage, no class attribute, the seed
    // taken from the clock.
    CDBTaskMC(long nID, CDBTask* pTask);

    // A new row of the task with every parameter of this row, the class attribute and the seed included. Not
    // stored; storing it counts the attribute.
    CDBTaskMC* CreateCopy(CDBTask* pTask) const { return CopyAllParameters(pTask); }
    // Stores for this row's task copies of the source task's cedents; false at the first that cannot be stored,
    // or when the source task has no MCluster row.
    bool CopyCedentSettings(const CDBTask& source) const;

    // The class attribute, or null without one (or when the attributes are not loaded).
    CDBObject* GetAttribute() const;
    // Moves the use of the class attribute, in the store and in the task's attribute list, to another one;
    // the row itself is not stored.
    void SetClassAttribute(CDBAttribute* pAttribute);

    std::int32_t m_nTargetClusterMin = 0;
    std::int32_t m_nTargetClusterMax = 0;
    CDBAttribute* m_pClassAttribute = nullptr;
    std::int32_t m_nFreqTotalMin = 0;
    std::int32_t m_nFreqClusterMin = 0;
    bool m_bIntraExtraDistanceRatioMaxTestFlag = false;
    double m_dIntraExtraDistanceRatioMax = 0.0;
    bool m_bFreqQualityMinTestFlag = false;
    double m_dFreqQualityMin = 0.0;
    CDBMCAlgorithmType* m_pMCAlgorithmType = nullptr;
    CDBMCDistanceType* m_pMCDistanceType = nullptr;
    CDBMCLinkageType* m_pMCLinkageType = nullptr;
    std::int32_t m_nIterationCountMax = 0;
    std::int32_t m_nClusterCountMax = 0;
    std::int32_t m_nGenerationClusterCountTotal = 0;
    std::int32_t m_nRandSeedInit = 0;

    // Every cedent type in one list.
    CSortDBChildArray<CDBMCCedentSettings> m_cedents;
};

using CSortDBTaskMCArray = CSortDBRecordArray<CDBTaskMC>;
