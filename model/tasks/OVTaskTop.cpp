#include "model/tasks/OVTaskTop.h"

#include "model/OVMetabase.h"
#include "persist/tasks/DBTask.h"
#include "persist/tasks/DBTaskGroup.h"

COVTaskTop::COVTaskTop(CDBTask* pRecord)
    : COVTask(pRecord),
      m_pTaskGroup(static_cast<COVTaskGroup*>(FindWrapByDBObject(g_OVMetabase.GetTaskGroups(), pRecord->m_pTaskGroup))) {}

COVTaskTop::COVTaskTop(const std::string& strName, CDBTaskSubType* pTaskSubType, COVTaskGroup* pTaskGroup,
                       COVDataTable* pDataTable)
    : COVTask(strName, pTaskSubType, pTaskGroup, pDataTable), m_pTaskGroup(pTaskGroup) {}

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
