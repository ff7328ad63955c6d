#include "persist/data/DBTreeGroup.h"

#include "persist/data/DBRecordOf.h"
#include "persist/data/RecordMessages.h"

namespace {

bool NamesAParent(long nParentGroupID) {
    return nParentGroupID != -1 && nParentGroupID != 0;
}

// Whether the climb from the parent along the stored parent IDs comes back to the group: a metabase from elsewhere
// may hold such a cycle, whose groups no walk of the tree would ever leave. The climb is no longer than the table.
bool ClimbReturnsTo(const CDBTreeGroup& group, const CDBTreeGroup* pParent, int nMaxSteps) {
    for (int nStep = 0; pParent != nullptr && nStep <= nMaxSteps; ++nStep, pParent = pParent->GetParentGroup()) {
        if (pParent == &group) {
            return true;
        }
    }
    return false;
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
    CSortDBTreeGroupArray* pTable = GetTreeTable();
    CDBTreeGroup* pParent = GetParentGroup();
    bool bBrokenCycle = false;
    if (pParent != nullptr && pTable != nullptr && ClimbReturnsTo(*this, pParent, pTable->GetSize())) {
        // The cycle is broken at this group, which is then placed as a group without a parent and stored so.
        ShowRecordMessage(RecordMessageRule::LoggedAndBoxed,
                          FormatRecordMessage("The parent groups of the group '%s' (ID= %d) form a cycle, which is "
                                              "broken at this group!",
                                              m_strName.c_str(), static_cast<int>(GetID())));
        m_nParentGroupID = -1;
        pParent = nullptr;
        bBrokenCycle = true;
    }
    if (pParent != nullptr) {
        pParent->m_childGroups.AddChild(this);
        return;
    }
    if (pTable == nullptr) {
        return;
    }
    CDBTreeGroup* pRoot = pTable->GetRootGroup();
    if (!pTable->TakesParentlessGroupsAsRoot() && pRoot != nullptr && pRoot != this) {
        SetParentGroup(pRoot);
        DBUpdate();
        return;
    }
    pTable->SetRootGroup(this);
    if (bBrokenCycle) {
        DBUpdate();
    }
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
