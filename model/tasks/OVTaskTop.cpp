#include "model/tasks/OVTaskTop.h"

#include "base/Numbers.h"
#include "base/Texts.h"
#include "model/OVMetabase.h"
#include "persist/DBMetabase.h"
#include "persist/DBModule.h"
#include "persist/DatabaseMode.h"
#include "persist/data/RecordMessages.h"
#include "persist/data/RecordTransaction.h"
#include "persist/tasks/DBFTLiteral.h"
#include "persist/tasks/DBHypothesis.h"
#include "persist/tasks/DBHypothesisGroup.h"
#include "persist/tasks/DBTask.h"
#include "persist/tasks/DBTaskGroup.h"

namespace {

// The result tables of a task, in the order their rows go: the group memberships of its hypotheses, then the
// parts of its hypotheses before the hypotheses themselves.
constexpr const char* kResultTables[] = {
    "tiHypothesisInGroup", "tiCoefficient", "tiLiteralI", "tiHypothesis", "tiHypothesisExt",
};

// Takes the record out of memory while the bulk deletes are pending, so that it deletes no row of its own.
bool ForgetRecord(CDBObject* pRecord) {
    if (!pRecord->DBDelete()) {
        return false;
    }
    CRecordTransaction::Dispose(pRecord);
    return true;
}

// The last element of a list of child records, which its delete takes out of the list.
template <class List> bool ForgetChildren(const List& children) {
    while (!children.IsEmpty()) {
        if (!ForgetRecord(children.GetAt(children.GetUpperBound()))) {
            return false;
        }
    }
    return true;
}

bool ForgetHypothesis(CDBHypothesis* pHypothesis) {
    const auto& literals = pHypothesis->GetLiterals();
    while (!literals.IsEmpty()) {
        CDBFTLiteral* pLiteral = literals.GetAt(literals.GetUpperBound());
        if (!ForgetChildren(pLiteral->m_coefficients) || !ForgetRecord(pLiteral)) {
            return false;
        }
    }
    return ForgetRecord(pHypothesis);
}

} // namespace

COVTaskTop::COVTaskTop(CDBTask* pRecord)
    : COVTask(pRecord),
      m_pTaskGroup(static_cast<COVTaskGroup*>(FindWrapByDBObject(g_OVMetabase.GetTaskGroups(), pRecord->m_pTaskGroup))) {}

COVTaskTop::COVTaskTop(const std::string& strName, CDBTaskSubType* pTaskSubType, COVTaskGroup* pTaskGroup,
                       COVDataTable* pDataTable)
    : COVTask(strName, pTaskSubType, pTaskGroup, pDataTable), m_pTaskGroup(pTaskGroup) {}

bool COVTaskTop::Delete() {
    if (!DeleteResults()) {
        return false;
    }
    if (g_bDatabaseMode && IsMainThread()) {
        CRecordTransaction groups(GetRecord()->GetDatabase());
        if (!ForgetChildren(GetRecord()->GetHypothesisGroups()) || !groups.Commit("Error deleting hypothesis groups!")) {
            return false;
        }
    }
    return COVTask::Delete();
}

bool COVTaskTop::CanDelete(bool bReport) {
    if (!COVTask::CanDelete(bReport)) {
        return false;
    }
    const CSortDBChildArray<CDBHypothesis>& hypotheses = GetRecord()->GetHypotheses();
    for (int i = 0; i < hypotheses.GetSize(); ++i) {
        if (!hypotheses.GetAt(i)->CanDelete(false)) {
            if (bReport) {
                ShowRecordMessage(RecordMessageRule::Boxed, "Can't remove hypotheses because one or more are used!");
            }
            return false;
        }
    }
    return true;
}

bool COVTaskTop::GetParam(std::string& strText, std::string_view strName) {
    if (CompareNoCase(strName, "HypothesisCountWeight") == 0) {
        const CSortDBChildArray<CDBHypothesis>& hypotheses = GetRecord()->GetHypotheses();
        double dWeight = 0.0;
        for (int i = 0; i < hypotheses.GetSize(); ++i) {
            dWeight += hypotheses.GetAt(i)->m_dWeight;
        }
        strText = FormatDouble(dWeight, 3);
        return true;
    }
    return COVTask::GetParam(strText, strName);
}

void COVTaskTop::Attach() {
    AddToModelArray(g_OVMetabase.GetTasks(), this);
    if (m_pTaskGroup != nullptr) {
        AddToModelArray(m_pTaskGroup->GetTasks(), this);
    }
    COVTask::Attach();
}

void COVTaskTop::Detach() {
    RemoveFromModelArray(g_OVMetabase.GetTasks(), this);
    if (m_pTaskGroup != nullptr) {
        RemoveFromModelArray(m_pTaskGroup->GetTasks(), this);
    }
    COVTask::Detach();
}

bool COVTaskTop::IsIdle() const {
    const CDBTask& task = *GetRecord();
    return COVTask::IsIdle() && !task.IsGenerationSolved() && !task.IsGenerationInterrupted() &&
           !task.IsGenerationFailed() && HasNoResults();
}

bool COVTaskTop::HasNoResults() const {
    return GetRecord()->GetHypotheses().IsEmpty();
}

bool COVTaskTop::DeleteResults() {
    if (g_bDatabaseMode && IsMainThread() && !DeleteStoredResults()) {
        return false;
    }
    return ResetState();
}

bool COVTaskTop::DeleteStoredResults() {
    CDBTask& task = *GetRecord();
    CDBObjectDatabase* pDatabase = task.GetDatabase();
    CRecordTransaction transaction(pDatabase);
    CGroupDBDataArray& pending = pDatabase->GetPendingDeletes();
    for (const char* pszTable : kResultTables) {
        pending.Add(new CGroupDBData(pDatabase->FindTableArray(pszTable), "TaskID", task.GetID()));
    }
    // A membership carries the task of its hypothesis, whichever task's group holds it: the bulk delete takes
    // every membership of the task's hypotheses, and so does memory.
    bool bForgotten = true;
    if (const auto* pMembers = pDatabase->GetTable<CSortDBHypothesisInGroupArray>()) {
        for (int i = pMembers->GetUpperBound(); bForgotten && i >= 0; --i) {
            if (pMembers->GetAt(i)->GetTask() == &task) {
                bForgotten = ForgetRecord(pMembers->GetAt(i));
            }
        }
    }
    const CSortDBChildArray<CDBHypothesis>& hypotheses = task.GetHypotheses();
    while (bForgotten && !hypotheses.IsEmpty()) {
        bForgotten = ForgetHypothesis(hypotheses.GetAt(hypotheses.GetUpperBound()));
    }
    // The pending deletes run in any case, so that none is left for the next record's delete to skip its row.
    const bool bDeleted = pending.ExecuteDeletes();
    return bForgotten && bDeleted && transaction.Commit(FormatRecordMessage(
                                         "Error deleting the results of task '%s'!", task.m_strName.c_str()));
}

bool COVTaskTop::ResetState() {
    CDBTask& task = *GetRecord();
    if (task.IsGenerationSolved() || task.IsGenerationInterrupted() || task.IsGenerationFailed()) {
        task.m_nTaskGenerationStatus = TaskGenerationStatus::NotGenerated;
    }
    task.m_bHypothesisGenerated = false;
    task.m_nGenerationNrOfTests = 0;
    task.m_nGenerationNrOfTestsHi = 0;
    task.m_nGridStreamedResultsCount = 0;
    if (!Update()) {
        return false;
    }
    SetLastMetaTaskChangeNow();
    SetLastMetaControlPanelChangeNow();
    return true;
}
