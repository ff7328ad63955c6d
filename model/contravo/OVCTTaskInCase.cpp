/*
 * Binds each target record of a case to its case and to a loaded task. The short constructor looks
 * the task up in the metabase at once, so the tasks have to be loaded before LoadAllOfCase runs. A
 * target made too early keeps a null task, since nothing here searches again.
 */
#include "model/contravo/OVCTTaskInCase.h"

#include "model/OVMetabase.h"
#include "model/contravo/OVCTCase.h"
#include "persist/data/DBContravo.h"
#include "persist/tasks/DBTask.h"

COVCTTaskInCase::COVCTTaskInCase(COVCTCase* pCase, CDBCTTaskInCase* pRecord)
    : COVCTTaskInCase(pCase, pRecord,
                      static_cast<COVTask*>(FindWrapByDBObject(g_OVMetabase.GetAllTasks(), pRecord->m_pTask))) {}

COVCTTaskInCase::COVCTTaskInCase(COVCTCase* pCase, CDBCTTaskInCase* pRecord, COVTask* pTask)
    : CDBWrap(pRecord), m_pCase(pCase), m_pTask(pTask) {}

bool COVCTTaskInCase::IsValid() const {
    return IsInModelArray(m_pCase->GetTasksInCase(), this);
}

void COVCTTaskInCase::Attach() {
    AddToModelArray(m_pCase->GetTasksInCase(), this);
}

void COVCTTaskInCase::Detach() {
    RemoveFromModelArray(m_pCase->GetTasksInCase(), this);
}

CDBCTTaskInCase* COVCTTaskInCase::GetRecord() const {
    return static_cast<CDBCTTaskInCase*>(GetDBObject());
}

COVCTTaskInCase* COVCTTaskInCase::Clone(COVCTCase* pCase, COVTask* pTask) const {
    // The caller supplies the task, so this constructor path does no search in the metabase.
    return new COVCTTaskInCase(pCase, GetRecord()->CreateCopy(pCase->GetRecord()), pTask);
}

bool COVCTTaskInCase::LoadAllOfCase(COVCTCase* pCase) {
    return InitModelObjects<COVCTTaskInCase>(pCase, pCase->GetRecord()->m_tasksInCase, true);
}

void COVCTTaskInCase::ResetResults(const CSortOVCTTaskInCaseArray& targets) {
    for (int i = 0; i < targets.GetSize(); ++i) {
        // The record is cleared before Update, so that the cleared values are the ones stored.
        targets.GetAt(i)->GetRecord()->ResetRealHypothesisCount();
        targets.GetAt(i)->Update();
    }
}
