#pragma once

// The settings of KL and SDKL tasks: their partial cedents ("tdKLCedentD") and literals ("tdKLLiteralD"),
// shared by both procedures, and the quantifiers of each ("tdKLQuantifier", "tdDKQuantifier"), conditions on
// the contingency table of a row and a column attribute over a range of its rows and columns.

#include "persist/data/SortDBRecordArray.h"
#include "persist/tasks/DBCedentSettingsOf.h"
#include "persist/tasks/DBQuantifierSettingsOf.h"
#include "persist/tasks/DBTaskKL.h"

#include <cstdint>
#include <span>
#include <string>

class CDBKLLiteralSettings;

class CDBKLCedentSettings : public CDBCedentSettingsOf<CDBKLCedentSettings, CDBKLLiteralSettings> {
public:
    static constexpr const char* kTableName = "tdKLCedentD";
    static constexpr const char* kIDColumn = "KLCedentDID";
    static constexpr int kObjectType = 420;
    static constexpr int kDataGroup = 2;
    static constexpr int kNewMinLen = 1;
    static constexpr int kNewMaxLen = 1;
    static constexpr bool kKeptForHypothesesAlways = true;

    using CDBCedentSettingsOf::CDBCedentSettingsOf;

    // The list of its side in the task's KL row and in its SDKL row, of those the task has.
    static CedentOwnerLists<CDBKLCedentSettings> OwnerLists(CDBTask& task, const CDBCedentType* pCedentType);
};

class CDBKLLiteralSettings : public CDBLiteralSettingsOf<CDBKLLiteralSettings, CDBKLCedentSettings> {
public:
    static constexpr const char* kTableName = "tdKLLiteralD";
    static constexpr const char* kIDColumn = "KLLiteralDID";
    static constexpr const char* kCedentColumn = "KLCedentDID";
    static constexpr int kObjectType = 421;
    static constexpr int kDataGroup = 2;
    static std::span<const DBColumnDef> Columns();

    using CDBLiteralSettingsOf::CDBLiteralSettingsOf;
};

// What a KL and an SDKL quantifier add: the range of rows and columns, a second parameter and whether Kendall's
// tau-b is taken in its absolute value.
template <class Base> class CDBContingencyQuantifierSettingsOf : public Base {
public:
    CDBContingencyQuantifierSettingsOf() = default;
    // The whole table, the second parameter 1, tau-b taken absolute.
    template <class... Args>
    explicit CDBContingencyQuantifierSettingsOf(Args... args)
        : Base(args...), m_dThreshold(1.0), m_nToRow(-100), m_nToCol(-100), m_bKendalAbsValueTauB(true) {}

    double m_dThreshold = 0.0;
    std::string m_strFormula;
    std::int32_t m_nFromRow = 0;
    std::int32_t m_nFromCol = 0;
    std::int32_t m_nToRow = 0;
    std::int32_t m_nToCol = 0;
    bool m_bKendalAbsValueTauB = false;
};

class CDBKLQuantifierSettings
    : public CDBContingencyQuantifierSettingsOf<CDBHintedQuantifierSettingsOf<CDBKLQuantifierSettings>> {
public:
    static constexpr const char* kTableName = "tdKLQuantifier";
    static constexpr const char* kIDColumn = "KLQuantifierID";
    static constexpr int kObjectType = 422;
    static constexpr int kDataGroup = 2;
    static constexpr CDBTaskKL* CDBTask::*kOwnerRow = &CDBTask::m_pTaskKL;
    static std::span<const DBColumnDef> Columns();

    CDBKLQuantifierSettings() = default;
    // Absolute frequencies of the table.
    CDBKLQuantifierSettings(long nID, CDBTask* pTask, CDBKLQuantifierType* pQuantifierType,
                            CDBCompareType* pCompareType, CDBKLQuantifierValueType* pValueType, long nOrd);

    // A range counts as relative when a column bound is negative; the row bounds are not looked at.
    bool IsRangeRelative() const { return m_nFromCol < 0 || m_nToCol < 0; }

    CDBKLQuantifierKLTableValueType* m_pKLTableValueType = nullptr;
};

class CDBDKQuantifierSettings
    : public CDBContingencyQuantifierSettingsOf<CDBQuantifierSettingsOf<CDBDKQuantifierSettings>> {
public:
    static constexpr const char* kTableName = "tdDKQuantifier";
    static constexpr const char* kIDColumn = "DKQuantifierID";
    static constexpr int kObjectType = 434;
    static constexpr int kDataGroup = 2;
    static constexpr CDBTaskDK* CDBTask::*kOwnerRow = &CDBTask::m_pTaskDK;
    static std::span<const DBColumnDef> Columns();

    CDBDKQuantifierSettings() = default;
    CDBDKQuantifierSettings(long nID, CDBTask* pTask, CDBDKQuantifierType* pQuantifierType,
                            CDBSDQuantifierSourceType* pSourceType, CDBCompareType* pCompareType,
                            CDBDKQuantifierValueType* pValueType, long nOrd);

    // Unlike a KL quantifier's: relative only when both closing bounds are negative.
    bool IsRangeRelative() const { return m_nToRow < 0 && m_nToCol < 0; }

    CDBSDQuantifierSourceType* m_pSourceType = nullptr;
};

using CSortDBKLCedentSettingsArray = CSortDBRecordArray<CDBKLCedentSettings>;
using CSortDBKLLiteralSettingsArray = CSortDBRecordArray<CDBKLLiteralSettings>;
using CSortDBKLQuantifierSettingsArray = CSortDBRecordArray<CDBKLQuantifierSettings>;
using CSortDBDKQuantifierSettingsArray = CSortDBRecordArray<CDBDKQuantifierSettings>;
