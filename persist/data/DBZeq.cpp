/*
 * Implements analytic questions and their placeholder maps: creating them from a pattern's grid
 * cell, copying them, and keeping the lists of their group and cell in step with their pointers. A
 * question stands in up to two lists, so attaching, detaching and changing the cell have to treat
 * both sides together. Copies are new records whose maps are not included; these are copied by a
 * separate call.
 */
#include "persist/data/DBZeq.h"

#include "persist/data/DBAttribute.h"
#include "persist/data/DBZeqPattern.h"
#include "persist/data/RecordCopy.h"
#include "persist/data/RecordTransaction.h"

namespace {

// IDs of the map type that choose between the cell's row and column group.
constexpr long kAntecedent = 1;
constexpr long kSuccedent = 2;

constexpr DBColumnDef kZeqColumns[] = {
    RefColumn<"tsZeqTaskType">("ZeqTaskTypeID", DBMember<&CDBZeq::m_pZeqTaskType>),
    {"ShortName", kDBKindText, DBMember<&CDBZeq::m_strShortName>},
    {"ShortNameDefault", kDBKindBoolean, DBMember<&CDBZeq::m_bShortNameDefault>},
    RefColumn<"tqZeqGroup">("ParentGroupID", DBMember<&CDBZeq::m_pGroup>),
    RefColumn<"tqZeqPatternGridItem">("ZeqPatternGridItemID", DBMember<&CDBZeq::m_pGridItem>),
    {"SourceText", kDBKindText, DBMember<&CDBZeq::m_strSourceText>},
    {"MappedText", kDBKindText, DBMember<&CDBZeq::m_strMappedText>},
    {"Description", kDBKindMemo, DBMember<&CDBZeq::m_strDescription>},
    {"wSavedCountUsed", kDBKindInteger, DBMember<&CDBZeq::m_nSavedCountUsed>},
    {"wUpdateVer", kDBKindInteger, DBMember<&CDBZeq::m_nUpdateVer>},
};

} // namespace

std::span<const DBColumnDef> CDBZeq::Columns() {
    return kZeqColumns;
}

CDBZeq::CDBZeq(long nID, const std::string& strName, CDBZeqTaskType* pZeqTaskType, CDBZeqGroup* pGroup,
               CDBZeqPatternGridItem* pGridItem)
    : CDBRecordOf(nID, strName), m_pZeqTaskType(pZeqTaskType), m_strShortName(strName), m_bShortNameDefault(true),
      m_pGroup(pGroup), m_pGridItem(pGridItem), m_strDescription("-") {
    // The text is copied, so a later change of the pattern's text does not reach this question.
    if (pGridItem != nullptr && pGridItem->m_pPattern != nullptr) {
        m_strSourceText = pGridItem->m_pPattern->m_strSourceText;
    }
}

CDBZeq* CDBZeq::CreateCopy() const {
    auto* pCopy = new CDBZeq(NewID(), m_strName, m_pZeqTaskType, m_pGroup, m_pGridItem);
    // The two columns left out keep the member default 0, since the copy has no uses of its own
    // yet.
    CopyRecordColumns(*this, *pCopy, {"wSavedCountUsed", "wUpdateVer"});
    return pCopy;
}

bool CDBZeq::CopyMapsFrom(const CDBZeq& source) {
    // Each copy is made with this question as its owner, not the source.
    return InsertCopies(
        GetDatabase(), source.m_maps, [this](const CDBZeqMap& map) { return map.CreateCopy(this); },
        "Error copying the maps of the ZEQ!");
}

void CDBZeq::SetGridItem(CDBZeqPatternGridItem* pGridItem) {
    if (pGridItem == m_pGridItem) {
        return;
    }
    // The old cell must drop the question while the pointer still names that cell; after the
    // assignment it could no longer be reached from here.
    if (m_pGridItem != nullptr) {
        m_pGridItem->RemoveZeq(this);
    }
    m_pGridItem = pGridItem;
    if (m_pGridItem != nullptr) {
        m_pGridItem->AddZeq(this);
    }
}

void CDBZeq::AttachToOwner() {
    if (m_pGroup != nullptr) {
        m_pGroup->m_items.AddChild(this);
    }
    if (m_pGridItem != nullptr) {
        m_pGridItem->AddZeq(this);
    }
}

void CDBZeq::DetachFromOwner() {
    if (m_pGroup != nullptr) {
        m_pGroup->m_items.RemoveChild(this);
    }
    if (m_pGridItem != nullptr) {
        m_pGridItem->RemoveZeq(this);
    }
}

bool CDBZeq::CanDelete(bool bShowMessage) {
    // The use check, with its message, runs only if the base class agrees to the deletion.
    return CDBObjectName::CanDelete(bShowMessage) &&
           IsUnusedElseTell(*this, bShowMessage, RecordMessageRule::Boxed,
                            FormatRecordMessage("Zeq '%s' cannot be deleted because it is used!", m_strName.c_str()));
}

CDBZeqMap::CDBZeqMap(long nID, CDBZeq* pZeq, const CDBZeqPatternMap& patternMap,
                     const CDBZeqPatternGridItem& gridItem)
    : CDBZeqMapOf(nID, pZeq, patternMap.m_pZeqMapType) {
    m_bUseTextForMapping = patternMap.m_bUseTextForMapping;
    m_strTextAlias = patternMap.m_strTextAlias;
    m_pTarget = patternMap.m_pTarget;
    m_pFTQuantifierType = patternMap.m_pFTQuantifierType;
    m_bFilterScopeBackground = patternMap.m_bFilterScopeBackground;
    m_bFilterScopeDataSpecific = patternMap.m_bFilterScopeDataSpecific;
    m_bFilterValidityProven = patternMap.m_bFilterValidityProven;
    m_bFilterValidityRejected = patternMap.m_bFilterValidityRejected;
    m_strNotice = patternMap.m_strNotice;
    // A group set in the pattern map wins over the cell's groups.
    if (m_pTarget != nullptr) {
        return;
    }
    // Type 1 takes the row group and type 2 the column group; another type, or none (counted as
    // 0), leaves the map without a target.
    const long nMapType = m_pZeqMapType != nullptr ? m_pZeqMapType->GetID() : 0;
    m_pTarget = nMapType == kAntecedent ? gridItem.m_pRowGroup
                : nMapType == kSuccedent ? gridItem.m_pColGroup
                                         : nullptr;
}

CDBZeqMap* CDBZeqMap::CreateCopy(CDBZeq* pZeq) const {
    auto* pCopy = new CDBZeqMap(NewID(), pZeq, m_pZeqMapType);
    // The owner column is left out, or the copy would point back to the question of this map
    // instead of the given one.
    CopyRecordColumns(*this, *pCopy, {kOwnerColumn});
    return pCopy;
}

std::vector<CDBObject*> CDBZeqMap::CountedReferences() const {
    // The vector has one entry even for a map without a target; that entry is then null.
    return {m_pTarget};
}
