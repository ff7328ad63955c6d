#pragma once

// The generation parameters of a decision-tree task ("taTaskET"): the limits of trees, nodes and splits, the
// pruning and storing options, the testing method, and the totals of the last generation.

#include "persist/codes/CodeTableClasses.h"
#include "persist/data/SortDBRecordArray.h"
#include "persist/tasks/DBTaskParamsOf.h"

#include <cstdint>
#include <span>

class CDBETCedentSettings;

class CDBTaskET : public CDBTaskParamsOf<CDBTaskET> {
public:
    static constexpr const char* kTableName = "taTaskET";
    static constexpr const char* kIDColumn = "TaskETID";
    static constexpr int kObjectType = 211;
    static constexpr int kDataGroup = 2;
    static constexpr CDBTaskET* CDBTask::*kTaskLink = &CDBTask::m_pTaskET;
    static std::span<const DBColumnDef> Columns();

    CDBTaskET() = default;
    // Trees up to depth 5 with nodes of at least 20 rows, at most 500 trees; tested on the training set.
    CDBTaskET(long nID, CDBTask* pTask);

    // A new row of the task with every parameter of this row, the generation and testing totals included.
    // Not stored.
    CDBTaskET* CreateCopy(CDBTask* pTask) const { return CopyAllParameters(pTask); }
    // Stores for this row's task copies of the source task's attribute cedents, then of its class cedents; false
    // at the first that cannot be stored, or when the source task has no ETree row.
    bool CopyCedentSettings(const CDBTask& source) const;
    // The class list for the types Succedent and ETClass, the attribute list for every other type.
    CSortDBChildArray<CDBETCedentSettings>& GetCedentArray(const CDBCedentType* pCedentType);

    bool m_bTreeQualityMinTestFlag = false;
    double m_dTreeQualityMin = 0.0;
    double m_dNodePurityMin = 0.0;
    std::int32_t m_nNodeFreqMin = 0;
    std::int32_t m_nTreeDepthMax = 0;
    bool m_bPerformChiSqTest = false;
    double m_dSplitSignificanceAlpha = 0.0;
    std::int32_t m_nSplitAttributesMax = 0;
    std::int32_t m_nSplitLevelMax = 0;
    std::int32_t m_nSplitMaxDecreasePerLevel = 0;
    std::int32_t m_nTreeCountMax = 0;
    std::int32_t m_nETTrunkCountMax = 0;
    bool m_bFullDepthTreesOnly = false;
    bool m_bETSplitPrunePermutationFull = false;
    bool m_bETSplitPruneSameClassLeaves = false;
    bool m_bStoreDecisionTrees = false;
    bool m_bStoreETTrunk = false;
    std::int32_t m_nGenerationTreeCountTotal = 0;
    std::int32_t m_nGenerationETTrunkCountTotal = 0;
    CDBTestingType* m_pTestingType = nullptr;
    std::int32_t m_nTestingFolds = 0;
    std::int32_t m_nTestingPercSplit = 0;
    std::int32_t m_nTestingTruePositiveCount = 0;
    std::int32_t m_nTestingNotPredictedCount = 0;

    CSortDBChildArray<CDBETCedentSettings> m_attributeCedents;
    CSortDBChildArray<CDBETCedentSettings> m_classCedents;
};

using CSortDBTaskETArray = CSortDBRecordArray<CDBTaskET>;
