/*
 * Ties each join to the relationship its record names and keeps it in the owning table's array of
 * joins. The relationship is looked up once, on construction, so the root's relationships must
 * exist before joins are created. When none is found the pointer stays null, and sorting and
 * searching then treat both of the join's tables as absent.
 */
#include "model/OVDataJoin.h"

#include "model/OVDataTable.h"
#include "model/OVMetabase.h"
#include "model/OVRelationship.h"
#include "persist/data/DBRelationship.h"

COVDataJoin::COVDataJoin(COVDataTable* pDataTable, CDBDataJoin* pRecord)
    : CDBWrap(pRecord), m_pDataTable(pDataTable),
      m_pRelationship(
          static_cast<COVRelationship*>(FindWrapByDBObject(g_OVMetabase.GetRelationships(), pRecord->m_pRelationship))) {
}

void COVDataJoin::Attach() {
    AddToModelArray(m_pDataTable->GetJoins(), this);
}

void COVDataJoin::Detach() {
    RemoveFromModelArray(m_pDataTable->GetJoins(), this);
}

bool COVDataJoin::IsValid() const {
    return IsInModelArray(m_pDataTable->GetJoins(), this);
}

CDBDataJoin* COVDataJoin::GetRecord() const {
    return static_cast<CDBDataJoin*>(GetDBObject());
}

namespace {

const COVDataTable* ParentOf(const COVDataJoin& join) {
    return join.GetRelationship() != nullptr ? join.GetRelationship()->GetParentTable() : nullptr;
}

const COVDataTable* SonOf(const COVDataJoin& join) {
    return join.GetRelationship() != nullptr ? join.GetRelationship()->GetSonTable() : nullptr;
}

} // namespace

int CSortOVDataJoinNameArray::Compare(const CObject* pElement, const CObject* pSought) const {
    const auto& first = *static_cast<const COVDataJoin*>(pElement);
    const auto& second = *static_cast<const COVDataJoin*>(pSought);
    return CompareByNames({{NameOrEmpty(first.GetDataTable()), NameOrEmpty(second.GetDataTable())},
                           {NameOrEmpty(ParentOf(first)), NameOrEmpty(ParentOf(second))},
                           {NameOrEmpty(SonOf(first)), NameOrEmpty(SonOf(second))}},
                          first, second);
}

COVDataJoin* CSortOVDataJoinNameArray::FindJoinByTable(const COVDataTable* pTable) const {
    for (int i = 0; i < GetSize(); ++i) {
        COVDataJoin* pJoin = GetAt(i);
        // Without the null test, a null table would match the first join that has no relationship
        // or lacks one of its tables, because ParentOf and SonOf return null for those.
        if (pTable != nullptr && (ParentOf(*pJoin) == pTable || SonOf(*pJoin) == pTable)) {
            return pJoin;
        }
    }
    return nullptr;
}
