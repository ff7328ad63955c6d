#pragma once

// What the parameter rows of the procedures share: one row per task in the procedure's own table, keyed by
// its own ID and naming its task by "TaskID". The row sets its task's link to it when it attaches; a row that
// names an attribute counts one use of the attribute in the store while it is stored, and one in its task's
// attribute list while it is attached. A parameter table is
//
//   class CDBTaskET : public CDBTaskParamsOf<CDBTaskET> {
//   public:
//       static constexpr const char* kTableName = "taTaskET";
//       ...
//       static constexpr CDBTaskET* CDBTask::*kTaskLink = &CDBTask::m_pTaskET;
//   };
//
// with its column rows, TaskID first, and a row of the table registry.

#include "persist/DBObject.h"
#include "persist/data/DBRecordOf.h"
#include "persist/data/RecordCopy.h"
#include "persist/tasks/DBTask.h"

#include <vector>

template <class Record> class CDBTaskParamsOf : public CDBRecordOf<Record, CDBObject> {
public:
    CDBTaskParamsOf() = default;
    CDBTaskParamsOf(long nID, CDBTask* pTask) : CDBRecordOf<Record, CDBObject>(nID), m_pTask(pTask) {}

    // Valid while the attribute it names, if any, is valid.
    bool IsValid() const override {
        const CDBObject* pAttribute = Self().GetAttribute();
        return pAttribute == nullptr || pAttribute->IsValid();
    }
    bool BelongsToTask(const CDBObject* pTask, bool bFlag) const override {
        return pTask == nullptr || (m_pTask != nullptr && m_pTask->BelongsToTask(pTask, bFlag));
    }
    bool BelongsToOwner(const CDBObject* pOwner) const override {
        return pOwner == nullptr || (m_pTask != nullptr && m_pTask->BelongsToOwner(pOwner));
    }
    void AttachToOwner() override {
        if (m_pTask != nullptr) {
            m_pTask->*Record::kTaskLink = &Self();
            m_pTask->AddAttributeUse(Self().GetAttribute());
        }
    }
    // The task's link is cleared only when it still names this row.
    void DetachFromOwner() override {
        if (m_pTask != nullptr) {
            if (m_pTask->*Record::kTaskLink == &Self()) {
                m_pTask->*Record::kTaskLink = nullptr;
            }
            m_pTask->ReleaseAttributeUse(Self().GetAttribute());
        }
    }
    std::vector<CDBObject*> CountedReferences() const { return {Self().GetAttribute()}; }

    // The attribute the row names; a table whose rows name one hides this.
    CDBObject* GetAttribute() const { return nullptr; }

    CDBTask* m_pTask = nullptr;

protected:
    // A new row of the task with every parameter column of this one; the settings lists stay empty.
    Record* CopyAllParameters(CDBTask* pTask) const {
        auto* pCopy = new Record(Record::NewID(), pTask);
        CopyRecordColumns(Self(), *pCopy, {"TaskID"});
        return pCopy;
    }

private:
    Record& Self() { return static_cast<Record&>(*this); }
    const Record& Self() const { return static_cast<const Record&>(*this); }
};
