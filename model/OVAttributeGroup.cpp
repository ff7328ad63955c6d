/*
 * Keeps the tree of attribute groups, and the memberships that file attributes in further groups,
 * in step with the sorted arrays that list them. Attach and Detach do this work: a group enters
 * the metabase's array and its parent's child list, a membership enters the lists of its attribute
 * and its group. Records are turned into wrappers by searching the metabase's array, so parents
 * have to be attached before their children and groups before memberships.
 */
#include "model/OVAttributeGroup.h"

#include "base/Texts.h"
#include "model/OVAttribute.h"
#include "model/OVMetabase.h"
#include "persist/DBMetabase.h"
#include "persist/data/DBAttribute.h"

#include <algorithm>

namespace {

COVAttributeGroup* GroupWrapping(const CDBObject* pRecord) {
    return static_cast<COVAttributeGroup*>(FindWrapByDBObject(g_OVMetabase.GetAttributeGroups(), pRecord));
}

// An attribute can reach m_allAttributes twice, as an own attribute and through a membership; the
// check keeps it listed once.
void AddOnce(CSortObArray& array, CObject* pObject) {
    if (!IsInModelArray(array, pObject)) {
        AddToModelArray(array, pObject);
    }
}

} // namespace

COVAttribute* CSortOVAttributeNameArray::FindAttribute(const std::string& strName, const COVDataTable* pTable) const {
    int nIndex = 0;
    if (!FindNamePos(strName, nIndex)) {
        return nullptr;
    }
    if (pTable == nullptr) {
        return GetAt(nIndex);
    }
    // Equal names stand side by side in the sort order, so the scan can stop at the first
    // different name.
    for (; nIndex < GetSize() && CompareNoCase(GetAt(nIndex)->GetName(), strName) == 0; ++nIndex) {
        if (GetAt(nIndex)->GetDataTable() == pTable) {
            return GetAt(nIndex);
        }
    }
    return nullptr;
}

// With "Age" and "Age (01)" taken, the base "Age" gives "Age (02)". Without a table a name counts
// as taken when any attribute in the array has it, because FindAttribute then ignores the table.
std::string CSortOVAttributeNameArray::MakeUniqueName(const std::string& strBase, const COVDataTable* pTable) const {
    std::string strText = strBase;
    int nNumber = 1;
    std::string strStem;
    if (SplitNameCounter(strBase, strStem, nNumber)) {
        strText = WithCounter(strStem, ++nNumber);
        ++nNumber;
    }
    std::string strCandidate = strText;
    while (FindAttribute(strCandidate, pTable) != nullptr) {
        strCandidate = WithCounter(strText, nNumber++);
    }
    return strCandidate;
}

COVAttributeGroup::COVAttributeGroup(CDBAttributeGroup* pRecord)
    : CDBWrapName(pRecord), m_pParent(GroupWrapping(pRecord->GetParentGroup())) {
    // The arrays point at objects that are listed elsewhere as well, so destroying a group must
    // not delete them.
    m_childGroups.SetOwning(false);
    m_ownAttributes.SetOwning(false);
    m_memberships.SetOwning(false);
    m_allAttributes.SetOwning(false);
}

COVAttributeGroup* COVAttributeGroup::COVAttributeGroupNew(const std::string& strName, COVAttributeGroup* pParent) {
    std::string strGroupName = strName;
    std::replace(strGroupName.begin(), strGroupName.end(), '\\', '-');
    auto* pRecord = new CDBAttributeGroup(CDBAttributeGroup::NewID(), strGroupName, *pParent->GetRecord());
    auto* pGroup = new COVAttributeGroup(pRecord);
    // The constructor searches for the parent among attached groups; setting it here makes the
    // given parent hold whatever that search found.
    pGroup->m_pParent = pParent;
    return pGroup;
}

// Each pass takes the last element afresh, so the loops count on a successful Delete having
// removed it from the array; the wrapper is freed after that. The first refusal ends the work and
// leaves this group's own record in place, though children handled before it are already gone from
// memory.
bool COVAttributeGroup::Delete() {
    while (m_childGroups.GetSize() > 0) {
        COVAttributeGroup* pChild = m_childGroups.GetAt(m_childGroups.GetSize() - 1);
        if (!pChild->Delete()) {
            return false;
        }
        delete pChild;
    }
    while (m_memberships.GetSize() > 0) {
        COVAttributeInGroup* pMembership = m_memberships.GetAt(m_memberships.GetSize() - 1);
        if (!pMembership->Delete()) {
            return false;
        }
        delete pMembership;
    }
    return CDBWrapName::Delete();
}

bool COVAttributeGroup::IsValid() const {
    return IsInModelArray(g_OVMetabase.GetAttributeGroups(), this);
}

// A group without a parent registers itself as the root, which GetPathName later uses as its
// stopping point.
void COVAttributeGroup::Attach() {
    CSortOVAttributeGroupNameArray& groups = g_OVMetabase.GetAttributeGroups();
    AddToModelArray(groups, this);
    if (m_pParent != nullptr) {
        AddToModelArray(m_pParent->m_childGroups, this);
    } else {
        groups.SetRootGroup(this);
    }
}

