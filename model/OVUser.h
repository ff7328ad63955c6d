#pragma once

// The accounts of the metabase and their groups in the model: a group lists its users by name, a user knows its
// group. Both live in the root's arrays; they are stored like every model object and write no activity log.

#include "base/TypedObArray.h"
#include "model/DBWrap.h"
#include "model/OVRootMember.h"

class CDBUser;
class CDBUserGroup;
class COVUser;

// By name without regard to case, then by identifier.
using CSortOVUserNameArray = CTypedObArray<COVUser, CSortDBWrapNameArray>;

class COVUserGroup : public COVRootMember<CDBWrapName> {
public:
    explicit COVUserGroup(CDBUserGroup* pRecord);

    CDBUserGroup* GetRecord() const;
    // The group's users; the list does not own them.
    const CSortOVUserNameArray& GetUsers() const { return m_users; }

protected:
    CSortObArray& RootArray() const override;

private:
    friend class COVUser;
    CSortOVUserNameArray m_users;
};

using CSortOVUserGroupNameArray = CTypedObArray<COVUserGroup, CSortDBWrapNameArray>;

class COVUser : public COVRootMember<CDBWrapName> {
public:
    // The group is the root's user group that wraps the record's group, or none.
    explicit COVUser(CDBUser* pRecord);

    // Also into (out of) the group's list.
    void Attach() override;
    void Detach() override;

    CDBUser* GetRecord() const;
    COVUserGroup* GetGroup() const { return m_pGroup; }

protected:
    CSortObArray& RootArray() const override;

private:
    COVUserGroup* m_pGroup;
};
