/*
 * Gives question patterns, their placeholder maps and their grid cells their column lists, copies,
 * owner links and delete check. Each copy is made the same way: the constructor sets a new ID and
 * the owners, then CopyRecordColumns overwrites the other columns from the source, except those
 * named as kept. Attaching and detaching both go through the owner pointer held at that moment, so
 * it must not change between the two calls.
 */
#include "persist/data/DBZeqPattern.h"

#include "persist/DBObjectDatabase.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/data/DBAttribute.h"
#include "persist/data/DBZeq.h"
#include "persist/data/RecordCopy.h"
#include "persist/data/RecordTransaction.h"

namespace {

// ID of the tsZeqPatternGridFlagType row that a new cell starts with.
constexpr long kNotSet = 1;

constexpr DBColumnDef kPatternColumns[] = {
    RefColumn<"tsZeqTaskType">("ZeqTaskTypeID", DBMember<&CDBZeqPattern::m_pZeqTaskType>),
    {"ShortName", kDBKindText, DBMember<&CDBZeqPattern::m_strShortName>},
    {"ShortNameDefault", kDBKindBoolean, DBMember<&CDBZeqPattern::m_bShortNameDefault>},
    RefColumn<"tqZeqPatternGroup">("ParentGroupID", DBMember<&CDBZeqPattern::m_pGroup>),
    {"SourceText", kDBKindText, DBMember<&CDBZeqPattern::m_strSourceText>},
    {"MappedText", kDBKindText, DBMember<&CDBZeqPattern::m_strMappedText>},
    {"Description", kDBKindMemo, DBMember<&CDBZeqPattern::m_strDescription>},
    {"wSavedCountUsed", kDBKindInteger, DBMember<&CDBZeqPattern::m_nSavedCountUsed>},
    {"wUpdateVer", kDBKindInteger, DBMember<&CDBZeqPattern::m_nUpdateVer>},
};

constexpr DBColumnDef kGridItemColumns[] = {
    RefColumn<"tqZeqPattern">("ZeqPatternID", DBMember<&CDBZeqPatternGridItem::m_pPattern>),
    RefColumn<"tmQuantityGroup">("QuantityGroupRowID", DBMember<&CDBZeqPatternGridItem::m_pRowGroup>),
    RefColumn<"tmQuantityGroup">("QuantityGroupColID", DBMember<&CDBZeqPatternGridItem::m_pColGroup>),
    RefColumn<"tsZeqPatternGridFlagType">("ZeqPatternGridFlagTypeID",
                                          DBMember<&CDBZeqPatternGridItem::m_pZeqPatternGridFlagType>),
    {"Description", kDBKindMemo, DBMember<&CDBZeqPatternGridItem::m_strDescription>},
    {"Notice", kDBKindMemo, DBMember<&CDBZeqPatternGridItem::m_strNotice>},
};

} // namespace

std::span<const DBColumnDef> CDBZeqPattern::Columns() {
    return kPatternColumns;
}

CDBZeqPattern::CDBZeqPattern(long nID, const std::string& strName, CDBZeqTaskType* pZeqTaskType,
                             CDBZeqPatternGroup* pGroup)
    : CDBRecordOf(nID, strName), m_pZeqTaskType(pZeqTaskType), m_strShortName(strName), m_bShortNameDefault(true),
      m_pGroup(pGroup), m_strDescription("-") {}

CDBZeqPattern* CDBZeqPattern::CreateCopy() const {
    auto* pCopy = new CDBZeqPattern(NewID(), m_strName, m_pZeqTaskType, m_pGroup);
    // The short name, its default flag and the Description set by the constructor are overwritten
    // here. Only the two kept columns stay at 0, so a copy of a pattern used 5 times starts with a
    // use count of 0.
    CopyRecordColumns(*this, *pCopy, {"wSavedCountUsed", "wUpdateVer"});
    return pCopy;
}

