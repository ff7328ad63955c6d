/*
 * Stores mutual dependencies between attributes and keeps them in the lists of their row
 * attribute, column attribute and row category. A new dependency starts with the "not set" codes
 * and the current user, and takes part in those lists only after AttachToOwner. Deleting one also
 * covers the rules and cedents that hang under it. The setters work on the record in memory and do
 * not store it.
 */
#include "persist/data/DBMutualDep.h"

#include "persist/DBObjectDatabase.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/data/DBAttribute.h"
#include "persist/data/DBBKRule.h"
#include "persist/data/DBCategory.h"
#include "persist/data/DBUser.h"
#include "persist/data/RecordTransaction.h"

namespace {

// The row of the kind, scope and validity tables that says "not set".
constexpr long kNotSet = 1;

constexpr DBColumnDef kMutualDepColumns[] = {
    RefColumn<"tmQuantity">("RowQuantityID", DBMember<&CDBMutualDep::m_pRowAttribute>),
    RefColumn<"tmQuantity">("ColQuantityID", DBMember<&CDBMutualDep::m_pColAttribute>),
    RefColumn<"tmCategory">("RowCategoryID", DBMember<&CDBMutualDep::m_pRowCategory>),
    RefColumn<"tsMutualDepType">("MutualDepTypeID", DBMember<&CDBMutualDep::m_pMutualDepType>),
    RefColumn<"tsMutualDepScopeType">("MutualDepScopeTypeID", DBMember<&CDBMutualDep::m_pMutualDepScopeType>),
    RefColumn<"tsMutualDepValidityType">("MutualDepValidityTypeID",
                                         DBMember<&CDBMutualDep::m_pMutualDepValidityType>),
    RefColumn<"tpUser">("UserID", DBMember<&CDBMutualDep::m_pUser>),
    {"Ord", kDBKindInteger, DBMember<&CDBMutualDep::m_nOrd>},
    {"Description", kDBKindMemo, DBMember<&CDBMutualDep::m_strDescription>},
};

constexpr DBColumnDef kGridGroupColumns[] = {
    {"Description", kDBKindMemo, DBMember<&CDBMutualInfluenceGridGroup::m_strDescription>},
};

} // namespace

std::span<const DBColumnDef> CDBMutualDep::Columns() {
    return kMutualDepColumns;
}

// The code rows are looked up in g_pCurrentMetabase and the owner is g_pCurrentUser, so both must
// be set beforehand. The ID doubles as the first order number: ID 57 starts with Ord 57.
CDBMutualDep::CDBMutualDep(long nID, CDBAttribute* pRowAttribute, CDBAttribute* pColAttribute,
                           CDBCategory* pRowCategory, const std::string& strName)
    : CDBRecordOf(nID, strName), m_pRowAttribute(pRowAttribute), m_pColAttribute(pColAttribute),
      m_pRowCategory(pRowCategory),
      m_pMutualDepType(FindCodeRowAs<CDBMutualDepType>("tsMutualDepType", kNotSet, g_pCurrentMetabase)),
      m_pMutualDepScopeType(
          FindCodeRowAs<CDBMutualDepScopeType>("tsMutualDepScopeType", kNotSet, g_pCurrentMetabase)),
      m_pMutualDepValidityType(
          FindCodeRowAs<CDBMutualDepValidityType>("tsMutualDepValidityType", kNotSet, g_pCurrentMetabase)),
      m_pUser(g_pCurrentUser), m_nOrd(static_cast<std::int32_t>(nID)) {}

bool CDBMutualDep::DBDelete() {
    // The qualified name matters: a plain DBDelete() would dispatch back to this override and
    // recurse without end.
    return DeleteWithChildren(*this, [this] { return CDBRecordOf::DBDelete(); }, m_rules, m_miCedents);
}

std::vector<CDBObject*> CDBMutualDep::CountedReferences() const {
    // Only the user is listed; the attributes and the category know the dependency through their
    // own lists.
    return {m_pUser};
}

void CDBMutualDep::AttachToOwner() {
    if (m_pRowAttribute != nullptr) {
        m_pRowAttribute->m_rowMutualDeps.AddChild(this);
    }
    if (m_pColAttribute != nullptr) {
        m_pColAttribute->m_colMutualDeps.AddChild(this);
    }
    if (m_pRowCategory != nullptr) {
        m_pRowCategory->m_mutualDeps.AddChild(this);
    }
}

// Uses the current pointers, so detach before changing an attribute or the category, then attach
// again.
void CDBMutualDep::DetachFromOwner() {
    if (m_pRowAttribute != nullptr) {
        m_pRowAttribute->m_rowMutualDeps.RemoveChild(this);
    }
    if (m_pColAttribute != nullptr) {
        m_pColAttribute->m_colMutualDeps.RemoveChild(this);
    }
    if (m_pRowCategory != nullptr) {
        m_pRowCategory->m_mutualDeps.RemoveChild(this);
    }
}

// Unlike SetOrd, the type setters need no detaching, since the lists hang on the attributes and
// the category, not on these codes.
void CDBMutualDep::SetMutualDepType(CDBMutualDepType* pType) {
    m_pMutualDepType = pType;
}

void CDBMutualDep::SetMutualDepScopeType(CDBMutualDepScopeType* pType) {
    m_pMutualDepScopeType = pType;
}

void CDBMutualDep::SetMutualDepValidityType(CDBMutualDepValidityType* pType) {
    m_pMutualDepValidityType = pType;
}

void CDBMutualDep::SetOrd(long nOrd) {
    if (nOrd == m_nOrd) {
        return;
    }
    // The record leaves its lists under the old number and returns under the new one, so a list
    // that places its children by Ord never sees the value change in place. Going from 5 to 9 does
    // this; setting 5 again returns early.
    DetachFromOwner();
    m_nOrd = static_cast<std::int32_t>(nOrd);
    AttachToOwner();
}

std::span<const DBColumnDef> CDBMutualInfluenceGridGroup::Columns() {
    return kGridGroupColumns;
}
