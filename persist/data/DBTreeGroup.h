#pragma once

// A group of a tree of named groups (attribute groups, analytic-question groups, question templates and
// patterns): the parent is a stored group ID, -1 or 0 for none, looked up in the group's table whenever it is
// needed. The table keeps the root, the first group attached without a parent; a later group without a (found)
// parent is moved under the root. A record class of such a table derives from CDBTreeGroup, binds
// m_nParentGroupID in its column rows and has a CSortDBRecordArray on CSortDBTreeGroupArray.

#include "persist/DBObjectGroup.h"
#include "persist/data/SortDBRecordArray.h"

#include <cstdint>

class CSortDBTreeGroupArray;

class CDBTreeGroup : public CDBObjectGroup {
public:
    using CDBObjectGroup::CDBObjectGroup;

    bool IsRootGroup() const override { return m_nParentGroupID == -1 || m_nParentGroupID == 0; }
    void InitNewGroup() override { m_nParentGroupID = -1; }
    // Into the parent's list of child groups; without a found parent under the root (and stored so), or the
    // root itself when the table has none. A group whose parents lead back to it is reported and placed as one
    // without a parent, which breaks the cycle.
    void AttachToOwner() override;
    // Out of the parent's list; the root clears the table's root.
    void DetachFromOwner() override;

    // The group of the parent ID in the group's table, or null.
    CDBTreeGroup* GetParentGroup() const;
    // How many ancestors the climb along the parent IDs finds; 0 for a group without a (found) parent.
    int GetLevel() const;
    // Moves the group from its parent's list into the new parent's; not stored.
    void SetParentGroup(CDBTreeGroup* pParent);

    std::int32_t m_nParentGroupID = -1;
    // By name without regard to case, then by ID.
    CSortDBChildNameArray<CDBTreeGroup> m_childGroups;

private:
    CSortDBTreeGroupArray* GetTreeTable() const;
};

class CSortDBTreeGroupArray : public CSortDBObjectGroupArray {
public:
    CDBTreeGroup* GetRootGroup() const { return m_pRootGroup; }
    void SetRootGroup(CDBTreeGroup* pRoot) { m_pRootGroup = pRoot; }
    // Whether a group without a (found) parent becomes the root in place of the earlier one, rather than moving
    // under it; the last such group attached is then the root.
    virtual bool TakesParentlessGroupsAsRoot() const { return false; }
    void FreeRecords() override;

private:
    CDBTreeGroup* m_pRootGroup = nullptr;
};

// Groups in the order of their tree: each group before its descendants, siblings by name without regard to
// case, then by ID; it does not own them.
class CSortDBTreeGroupLevelArray : public CSortDBChildNameArray<CDBTreeGroup> {
public:
    int Compare(const CObject* pElement, const CObject* pSought) const override;
};
