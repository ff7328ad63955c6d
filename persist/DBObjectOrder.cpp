/*
 * Binds the order number of a record, moves the record by changing that number between unlinking
 * and linking, and sorts views by it.
 */
#include "persist/DBObjectOrder.h"

#include "persist/DBColumnDef.h"

namespace {

constexpr DBColumnDef kOrderColumns[] = {
    {"Ord", kDBKindInteger, DBMember<&CDBObjectOrder::m_nOrd>},
};

} // namespace

void CDBObjectOrder::DefineColumns(CDBColumnArray& columns) const {
    DefineTableColumns(columns);
}

void CDBObjectOrder::DefineTableColumns(CDBColumnArray& columns) {
    CDBObject::DefineTableColumns(columns);
    AddColumnDefs(columns, kOrderColumns);
}

void CDBObjectOrder::SetOrd(long nOrd) {
    if (nOrd == m_nOrd) {
        return;
    }
    DetachFromOwner();
    m_nOrd = static_cast<std::int32_t>(nOrd);
    AttachToOwner();
}

int CSortDBObjectOrderOrderArray::Compare(const CObject* pElement, const CObject* pSought) const {
    return CompareByOrd(static_cast<const CDBObjectOrder*>(pElement), static_cast<const CDBObjectOrder*>(pSought));
}

int CSortDBObjectOrderOrderArray::CompareByOrd(const CDBObjectOrder* pElement, const CDBObjectOrder* pSought) const {
    // Compared rather than subtracted, so numbers far apart cannot overflow. Ord 2 with ID 9 comes
    // before Ord 3 with ID 1; two records at the default -1 are told apart by CompareByID.
    if (pElement->m_nOrd != pSought->m_nOrd) {
        return pElement->m_nOrd < pSought->m_nOrd ? -1 : 1;
    }
    return CompareByID(pElement, pSought);
}
