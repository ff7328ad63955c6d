/*
 * Describes the rows of hypothesis groups and their memberships, and keeps the lists in memory in
 * step with them. Attaching enters a group in its task and a membership in its group, detaching
 * takes it out again, and a record without an owner is skipped.
 */
#include "persist/tasks/DBHypothesisGroup.h"

#include "persist/tasks/DBHypothesis.h"
#include "persist/tasks/DBTask.h"
#include "persist/tasks/ResultRows.h"

namespace {

constexpr DBColumnDef kGroupColumns[] = {
    RefColumn<"taTask">("TaskID", DBMember<&CDBHypothesisGroup::m_pTask>),
};

constexpr DBColumnDef kMemberColumns[] = {
    RefColumn<"tiHypothesis">("HypothesisID", DBMember<&CDBHypothesisInGroup::m_pHypothesis>),
    RefColumn<"tiHypothesisGroup">("HypothesisGroupID", DBMember<&CDBHypothesisInGroup::m_pGroup>),
    ResultTaskColumn<CDBHypothesisInGroup>(),
};

} // namespace

// Scans the list and compares pointers, not IDs. If a hypothesis occurs twice, the earlier entry
// wins.
CDBHypothesisInGroup* CSortDBHypothesisInGroupList::FindByHypothesis(const CDBHypothesis* pHypothesis) const {
    for (int i = 0; i < GetSize(); ++i) {
        if (GetAt(i)->m_pHypothesis == pHypothesis) {
            return GetAt(i);
        }
    }
    return nullptr;
}

std::span<const DBColumnDef> CDBHypothesisGroup::Columns() {
    return kGroupColumns;
}

void CDBHypothesisGroup::AttachToOwner() {
    if (m_pTask != nullptr) {
        m_pTask->AddHypothesisGroup(this);
    }
}

void CDBHypothesisGroup::DetachFromOwner() {
    if (m_pTask != nullptr) {
        m_pTask->RemoveHypothesisGroup(this);
    }
}

std::span<const DBColumnDef> CDBHypothesisInGroup::Columns() {
    return kMemberColumns;
}

void CDBHypothesisInGroup::AttachToOwner() {
    if (m_pGroup != nullptr) {
        m_pGroup->m_members.AddChild(this);
    }
}

// Looks at the current m_pGroup, so detach before changing that pointer, or the old group keeps
// the row.
void CDBHypothesisInGroup::DetachFromOwner() {
    if (m_pGroup != nullptr) {
        m_pGroup->m_members.RemoveChild(this);
    }
}

// Derived from the hypothesis, not from the group or m_pResultTask; null when no hypothesis is
// set.
CDBTask* CDBHypothesisInGroup::GetTask() const {
    return m_pHypothesis != nullptr ? m_pHypothesis->m_pTask : nullptr;
}
