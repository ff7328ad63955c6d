#pragma once

// The generation parameters of a KL task ("taTaskKL") and of an SDKL task ("taTaskDK"), and in memory the
// task's KL partial cedents of the rows and of the columns and its quantifiers of the procedure.

#include "persist/data/SortDBRecordArray.h"
#include "persist/tasks/DBTaskAggregateOf.h"

class CDBDKQuantifierSettings;
class CDBKLCedentSettings;
class CDBKLQuantifierSettings;

// The KL partial cedents of a KL or SDKL row: the cedents of the types Succedent and KLAttributeCol give the
// columns of the table, those of every other type its rows.
struct CKLCedentLists {
    CSortDBChildArray<CDBKLCedentSettings>& GetCedentArray(const CDBCedentType* pCedentType);
    // Stores copies of the row-side cedents, then of the column-side ones, for the task.
    bool CopyTo(CDBTask* pTask) const;

    CSortDBChildArray<CDBKLCedentSettings> m_rowCedents;
    CSortDBChildArray<CDBKLCedentSettings> m_colCedents;
};

class CDBTaskKL : public CDBTaskAggregateIndexOf<CDBTaskKL> {
public:
    static constexpr const char* kTableName = "taTaskKL";
    static constexpr const char* kIDColumn = "TaskKLID";
    static constexpr int kObjectType = 205;
    static constexpr int kDataGroup = 2;
    static constexpr CDBTaskKL* CDBTask::*kTaskLink = &CDBTask::m_pTaskKL;

    using CDBTaskAggregateIndexOf::CDBTaskAggregateIndexOf;

    // A new row of the task with every parameter of this row. Not stored; storing it counts the attribute.
    CDBTaskKL* CreateCopy(CDBTask* pTask) const { return CopyAllParameters(pTask); }
    // Stores for this row's task copies of the source task's KL cedents, then of its KL quantifiers; false at
    // the first that cannot be stored, or when the source task has no KL row.
    bool CopySettings(const CDBTask& source) const;

    CKLCedentLists m_cedents;
    CSortDBChildArray<CDBKLQuantifierSettings> m_quantifiers;
};

class CDBTaskDK : public CDBTaskSetDifferenceOf<CDBTaskDK> {
public:
    static constexpr const char* kTableName = "taTaskDK";
    static constexpr const char* kIDColumn = "TaskDKID";
    static constexpr int kObjectType = 207;
    static constexpr int kDataGroup = 2;
    static constexpr CDBTaskDK* CDBTask::*kTaskLink = &CDBTask::m_pTaskDK;

    using CDBTaskSetDifferenceOf::CDBTaskSetDifferenceOf;

    CDBTaskDK* CreateCopy(CDBTask* pTask) const { return CopyAllParameters(pTask); }
    // Stores for this row's task copies of the source task's KL cedents, then of its SDKL quantifiers.
    bool CopySettings(const CDBTask& source) const;

    CKLCedentLists m_cedents;
    CSortDBChildArray<CDBDKQuantifierSettings> m_quantifiers;
};

using CSortDBTaskKLArray = CSortDBRecordArray<CDBTaskKL>;
using CSortDBTaskDKArray = CSortDBRecordArray<CDBTaskDK>;
