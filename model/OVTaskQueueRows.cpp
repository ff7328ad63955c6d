/*
 * Builds the model objects of the two queue tables and ties each to the model object of its task.
 * LoadTaskQueueRows walks a table, drops the rows whose task has no model object and passes the
 * others to InitModelObject. Tasks are looked up in the root's array, so they must be there before
 * the rows load.
 */
#include "model/OVTaskQueueRows.h"

#include "base/AppLog.h"
#include "model/OVMetabase.h"
#include "persist/DBMetabase.h"
#include "persist/data/RecordMessages.h"
#include "persist/tasks/DBTask.h"

namespace {

COVTask* FindTaskObject(const CDBTask* pRecord) {
    return static_cast<COVTask*>(FindWrapByDBObject(g_OVMetabase.GetTasks(), pRecord));
}

template <class Model> struct ModelRecord;
template <> struct ModelRecord<COVTaskWaitie> {
    using Table = CSortDBTaskWaitieArray;
};
template <> struct ModelRecord<COVTaskGridie> {
    using Table = CSortDBTaskGridieArray;
};

} // namespace

template <class Record> bool COVTaskQueueRowOf<Record>::InitFromDB() {
    const CDBTask* pTaskRecord = GetRecord()->m_pTask;
    // A row that names no task is registered as well, with m_pTask left null. The failure below
    // returns before Attach, so the root's array never receives such a row.
    if (pTaskRecord != nullptr) {
        m_pTask = FindTaskObject(pTaskRecord);
        if (m_pTask == nullptr) {
            return false;
        }
    }
    Attach();
    return true;
}

template class COVTaskQueueRowOf<CDBTaskWaitie>;
template class COVTaskQueueRowOf<CDBTaskGridie>;

CSortObArray& COVTaskWaitie::RootArray() const {
    return g_OVMetabase.GetTaskWaities();
}

CSortObArray& COVTaskGridie::RootArray() const {
    return g_OVMetabase.GetTaskGridies();
}

template <class Model> bool LoadTaskQueueRows() {
    using Table = typename ModelRecord<Model>::Table;
    const Table* pTable = GetMainMetabase().GetTable<Table>();
    // A null table counts as one without rows: the loop is not entered and the load succeeds.
    for (int i = 0; pTable != nullptr && i < pTable->GetSize(); ++i) {
        auto* pRecord = pTable->GetAt(i);
        const CDBTask* pTaskRecord = pRecord->m_pTask;
        // InitFromDB would answer false for the same row; testing here first costs one row, not
        // the load.
        if (pTaskRecord != nullptr && FindTaskObject(pTaskRecord) == nullptr) {
            WriteAppLog(FormatRecordMessage("Row %d of '%s' names task %d, which is deleted or not loaded; the row is skipped.",
                                            static_cast<int>(pRecord->GetID()), pRecord->kTableName,
                                            static_cast<int>(pTaskRecord->GetID())));
            continue;
        }
        if (!InitModelObject(new Model(pRecord))) {
            return false;
        }
    }
    return true;
}

template bool LoadTaskQueueRows<COVTaskWaitie>();
template bool LoadTaskQueueRows<COVTaskGridie>();
