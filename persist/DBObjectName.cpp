/*
 * Binds the name and note columns of a record, renames it without upsetting sorted arrays, and
 * orders and searches views by name.
 */
#include "persist/DBObjectName.h"

#include "base/Texts.h"
#include "persist/DBColumnDef.h"

namespace {

constexpr DBColumnDef kNameColumns[] = {
    {"Name", kDBKindText, DBMember<&CDBObjectName::m_strName>},
    {"Notice", kDBKindMemo, DBMember<&CDBObjectName::m_strNotice>},
};

} // namespace

void CDBObjectName::DefineColumns(CDBColumnArray& columns) const {
    DefineTableColumns(columns);
}

void CDBObjectName::DefineTableColumns(CDBColumnArray& columns) {
    CDBObject::DefineTableColumns(columns);
    AddColumnDefs(columns, kNameColumns);
}

bool CDBObjectName::SetName(const std::string& strName) {
    if (strName == m_strName) {
        return false;
    }
    // Unlink while the old name is still in place, since name-sorted arrays have the record filed
    // under it.
    DetachFromOwner();
    m_strName = strName;
    AttachToOwner();
    return true;
}

int CSortDBObjectNameArray::Compare(const CObject* pElement, const CObject* pSought) const {
    return CompareByName(static_cast<const CDBObjectName*>(pElement), static_cast<const CDBObjectName*>(pSought));
}

int CSortDBObjectNameArray::CompareByName(const CDBObjectName* pElement, const CDBObjectName* pSought) const {
    const int nByName = CompareNoCase(pElement->m_strName, pSought->m_strName);
    if (nByName != 0) {
        return nByName;
    }
    // Equal names fall back to the ID: "abc" with ID 3 comes before "ABC" with ID 7.
    return pElement->GetID() < pSought->GetID() ? -1 : (pElement->GetID() > pSought->GetID() ? 1 : 0);
}

// The bisection relies on the order by name; a class whose CompareByName orders otherwise has to
// override this too.
bool CSortDBObjectNameArray::FindIndexByName(std::string_view strName, int& nIndex) const {
    return FindSortedPosition(
        GetSize(), AllowsDuplicates(), [&](int i) { return CompareNoCase(GetRecordAt(i)->m_strName, strName); },
        nIndex);
}
