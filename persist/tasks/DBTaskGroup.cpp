/*
 * Guards task groups against deletion while they hold tasks, and keeps the default group's row in
 * place.
 */
#include "persist/tasks/DBTaskGroup.h"

#include "persist/DBObjectDatabase.h"
#include "persist/data/RecordMessages.h"
#include "persist/tasks/DBTask.h"

namespace {

constexpr long kDefaultGroupID = 1;

} // namespace

// The base class decides first, so the message about a non-empty group appears only when the base
// has no objection.
bool CDBTaskGroup::CanDelete(bool bShowMessage) {
    if (!CDBObjectGroup::CanDelete(bShowMessage)) {
        return false;
    }
    if (m_tasks.IsEmpty()) {
        return true;
    }
    if (bShowMessage) {
        ShowRecordMessage(RecordMessageRule::BoxedEvenWhenQuiet,
                          "Group of tasks cannot be deleted because it is not empty!");
    }
    return false;
}

bool CDBTaskGroup::IsRootGroup() const {
    return GetID() == kDefaultGroupID;
}

// A null task matches every group. The qualified call picks the base array's Find, and index 0 is
// a valid hit, hence >= 0.
bool CDBTaskGroup::BelongsToTask(const CDBObject* pTask, bool) const {
    return pTask == nullptr || m_tasks.CExtObArray::Find(pTask) >= 0;
}

bool CSortDBTaskGroupArray::AddDefaultRows() {
    UpdateDefaultRow(kDefaultGroupID, "Default group of tasks", "Default", "Default group of tasks cannot be deleted!");
    return GetSize() >= 1;
}
