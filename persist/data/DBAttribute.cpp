/*
 * Implements attributes, the groups they are filed in and the membership rows that file them in
 * further groups. Attaching a record puts it in the lists of its owners and detaching takes it out
 * again. A group keeps two attribute lists in step this way: its own attributes, and the union of
 * these with the ones filed by membership. Both kinds of detach end in ForgetUnfiled, which
 * decides whether the attribute also leaves the union. The delete checks stop at the first reason
 * against deleting.
 */
#include "persist/data/DBAttribute.h"

#include "persist/DBObjectDatabase.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/data/DBCategory.h"
#include "persist/data/DBDataColumn.h"
#include "persist/data/DBUser.h"
#include "persist/data/RecordMessages.h"

namespace {

// The rows of the code tables that a new attribute starts with.
constexpr long kNewDataCharacterType = 2;
constexpr long kNewActionType = 1;

// AttributeID is the data column that the attribute views, a row of tmAttribute; the attribute's
// own key is QuantityID.
constexpr DBColumnDef kAttributeColumns[] = {
    RefColumn<"tmAttribute">("AttributeID", DBMember<&CDBAttribute::m_pDataColumn>),
    {"ShortName", kDBKindText, DBMember<&CDBAttribute::m_strShortName>},
    {"ShowName", kDBKindBoolean, DBMember<&CDBAttribute::m_bShowName>},
    RefColumn<"tmQuantityGroup">("ParentGroupID", DBMember<&CDBAttribute::m_pParentGroup>),
    RefColumn<"tpUser">("UserID", DBMember<&CDBAttribute::m_pUser>),
    RefColumn<"tsDataCharacterType">("DataCharacterTypeID", DBMember<&CDBAttribute::m_pDataCharacterType>),
    RefColumn<"tsActionType">("ActionTypeID", DBMember<&CDBAttribute::m_pActionType>),
    {"ItemShift", kDBKindInteger, DBMember<&CDBAttribute::m_nItemShift>},
    {"wSavedCountUsed", kDBKindInteger, DBMember<&CDBAttribute::m_nSavedCountUsed>},
    {"wUpdateVer", kDBKindInteger, DBMember<&CDBAttribute::m_nUpdateVer>},
};

// The parent is held as a bare ID here, while an attribute holds its ParentGroupID as a pointer to
// the group.
constexpr DBColumnDef kGroupColumns[] = {
    {"ParentGroupID", kDBKindInteger, DBMember<&CDBAttributeGroup::m_nParentGroupID>},
    {"wSavedCountUsed", kDBKindInteger, DBMember<&CDBAttributeGroup::m_nSavedCountUsed>},
};

constexpr DBColumnDef kMembershipColumns[] = {
    RefColumn<"tmQuantity">("QuantityID", DBMember<&CDBAttributeInGroup::m_pAttribute>),
    RefColumn<"tmQuantityGroup">("QuantityGroupID", DBMember<&CDBAttributeInGroup::m_pGroup>),
    {"Description", kDBKindMemo, DBMember<&CDBAttributeInGroup::m_strDescription>},
    {"Notice", kDBKindMemo, DBMember<&CDBAttributeInGroup::m_strNotice>},
};

} // namespace

std::span<const DBColumnDef> CDBAttribute::Columns() {
    return kAttributeColumns;
}

// The user and the two code rows are fetched while the constructor runs, so the current user must
// be set and the code tables filled before an attribute is made.
CDBAttribute::CDBAttribute(long nID, const std::string& strName, CDBDataColumn* pDataColumn,
                           CDBAttributeGroup* pParentGroup)
    : CDBRecordOf(nID, strName), m_pDataColumn(pDataColumn), m_strShortName(strName), m_bShowName(true),
      m_pParentGroup(pParentGroup), m_pUser(g_pCurrentUser),
      m_pDataCharacterType(FindDBDataCharacterType(kNewDataCharacterType)),
      m_pActionType(FindDBActionType(kNewActionType)) {}

