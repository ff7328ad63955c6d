/*
 * Links users with their groups: the constructor finds the group, and Attach and Detach keep its
 * list in step with the root's array.
 */
#include "model/OVUser.h"

#include "model/OVMetabase.h"
#include "persist/data/DBUser.h"

COVUserGroup::COVUserGroup(CDBUserGroup* pRecord) : COVRootMember(pRecord) {
    m_users.SetOwning(false);
}

CDBUserGroup* COVUserGroup::GetRecord() const {
    return static_cast<CDBUserGroup*>(GetDBObject());
}

CSortObArray& COVUserGroup::RootArray() const {
    return g_OVMetabase.GetUserGroups();
}

// The group is looked up only here, so the root must already hold the user groups when a user is
// built.
COVUser::COVUser(CDBUser* pRecord)
    : COVRootMember(pRecord),
      m_pGroup(static_cast<COVUserGroup*>(FindWrapByDBObject(g_OVMetabase.GetUserGroups(), pRecord->m_pUserGroup))) {}

void COVUser::Attach() {
    COVRootMember::Attach();
    // A user without a group is in the root's array only.
    if (m_pGroup != nullptr) {
        AddToModelArray(m_pGroup->m_users, this);
    }
}

void COVUser::Detach() {
    COVRootMember::Detach();
    if (m_pGroup != nullptr) {
        RemoveFromModelArray(m_pGroup->m_users, this);
    }
}

CDBUser* COVUser::GetRecord() const {
    return static_cast<CDBUser*>(GetDBObject());
}

CSortObArray& COVUser::RootArray() const {
    return g_OVMetabase.GetUsers();
}
