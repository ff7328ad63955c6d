/*
 * Implements the cedents of background rules and of mutual dependencies, which share literal
 * handling and differ in owner, record and literal type. A cedent enters its owner through Attach
 * and leaves it through Detach, both of which need a non-null owner. The two kinds create their
 * records differently: one record exists in memory only and is freed by its wrapper, the other
 * gets a new identifier.
 */
#include "model/background/OVBKCedent.h"

#include "model/background/OVBKFTAARule.h"
#include "model/background/OVMutualDep.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/codes/DBCedentType.h"
#include "persist/data/DBBKRule.h"
#include "persist/data/DBMutualDep.h"

bool COVBKCedent::Delete() {
    // Literals go first; if one of them cannot be deleted, the cedent's own row is left in place.
    return DeleteObjectArray(m_literals) && CDBWrap::Delete();
}

long COVBKCedent::GetCedentTypeID() const {
    const CDBCedentType* pType = GetCedentType();
    // 0 stands for a cedent without a type.
    return pType != nullptr ? pType->GetID() : 0;
}

void COVBKCedent::AddLiteral(COVBKLiteral* pLiteral) {
    AddToModelArray(m_literals, pLiteral);
}

void COVBKCedent::RemoveLiteral(const COVBKLiteral* pLiteral) {
    RemoveFromModelArray(m_literals, pLiteral);
}

COVBKLiteral* COVBKCedent::FindLiteral(const COVAttribute* pAttribute) const {
    for (int i = 0; i < m_literals.GetSize(); ++i) {
        // Matched by the attribute's address; with several literals of one attribute the first in
        // array order is returned.
        if (m_literals.GetAt(i)->GetAttribute() == pAttribute) {
            return m_literals.GetAt(i);
        }
    }
    return nullptr;
}

template <class Owner, class Record, class Literal> void COVBKCedentOf<Owner, Record, Literal>::Attach() {
    m_pOwner->AddCedent(this);
}

template <class Owner, class Record, class Literal> void COVBKCedentOf<Owner, Record, Literal>::Detach() {
    m_pOwner->RemoveCedent(this);
}

// Attaches the cedent to its owner before creating its literals from the record; the result is
// that of the literals.
template <class Owner, class Record, class Literal> bool COVBKCedentOf<Owner, Record, Literal>::InitFromDB() {
    Attach();
    return InitModelObjects<Literal>(static_cast<COVBKCedent*>(this), GetRecord()->m_literals);
}

template <class Owner, class Record, class Literal>
const CDBCedentType* COVBKCedentOf<Owner, Record, Literal>::GetCedentType() const {
    return GetRecord()->m_pCedentType;
}

// The template's bodies are in this source, so each combination in use must be instantiated here
// or it will not link.
template class COVBKCedentOf<COVBKFTAARule, CDBBKFTAACedent, COVBKFTAALiteral>;
template class COVBKCedentOf<COVMutualDep, CDBBKMICedent, COVBKMILiteral>;

COVBKFTAACedent::COVBKFTAACedent(COVBKFTAARule* pRule, long nCedentTypeID)
    : COVBKCedentOf(pRule, new CDBBKFTAACedent(0, pRule->GetRecord(), FindDBCedentType(nCedentTypeID))) {}

void COVBKFTAACedent::ReleaseDBObject() {
    // Nothing keeps a record that lives in memory only once it left its table.
    delete GetDBObject();
    // Cleared so that nothing reaches the freed record through this wrapper.
    m_pDBObject = nullptr;
}

namespace {

// Builds the record completely, identifier included, before the constructor hands it to the base.
CDBBKMICedent* NewMICedentRecord(CDBMutualDep* pMutualDep, long nCedentTypeID) {
    auto* pRecord = new CDBBKMICedent;
    pRecord->SetID(CDBBKMICedent::NewID());
    pRecord->m_pMutualDep = pMutualDep;
    pRecord->m_pCedentType = FindDBCedentType(nCedentTypeID);
    return pRecord;
}

} // namespace

COVBKMICedent::COVBKMICedent(COVMutualDep* pMutualDep, long nCedentTypeID)
    : COVBKCedentOf(pMutualDep, NewMICedentRecord(pMutualDep->GetRecord(), nCedentTypeID)) {}

int CSortOVBKCedentOrderArray::Compare(const CObject* pElement, const CObject* pSought) const {
    const auto& first = *static_cast<const COVBKCedent*>(pElement);
    const auto& second = *static_cast<const COVBKCedent*>(pSought);
    // A missing type sorts as order 0. Orders 1 and 2 give -1; equal orders are decided by the
    // identifiers.
    const auto ordOf = [](const CDBCedentType* pType) -> long { return pType != nullptr ? pType->m_nOrd : 0; };
    return CompareByNumbers({{ordOf(first.GetCedentType()), ordOf(second.GetCedentType())}}, first, second);
}
