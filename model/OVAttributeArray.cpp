/*
 * Runs bulk work over a list of attributes: building missing bit strings under a progress level
 * the user can break, passing on a release, and gathering one column's attributes.
 */
#include "model/OVAttributeArray.h"

#include "base/ProgressService.h"
#include "model/OVDataColumn.h"
#include "persist/data/DBAttribute.h"

bool COVAttributeArray::PrepareBitStrings() {
    int nToPrepare = 0;
    for (int i = 0; i < GetSize(); ++i) {
        nToPrepare += GetAt(i)->IsPrepared() ? 0 : 1;
    }
    if (nToPrepare == 0) {
        return true;
    }
    CProgressLevel progress("Attributes initialization", nToPrepare);
    for (int i = 0; i < GetSize(); ++i) {
        COVAttribute* pAttribute = GetAt(i);
        if (progress.IsUserBreak()) {
            return false;
        }
        // Prepared attributes take no step, because the count left them out: 5 attributes with 2
        // prepared give 3 steps.
        if (pAttribute->IsPrepared()) {
            continue;
        }
        if (!pAttribute->PrepareBitStrings(false)) {
            return false;
        }
        progress.Step();
    }
    return true;
}

void COVAttributeArray::ReleaseKartaKategorie() {
    for (int i = 0; i < GetSize(); ++i) {
        GetAt(i)->ReleaseKartaKategorie();
    }
}

bool COVAttributeArray::CollectOfColumn(const CSortOVAttributeNameArray& attributes, const COVDataColumn& column) {
    // Must precede the first Add: the pointers are shared with the given array, and an owning
    // array would delete them too.
    SetOwning(false);
    bool bFound = false;
    for (int i = 0; i < attributes.GetSize(); ++i) {
        COVAttribute* pAttribute = attributes.GetAt(i);
        if (pAttribute->GetRecord()->m_pDataColumn == column.GetRecord()) {
            Add(pAttribute);
            bFound = true;
        }
    }
    return bFound;
}