void COVAttributeGroup::Detach() {
    CSortOVAttributeGroupNameArray& groups = g_OVMetabase.GetAttributeGroups();
    if (m_pParent != nullptr) {
        // The root entry is cleared when it points at this group, so that the array keeps no
        // pointer to a detached root.
        RemoveFromModelArray(m_pParent->m_childGroups, this);
    } else if (groups.GetRootGroup() == this) {
        groups.ClearRootGroup();
    }
    RemoveFromModelArray(groups, this);
}

CDBAttributeGroup* COVAttributeGroup::GetRecord() const {
    return static_cast<CDBAttributeGroup*>(GetDBObject());
}

// Climbs by recursion and stops below the root: "Age" under "Person" under the root gives
// "Person\Age", and "Person" alone gives "Person".
std::string COVAttributeGroup::GetPathName() const {
    if (m_pParent == nullptr || m_pParent == g_OVMetabase.GetAttributeGroups().GetRootGroup()) {
        return GetName();
    }
    return m_pParent->GetPathName() + "\\" + GetName();
}

void COVAttributeGroup::AddAttribute(COVAttribute* pAttribute) {
    AddOnce(m_ownAttributes, pAttribute);
    AddOnce(m_allAttributes, pAttribute);
}

void COVAttributeGroup::RemoveAttribute(COVAttribute* pAttribute) {
    RemoveFromModelArray(m_allAttributes, pAttribute);
    RemoveFromModelArray(m_ownAttributes, pAttribute);
}

void COVAttributeGroup::AddAttributeInGroup(COVAttributeInGroup* pMembership) {
    AddToModelArray(m_memberships, pMembership);
    AddOnce(m_allAttributes, pMembership->GetAttribute());
}

void COVAttributeGroup::RemoveAttributeInGroup(COVAttributeInGroup* pMembership) {
    RemoveFromModelArray(m_allAttributes, pMembership->GetAttribute());
    RemoveFromModelArray(m_memberships, pMembership);
}

bool COVAttributeGroup::LoadAll() {
    // A metabase without the group table counts as having nothing to load, which is no failure.
    const CSortDBAttributeGroupArray* pTable = GetMainMetabase().GetTable<CSortDBAttributeGroupArray>();
    if (pTable == nullptr) {
        return true;
    }
    // Parents first, so that each group finds its parent among those built before it.
    CSortDBAttributeGroupLevelNameArray byLevel;
    for (int i = 0; i < pTable->GetSize(); ++i) {
        byLevel.AddSorted(pTable->GetAt(i));
    }
    for (int i = 0; i < byLevel.GetSize(); ++i) {
        if (!InitModelObject(new COVAttributeGroup(static_cast<CDBAttributeGroup*>(byLevel.GetAt(i))))) {
            return false;
        }
    }
    return true;
}

COVAttributeInGroup::COVAttributeInGroup(CDBAttributeInGroup* pRecord, COVAttribute* pAttribute,
                                         COVAttributeGroup* pGroup)
    : CDBWrap(pRecord), m_pAttribute(pAttribute), m_pGroup(pGroup) {}

void COVAttributeInGroup::Attach() {
    // The attribute is required, while the group may be null when no loaded group wraps the
    // membership's record; the attribute then still lists the membership.
    m_pAttribute->AddAttributeInGroup(this);
    if (m_pGroup != nullptr) {
        m_pGroup->AddAttributeInGroup(this);
    }
}

void COVAttributeInGroup::Detach() {
    m_pAttribute->RemoveAttributeInGroup(this);
    if (m_pGroup != nullptr) {
        m_pGroup->RemoveAttributeInGroup(this);
    }
}

// Asks the attribute's list alone, since a membership may have no group.
bool COVAttributeInGroup::IsValid() const {
    return IsInModelArray(m_pAttribute->GetMemberships(), this);
}

CDBAttributeInGroup* COVAttributeInGroup::GetRecord() const {
    return static_cast<CDBAttributeInGroup*>(GetDBObject());
}

// Unlike Attach, this needs a group that is not null, because the copied record is tied to the
// group's record.
COVAttributeInGroup* COVAttributeInGroup::Clone(COVAttribute* pAttribute, COVAttributeGroup* pGroup) const {
    return new COVAttributeInGroup(GetRecord()->CreateCopy(pAttribute->GetRecord(), pGroup->GetRecord()), pAttribute,
                                   pGroup);
}

bool COVAttributeInGroup::LoadAll(COVAttribute* pAttribute) {
    const auto& records = pAttribute->GetRecord()->m_memberships;
    for (int i = 0; i < records.GetSize(); ++i) {
        CDBAttributeInGroup* pRecord = records.GetAt(i);
        if (!InitModelObject(new COVAttributeInGroup(pRecord, pAttribute, GroupWrapping(pRecord->m_pGroup)))) {
            return false;
        }
    }
    return true;
}
