#pragma once

// A settings record of a task (a partial cedent, a quantifier): it names its task, is valid only with a valid
// task and belongs to what its task belongs to.

#include "persist/DBObjectOrder.h"
#include "persist/data/DBRecordOf.h"
#include "persist/tasks/DBTask.h"

template <class Record> class CDBTaskSettingsOf : public CDBRecordOf<Record, CDBObjectOrder> {
public:
    CDBTaskSettingsOf() = default;
    CDBTaskSettingsOf(long nID, CDBTask* pTask, long nOrd)
        : CDBRecordOf<Record, CDBObjectOrder>(nID, nOrd), m_pTask(pTask) {}

    bool IsValid() const override { return m_pTask != nullptr && m_pTask->IsValid(); }
    bool BelongsToTask(const CDBObject* pTask, bool bFlag) const override {
        return pTask == nullptr || (m_pTask != nullptr && m_pTask->BelongsToTask(pTask, bFlag));
    }
    bool BelongsToOwner(const CDBObject* pOwner) const override {
        return pOwner == nullptr || (m_pTask != nullptr && m_pTask->BelongsToOwner(pOwner));
    }

    CDBTask* m_pTask = nullptr;
};
