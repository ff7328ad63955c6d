#pragma once

// The quantifiers of the RI4vi ("tdDFQuantifier") and Ra4ze ("tdAFQuantifier") tasks: four-fold quantifiers
// with their parameters p, alpha, beta and delta, each applied to one of the two compared four-fold tables
// (the two sets; the states before and after the action), to their difference, or to the difference or ratio
// of the values computed from each, as the source type says.

#include "persist/data/SortDBRecordArray.h"
#include "persist/tasks/DBQuantifierSettingsOf.h"
#include "persist/tasks/DBTaskDF.h"

#include <span>

template <class Record> class CDBFourFoldPairQuantifierSettingsOf : public CDBQuantifierSettingsOf<Record> {
public:
    CDBFourFoldPairQuantifierSettingsOf() = default;
    // p 0.9, alpha, beta and delta 0.
    CDBFourFoldPairQuantifierSettingsOf(long nID, CDBTask* pTask, CDBCodeTableRow* pQuantifierType,
                                        CDBCodeTableRow* pSourceType, CDBCompareType* pCompareType,
                                        CDBCodeTableRow* pValueType, long nOrd)
        : CDBQuantifierSettingsOf<Record>(nID, pTask, pQuantifierType, pCompareType, pValueType, nOrd),
          m_pSourceType(pSourceType), m_dParamP(0.9) {}

    // Leaves the quantifier's list and joins it again around the change; nothing when unchanged.
    void SetSourceType(CDBCodeTableRow* pRow) { this->SetReference(m_pSourceType, pRow); }

    CDBCodeTableRow* m_pSourceType = nullptr;
    double m_dParamP = 0.0;
    double m_dParamAlfa = 0.0;
    double m_dParamBeta = 0.0;
    double m_dParamDelta = 0.0;
};

class CDBDFQuantifierSettings : public CDBFourFoldPairQuantifierSettingsOf<CDBDFQuantifierSettings> {
public:
    static constexpr const char* kTableName = "tdDFQuantifier";
    static constexpr const char* kIDColumn = "DFQuantifierID";
    static constexpr int kObjectType = 438;
    static constexpr int kDataGroup = 2;
    static constexpr CDBTaskDF* CDBTask::*kOwnerRow = &CDBTask::m_pTaskDF;
    static std::span<const DBColumnDef> Columns();

    using CDBFourFoldPairQuantifierSettingsOf::CDBFourFoldPairQuantifierSettingsOf;

    void SetSDQuantifierSourceType(CDBSDQuantifierSourceType* pRow) { SetSourceType(pRow); }
};

class CDBAFQuantifierSettings : public CDBFourFoldPairQuantifierSettingsOf<CDBAFQuantifierSettings> {
public:
    static constexpr const char* kTableName = "tdAFQuantifier";
    static constexpr const char* kIDColumn = "AFQuantifierID";
    static constexpr int kObjectType = 439;
    static constexpr int kDataGroup = 2;
    static constexpr CDBTaskAF* CDBTask::*kOwnerRow = &CDBTask::m_pTaskAF;
    static std::span<const DBColumnDef> Columns();

    using CDBFourFoldPairQuantifierSettingsOf::CDBFourFoldPairQuantifierSettingsOf;

    void SetACQuantifierSourceType(CDBACQuantifierSourceType* pRow) { SetSourceType(pRow); }
};

using CSortDBDFQuantifierSettingsArray = CSortDBRecordArray<CDBDFQuantifierSettings>;
using CSortDBAFQuantifierSettingsArray = CSortDBRecordArray<CDBAFQuantifierSettings>;
