#pragma once

// Work on several records as one: a cascade of deletes or a deep copy. While a record transaction lives, the
// stores and deletes of the records run in one transaction of the database and are noted; when it ends without
// Commit the transaction is rolled back and memory is put back as it was: stored records leave their arrays and
// owners and are freed, deleted records return to them, and the use counts they moved are read again. A
// record transaction begun while another lives joins it, and the outer one commits or undoes the whole. A record
// deleted while one lives is freed with Dispose, never directly, since an undo may bring it back.

#include "persist/DBObject.h"

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

class CDBObjectDatabase;
class TransactionGuard;

class CRecordTransaction {
public:
    explicit CRecordTransaction(CDBObjectDatabase* pDatabase);
    ~CRecordTransaction();
    CRecordTransaction(const CRecordTransaction&) = delete;
    CRecordTransaction& operator=(const CRecordTransaction&) = delete;

    // The record once stored; a record that could not be stored is freed, and the answer is null.
    template <class Record> Record* Insert(Record* pRecord) {
        if (!pRecord->DBInsert()) {
            delete pRecord;
            return nullptr;
        }
        return pRecord;
    }
    // Ends the transaction keeping its work; a failed commit is reported with the text and undoes it all.
    bool Commit(const std::string& strFailure);

    // The steps of a stored INSERT and DELETE that moved the use counts of the records counted; noted by the
    // transaction that lives, if any.
    static void NoteInserted(CDBObject& record, const std::vector<CDBObject*>& counted);
    static void NoteDeleted(CDBObject& record, const std::vector<CDBObject*>& counted);
    // Frees a deleted record: at once, or when the living transaction commits (an undo puts it back).
    static void Dispose(CDBObject* pRecord);

    // How many steps the living transaction has noted (0 without one): a mark for ReleaseInsertedSince.
    static std::size_t NotedSteps();
    // Frees the records stored since the mark, newest first, as if they had never been linked; their rows stay in
    // the transaction, which commits or rolls them back with the rest, and an undo then only reads again the use
    // counts they moved. For a store of more records than memory should hold at once: the caller releases records
    // whose rows are written and that no later record refers to. False, releasing none, where an undo could not do
    // without them: no transaction of the database to roll back, or a deleted record among them.
    static bool ReleaseInsertedSince(std::size_t nMark);

private:
    struct Step {
        CDBObject* pRecord;
        bool bInserted;
        std::vector<CDBObject*> counted;
    };

    void Undo();
    void FreeDisposed();

    CDBObjectDatabase* m_pDatabase;
    CRecordTransaction* m_pOuter;
    std::unique_ptr<TransactionGuard> m_transaction;
    std::vector<Step> m_steps;
    std::vector<CDBObject*> m_disposed;
    // Records whose use counts released records moved: read again after a rollback.
    std::unordered_set<CDBObject*> m_recounted;
    bool m_bEnded = false;
    // A joined transaction ended without Commit: the outer one undoes everything.
    bool m_bFailed = false;
};

// Deletes the children of a list, first to last, each freed (Dispose); false at the first that fails. A child's
// delete takes it out of the list.
template <class List> bool DeleteChildren(List& children) {
    while (!children.IsEmpty()) {
        CDBObject* pChild = children.GetAt(0);
        if (!pChild->DBDelete()) {
            return false;
        }
        CRecordTransaction::Dispose(pChild);
    }
    return true;
}

// A delete that takes what hangs below the record with it: the lists of children in order, then the record's own
// delete (deleteSelf). All or nothing, in one record transaction.
template <class DeleteSelf, class... Lists>
bool DeleteWithChildren(CDBObject& record, DeleteSelf deleteSelf, Lists&... lists) {
    CRecordTransaction cascade(record.GetDatabase());
    return (DeleteChildren(lists) && ...) && deleteSelf() &&
           cascade.Commit("Error deleting from table '" + record.TableNameSQL() + "'!");
}

// Stores a copy of each record of the source list, in list order (makeCopy makes one, not stored, from a source
// record), all or nothing in one record transaction.
template <class List, class MakeCopy>
bool InsertCopies(CDBObjectDatabase* pDatabase, const List& source, MakeCopy makeCopy, const std::string& strFailure) {
    CRecordTransaction copy(pDatabase);
    for (int i = 0; i < source.GetSize(); ++i) {
        if (copy.Insert(makeCopy(*source.GetAt(i))) == nullptr) {
            return false;
        }
    }
    return copy.Commit(strFailure);
}
