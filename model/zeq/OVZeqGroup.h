#pragma once

// The two trees of groups that file analytic questions and question patterns. A group knows its parent, its
// child groups and its members; the root's array of each tree knows the tree's root group, which the store
// keeps and refuses to delete, as it refuses a group that still has members.

#include "base/TypedObArray.h"
#include "model/DBWrap.h"
#include "model/SortDBWrapArray.h"

class CDBZeqGroup;
class CDBZeqPatternGroup;
class COVZeq;
class COVZeqGroup;
class COVZeqPattern;
class COVZeqPatternGroup;

// By name (case ignored), then identifier; it also knows the root group of its tree once that has attached.
template <class Group> class CSortOVZeqGroupNameArrayOf : public CTypedObArray<Group, CSortDBWrapNameArray> {
public:
    Group* GetRootGroup() const { return m_pRootGroup; }
    void SetRootGroup(Group* pGroup) { m_pRootGroup = pGroup; }
    void ClearRootGroup() { m_pRootGroup = nullptr; }

private:
    Group* m_pRootGroup = nullptr;
};

using CSortOVZeqGroupNameArray = CSortOVZeqGroupNameArrayOf<COVZeqGroup>;
using CSortOVZeqPatternGroupNameArray = CSortOVZeqGroupNameArrayOf<COVZeqPatternGroup>;
// By name (case ignored), then identifier.
using CSortOVZeqNameArray = CTypedObArray<COVZeq, CSortDBWrapNameArray>;
using CSortOVZeqPatternNameArray = CTypedObArray<COVZeqPattern, CSortDBWrapNameArray>;

// A group of one tree; Self names its tree's array (Tree).
template <class Self, class Record, class Member> class COVZeqGroupOf : public CDBWrapName {
public:
    using GroupArray = CSortOVZeqGroupNameArrayOf<Self>;
    using MemberArray = CTypedObArray<Member, CSortDBWrapNameArray>;

    // The parent is the loaded group of the tree that wraps the record's parent, or none.
    explicit COVZeqGroupOf(Record* pRecord);

    // Still in its tree's array.
    bool IsValid() const override;
    // Into (out of) the tree's array and the parent's child groups; a group without a parent is the tree's root.
    void Attach() override;
    void Detach() override;

    Record* GetRecord() const;
    Self* GetParent() const { return m_pParent; }
    const GroupArray& GetChildGroups() const { return m_childGroups; }
    const MemberArray& GetMembers() const { return m_members; }
    // Called by the members' Attach and Detach.
    void AddMember(Member* pMember);
    void RemoveMember(const Member* pMember);

    // Every group of the tree, parents before their children; false at the first that refuses.
    static bool LoadAll();

private:
    Self* m_pParent;
    GroupArray m_childGroups;
    MemberArray m_members;
};

class COVZeqGroup : public COVZeqGroupOf<COVZeqGroup, CDBZeqGroup, COVZeq> {
public:
    using COVZeqGroupOf::COVZeqGroupOf;
    static CSortOVZeqGroupNameArray& Tree();
};

class COVZeqPatternGroup : public COVZeqGroupOf<COVZeqPatternGroup, CDBZeqPatternGroup, COVZeqPattern> {
public:
    using COVZeqGroupOf::COVZeqGroupOf;
    static CSortOVZeqPatternGroupNameArray& Tree();
};
