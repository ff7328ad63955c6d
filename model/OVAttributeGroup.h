#pragma once

// The tree of attribute groups: every attribute has one own group and may be filed in further groups by
// membership links. A group knows its parent, its child groups, its own attributes and all attributes filed in
// it; its path name joins the names from below the root group with "\".

#include "base/TypedObArray.h"
#include "model/DBWrap.h"
#include "model/SortDBWrapArray.h"

#include <string>

class CDBAttributeGroup;
class CDBAttributeInGroup;
class COVAttribute;
class COVAttributeGroup;
class COVAttributeInGroup;
class COVDataTable;

// By name (case ignored), then identifier; it also knows the root group once that has attached itself.
class CSortOVAttributeGroupNameArray : public CTypedObArray<COVAttributeGroup, CSortDBWrapNameArray> {
public:
    COVAttributeGroup* GetRootGroup() const { return m_pRootGroup; }
    void SetRootGroup(COVAttributeGroup* pGroup) { m_pRootGroup = pGroup; }
    void ClearRootGroup() { m_pRootGroup = nullptr; }

private:
    COVAttributeGroup* m_pRootGroup = nullptr;
};

class CSortOVAttributeInGroupArray : public CTypedObArray<COVAttributeInGroup, CSortDBWrapArray> {};

// By name (case ignored), then identifier.
class CSortOVAttributeNameArray : public CTypedObArray<COVAttribute, CSortDBWrapNameArray> {
public:
    // The first attribute of the name; with a data table the first of that name over a column of the table.
    COVAttribute* FindAttribute(const std::string& strName, const COVDataTable* pTable) const;
    // The base name, or "base (01)", "base (02)" … as the first that no attribute of the table has. A base
    // that ends in a number in that form ("Age (03)") counts on from it ("Age (04)"), even when it is free.
    std::string MakeUniqueName(const std::string& strBase, const COVDataTable* pTable) const;
};

class COVAttributeGroup : public CDBWrapName {
public:
    // The parent is the loaded group that wraps the record's parent, or none.
    explicit COVAttributeGroup(CDBAttributeGroup* pRecord);
    // A new group under the parent; "\" in the name becomes "-", since it separates the levels of path names.
    // Nothing is stored until Insert.
    static COVAttributeGroup* COVAttributeGroupNew(const std::string& strName, COVAttributeGroup* pParent);

    // The child groups (last first) and the memberships into the group go first; its own attributes stay, and
    // the record refuses a group that still has some.
    bool Delete() override;
    bool IsValid() const override;
    void Attach() override;
    void Detach() override;
    bool InitFromDB() override { Attach(); return true; }

    CDBAttributeGroup* GetRecord() const;
    COVAttributeGroup* GetParent() const { return m_pParent; }
    // The names from below the root group down to this one, joined by "\"; the root's is its own name.
    std::string GetPathName() const;

    void AddAttribute(COVAttribute* pAttribute);
    void RemoveAttribute(COVAttribute* pAttribute);
    void AddAttributeInGroup(COVAttributeInGroup* pMembership);
    void RemoveAttributeInGroup(COVAttributeInGroup* pMembership);

    const CSortOVAttributeGroupNameArray& GetChildGroups() const { return m_childGroups; }
    const CSortOVAttributeNameArray& GetOwnAttributes() const { return m_ownAttributes; }
    const CSortOVAttributeNameArray& GetAllAttributes() const { return m_allAttributes; }
    const CSortOVAttributeInGroupArray& GetMemberships() const { return m_memberships; }

    // Every group of the metabase, parents before their children; false at the first that refuses.
    static bool LoadAll();

private:
    COVAttributeGroup* m_pParent;
    CSortOVAttributeGroupNameArray m_childGroups;
    CSortOVAttributeNameArray m_ownAttributes;
    CSortOVAttributeInGroupArray m_memberships;
    CSortOVAttributeNameArray m_allAttributes;
};

// An attribute filed in a further group. The attribute owns its memberships.
class COVAttributeInGroup : public CDBWrap {
public:
    COVAttributeInGroup(CDBAttributeInGroup* pRecord, COVAttribute* pAttribute, COVAttributeGroup* pGroup);

    void Attach() override;
    void Detach() override;
    bool IsValid() const override;

    CDBAttributeInGroup* GetRecord() const;
    COVAttribute* GetAttribute() const { return m_pAttribute; }
    COVAttributeGroup* GetGroup() const { return m_pGroup; }
    // A membership of the attribute in the group with this one's texts; not stored.
    COVAttributeInGroup* Clone(COVAttribute* pAttribute, COVAttributeGroup* pGroup) const;

    // The memberships of the attribute's record; false at the first that refuses.
    static bool LoadAll(COVAttribute* pAttribute);

private:
    COVAttribute* m_pAttribute;
    COVAttributeGroup* m_pGroup;
};
