/*
 * Ties a role of a question or pattern to its target and turns that target into the text for the
 * role. The shared template resolves the attribute group once, at construction, and GetText later
 * reads that pointer together with the record's columns. Insert, Update and Delete run the base
 * operation first and hand its result to StoreOwnerTexts, which rebuilds the owner's texts.
 * Attach, Detach and IsValid work on the owner's own list, so the owner must still exist when they
 * run. The order array at the end sorts such a list by role.
 */
#include "model/zeq/OVZeqMap.h"

#include "model/OVAttributeGroup.h"
#include "model/OVMetabase.h"
#include "model/zeq/OVZeq.h"
#include "model/zeq/OVZeqPattern.h"
#include "model/zeq/OVZeqPatternGrid.h"
#include "persist/DBObjectDatabase.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/data/DBAttribute.h"
#include "persist/data/DBZeq.h"
#include "persist/data/DBZeqPattern.h"

#include <iterator>

namespace {

COVAttributeGroup* AttributeGroupWrapping(const CDBObject* pRecord) {
    return static_cast<COVAttributeGroup*>(FindWrapByDBObject(g_OVMetabase.GetAttributeGroups(), pRecord));
}

// The words of the filter flags, in the order they are written.
template <class Record> struct FilterWord {
    // A pointer to member, so that one table serves both record kinds that carry these flags.
    bool Record::*flag;
    const char* pszLong;
    const char* pszShort;
};

// The separator goes in only once a word is there: with the background and rejected flags set, the
// short form grows from "BK" to "BK, rej.". With no flag set the answer is "no filter", never an
// empty text.
template <class Record> std::string FilterWords(const Record& record, bool bShortForm) {
    static constexpr FilterWord<Record> kWords[] = {
        {&Record::m_bFilterScopeBackground, "background knowledge", "BK"},
        {&Record::m_bFilterScopeDataSpecific, "data specific knowledge", "DS"},
        {&Record::m_bFilterValidityProven, "proven dependencies", "proven"},
        {&Record::m_bFilterValidityRejected, "rejected dependencies", "rej."},
    };
    std::string strText;
    for (const FilterWord<Record>& word : kWords) {
        if (record.*word.flag) {
            strText += (strText.empty() ? "" : ", ") + std::string(bShortForm ? word.pszShort : word.pszLong);
        }
    }
    return strText.empty() ? "no filter" : strText;
}

} // namespace

CDBCodeTableRow* FindZeqMapType(long nMapType) {
    return FindCodeRowAs<CDBZeqMapType>("tsZeqMapType", nMapType, g_pCurrentMetabase);
}

template <class Owner, class Record>
COVZeqMapOf<Owner, Record>::COVZeqMapOf(Owner* pOwner, long nMapType)
    : COVZeqMapOf(pOwner, new Record(Record::NewID(), pOwner->GetRecord(), FindZeqMapType(nMapType))) {}

// The group is looked up from the record's m_pTarget here and not again, so code that changes the
// target later must also set m_pAttributeGroup, which IsMapped and GetText read.
template <class Owner, class Record>
COVZeqMapOf<Owner, Record>::COVZeqMapOf(Owner* pOwner, Record* pRecord)
    : CDBWrap(pRecord), m_pOwner(pOwner), m_pAttributeGroup(AttributeGroupWrapping(pRecord->m_pTarget)) {}

template <class Owner, class Record> bool COVZeqMapOf<Owner, Record>::Insert() {
    return StoreOwnerTexts(CDBWrap::Insert());
}

template <class Owner, class Record> bool COVZeqMapOf<Owner, Record>::Update() {
    return StoreOwnerTexts(CDBWrap::Update());
}

template <class Owner, class Record> bool COVZeqMapOf<Owner, Record>::Delete() {
    return StoreOwnerTexts(CDBWrap::Delete());
}

template <class Owner, class Record> bool COVZeqMapOf<Owner, Record>::StoreOwnerTexts(bool bStored) {
    if (!bStored) {
        return false;
    }
    // The texts must be generated before the owner is updated, or the old ones would be stored. A
    // failed base operation has already returned and leaves the owner untouched.
    m_pOwner->UpdateTexts();
    m_pOwner->Update();
    return true;
}

template <class Owner, class Record> bool COVZeqMapOf<Owner, Record>::IsValid() const {
    return IsInModelArray(m_pOwner->GetMaps(), this);
}

template <class Owner, class Record> void COVZeqMapOf<Owner, Record>::Attach() {
    AddToModelArray(m_pOwner->GetMaps(), this);
}

