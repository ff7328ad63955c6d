#pragma once

// The generation parameters of the procedures that compare two four-fold tables: an RI4vi task ("taTaskDF")
// compares two sets, an Ra4ze task ("taTaskAF") the states before and after an action. In memory each row
// lists the task's quantifiers of its procedure.

#include "persist/codes/CodeTableClasses.h"
#include "persist/data/SortDBRecordArray.h"
#include "persist/tasks/DBTaskParamsOf.h"

#include <span>

class CDBAFQuantifierSettings;
class CDBDFQuantifierSettings;

class CDBTaskDF : public CDBTaskParamsOf<CDBTaskDF> {
public:
    static constexpr const char* kTableName = "taTaskDF";
    static constexpr const char* kIDColumn = "TaskDFID";
    static constexpr int kObjectType = 208;
    static constexpr int kDataGroup = 2;
    static constexpr CDBTaskDF* CDBTask::*kTaskLink = &CDBTask::m_pTaskDF;
    static std::span<const DBColumnDef> Columns();

    CDBTaskDF() = default;
    // Simply constructed, strictly disjoint sets that are not joined; rows with missing values deleted.
    CDBTaskDF(long nID, CDBTask* pTask);

    // A new row of the task with every parameter of this row. Not stored.
    CDBTaskDF* CreateCopy(CDBTask* pTask) const { return CopyAllParameters(pTask); }
    // Stores for this row's task copies of the source task's RI4vi quantifiers; false at the first that cannot
    // be stored, or when the source task has no RI4vi row.
    bool CopyQuantifierSettings(const CDBTask& source) const;

    CDBSDConstructionType* m_pSDConstructionType = nullptr;
    bool m_bJoinedSet = false;
    bool m_bStrictDisjunction = false;
    CDBMissingsType* m_pMissingsType = nullptr;

    CSortDBChildArray<CDBDFQuantifierSettings> m_quantifiers;
};

class CDBTaskAF : public CDBTaskParamsOf<CDBTaskAF> {
public:
    static constexpr const char* kTableName = "taTaskAF";
    static constexpr const char* kIDColumn = "TaskAFID";
    static constexpr int kObjectType = 210;
    static constexpr int kDataGroup = 2;
    static constexpr CDBTaskAF* CDBTask::*kTaskLink = &CDBTask::m_pTaskAF;
    static std::span<const DBColumnDef> Columns();

    CDBTaskAF() = default;
    // Strict disjunction and strict action, sets not joined; rows with missing values deleted.
    CDBTaskAF(long nID, CDBTask* pTask);

    CDBTaskAF* CreateCopy(CDBTask* pTask) const { return CopyAllParameters(pTask); }
    // Stores for this row's task copies of the source task's Ra4ze quantifiers.
    bool CopyQuantifierSettings(const CDBTask& source) const;

    bool m_bJoinedSet = false;
    bool m_bStrictDisjunction = false;
    bool m_bStrictAction = false;
    CDBMissingsType* m_pMissingsType = nullptr;

    CSortDBChildArray<CDBAFQuantifierSettings> m_quantifiers;
};

using CSortDBTaskDFArray = CSortDBRecordArray<CDBTaskDF>;
using CSortDBTaskAFArray = CSortDBRecordArray<CDBTaskAF>;
