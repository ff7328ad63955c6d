#pragma once

// A settings record of a task (a partial cedent, a quantifier): it names its task, is valid only with a valid
// task and belongs to what its task belongs to.

#include "persist/DBObjectOrder.h"
#include "persist/data/DBRecordOf.h"
#include "persist/data/RecordMessages.h"
#include "persist/tasks/DBTask.h"

inline constexpr const char* kLastCedentRefusal = "Cannot remove last partial cedent from task!";
// The refusals of the delete checks of settings that the task's hypotheses were generated from.
inline constexpr const char* kCedentWithHypothesesRefusal =
    "Cannot remove cedent from task, when there are some hypotheses generated!";
inline constexpr const char* kLiteralWithHypothesesRefusal =
    "Cannot remove quantity from cedent, when there are some hypotheses generated!";
inline constexpr const char* kQuantifierWithHypothesesRefusal =
    "Cannot remove quantifier(s) from task, when there are some hypotheses generated!";

// A refusal of a settings record: boxed when asked for and the program is not quiet; false either way.
inline bool RefuseSettingsDelete(bool bShowMessage, const char* pszRefusal) {
    if (bShowMessage) {
        ShowRecordMessage(RecordMessageRule::Boxed, pszRefusal);
    }
    return false;
}

// Literals and quantifiers go freely from a task without hypotheses, and from a task that is itself being
// deleted; otherwise the results would no longer match the settings they came from.
inline bool MayDeleteSettingsOfResults(const CDBTask* pTask, bool bShowMessage, const char* pszRefusal) {
    if (pTask == nullptr || pTask->GetHypotheses().IsEmpty() || pTask->m_bBeingDeleted) {
        return true;
    }
    return RefuseSettingsDelete(bShowMessage, pszRefusal);
}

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