CDBAttribute* CDBAttribute::CreateCopy() const {
    // Memberships, mutual dependencies and categories stay with the source. Categories can follow
    // through CopyCategoriesFrom, a separate call.
    auto* pCopy = new CDBAttribute(NewID(), m_strName, m_pDataColumn, m_pParentGroup);
    pCopy->m_strShortName = m_strShortName;
    pCopy->m_bShowName = m_bShowName;
    pCopy->m_nItemShift = m_nItemShift;
    pCopy->m_pDataCharacterType = m_pDataCharacterType;
    pCopy->m_pActionType = m_pActionType;
    return pCopy;
}

bool CDBAttribute::CopyCategoriesFrom(const CDBAttribute& source) {
    return CSortDBCategoryArray::CopyCategories(*this, source);
}

void CDBAttribute::AttachToOwner() {
    if (m_pParentGroup != nullptr) {
        m_pParentGroup->AddAttribute(this);
    }
}

void CDBAttribute::DetachFromOwner() {
    if (m_pParentGroup != nullptr) {
        m_pParentGroup->RemoveAttribute(this);
    }
}

bool CDBAttribute::CanDelete(bool bShowMessage) {
    if (!CDBObjectName::CanDelete(bShowMessage)) {
        return false;
    }
    // The pointers are compared, not the IDs: the attribute must refer to the very record that is
    // current. One without a user is refused too, as long as there is a current user.
    if (m_pUser != g_pCurrentUser) {
        if (bShowMessage) {
            ShowRecordMessage(RecordMessageRule::Boxed,
                              FormatRecordMessage("You have no right to delete quantity '%s'!", m_strName.c_str()));
        }
        return false;
    }
    // Tested ahead of the use count, so an attribute that fails both tests shows the message about
    // the grid.
    if (!m_rowMutualDeps.IsEmpty() || !m_colMutualDeps.IsEmpty()) {
        if (bShowMessage) {
            ShowRecordMessage(RecordMessageRule::Boxed,
                              "Attribute cannot be deleted because it is used in mutual influence grid!");
        }
        return false;
    }
    return IsUnusedElseTell(
        *this, bShowMessage, RecordMessageRule::Boxed,
        FormatRecordMessage("Attribute '%s' cannot be deleted because it is used!", m_strName.c_str()));
}

// Either entry can be null. The parent group and the two code rows are left out.
std::vector<CDBObject*> CDBAttribute::CountedReferences() const {
    return {m_pDataColumn, m_pUser};
}

std::span<const DBColumnDef> CDBAttributeGroup::Columns() {
    return kGroupColumns;
}

// The parent's ID is copied now and not followed later, so the parent needs its final ID before a
// child group is made from it.
CDBAttributeGroup::CDBAttributeGroup(long nID, const std::string& strName, const CDBAttributeGroup& parent)
    : CDBRecordOf(nID, strName) {
    m_nParentGroupID = static_cast<std::int32_t>(parent.GetID());
}

void CDBAttributeGroup::AddAttribute(CDBAttribute* pAttribute) {
    m_attributes.AddChild(pAttribute);
    // A membership may have put the attribute in the union already, so it is searched for first; a
    // second entry would outlive a single removal.
    if (m_allAttributes.CExtObArray::Find(pAttribute) < 0) {
        m_allAttributes.AddChild(pAttribute);
    }
}

void CDBAttributeGroup::RemoveAttribute(const CDBAttribute* pAttribute) {
    // The own list must give the attribute up first: ForgetUnfiled looks there and would otherwise
    // keep it in the union.
    m_attributes.RemoveChild(pAttribute);
    ForgetUnfiled(pAttribute);
}