// Each copy is built with this pattern as its owner, so its ZeqPatternID refers here and not to
// the source.
bool CDBZeqPattern::CopyMapsFrom(const CDBZeqPattern& source) {
    return InsertCopies(
        GetDatabase(), source.m_maps, [this](const CDBZeqPatternMap& map) { return map.CreateCopy(this); },
        "Error copying the maps of the ZEQ pattern!");
}

void CDBZeqPattern::AttachToOwner() {
    if (m_pGroup != nullptr) {
        m_pGroup->m_items.AddChild(this);
    }
}

void CDBZeqPattern::DetachFromOwner() {
    if (m_pGroup != nullptr) {
        m_pGroup->m_items.RemoveChild(this);
    }
}

// A refusal by the base check ends the call, so the use check and its message are then skipped.
bool CDBZeqPattern::CanDelete(bool bShowMessage) {
    return CDBObjectName::CanDelete(bShowMessage) &&
           IsUnusedElseTell(
               *this, bShowMessage, RecordMessageRule::Boxed,
               FormatRecordMessage("Zeq Pattern '%s' cannot be deleted because it is used!", m_strName.c_str()));
}

CDBZeqPatternMap* CDBZeqPatternMap::CreateCopy(CDBZeqPattern* pPattern) const {
    auto* pCopy = new CDBZeqPatternMap(NewID(), pPattern, m_pZeqMapType);
    // ZeqPatternID is kept because copying it would point the new map back at the source's
    // pattern.
    CopyRecordColumns(*this, *pCopy, {kOwnerColumn});
    return pCopy;
}

// The single entry is null for a map without a target.
std::vector<CDBObject*> CDBZeqPatternMap::CountedReferences() const {
    return {m_pTarget};
}

std::vector<CDBObject*> CDBZeqPatternGridRow::CountedReferences() const {
    return {m_pItem};
}

std::vector<CDBObject*> CDBZeqPatternGridCol::CountedReferences() const {
    return {m_pItem};
}

std::span<const DBColumnDef> CDBZeqPatternGridItem::Columns() {
    return kGridItemColumns;
}

// The state is looked up in g_pCurrentMetabase and not through the pattern, so the current
// metabase must be the one the cell is meant for.
CDBZeqPatternGridItem::CDBZeqPatternGridItem(long nID, CDBZeqPattern* pPattern, CDBAttributeGroup* pRowGroup,
                                             CDBAttributeGroup* pColGroup)
    : CDBRecordOf(nID), m_pPattern(pPattern), m_pRowGroup(pRowGroup), m_pColGroup(pColGroup),
      m_pZeqPatternGridFlagType(
          FindCodeRowAs<CDBZeqPatternGridFlagType>("tsZeqPatternGridFlagType", kNotSet, g_pCurrentMetabase)) {}

CDBZeqPatternGridItem* CDBZeqPatternGridItem::CreateCopy(CDBZeqPattern* pPattern, CDBAttributeGroup* pRowGroup,
                                                         CDBAttributeGroup* pColGroup) const {
    auto* pCopy = new CDBZeqPatternGridItem(NewID(), pPattern, pRowGroup, pColGroup);
    // The kept columns hold the pattern and groups passed in; copying them would put the new cell
    // back in the source's place. The flag type is not kept, so the source's state replaces the
    // constructor's.
    CopyRecordColumns(*this, *pCopy, {"ZeqPatternID", "QuantityGroupRowID", "QuantityGroupColID"});
    return pCopy;
}

void CDBZeqPatternGridItem::AttachToOwner() {
    if (m_pPattern != nullptr) {
        m_pPattern->m_gridItems.AddChild(this);
    }
}

void CDBZeqPatternGridItem::DetachFromOwner() {
    if (m_pPattern != nullptr) {
        m_pPattern->m_gridItems.RemoveChild(this);
    }
}

// A cell whose row and column name the same group lists that group twice.
std::vector<CDBObject*> CDBZeqPatternGridItem::CountedReferences() const {
    return {m_pRowGroup, m_pColGroup};
}
