#pragma once

// The detail row that a hypothesis of a procedure hangs on its "tiHypothesis" row: how the hypothesis classes make
// one for a new hypothesis, store it and forget it again when it cannot be stored.

#include "persist/data/RecordTransaction.h"
#include "persist/tasks/DBHypothesis.h"

// The detail row the hypothesis record links to; a new one of the next free ID for the record when it has none.
template <class Detail> Detail* DetailRowOf(CDBHypothesis* pRecord, bool& bNew) {
    Detail* pDetail = pRecord->*Detail::kHeaderLink;
    bNew = pDetail == nullptr;
    if (bNew) {
        pDetail = new Detail;
        pDetail->SetID(Detail::NewID());
        pDetail->m_pHypothesis = pRecord;
    }
    return pDetail;
}

// Stores the detail row. One that cannot be stored is forgotten: one made for the insert was never in its table
// and is freed, a loaded one leaves its table.
template <class Detail> bool InsertDetailRow(Detail* pDetail, bool bNew) {
    if (pDetail->DBInsert()) {
        return true;
    }
    if (bNew) {
        delete pDetail;
    } else {
        pDetail->DBDelete();
        CRecordTransaction::Dispose(pDetail);
    }
    return false;
}

// Deletes the rows of a list of child records and frees them; false at the first row that cannot be deleted,
// which stays in the list.
template <class Child> bool DeleteChildRows(CSortDBChildArray<Child>& children) {
    while (children.GetSize() > 0) {
        Child* pChild = children.GetAt(0);
        if (!pChild->DBDelete()) {
            return false;
        }
        CRecordTransaction::Dispose(pChild);
    }
    return true;
}
