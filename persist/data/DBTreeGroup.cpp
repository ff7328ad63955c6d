#include "persist/data/DBTreeGroup.h"

#include "persist/data/DBRecordOf.h"

namespace {

bool NamesAParent(long nParentGroupID) {
    return nParentGroupID != -1 && nParentGroupID != 0;
}

} // namespace

CSortDBTreeGroupArray* CDBTreeGroup::GetTreeTable() const {
    return dynamic_cast<CSortDBTreeGroupArray*>(FindRecordTable(*this));
}

CDBTreeGroup* CDBTreeGroup::GetParentGroup() const {
    const CSortDBTreeGroupArray* pTable = NamesAParent(m_nParentGroupID) ? GetTreeTable() : nullptr;
    return pTable != nullptr ? dynamic_cast<CDBTreeGroup*>(pTable->FindByID(m_nParentGroupID)) : nullptr;
}

int CDBTreeGroup::GetLevel() const {
    const CSortDBTreeGroupArray* pTable = GetTreeTable();
    // A stored cycle of parents would climb for ever: no tree is deeper than its table is long.
    const int nMaxLevel = pTable != nullptr ? pTable->GetSize() : 0;
    int nLevel = 0;
    for (const CDBTreeGroup* pParent = GetParentGroup(); pParent != nullptr && nLevel < nMaxLevel;
         pParent = pParent->GetParentGroup()) {
        ++nLevel;
    }
    return nLevel;
}

void CDBTreeGroup::SetParentGroup(CDBTreeGroup* pParent) {
    CDBTreeGroup* pCurrent = GetParentGroup();
    if (pParent == nullptr || pParent == pCurrent) {
        return;
    }
    if (pCurrent != nullptr) {
        pCurrent->m_childGroups.RemoveChild(this);
    }
    m_nParentGroupID = static_cast<std::int32_t>(pParent->GetID());
    pParent->m_childGroups.AddChild(this);
}

void CDBTreeGroup::AttachToOwner() {
    if (CDBTreeGroup* pParent = GetParentGroup()) {
        pParent->m_childGroups.AddChild(this);
        return;
    }
    CSortDBTreeGroupArray* pTable = GetTreeTable();
    if (pTable == nullptr) {
        return;
    }
    CDBTreeGroup* pRoot = pTable->GetRootGroup();
    if (pRoot != nullptr && pRoot != this) {
        SetParentGroup(pRoot);
        DBUpdate();
        return;
    }
    pTable->SetRootGroup(this);
}

void CDBTreeGroup::DetachFromOwner() {
    if (CDBTreeGroup* pParent = GetParentGroup()) {
        pParent->m_childGroups.RemoveChild(this);
        return;
    }
    // Only the root leaves the table without a root; another group without a parent is no root.
    CSortDBTreeGroupArray* pTable = GetTreeTable();
    if (pTable != nullptr && pTable->GetRootGroup() == this) {
        pTable->SetRootGroup(nullptr);
    }
}

void CSortDBTreeGroupArray::FreeRecords() {
    m_pRootGroup = nullptr;
    CSortDBObjectGroupArray::FreeRecords();
}

int CSortDBTreeGroupLevelArray::Compare(const CObject* pElement, const CObject* pSought) const {
    const auto* pA = static_cast<const CDBTreeGroup*>(pElement);
    const auto* pB = static_cast<const CDBTreeGroup*>(pSought);
    int nLevelA = pA->GetLevel();
    int nLevelB = pB->GetLevel();
    if (nLevelA == 0 && nLevelB > 0) {
        return -1;
    }
    if (nLevelB == 0 && nLevelA > 0) {
        return 1;
    }
    // An ancestor comes before its descendants.
    for (; nLevelA > nLevelB; --nLevelA) {
        pA = pA->GetParentGroup();
        if (pA == pB) {
            return 1;
        }
    }
    for (; nLevelB > nLevelA; --nLevelB) {
        pB = pB->GetParentGroup();
        if (pB == pA) {
            return -1;
        }
    }
    // Otherwise the order of the two ancestors that are siblings.
    for (; nLevelA > 1 && pA->GetParentGroup() != pB->GetParentGroup(); --nLevelA) {
        pA = pA->GetParentGroup();
        pB = pB->GetParentGroup();
    }
    return CompareByName(pA, pB);
}
