/*
 * Maps meta-attributes, their categories, levels, mutual dependencies and grid groups to their
 * columns, and keeps the lists that connect them in memory. A record enters its owners' lists in
 * AttachToOwner and leaves them in DetachFromOwner, finding the owners through its own members
 * both times. Those members must therefore hold the same values at both calls. The lists in turn
 * feed the delete check of a meta-attribute, which refuses while some of them still have entries.
 */
#include "persist/data/DBMetrib.h"

#include "persist/DBObjectDatabase.h"
#include "persist/data/DBValue.h"
#include "persist/data/DBZeqTemplate.h"
#include "persist/data/RecordMessages.h"

namespace {

using M = CDBMetrib;

// ParentMetribID is bound as a plain integer, unlike the reference columns around it, so loading
// yields no parent pointer and GetParent looks the record up when needed.
constexpr DBColumnDef kMetribColumns[] = {
    RefColumn<"tsValueSubType">("ValueSubTypeID", DBMember<&M::m_pValueSubType>),
    {"ShortName", kDBKindText, DBMember<&M::m_strShortName>},
    {"ShowName", kDBKindBoolean, DBMember<&M::m_bShowName>},
    {"ParentMetribID", kDBKindInteger, DBMember<&M::m_nParentMetribID>},
    {"Description", kDBKindMemo, DBMember<&M::m_strDescription>},
    RefColumn<"tsMetribValueType">("MetribValueTypeID", DBMember<&M::m_pMetribValueType>),
    RefColumn<"tsMetribVariabilityType">("MetribVariabilityTypeID", DBMember<&M::m_pMetribVariabilityType>),
    {"wSavedCountUsed", kDBKindInteger, DBMember<&M::m_nSavedCountUsed>},
    {"wUpdateVer", kDBKindInteger, DBMember<&M::m_nUpdateVer>},
};

constexpr DBColumnDef kMecatColumns[] = {
    RefColumn<"tmMetrib">("MetribID", DBMember<&CDBMecat::m_pMetrib>),
    RefColumn<"tsMecatType">("MecatTypeID", DBMember<&CDBMecat::m_pMecatType>),
    {"Ord", kDBKindInteger, DBMember<&CDBMecat::m_nOrd>},
    RefColumn<"tmValue">("FromValueID", DBMember<&CDBMecat::m_pFromValue>),
    RefColumn<"tsBracketType">("LeftBracketTypeID", DBMember<&CDBMecat::m_pLeftBracketType>),
    {"IntervalWidth", kDBKindDouble, DBMember<&CDBMecat::m_dIntervalWidth>},
    {"IntervalCount", kDBKindInteger, DBMember<&CDBMecat::m_nIntervalCount>},
};

constexpr DBColumnDef kMelevColumns[] = {
    RefColumn<"tmMetrib">("MetribID", DBMember<&CDBMelev::m_pMetrib>),
    {"NameBelow", kDBKindText, DBMember<&CDBMelev::m_strNameBelow>},
    {"NameAbove", kDBKindText, DBMember<&CDBMelev::m_strNameAbove>},
    RefColumn<"tsMelevType">("MelevTypeID", DBMember<&CDBMelev::m_pMelevType>),
    {"Ord", kDBKindInteger, DBMember<&CDBMelev::m_nOrd>},
    RefColumn<"tmValue">("ValueID", DBMember<&CDBMelev::m_pValue>),
};

using D = CDBMetribMutualDep;

// Two columns refer to the same table, tmMetrib; the separate members keep the row side and the
// column side apart.
constexpr DBColumnDef kMutualDepColumns[] = {
    RefColumn<"tmMetrib">("RowMetribID", DBMember<&D::m_pRowMetrib>),
    RefColumn<"tmMetrib">("ColMetribID", DBMember<&D::m_pColMetrib>),
    RefColumn<"tmMecat">("RowMecatID", DBMember<&D::m_pRowMecat>),
    RefColumn<"tsMutualDepType">("MutualDepTypeID", DBMember<&D::m_pMutualDepType>),
    RefColumn<"tsMutualDepScopeType">("MutualDepScopeTypeID", DBMember<&D::m_pMutualDepScopeType>),
    RefColumn<"tsMutualDepValidityType">("MutualDepValidityTypeID", DBMember<&D::m_pMutualDepValidityType>),
    {"Description", kDBKindMemo, DBMember<&D::m_strDescription>},
};

constexpr DBColumnDef kGridGroupColumns[] = {
    {"Description", kDBKindMemo, DBMember<&CDBMetribGridGroup::m_strDescription>},
};

// A refusal of the meta-attribute's delete check, told when messages are asked for.
bool Refuse(bool bShowMessage, RecordMessageRule rule, const std::string& strText) {
    // The result is false with or without a message, so CanDelete can return this call directly.
    if (bShowMessage) {
        ShowRecordMessage(rule, strText);
    }
    return false;
}

} // namespace

std::span<const DBColumnDef> CDBMetrib::Columns() {
    return kMetribColumns;
}

