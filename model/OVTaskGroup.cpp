#include "model/OVTaskGroup.h"

#include "model/OVMetabase.h"
#include "persist/DBMetabase.h"
#include "persist/tasks/DBTaskGroup.h"

COVTaskGroup::COVTaskGroup(CDBTaskGroup* pRecord) : COVRootMember(pRecord) {
    m_tasks.SetOwning(false);
}

COVTaskGroup::COVTaskGroup(const std::string& strName)
    : COVTaskGroup(new CDBTaskGroup(CDBTaskGroup::NewID(), strName)) {}

bool COVTaskGroup::Delete() {
    // The stamps go first: a store that refuses them has been told of no change, and the group stays.
    return SetLastMetaTaskChangesNow() && COVRootMember::Delete();
}

CDBTaskGroup* COVTaskGroup::GetRecord() const {
    return static_cast<CDBTaskGroup*>(GetDBObject());
}

CSortObArray& COVTaskGroup::RootArray() const {
    return g_OVMetabase.GetTaskGroups();
}
