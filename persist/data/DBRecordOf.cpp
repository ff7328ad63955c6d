/*
 * Keeps the use counters of referenced records and the in-memory table arrays in step with the
 * stored rows. CDBRecordOf calls FinishRecordInsert or FinishRecordDelete only after the base's
 * own statement succeeded, so a failed INSERT or DELETE leaves counters and arrays as they were.
 * The array is looked up by the record's table name in its own database; where there is none, that
 * step is skipped and the answer is still true.
 */
#include "persist/data/DBRecordOf.h"

#include "persist/DBObjectDatabase.h"
#include "persist/SortDBObjectArray.h"
#include "persist/data/RecordTransaction.h"
#include "persist/data/SortDBRecordArray.h"

namespace {

constexpr const char* kUsedCountColumn = "wSavedCountUsed";

} // namespace

CSortDBObjectArray* FindRecordTable(const CDBObject& record) {
    const CDBObjectDatabase* pDatabase = record.GetDatabase();
    return pDatabase != nullptr ? pDatabase->FindTableArray(record.TableNameSQL()) : nullptr;
}

// Column rows pass a plain CDBDatabase; the cast yields null for a null pointer or another kind of
// database, and so does the lookup.
const CDBReferencedTable* FindReferencedTable(const CDBDatabase* pDatabase, const char* pszTableName) {
    const auto* pObjectDatabase = dynamic_cast<const CDBObjectDatabase*>(pDatabase);
    return pObjectDatabase != nullptr ? pObjectDatabase->FindTableArray(pszTableName) : nullptr;
}

long NewRecordID(const char* pszTableName) {
    const CSortDBObjectArray* pTable =
        g_pCurrentMetabase != nullptr ? g_pCurrentMetabase->FindTableArray(pszTableName) : nullptr;
    return pTable != nullptr ? pTable->GetNewID() : 1;
}

long NewIDInItsTable(const CDBObject& record) {
    const CSortDBObjectArray* pTable = FindRecordTable(record);
    return pTable != nullptr ? pTable->GetNewID() : 1;
}

// A record listed twice goes up by two, so the later LowerUsedCounts needs the same list to
// balance it.
void RaiseUsedCounts(const std::vector<CDBObject*>& counted) {
    for (CDBObject* pReferenced : counted) {
        if (long* pCounter = pReferenced != nullptr ? pReferenced->GetUsedCounter() : nullptr) {
            pReferenced->IncrementUsedCount(*pCounter);
        }
    }
}

void LowerUsedCounts(const std::vector<CDBObject*>& counted) {
    for (CDBObject* pReferenced : counted) {
        if (long* pCounter = pReferenced != nullptr ? pReferenced->GetUsedCounter() : nullptr) {
            pReferenced->DecrementUsedCount(*pCounter);
        }
    }
}

// With counts 3 and 0 the result is 2 and 1; the same record on both sides ends where it began.
void MoveUsedCount(CDBObject* pFrom, CDBObject* pTo) {
    LowerUsedCounts({pFrom});
    RaiseUsedCounts({pTo});
}

bool FinishRecordInsert(CDBObject& record, const std::vector<CDBObject*>& counted) {
    RaiseUsedCounts(counted);
    CRecordTransaction::NoteInserted(record, counted);
    if (CSortDBObjectArray* pTable = FindRecordTable(record)) {
        pTable->AddSorted(&record);
    }
    return true;
}

bool FinishRecordDelete(CDBObject& record, const std::vector<CDBObject*>& counted) {
    // The list is built from the record's present pointers, so they must still name the records
    // that were counted at the insert.
    LowerUsedCounts(counted);
    CRecordTransaction::NoteDeleted(record, counted);
    if (CSortDBObjectArray* pTable = FindRecordTable(record)) {
        if (const int nIndex = FindRecordIndex(*pTable, &record); nIndex >= 0) {
            pTable->RemoveAt(nIndex);
        }
    }
    return true;
}

bool IsUnused(CDBObject& record) {
    long* pCounter = record.GetUsedCounter();
    // A record without a counter is not counted by anything and passes as unused.
    if (pCounter == nullptr) {
        return true;
    }
    // The value in memory is overwritten, because another program may have changed the stored
    // count since the record was loaded.
    record.ReadColumnLong(kUsedCountColumn, *pCounter);
    return *pCounter == 0;
}

bool IsUnusedElseTell(CDBObject& record, bool bShowMessage, RecordMessageRule rule, const std::string& strRefusal) {
    if (IsUnused(record)) {
        return true;
    }
    if (bShowMessage) {
        ShowRecordMessage(rule, strRefusal);
    }
    return false;
}

bool IsHeldByItsTable(const CDBObject& record) {
    const CSortDBObjectArray* pTable = FindRecordTable(record);
    return pTable != nullptr && FindRecordIndex(*pTable, &record) >= 0;
}