// An ID of -1 means no parent and skips the search. Null also comes back when no table is found
// for this record or the table lacks the ID; dynamic_cast passes a null pointer through. The
// result is not kept, so each call follows the current ID.
CDBMetrib* CDBMetrib::GetParent() const {
    const CSortDBObjectArray* pTable = m_nParentMetribID != -1 ? FindRecordTable(*this) : nullptr;
    return pTable != nullptr ? dynamic_cast<CDBMetrib*>(pTable->FindByID(m_nParentMetribID)) : nullptr;
}

// A record whose parent cannot be found enters no list, and nothing here tries again later.
void CDBMetrib::AttachToOwner() {
    if (CDBMetrib* pParent = GetParent()) {
        pParent->m_children.AddChild(this);
    }
}

// The parent is looked up anew from m_nParentMetribID, so call this before changing that ID.
// Afterwards the search would lead to the new parent and the old one would keep the entry.
void CDBMetrib::DetachFromOwner() {
    if (CDBMetrib* pParent = GetParent()) {
        pParent->m_children.RemoveChild(this);
    }
}

// The tests run one after another and the first that fails gives the only message from this
// method. Meta-categories and meta-levels are not among the tests, so having them does not block
// deletion here.
bool CDBMetrib::CanDelete(bool bShowMessage) {
    if (!CDBObjectName::CanDelete(bShowMessage)) {
        return false;
    }
    if (!m_children.IsEmpty()) {
        return Refuse(bShowMessage, RecordMessageRule::BoxedEvenWhenQuiet,
                      "Meta-attribute cannot be deleted because it contains some children!");
    }
    if (!IsUnused(*this)) {
        return Refuse(
            bShowMessage, RecordMessageRule::Boxed,
            FormatRecordMessage("Meta-attribute '%s' cannot be deleted because it is used!", m_strName.c_str()));
    }
    // One dependency on either side is enough. The lists are filled by
    // CDBMetribMutualDep::AttachToOwner, so the test sees attached dependencies only.
    if (!m_rowMutualDeps.IsEmpty() || !m_colMutualDeps.IsEmpty()) {
        return Refuse(bShowMessage, RecordMessageRule::BoxedEvenWhenQuiet,
                      "Meta-attribute cannot be deleted because it is used in mutual influence grid!");
    }
    if (!m_templateMaps.IsEmpty()) {
        return Refuse(bShowMessage, RecordMessageRule::BoxedEvenWhenQuiet,
                      "Meta-attribute cannot be deleted because it is used in ZEQ-Template mapping!");
    }
    return true;
}

std::span<const DBColumnDef> CDBMecat::Columns() {
    return kMecatColumns;
}

// Without a meta-attribute the category stays outside any list, and the detach below skips it by
// the same test.
void CDBMecat::AttachToOwner() {
    if (m_pMetrib != nullptr) {
        m_pMetrib->m_mecats.AddChild(this);
    }
}

void CDBMecat::DetachFromOwner() {
    if (m_pMetrib != nullptr) {
        m_pMetrib->m_mecats.RemoveChild(this);
    }
}

std::span<const DBColumnDef> CDBMelev::Columns() {
    return kMelevColumns;
}

void CDBMelev::AttachToOwner() {
    if (m_pMetrib != nullptr) {
        m_pMetrib->m_melevs.AddChild(this);
    }
}

void CDBMelev::DetachFromOwner() {
    if (m_pMetrib != nullptr) {
        m_pMetrib->m_melevs.RemoveChild(this);
    }
}

std::span<const DBColumnDef> CDBMetribMutualDep::Columns() {
    return kMutualDepColumns;
}

// Each owner is handled on its own, so a missing one does not keep the dependency out of the other
// lists. If row and column name the same meta-attribute, it enters both lists of that record, once
// in each.
void CDBMetribMutualDep::AttachToOwner() {
    if (m_pRowMetrib != nullptr) {
        m_pRowMetrib->m_rowMutualDeps.AddChild(this);
    }
    if (m_pColMetrib != nullptr) {
        m_pColMetrib->m_colMutualDeps.AddChild(this);
    }
    if (m_pRowMecat != nullptr) {
        m_pRowMecat->m_mutualDeps.AddChild(this);
    }
}

// Mirrors the attach list by list; an owner added there must be added here too, or its list would
// keep a pointer to a detached record.
void CDBMetribMutualDep::DetachFromOwner() {
    if (m_pRowMetrib != nullptr) {
        m_pRowMetrib->m_rowMutualDeps.RemoveChild(this);
    }
    if (m_pColMetrib != nullptr) {
        m_pColMetrib->m_colMutualDeps.RemoveChild(this);
    }
    if (m_pRowMecat != nullptr) {
        m_pRowMecat->m_mutualDeps.RemoveChild(this);
    }
}

// A grid group has no attach step of its own; its rows and columns enter its lists through
// CDBGridLineOf.
std::span<const DBColumnDef> CDBMetribGridGroup::Columns() {
    return kGridGroupColumns;
}