template <class Owner, class Record> void COVZeqMapOf<Owner, Record>::Detach() {
    RemoveFromModelArray(m_pOwner->GetMaps(), this);
}

template <class Owner, class Record> Record* COVZeqMapOf<Owner, Record>::GetRecord() const {
    return static_cast<Record*>(GetDBObject());
}

template <class Owner, class Record> long COVZeqMapOf<Owner, Record>::GetMapType() const {
    const CDBZeqMapType* pMapType = GetRecord()->m_pZeqMapType;
    return pMapType != nullptr ? pMapType->GetID() : 0;
}

template <class Owner, class Record> bool COVZeqMapOf<Owner, Record>::IsMapped() const {
    const long nMapType = GetMapType();
    // One range test covers the five cedent roles, which holds only while their identifiers stay
    // consecutive, 1 to 5. Type 0, from a missing map-type row, falls through to false.
    if (nMapType >= ZeqMapAntecedent && nMapType <= ZeqMapSecondSet) {
        return m_pAttributeGroup != nullptr;
    }
    if (nMapType == ZeqMapQuantifier) {
        return GetRecord()->m_pFTQuantifierType != nullptr;
    }
    return nMapType == ZeqMapFilter;
}

template <class Owner, class Record>
std::string COVZeqMapOf<Owner, Record>::GetText(bool bUnsetMark, bool bUseAlias, bool bShortForm) const {
    const Record& record = *GetRecord();
    const long nMapType = GetMapType();
    // This guard must come first: a record without a map-type row has type 0 and leaves here, so
    // m_pZeqMapType can be read below without a null check.
    if (nMapType < ZeqMapAntecedent || nMapType > ZeqMapFilter) {
        return "?";
    }
    // An unmapped role is answered before the alias is considered, so a cedent role without a
    // group gives its name or "?" even when it is set to use its text. The code below can then use
    // the quantifier type or the group without testing for null.
    if (!IsMapped()) {
        return bUnsetMark ? "?" : record.m_pZeqMapType->m_strName;
    }
    if (record.m_bUseTextForMapping && bUseAlias) {
        return record.m_strTextAlias;
    }
    if (nMapType == ZeqMapQuantifier) {
        return bShortForm ? record.m_pFTQuantifierType->m_strShortName : record.m_pFTQuantifierType->m_strName;
    }
    if (nMapType == ZeqMapFilter) {
        return FilterWords(record, bShortForm);
    }
    return m_pAttributeGroup->GetName();
}

// The member bodies are in this .cpp, so each pair of owner and record used elsewhere needs its
// instantiation here.
template class COVZeqMapOf<COVZeq, CDBZeqMap>;
template class COVZeqMapOf<COVZeqPattern, CDBZeqPatternMap>;

COVZeqMap::COVZeqMap(COVZeq* pZeq, const COVZeqPatternMap& patternMap, const COVZeqPatternGridItem& gridItem)
    : COVZeqMapOf(
          pZeq, new CDBZeqMap(CDBZeqMap::NewID(), pZeq->GetRecord(), *patternMap.GetRecord(), *gridItem.GetRecord())) {}

COVZeqMap* COVZeqMap::CloneFor(COVZeq* pZeq) const {
    return new COVZeqMap(pZeq, GetRecord()->CreateCopy(pZeq->GetRecord()));
}

COVZeqPatternMap* COVZeqPatternMap::CloneFor(COVZeqPattern* pPattern) const {
    return new COVZeqPatternMap(pPattern, GetRecord()->CreateCopy(pPattern->GetRecord()));
}

template <class Map>
int CSortOVZeqMapOrderArrayOf<Map>::Compare(const CObject* pElement, const CObject* pSought) const {
    const auto& first = *static_cast<const Map*>(pElement);
    const auto& second = *static_cast<const Map*>(pSought);
    const auto ord = [](const Map& map) -> long {
        const CDBZeqMapType* pMapType = map.GetRecord()->m_pZeqMapType;
        return pMapType != nullptr ? pMapType->m_nOrd : 0;
    };
    // Several mappings can share a role and so have equal Ord; the identifier then decides their
    // order. A mapping without a map-type row counts as 0.
    return CompareByNumbers({{ord(first), ord(second)}}, first, second);
}

template class CSortOVZeqMapOrderArrayOf<COVZeqMap>;
template class CSortOVZeqMapOrderArrayOf<COVZeqPatternMap>;
