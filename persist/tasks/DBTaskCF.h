#pragma once

// The generation parameters of a CF task ("taTaskCF") and of an SDCF task ("taTaskDC"), and in memory the
// task's CF partial cedents and its quantifiers of the procedure.

#include "persist/data/SortDBRecordArray.h"
#include "persist/tasks/DBTaskAggregateOf.h"

class CDBCFCedentSettings;
class CDBCFQuantifierSettings;
class CDBDCQuantifierSettings;

class CDBTaskCF : public CDBTaskAggregateIndexOf<CDBTaskCF> {
public:
    static constexpr const char* kTableName = "taTaskCF";
    static constexpr const char* kIDColumn = "TaskCFID";
    static constexpr int kObjectType = 206;
    static constexpr int kDataGroup = 2;
    static constexpr CDBTaskCF* CDBTask::*kTaskLink = &CDBTask::m_pTaskCF;

    using CDBTaskAggregateIndexOf::CDBTaskAggregateIndexOf;

    // A new row of the task with every parameter of this row. Not stored; storing it counts the attribute.
    CDBTaskCF* CreateCopy(CDBTask* pTask) const { return CopyAllParameters(pTask); }
    // Stores for this row's task copies of the source task's CF cedents, then of its CF quantifiers; false at
    // the first that cannot be stored, or when the source task has no CF row.
    bool CopySettings(const CDBTask& source) const;

    // Every cedent type in one list.
    CSortDBChildArray<CDBCFCedentSettings> m_cedents;
    CSortDBChildArray<CDBCFQuantifierSettings> m_quantifiers;
};

class CDBTaskDC : public CDBTaskSetDifferenceOf<CDBTaskDC> {
public:
    static constexpr const char* kTableName = "taTaskDC";
    static constexpr const char* kIDColumn = "TaskDCID";
    static constexpr int kObjectType = 209;
    static constexpr int kDataGroup = 2;
    static constexpr CDBTaskDC* CDBTask::*kTaskLink = &CDBTask::m_pTaskDC;

    using CDBTaskSetDifferenceOf::CDBTaskSetDifferenceOf;

    CDBTaskDC* CreateCopy(CDBTask* pTask) const { return CopyAllParameters(pTask); }
    // Stores for this row's task copies of the source task's CF cedents, then of its SDCF quantifiers.
    bool CopySettings(const CDBTask& source) const;

    CSortDBChildArray<CDBCFCedentSettings> m_cedents;
    CSortDBChildArray<CDBDCQuantifierSettings> m_quantifiers;
};

using CSortDBTaskCFArray = CSortDBRecordArray<CDBTaskCF>;
using CSortDBTaskDCArray = CSortDBRecordArray<CDBTaskDC>;
