#pragma once

// What the tasks of the two procedures that compare a pair of four-fold tables share (Ra4ze, COVTaskAF; RI4vi,
// COVTaskDF): the 4ft cedent settings of their roles, their procedure's parameter row and an ordered list of
// their quantifiers. A new task comes with its default settings: a bag and a "Default Partial Cedent" per role
// and two a-frequency quantifiers, one on each table; a task copies itself with all of them. The traits give
// what differs: the parameter row, the quantifier class and its code tables, the roles and the result table.

#include "model/tasks/OVFourFoldPairQuantifierSettings.h"
#include "model/tasks/OVTaskTop.h"
#include "model/tasks/ProcedureTask.h"

#include <span>

template <class Traits> class COVTaskFourFoldPairOf : public COVTaskTop {
public:
    using Procedure = typename Traits::Procedure;
    using Quantifier = typename Traits::Quantifier;
    using QuantifierList = CSortOVFourFoldPairQuantifierSettingsOrderArray<Quantifier>;

    // A new task with a new parameter row of the defaults; not stored.
    COVTaskFourFoldPairOf(const std::string& strName, COVTaskGroup* pTaskGroup, COVDataTable* pDataTable);
    // Of a loaded record; its parameter row is the record's (none when missing).
    explicit COVTaskFourFoldPairOf(CDBTask* pRecord);
    // A parameter row that never got stored is freed with the task.
    ~COVTaskFourFoldPairOf() override;

    // The task with its default settings, each stored; false at the first that cannot be stored (what was stored
    // before stays, and the task stays not valid). The task record is marked valid at the end of the outermost
    // task creation.
    bool Insert() override;
    // The task, then its parameter row; the answer is the task's.
    bool Update() override;
    // The quantifiers, the parameter row, then the results, groups, settings and the task.
    bool Delete() override;
    bool CanDelete(bool bReport) override;
    // A column of the parameter row (or a path through a row it refers to); else the task base's names.
    bool GetParam(std::string& strText, std::string_view strName) override;
    // The task base's arrays, then "Quantifier".
    bool GetArray(CExtObArray*& pArray, std::string_view strName) override;
    // The task base's, then one quantifier per stored row; false without a parameter row.
    bool InitFromDB() override;
    bool RenumberSettingsOrder() override;

    Procedure* GetProcedureRecord() const { return m_pProcedure; }
    QuantifierList& GetQuantifiers() { return m_quantifiers; }
    const QuantifierList& GetQuantifiers() const { return m_quantifiers; }

protected:
    // A stored copy of the task with its settings, built by the factory function; null at the first failing step.
    COVTask* CloneAs(COVTask* (*make)(CDBTask*)) { return CloneTaskWithProcedure(*GetRecord(), m_pProcedure, make); }
    std::span<const char* const> GetProcedureResultTables() const override { return Traits::kResultTables; }

private:
    // An a-frequency quantifier ">=" 20 on absolute numbers with order 0, of the source, stored.
    bool InsertDefaultQuantifier(long nSourceType);

    Procedure* m_pProcedure;
    QuantifierList m_quantifiers;
};
