/*
 * Keeps a task's group of hypotheses in two forms that must agree: the array of member wraps and
 * the membership records held under the group's record. Loading attaches the group to its task and
 * then matches membership records against the task's hypotheses, so those must be loaded first or
 * the group comes up empty. Removal deletes the stored row before touching the array, and bulk
 * deletion runs inside one transaction.
 */
#include "model/hypotheses/OVHypothesisGroup.h"

#include "model/TagOVObjectMap.h"
#include "model/tasks/OVTaskTop.h"
#include "persist/DBMetabase.h"
#include "persist/GroupDBData.h"
#include "persist/data/RecordMessages.h"
#include "persist/data/RecordTransaction.h"
#include "persist/tasks/DBHypothesisGroup.h"
#include "persist/tasks/DBTask.h"

namespace {

// Deletes the membership's row and frees the record; false, with the record kept, when the row stays.
bool DeleteMembership(CDBHypothesisInGroup* pMembership) {
    if (!pMembership->DBDelete()) {
        return false;
    }
    CRecordTransaction::Dispose(pMembership);
    return true;
}

} // namespace

COVHypothesisGroup::COVHypothesisGroup(COVTaskTop* pTask, const std::string& strName)
    : CDBWrapName(new CDBHypothesisGroup(CDBHypothesisGroup::NewID(), strName, pTask->GetRecord())), m_pTask(pTask) {
    // The members come from the task, so taking one out of the array or destroying the group must
    // not free it.
    m_members.SetOwning(false);
}

COVHypothesisGroup::COVHypothesisGroup(COVTaskTop* pTask, CDBHypothesisGroup* pRecord)
    : CDBWrapName(pRecord), m_pTask(pTask) {
    m_members.SetOwning(false);
}

CDBHypothesisGroup* COVHypothesisGroup::GetRecord() const {
    // Both constructors hand the base a CDBHypothesisGroup, which makes this unchecked cast hold.
    return static_cast<CDBHypothesisGroup*>(m_pDBObject);
}

bool COVHypothesisGroup::Delete() {
    while (m_members.GetSize() > 0) {
        const int nBefore = m_members.GetSize();
        RemoveHypothesis(m_members.GetAt(0));
        // RemoveHypothesis returns nothing, so an unchanged size is the only sign that a row could
        // not be deleted; without this test the loop would never end. With three members and the
        // second row failing, one member is gone, two remain and the group's own row is kept.
        if (m_members.GetSize() == nBefore) {
            return false;
        }
    }
    return CDBWrapName::Delete();
}

bool COVHypothesisGroup::IsValid() const {
    return IsInModelArray(m_pTask->GetHypothesisGroups(), this);
}

bool COVHypothesisGroup::GetArray(CExtObArray*& pArray, std::string_view strName) {
    CTagOVObjectArrayMap arrays("ZurExport.OVHypothesisGroup.Array");
    arrays.AddArray("Hypothesis", &m_members);
    return arrays.FindArray(strName, pArray);
}

void COVHypothesisGroup::Attach() {
    m_pTask->AddHypothesisGroup(this);
    CDBWrapName::Attach();
}

void COVHypothesisGroup::Detach() {
    m_pTask->RemoveHypothesisGroup(this);
    CDBWrapName::Detach();
}

bool COVHypothesisGroup::InitFromDB() {
    Attach();
    FillFromMemberships();
    return true;
}

void COVHypothesisGroup::FillFromMemberships() {
    const CSortOVHypothesisOrderArray& hypotheses = m_pTask->GetHypotheses();
    if (hypotheses.GetSize() == 0) {
        return;
    }
    const CSortDBHypothesisInGroupList& memberships = GetRecord()->m_members;
    for (int i = 0; i < memberships.GetSize(); ++i) {
        if (CDBWrap* pHypothesis = FindWrapByDBObject(hypotheses, memberships.GetAt(i)->m_pHypothesis)) {
            // Two membership rows naming the same hypothesis still give one member.
            m_members.AddIfAbsent(pHypothesis);
        }
    }
}

bool COVHypothesisGroup::AddHypothesis(COVHypothesis* pHypothesis) {
    m_members.AddIfAbsent(pHypothesis);
    auto* pMembership = new CDBHypothesisInGroup(CDBHypothesisInGroup::NewID(), pHypothesis->GetRecord(), GetRecord());
    if (!pMembership->DBInsert()) {
        delete pMembership;
        return false;
    }
    return true;
}

void COVHypothesisGroup::RemoveHypothesis(COVHypothesis* pHypothesis) {
    if (CDBHypothesisInGroup* pMembership = GetRecord()->m_members.FindByHypothesis(pHypothesis->GetRecord())) {
        if (!DeleteMembership(pMembership)) {
            // Leaving the member in place keeps the array in step with the row that stayed, and
            // tells Delete to stop. A member without a membership record skips this and is simply
            // taken out.
            return;
        }
    }
    RemoveFromModelArray(m_members, pHypothesis);
}

bool COVHypothesisGroup::DeleteResults() {
    CDBTask& task = *m_pTask->GetRecord();
    CDBObjectDatabase* pDatabase = task.GetDatabase();
    CRecordTransaction transaction(pDatabase);
    CGroupDBDataArray& pending = pDatabase->GetPendingDeletes();
    pending.Add(new CGroupDBData(pDatabase->FindTableArray("tiHypothesisInGroup"), "TaskID", task.GetID()));
    bool bForgotten = true;
    while (m_members.GetSize() > 0) {
        COVHypothesis* pHypothesis = m_members.GetAt(0);
        if (CDBHypothesisInGroup* pMembership = GetRecord()->m_members.FindByHypothesis(pHypothesis->GetRecord())) {
            // The deletion stands left of the && so that an earlier failure does not skip it.
            bForgotten = DeleteMembership(pMembership) && bForgotten;
        }
        // The member goes even when its row failed, which guarantees that the loop ends.
        m_members.RemoveAt(0);
    }
    const bool bDeleted = pending.ExecuteDeletes();
    // Commit is reached only when both kinds of deletion succeeded.
    return bForgotten && bDeleted &&
           transaction.Commit(FormatRecordMessage("Error deleting the members of group '%s'!", GetName().c_str()));
}

bool CSortOVHypothesisGroupNameArray::DeleteResults() {
    bool bDeleted = true;
    for (int i = 0; i < GetSize(); ++i) {
        // The call comes first, so later groups are still processed after one has failed.
        bDeleted = GetAt(i)->DeleteResults() && bDeleted;
    }
    return bDeleted;
}

bool LoadHypothesisGroups(COVTaskTop* pTask) {
    return InitModelObjects<COVHypothesisGroup>(pTask, pTask->GetRecord()->GetHypothesisGroups());
}
