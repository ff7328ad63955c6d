/*
 * Maps relationships, their column pairs and their joins to table rows, and keeps the lists and
 * counts that tie them together in memory. A link enters its relationship's list when it is
 * attached; a join enters its data table's list and raises the relationship's join count. Joins
 * are read with a bare relationship ID, so LinkRelationships has to run after the relationships
 * are loaded. Until then the join counts are too low for CanDelete to rely on.
 */
#include "persist/data/DBRelationship.h"

#include "persist/DBObjectDatabase.h"
#include "persist/data/DBDataColumn.h"
#include "persist/data/DBDataTable.h"
#include "persist/data/RecordLinks.h"
#include "persist/data/RecordMessages.h"

namespace {

constexpr DBColumnDef kRelationshipColumns[] = {
    RefColumn<"tmMatrix">("ParentMatrixID", DBMember<&CDBRelationship::m_pParentMatrix>),
    RefColumn<"tmMatrix">("SonMatrixID", DBMember<&CDBRelationship::m_pSonMatrix>),
    {"Notice", kDBKindMemo, DBMember<&CDBRelationship::m_strNotice>},
};

constexpr DBColumnDef kLinkColumns[] = {
    RefColumn<"tmRelationship">("RelationshipID", DBMember<&CDBRelationshipLink::m_pRelationship>),
    RefColumn<"tmAttribute">("ParentAttributeID", DBMember<&CDBRelationshipLink::m_pParentAttribute>),
    RefColumn<"tmAttribute">("SonAttributeID", DBMember<&CDBRelationshipLink::m_pSonAttribute>),
    {"ParentExpression", kDBKindText, DBMember<&CDBRelationshipLink::m_strParentExpression>},
    {"SonExpression", kDBKindText, DBMember<&CDBRelationshipLink::m_strSonExpression>},
};

// MatrixID becomes a pointer while the row is read, but RelationshipID stays a number until the
// link pass.
constexpr DBColumnDef kJoinColumns[] = {
    RefColumn<"tmMatrix">("MatrixID", DBMember<&CDBDataJoin::m_pDataTable>),
    IDRefColumn("RelationshipID", DBMember<&CDBDataJoin::m_nRelationshipID>, "tmRelationship"),
};

} // namespace

std::span<const DBColumnDef> CDBRelationship::Columns() {
    return kRelationshipColumns;
}

// A relationship whose parent and son are the same table lists that table twice, so it counts as
// two uses.
std::vector<CDBObject*> CDBRelationship::CountedReferences() const {
    return {m_pParentMatrix, m_pSonMatrix};
}

bool CDBRelationship::CanDelete(bool bShowMessage) {
    if (!CDBObject::CanDelete(bShowMessage)) {
        return false;
    }
    // The checks end at the first refusal, so the join count is only looked at when every link
    // agrees to go.
    if (!m_links.AllCanDelete(bShowMessage, "Relationship cannot be deleted!")) {
        return false;
    }
    // Joins list no counted references, so no stored counter tells of them; this count in memory
    // is the only sign here that a join still needs the relationship.
    if (m_nJoinCount != 0) {
        if (bShowMessage) {
            ShowRecordMessage(RecordMessageRule::LoggedAndBoxed, "Relationship cannot be deleted because it is used!");
        }
        return false;
    }
    return true;
}

std::span<const DBColumnDef> CDBRelationshipLink::Columns() {
    return kLinkColumns;
}

void CDBRelationshipLink::AttachToOwner() {
    if (m_pRelationship != nullptr) {
        m_pRelationship->m_links.AddChild(this);
    }
}

void CDBRelationshipLink::DetachFromOwner() {
    if (m_pRelationship != nullptr) {
        m_pRelationship->m_links.RemoveChild(this);
    }
}

std::vector<CDBObject*> CDBRelationshipLink::CountedReferences() const {
    return {m_pParentAttribute, m_pSonAttribute};
}

std::span<const DBColumnDef> CDBDataJoin::Columns() {
    return kJoinColumns;
}

// A join just read from the database has no relationship pointer yet, so nothing is counted here
// and the link pass adds it later. A join that already has its pointer is counted at once.
void CDBDataJoin::AttachToOwner() {
    if (m_pRelationship != nullptr) {
        ++m_pRelationship->m_nJoinCount;
    }
    if (m_pDataTable != nullptr) {
        m_pDataTable->m_joins.AddChild(this);
    }
}

// Mirrors AttachToOwner: m_pRelationship must still be the relationship that was counted, or the
// wrong count drops.
void CDBDataJoin::DetachFromOwner() {
    if (m_pRelationship != nullptr) {
        --m_pRelationship->m_nJoinCount;
    }
    if (m_pDataTable != nullptr) {
        m_pDataTable->m_joins.RemoveChild(this);
    }
}

bool CSortDBDataJoinArray::LinkRelationships() {
    const CSortDBRelationshipArray* pRelationships =
        GetDatabase() != nullptr ? GetDatabase()->GetTable<CSortDBRelationshipArray>() : nullptr;
    if (pRelationships == nullptr) {
        return false;
    }
    for (int i = 0; i < GetSize(); ++i) {
        CDBDataJoin& join = *GetAt(i);
        CDBRelationship* pFound = nullptr;
        const LinkOutcome outcome = LinkByID(*pRelationships, join.m_nRelationshipID, pFound);
        // The pass stops here, but joins linked earlier in the loop keep their pointers and
        // counts.
        if (outcome == LinkOutcome::Missing) {
            return ReportMissingReference(FormatRecordMessage("Could not find the referenced relationship (ID= %d)!",
                                                              static_cast<int>(join.m_nRelationshipID)));
        }
        // A join that already points at the found relationship is skipped, so running the pass
        // again counts nothing twice. When a join moves between relationships with counts 2 and 0,
        // they become 1 and 1.
        if (outcome == LinkOutcome::Linked && pFound != join.m_pRelationship) {
            if (join.m_pRelationship != nullptr) {
                --join.m_pRelationship->m_nJoinCount;
            }
            join.m_pRelationship = pFound;
            join.m_nRelationshipID = static_cast<std::int32_t>(pFound->GetID());
            ++pFound->m_nJoinCount;
        }
    }
    return true;
}
