/*
 * Moves a table of frequencies between memory and the store, where the pattern is one record and
 * each cell another. Inserting writes the pattern's record and then its cells in one transaction,
 * and registers the object only after the commit. Loading registers the object first and then
 * fills the table from the cell records. The record's m_nRows and m_nCols set the size in both
 * directions.
 */
#include "model/background/OVStoredPattern.h"

#include "model/OVMetabase.h"
#include "model/OVUser.h"
#include "persist/data/DBStoredPattern.h"
#include "persist/data/DBUser.h"
#include "persist/data/RecordMessages.h"
#include "persist/data/RecordTransaction.h"

#include <algorithm>
#include <cmath>

namespace {

COVUser* UserWrapping(const CDBUser* pRecord) {
    return static_cast<COVUser*>(FindWrapByDBObject(g_OVMetabase.GetUsers(), pRecord));
}

std::string FailureText(const CDBStoredPattern& record) {
    return FormatRecordMessage("Error storing the frequencies of the stored pattern '%s'!", record.m_strName.c_str());
}

} // namespace

// A negative row or column count becomes 0 in the record, so WriteCells then has nothing to write.
// The owner is read from the record just created, which works because the base class is
// initialised before the members.
COVStoredPattern::COVStoredPattern(const std::string& strName, const CKLCetnost& table)
    : COVRootMember(new CDBStoredPattern(CDBStoredPattern::NewID(), strName, std::max(table.GetRowCount(), 0),
                                         std::max(table.GetColCount(), 0))),
      m_pOwner(UserWrapping(GetRecord()->m_pUser)), m_table(table) {}

COVStoredPattern::COVStoredPattern(CDBStoredPattern* pRecord)
    : COVRootMember(pRecord), m_pOwner(UserWrapping(pRecord->m_pUser)) {}

bool COVStoredPattern::Insert() {
    CDBStoredPattern* pRecord = GetRecord();
    CRecordTransaction insert(pRecord->GetDatabase());
    // A refusal here leaves the record with the object, unlike a failure further down.
    if (!pRecord->DBInsert()) {
        return false;
    }
    // Commit is tried only when every cell was written. The message is built before Commit runs,
    // while the record's name can still be read.
    if (!WriteCells(insert) || !insert.Commit(FailureText(*pRecord))) {
        // Undoing the transaction takes the stored record out of its table and frees it.
        m_pDBObject = nullptr;
        return false;
    }
    Attach();
    return true;
}

bool COVStoredPattern::WriteCells(CRecordTransaction& transaction) {
    CDBStoredPattern& record = *GetRecord();
    for (int i = 0; i < record.m_nRows; ++i) {
        for (int j = 0; j < record.m_nCols; ++j) {
            // A frequency of 2.5 is stored as 3 and 2.4 as 2. The table in memory keeps the
            // unrounded number, so a reloaded pattern can differ from the one inserted.
            const long nFrequency = std::lround(m_table.GetAt(i, j));
            // Zero frequencies get a record too: a table of 2 rows and 3 columns gives 6 records,
            // from (0, 0) to (1, 2).
            if (transaction.Insert(new CDBStoredPatternFrequency(&record, i, j, nFrequency)) == nullptr) {
                return false;
            }
        }
    }
    return true;
}

bool COVStoredPattern::Delete() {
    CDBStoredPattern* pRecord = GetRecord();
    Detach();
    if (!DeleteWithChildren(*pRecord, [pRecord] { return pRecord->DBDelete(); }, pRecord->m_frequencies)) {
        Attach();
        return false;
    }
    // Freed once a transaction around this delete commits, since its undo would bring the record back.
    CRecordTransaction::Dispose(pRecord);
    // From here on GetRecord returns null, so nothing that needs the record may be called on this
    // object.
    m_pDBObject = nullptr;
    return true;
}

bool COVStoredPattern::InitFromDB() {
    Attach();
    const CDBStoredPattern& record = *GetRecord();
    // Without a row or a column the table stays as the constructor left it.
    if (record.m_nRows >= 1 && record.m_nCols >= 1) {
        m_table = CKLCetnost(record.m_nRows, record.m_nCols);
        for (int i = 0; i < record.m_frequencies.GetSize(); ++i) {
            const CDBStoredPatternFrequency& cell = *record.m_frequencies.GetAt(i);
            m_table.SetAt(cell.m_nRow, cell.m_nCol, cell.m_nFrequency);
        }
    }
    return true;
}

COVStoredPattern* COVStoredPattern::Clone() {
    // The cells are taken from the stored frequency records, not from m_table.
    CDBStoredPattern* pCopy = InsertRecordCopy(GetRecord()->CreateCopy(), [this](CDBStoredPattern& copy) {
        return copy.CopyFrequenciesFrom(*GetRecord());
    });
    if (pCopy == nullptr) {
        return nullptr;
    }
    auto* pClone = new COVStoredPattern(pCopy);
    // The answer needs no test, since InitFromDB has no path that returns false.
    pClone->InitFromDB();
    return pClone;
}

CDBStoredPattern* COVStoredPattern::GetRecord() const {
    return static_cast<CDBStoredPattern*>(GetDBObject());
}

CSortObArray& COVStoredPattern::RootArray() const {
    return g_OVMetabase.GetStoredPatterns();
}

COVStoredPattern* FindStoredPattern(const CDBObject* pRecord) {
    return static_cast<COVStoredPattern*>(FindWrapByDBObject(g_OVMetabase.GetStoredPatterns(), pRecord));
}
