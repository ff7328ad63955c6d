#pragma once

// The generation parameters of a 4ft task, and of a Tvx task ("taTaskFT"): treatment of missing values,
// extension options, the task's parameters p, BASE, chi-square alpha and band, and the testing method.

#include "persist/codes/CodeTableClasses.h"
#include "persist/data/SortDBRecordArray.h"
#include "persist/tasks/DBTaskParamsOf.h"

#include <cstdint>
#include <span>

class CDBFTQuantifierSettings;

class CDBTaskFT : public CDBTaskParamsOf<CDBTaskFT> {
public:
    static constexpr const char* kTableName = "taTaskFT";
    static constexpr const char* kIDColumn = "TaskFTID";
    static constexpr int kObjectType = 204;
    static constexpr int kDataGroup = 2;
    static constexpr CDBTaskFT* CDBTask::*kTaskLink = &CDBTask::m_pTaskFT;
    static std::span<const DBColumnDef> Columns();

    CDBTaskFT() = default;
    // Missing values ignored, cross-validation in 10 folds, p 0.9, relative BASE 0, alpha and band 0.05.
    CDBTaskFT(long nID, CDBTask* pTask);

    // A new row of the task with this row's parameters; the extension and prime-check options that only the
    // task's own columns decide are left at their defaults. Not stored.
    CDBTaskFT* CreateCopy(CDBTask* pTask) const;
    // Copies and stores the 4ft quantifiers of the source task for this row's task; false at the first that
    // cannot be stored. The source must have its 4ft row and this row must be attached to its task.
    bool CopyQuantifierSettings(const CDBTask& source);

    // The task's 4ft quantifiers, which join and leave the list themselves.
    void AddQuantifier(CDBFTQuantifierSettings* pQuantifier);
    void RemoveQuantifier(const CDBFTQuantifierSettings* pQuantifier);
    const CSortDBChildArray<CDBFTQuantifierSettings>& GetQuantifiers() const { return m_quantifiers; }

    CDBMissingsType* m_pMissingsType = nullptr;
    bool m_bProlong100A = false;
    bool m_bProlong100S = false;
    bool m_bProlongSameFreqCoefficient = false;
    bool m_bProlongSameFreqLiteral = false;
    bool m_bPrimeCheck = false;
    bool m_bPrimeCheckMinLen = false;
    bool m_bIncludeSymetric = false;
    bool m_bPerformTest = false;
    double m_dParamP = 0.0;
    std::int32_t m_nParamBASE = 0;
    bool m_bParamBASERelativ = false;
    double m_dParamChiAlpha = 0.0;
    double m_dParamBand = 0.0;
    CDBTestingType* m_pTestingType = nullptr;
    std::int32_t m_nTestingFolds = 0;
    std::int32_t m_nTestingPercSplit = 0;

private:
    CSortDBChildArray<CDBFTQuantifierSettings> m_quantifiers;
};

using CSortDBTaskFTArray = CSortDBRecordArray<CDBTaskFT>;
