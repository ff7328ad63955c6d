#include "persist/data/RecordTransaction.h"

#include "persist/DBObject.h"
#include "persist/DBObjectDatabase.h"
#include "persist/DatabaseMode.h"
#include "persist/SortDBObjectArray.h"
#include "persist/data/DBRecordOf.h"
#include "platform/odbc/OdbcConnection.h"
#include "platform/odbc/TransactionGuard.h"

#include <algorithm>
#include <exception>

namespace {

// The outermost record transaction that lives; records are used on one thread only.
CRecordTransaction* g_pActiveTransaction = nullptr;

// The undo walks the stored records newest first, and a new record sits at the end of its table: the search runs
// from the end, so that undoing a store of many rows takes a step per row and not a pass over the table.
void TakeOutOfTable(CDBObject& record) {
    if (CSortDBObjectArray* pTable = FindRecordTable(record)) {
        for (int nIndex = pTable->GetUpperBound(); nIndex >= 0; --nIndex) {
            if (pTable->GetAt(nIndex) == &record) {
                pTable->RemoveAt(nIndex);
                return;
            }
        }
    }
}

} // namespace

CRecordTransaction::CRecordTransaction(CDBObjectDatabase* pDatabase)
    : m_pDatabase(pDatabase), m_pOuter(g_pActiveTransaction) {
    if (m_pOuter != nullptr) {
        return;
    }
    g_pActiveTransaction = this;
    // Work that already runs in a transaction of the connection commits or rolls back with it.
    if (pDatabase != nullptr && g_bDatabaseMode && pDatabase->GetConnection().isAutoCommit()) {
        m_transaction = std::make_unique<TransactionGuard>(pDatabase->GetConnection());
    }
}

CRecordTransaction::~CRecordTransaction() {
    if (m_bEnded) {
        return;
    }
    if (m_pOuter != nullptr) {
        m_pOuter->m_bFailed = true;
        return;
    }
    g_pActiveTransaction = nullptr;
    // The transaction may end as memory that ran out unwinds it, and the undo needs memory: an exception out of a
    // destructor would end the program. The rows roll back with the transaction's guard all the same; the records
    // the undo could not reach stay linked, and the failure that unwinds is reported by its catcher.
    try {
        Undo();
    } catch (const std::exception&) {
    }
}

bool CRecordTransaction::Commit(const std::string& strFailure) {
    m_bEnded = true;
    if (m_pOuter != nullptr) {
        return true;
    }
    g_pActiveTransaction = nullptr;
    if (m_bFailed) {
        Undo();
        return false;
    }
    if (m_transaction && m_transaction->isActive() && !m_transaction->commit()) {
        ReportDatabaseFailure(m_pDatabase, strFailure, {}, m_transaction->lastError().text);
        Undo();
        return false;
    }
    FreeDisposed();
    return true;
}

void CRecordTransaction::NoteInserted(CDBObject& record, const std::vector<CDBObject*>& counted) {
    if (g_pActiveTransaction != nullptr) {
        g_pActiveTransaction->m_steps.push_back({&record, true, counted});
    }
}

void CRecordTransaction::NoteDeleted(CDBObject& record, const std::vector<CDBObject*>& counted) {
    if (g_pActiveTransaction != nullptr) {
        g_pActiveTransaction->m_steps.push_back({&record, false, counted});
    }
}

void CRecordTransaction::Dispose(CDBObject* pRecord) {
    if (g_pActiveTransaction != nullptr) {
        g_pActiveTransaction->m_disposed.push_back(pRecord);
    } else {
        delete pRecord;
    }
}

std::size_t CRecordTransaction::NotedSteps() {
    return g_pActiveTransaction != nullptr ? g_pActiveTransaction->m_steps.size() : 0;
}

bool CRecordTransaction::ReleaseInsertedSince(std::size_t nMark) {
    CRecordTransaction* pActive = g_pActiveTransaction;
    if (pActive == nullptr || !g_bDatabaseMode || !pActive->m_transaction || !pActive->m_transaction->isActive() ||
        nMark > pActive->m_steps.size()) {
        return false;
    }
    std::vector<Step>& steps = pActive->m_steps;
    if (std::any_of(steps.begin() + static_cast<std::ptrdiff_t>(nMark), steps.end(),
                    [](const Step& step) { return !step.bInserted; })) {
        return false;
    }
    while (steps.size() > nMark) {
        Step& step = steps.back();
        for (CDBObject* pReferenced : step.counted) {
            if (pReferenced != nullptr) {
                pActive->m_recounted.insert(pReferenced);
            }
        }
        // A record that an older released one counted goes too: its row rolls back with theirs.
        pActive->m_recounted.erase(step.pRecord);
        step.pRecord->DetachFromOwner();
        TakeOutOfTable(*step.pRecord);
        delete step.pRecord;
        steps.pop_back();
    }
    return true;
}

// After a rollback the rows are as they were and only memory is undone, newest step first: the use counts are
// read again (outside database mode they are moved back), stored records leave and deleted ones return. Rows
// that were committed one by one (the connection would not leave auto-commit) are deleted again instead; the
// rows deleted so are gone, and their records are freed.
void CRecordTransaction::Undo() {
    const bool bRolledBack =
        !g_bDatabaseMode || (m_transaction && m_transaction->isActive() && m_transaction->rollback());
    if (bRolledBack) {
        for (auto it = m_steps.rbegin(); it != m_steps.rend(); ++it) {
            const long nBack = it->bInserted ? -1 : 1;
            for (CDBObject* pReferenced : it->counted) {
                if (long* pCounter = pReferenced != nullptr ? pReferenced->GetUsedCounter() : nullptr) {
                    *pCounter += nBack;
                    pReferenced->ReadColumnLong("wSavedCountUsed", *pCounter);
                }
            }
        }
        for (CDBObject* pReferenced : m_recounted) {
            if (long* pCounter = pReferenced->GetUsedCounter()) {
                pReferenced->ReadColumnLong("wSavedCountUsed", *pCounter);
            }
        }
    }
    m_recounted.clear();
    for (auto it = m_steps.rbegin(); it != m_steps.rend(); ++it) {
        CDBObject* pRecord = it->pRecord;
        if (!it->bInserted) {
            if (bRolledBack) {
                std::erase(m_disposed, pRecord);
                if (CSortDBObjectArray* pTable = FindRecordTable(*pRecord)) {
                    pTable->AddSorted(pRecord);
                }
                pRecord->AttachToOwner();
            }
            continue;
        }
        if (bRolledBack) {
            pRecord->DetachFromOwner();
            TakeOutOfTable(*pRecord);
        } else if (!pRecord->DBDelete()) {
            continue;
        }
        std::erase(m_disposed, pRecord);
        delete pRecord;
    }
    m_steps.clear();
    FreeDisposed();
}

void CRecordTransaction::FreeDisposed() {
    for (CDBObject* pRecord : m_disposed) {
        delete pRecord;
    }
    m_disposed.clear();
}
