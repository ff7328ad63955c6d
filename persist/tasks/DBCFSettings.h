#pragma once

// The settings of CF and SDCF tasks: their partial cedents ("tdCFCedentD") and literals ("tdCFLiteralD"),
// shared by both procedures, and the quantifiers of each ("tdCFQuantifier", "tdDCQuantifier"), conditions on
// the histogram of an attribute over a range of its categories, optionally on steps between neighbours.

#include "persist/data/SortDBRecordArray.h"
#include "persist/tasks/DBCedentSettingsOf.h"
#include "persist/tasks/DBQuantifierSettingsOf.h"
#include "persist/tasks/DBTaskCF.h"

#include <cstdint>
#include <span>
#include <string>

class CDBCFLiteralSettings;

class CDBCFCedentSettings : public CDBCedentSettingsOf<CDBCFCedentSettings, CDBCFLiteralSettings> {
public:
    static constexpr const char* kTableName = "tdCFCedentD";
    static constexpr const char* kIDColumn = "CFCedentDID";
    static constexpr int kObjectType = 430;
    static constexpr int kDataGroup = 2;
    static constexpr int kNewMinLen = 1;
    static constexpr int kNewMaxLen = 1;
    static constexpr bool kKeptForHypothesesAlways = true;

    using CDBCedentSettingsOf::CDBCedentSettingsOf;

    // The cedent list of the task's CF row and of its SDCF row, of those the task has; every type alike.
    static CedentOwnerLists<CDBCFCedentSettings> OwnerLists(CDBTask& task, const CDBCedentType* pCedentType);
};

class CDBCFLiteralSettings : public CDBLiteralSettingsOf<CDBCFLiteralSettings, CDBCFCedentSettings> {
public:
    static constexpr const char* kTableName = "tdCFLiteralD";
    static constexpr const char* kIDColumn = "CFLiteralDID";
    static constexpr const char* kCedentColumn = "CFCedentDID";
    static constexpr int kObjectType = 431;
    static constexpr int kDataGroup = 2;
    static std::span<const DBColumnDef> Columns();

    using CDBLiteralSettingsOf::CDBLiteralSettingsOf;
};

// What a CF and an SDCF quantifier add: the category range and the steps between neighbouring categories.
template <class Base> class CDBHistogramQuantifierSettingsOf : public Base {
public:
    CDBHistogramQuantifierSettingsOf() = default;
    template <class... Args>
    explicit CDBHistogramQuantifierSettingsOf(Args... args)
        : Base(args...), m_nToCol(-100), m_bStepsConsecutiveFlag(true), m_dStepSize(1.0) {}

    // A range counts as relative when its closing bound is negative.
    bool IsRangeRelative() const { return m_nToCol < 0; }

    std::string m_strFormula;
    std::int32_t m_nFromCol = 0;
    std::int32_t m_nToCol = 0;
    CDBCodeTableRow* m_pStepCountType = nullptr;
    bool m_bStepsConsecutiveFlag = false;
    double m_dStepSize = 0.0;
    CDBCodeTableRow* m_pStepSizeType = nullptr;
};

class CDBCFQuantifierSettings
    : public CDBHistogramQuantifierSettingsOf<CDBHintedQuantifierSettingsOf<CDBCFQuantifierSettings>> {
public:
    static constexpr const char* kTableName = "tdCFQuantifier";
    static constexpr const char* kIDColumn = "CFQuantifierID";
    static constexpr int kObjectType = 432;
    static constexpr int kDataGroup = 2;
    static constexpr CDBTaskCF* CDBTask::*kOwnerRow = &CDBTask::m_pTaskCF;
    static std::span<const DBColumnDef> Columns();

    CDBCFQuantifierSettings() = default;
    // The whole histogram of absolute frequencies; consecutive steps of at least 1, counted absolutely.
    CDBCFQuantifierSettings(long nID, CDBTask* pTask, CDBCFQuantifierType* pQuantifierType,
                            CDBCompareType* pCompareType, CDBCFQuantifierValueType* pValueType, long nOrd);

    // Each leaves the quantifier's list and joins it again around the change; nothing when unchanged.
    void SetHistogramValueType(CDBCFQuantifierHistogramValueType* pRow) { SetReference(m_pHistogramValueType, pRow); }
    void SetStepCountType(CDBCFQuantifierStepCountType* pRow) { SetReference(m_pStepCountType, pRow); }
    void SetStepSizeType(CDBCFQuantifierStepSizeType* pRow) { SetReference(m_pStepSizeType, pRow); }

    CDBCFQuantifierHistogramValueType* m_pHistogramValueType = nullptr;
};

class CDBDCQuantifierSettings
    : public CDBHistogramQuantifierSettingsOf<CDBQuantifierSettingsOf<CDBDCQuantifierSettings>> {
public:
    static constexpr const char* kTableName = "tdDCQuantifier";
    static constexpr const char* kIDColumn = "DCQuantifierID";
    static constexpr int kObjectType = 436;
    static constexpr int kDataGroup = 2;
    static constexpr CDBTaskDC* CDBTask::*kOwnerRow = &CDBTask::m_pTaskDC;
    static std::span<const DBColumnDef> Columns();

    CDBDCQuantifierSettings() = default;
    // The whole histograms; threshold parameter 1; consecutive steps of at least 1, counted absolutely.
    CDBDCQuantifierSettings(long nID, CDBTask* pTask, CDBDCQuantifierType* pQuantifierType,
                            CDBSDQuantifierSourceType* pSourceType, CDBCompareType* pCompareType,
                            CDBDCQuantifierValueType* pValueType, long nOrd);

    CDBSDQuantifierSourceType* m_pSourceType = nullptr;
    double m_dThreshold = 0.0;
};

using CSortDBCFCedentSettingsArray = CSortDBRecordArray<CDBCFCedentSettings>;
using CSortDBCFLiteralSettingsArray = CSortDBRecordArray<CDBCFLiteralSettings>;
using CSortDBCFQuantifierSettingsArray = CSortDBRecordArray<CDBCFQuantifierSettings>;
using CSortDBDCQuantifierSettingsArray = CSortDBRecordArray<CDBDCQuantifierSettings>;