void CDBAttributeGroup::ForgetUnfiled(const CDBAttribute* pAttribute) {
    if (m_attributes.CExtObArray::Find(pAttribute) >= 0) {
        return;
    }
    // An attribute filed here by two membership rows stays listed until the second of them is
    // gone.
    for (int i = 0; i < m_memberships.GetSize(); ++i) {
        if (m_memberships.GetAt(i)->m_pAttribute == pAttribute) {
            return;
        }
    }
    m_allAttributes.RemoveChild(pAttribute);
}

bool CDBAttributeGroup::CanDelete(bool bShowMessage) {
    if (!CDBObjectGroup::CanDelete(bShowMessage)) {
        return false;
    }
    if (!IsUnusedElseTell(
            *this, bShowMessage, RecordMessageRule::LoggedAndBoxed,
            FormatRecordMessage("Group of attributes '%s' cannot be deleted because it is used!", m_strName.c_str()))) {
        return false;
    }
    // Either way of filing blocks the delete: an attribute that has this group as its parent, or a
    // membership row that names it.
    if (!m_attributes.IsEmpty() || !m_memberships.IsEmpty()) {
        if (bShowMessage) {
            ShowRecordMessage(RecordMessageRule::LoggedAndBoxed,
                              FormatRecordMessage("Group of attributes '%s' cannot be deleted because it is not empty!",
                                                  m_strName.c_str()));
        }
        return false;
    }
    // A refusing child group gives its own reason.
    for (int i = 0; i < m_childGroups.GetSize(); ++i) {
        // The check goes down the tree, so an attribute filed two levels below also blocks the
        // delete of this group.
        if (!m_childGroups.GetAt(i)->CanDelete(bShowMessage)) {
            return false;
        }
    }
    return true;
}

bool CSortDBAttributeGroupArray::AddDefaultRows() {
    UpdateDefaultRow(1, "Root group of attributes", "Root", "Default group of attributes. Cannot be deleted!");
    // The root is the single default row, so one row is enough; further groups only raise the
    // count.
    return GetSize() >= 1;
}

std::span<const DBColumnDef> CDBAttributeInGroup::Columns() {
    return kMembershipColumns;
}

CDBAttributeInGroup::CDBAttributeInGroup(long nID, CDBAttribute* pAttribute, CDBAttributeGroup* pGroup)
    : CDBRecordOf(nID), m_pAttribute(pAttribute), m_pGroup(pGroup) {}

CDBAttributeInGroup* CDBAttributeInGroup::CreateCopy(CDBAttribute* pAttribute, CDBAttributeGroup* pGroup) const {
    auto* pCopy = new CDBAttributeInGroup(NewID(), pAttribute, pGroup);
    pCopy->m_strDescription = m_strDescription;
    pCopy->m_strNotice = m_strNotice;
    return pCopy;
}

void CDBAttributeInGroup::AttachToOwner() {
    // Each end is linked by itself, so a membership that lacks its group still joins the
    // attribute's list, and the other way round.
    if (m_pAttribute != nullptr) {
        m_pAttribute->m_memberships.AddChild(this);
    }
    if (m_pGroup != nullptr) {
        m_pGroup->m_memberships.AddChild(this);
        // The attribute can be in the union already, as the group's own or through another
        // membership, and must not be entered twice.
        if (m_pAttribute != nullptr && m_pGroup->m_allAttributes.CExtObArray::Find(m_pAttribute) < 0) {
            m_pGroup->m_allAttributes.AddChild(m_pAttribute);
        }
    }
}

void CDBAttributeInGroup::DetachFromOwner() {
    if (m_pAttribute != nullptr) {
        m_pAttribute->m_memberships.RemoveChild(this);
    }
    if (m_pGroup != nullptr) {
        // This row has to leave the group's list before ForgetUnfiled scans it; in the other order
        // it would itself keep the attribute listed.
        m_pGroup->m_memberships.RemoveChild(this);
        m_pGroup->ForgetUnfiled(m_pAttribute);
    }
}
