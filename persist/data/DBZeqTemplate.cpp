/*
 * Gives question templates and their maps their column list, owner links and delete check. A
 * template sits in the item list of its group, while a map sits in two lists at once, its
 * template's and its meta-attribute's.
 */
#include "persist/data/DBZeqTemplate.h"

#include "persist/data/DBMetrib.h"
#include "persist/data/RecordMessages.h"

namespace {

using T = CDBZeqTemplate;

constexpr DBColumnDef kTemplateColumns[] = {
    RefColumn<"tsZeqTaskType">("ZeqTaskTypeID", DBMember<&T::m_pZeqTaskType>),
    {"ShortName", kDBKindText, DBMember<&T::m_strShortName>},
    {"ShortNameDefault", kDBKindBoolean, DBMember<&T::m_bShortNameDefault>},
    RefColumn<"tqZeqTemplateGroup">("ParentGroupID", DBMember<&T::m_pGroup>),
    {"SourceText", kDBKindText, DBMember<&T::m_strSourceText>},
    {"MappedText", kDBKindText, DBMember<&T::m_strMappedText>},
    {"Description", kDBKindMemo, DBMember<&T::m_strDescription>},
    {"wSavedCountUsed", kDBKindInteger, DBMember<&T::m_nSavedCountUsed>},
    {"wUpdateVer", kDBKindInteger, DBMember<&T::m_nUpdateVer>},
};

} // namespace

std::span<const DBColumnDef> CDBZeqTemplate::Columns() {
    return kTemplateColumns;
}

void CDBZeqTemplate::AttachToOwner() {
    if (m_pGroup != nullptr) {
        m_pGroup->m_items.AddChild(this);
    }
}

void CDBZeqTemplate::DetachFromOwner() {
    if (m_pGroup != nullptr) {
        m_pGroup->m_items.RemoveChild(this);
    }
}

bool CDBZeqTemplate::CanDelete(bool bShowMessage) {
    return CDBObjectName::CanDelete(bShowMessage) &&
           IsUnusedElseTell(
               *this, bShowMessage, RecordMessageRule::Boxed,
               FormatRecordMessage("Zeq Template '%s' cannot be deleted because it is used!", m_strName.c_str()));
}

// The base call files the map under its template and must stay qualified, since a plain call would
// recurse. A map without a target is filed under its template only.
void CDBZeqTemplateMap::AttachToOwner() {
    CDBZeqMapOf::AttachToOwner();
    if (m_pTarget != nullptr) {
        m_pTarget->m_templateMaps.AddChild(this);
    }
}

// Both lists are found through the current pointers, so detach before changing the template or
// target; otherwise the old list keeps a pointer to this map.
void CDBZeqTemplateMap::DetachFromOwner() {
    CDBZeqMapOf::DetachFromOwner();
    if (m_pTarget != nullptr) {
        m_pTarget->m_templateMaps.RemoveChild(this);
    }
}
