#pragma once

// What the task classes of the procedures share: the parameter row of the procedure, stored, deleted and asked
// for its columns beside the task's row; default settings made by rows of data, stored or dropped; the task
// record marked valid at the end of the outermost task creation; and the stored copy of a task with its
// parameter row and quantifiers.

#include "model/OVTask.h"
#include "model/tasks/TaskCreationNesting.h"
#include "persist/tasks/DBTask.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>

// Stores the task's new parameter row; a row that cannot be stored is freed and forgotten.
template <class Procedure> bool InsertProcedureRow(Procedure*& pRow) {
    if (pRow->DBInsert()) {
        return true;
    }
    delete pRow;
    pRow = nullptr;
    return false;
}

// Deletes the parameter row, if any, and frees it; false (the row kept) when its row could not be deleted.
template <class Procedure> bool DeleteProcedureRow(Procedure*& pRow) {
    if (pRow == nullptr) {
        return true;
    }
    if (!pRow->DBDelete()) {
        return false;
    }
    delete pRow;
    pRow = nullptr;
    return true;
}

// A column of the task's parameter row by name, or a path through a row it refers to. False when the row has no
// such column: the task's own names answer then.
bool GetProcedureParam(CDBWrap& task, CDBObject* pRow, std::string& strText, std::string_view strName,
                       bool& bAnswer);

// What the cells of a task's histograms or contingency tables hold: "frequencies" for the aggregate type COUNT (or
// none), else "SUM of Income" (the aggregate type's short name and the aggregate attribute's name, "?" without one).
std::string AggregateValueCaption(const CDBAggregateType* pType, const COVAttribute* pAttribute);

// One cedent type of a new task's defaults: the minimal lengths of its bag and of its partial cedent.
struct SDefaultCedent {
    long nCedentType;
    long nBagMinLen;
    long nCedentMinLen;
};

// A new settings object stored as a default; an object that cannot be stored is deleted.
template <class Settings> bool InsertOrDrop(Settings* pSettings) {
    if (pSettings->Insert()) {
        return true;
    }
    delete pSettings;
    return false;
}

// One bag per row, then one partial cedent of the name and Order 0 per row, in the rows' order; false at the first
// that cannot be stored (what was stored before stays).
bool InsertDefaultCedents(COVTask& task, std::span<const SDefaultCedent> cedents, const std::string& strName);

// Marks the task record of the outermost task creation valid.
inline bool MarkValidWhenOutermost(CDBTask& task) {
    return !CTaskCreationScope::IsOutermost() || task.SetValid(1);
}

// A stored copy of the source task with its cedent settings, a copy of its procedure row and copies of its
// quantifiers, built as a model object by the factory and initialised; null at the first failing step (what was
// stored before stays). The procedure row class gives CreateCopy(task), and copySettings copies the source task's
// settings of the procedure (by default its quantifiers).
template <class Procedure, auto copySettings = &Procedure::CopyQuantifierSettings>
COVTask* CloneTaskWithProcedure(const CDBTask& source, const Procedure* pProcedure, COVTask* (*make)(CDBTask*)) {
    const CTaskCreationScope creation;
    std::unique_ptr<CDBTask> pCopy(source.CreateCopy());
    if (!pCopy->DBInsert()) {
        return nullptr;
    }
    CDBTask* pTask = pCopy.release();
    if (!pTask->CopyFTCedentSettings(source) || pProcedure == nullptr) {
        return nullptr;
    }
    std::unique_ptr<Procedure> pProcedureCopy(pProcedure->CreateCopy(pTask));
    if (!pProcedureCopy->DBInsert()) {
        return nullptr;
    }
    pProcedureCopy.release();
    if (!((pTask->*Procedure::kTaskLink)->*copySettings)(source)) {
        return nullptr;
    }
    COVTask* pClone = make(pTask);
    if (!InitModelObject(pClone) || !MarkValidWhenOutermost(*pTask)) {
        return nullptr;
    }
    return pClone;
}
