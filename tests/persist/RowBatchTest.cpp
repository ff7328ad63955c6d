#include "persist/RowBatch.h"

#include "persist/DBColumnArray.h"
#include "tests/persist/TestRecords.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace {

class RowBatchTest : public RecordStoreTest {
protected:
    // The rows one statement of the store takes for the test records.
    std::size_t RowsPerStatement() {
        CDBColumnArray columns(&m_database);
        columns.SetForInsert(true);
        CTestRecord::DefineTableColumns(columns);
        return CRowBatch::RowsPerStatement(m_database.GetDialect(), static_cast<std::size_t>(columns.GetSize()));
    }
    // Records 1..nCount, every third without its texts and parent (NULLs), the others with awkward texts (quotes,
    // a comma, braces, a backslash at the end) and the first record as parent; stored while a batch lives, which is
    // then flushed.
    std::vector<CTestRecord*> StoreInBatch(long nCount) {
        std::vector<CTestRecord*> records;
        CRowBatch batch(&m_database);
        CTestRecord* pFirst = AddAwkwardRecord(m_database, 1);
        EXPECT_TRUE(pFirst->DBInsert()) << m_reports.Log();
        records.push_back(pFirst);
        for (long nID = 2; nID <= nCount; ++nID) {
            CTestRecord* pRecord = m_database.NewRecord(nID);
            if (nID % 3 == 0) {
                pRecord->m_strName.clear();
                pRecord->m_strNotice.clear();
            } else {
                pRecord->m_strCode = "it's, \"row\" {" + std::to_string(nID) + "} \\";
                pRecord->m_nAmount = static_cast<std::int32_t>(nID * 7);
                pRecord->m_dRatio = static_cast<double>(nID) / 8.0;
                pRecord->m_pParent = pFirst;
            }
            EXPECT_TRUE(pRecord->DBInsert()) << m_reports.Log();
            records.push_back(pRecord);
        }
        EXPECT_TRUE(batch.Flush()) << m_reports.Log();
        return records;
    }
};

// Just under, at, just over and well past the rows of one statement, and one row: every row is stored with its
// values, NULLs as NULLs, and each record is linked as a stored one.
TEST_P(RowBatchTest, StoresEveryRowWithItsValuesAcrossStatementBoundaries) {
    const std::size_t nFull = RowsPerStatement();
    ASSERT_GT(nFull, 1u);
    for (const std::size_t nCount : {std::size_t{1}, nFull - 1, nFull, nFull + 1, 3 * nFull + 2}) {
        SCOPED_TRACE(nCount);
        const std::vector<CTestRecord*> records = StoreInBatch(static_cast<long>(nCount));
        EXPECT_EQ(m_records.GetSize(), static_cast<int>(nCount));
        EXPECT_EQ(Count("1 = 1"), static_cast<long>(nCount));
        EXPECT_EQ(Count(Quoted("Name") + " IS NULL"), static_cast<long>(nCount / 3));

        CTestRecordDatabase reloaded;
        reloaded.SetUseConnectionString(true);
        reloaded.SetConnectionString(m_connect);
        ASSERT_TRUE(reloaded.DBInit()) << m_reports.Log();
        ASSERT_TRUE(reloaded.m_records.DBLoadTable()) << m_reports.Log();
        ASSERT_EQ(reloaded.m_records.GetSize(), static_cast<int>(nCount));
        for (int i = 0; i < reloaded.m_records.GetSize(); ++i) {
            EXPECT_TRUE(SameRecord(*records[static_cast<std::size_t>(i)], *reloaded.m_records.GetAt(i))) << i;
        }
        reloaded.DBDone();
        Run("DELETE FROM " + Quoted(CTestRecord::TableName()));
        while (m_records.GetSize() > 0) {
            CTestRecord* pRecord = m_records.GetAt(0);
            m_records.RemoveAt(0);
            delete pRecord;
        }
    }
}

// A batch that ends without Flush writes nothing more: the rows of a transaction that failed go with it.
TEST_P(RowBatchTest, RowsNotFlushedAreNotWritten) {
    {
        CRowBatch batch(&m_database);
        ASSERT_TRUE(m_database.NewRecord(1)->DBInsert()) << m_reports.Log();
        ASSERT_TRUE(m_database.NewRecord(2)->DBInsert()) << m_reports.Log();
    }
    EXPECT_EQ(Count("1 = 1"), 0);
    // Once the batch is gone a record is written by its own statement again.
    ASSERT_TRUE(m_database.NewRecord(3)->DBInsert()) << m_reports.Log();
    EXPECT_EQ(Count("1 = 1"), 1);
}

// Another program stored a row under an ID that this one handed out: the batch's records take IDs past it, and a
// record names its parent by the parent's new ID.
TEST_P(RowBatchTest, RecordsTakeFreeIDsPastRowsOfAnotherProgram) {
    const std::string idColumn = Quoted(CTestRecord::IDColumnName());
    Run("INSERT INTO " + Quoted(CTestRecord::TableName()) + " (" + idColumn + ") VALUES (2)");
    CRowBatch batch(&m_database);
    CTestRecord* pParent = m_database.NewRecord(1);
    ASSERT_TRUE(pParent->DBInsert()) << m_reports.Log();
    CTestRecord* pChild = m_database.NewRecord(2);
    pChild->m_pParent = pParent;
    ASSERT_TRUE(pChild->DBInsert()) << m_reports.Log();
    ASSERT_TRUE(batch.Flush()) << m_reports.Log();
    EXPECT_EQ(Count("1 = 1"), 3);
    EXPECT_GT(pParent->GetID(), 2);
    EXPECT_EQ(Count(idColumn + " = " + std::to_string(pChild->GetID()) + " AND " + Quoted("ParentID") + " = " +
                    std::to_string(pParent->GetID())),
              1);
}

INSTANTIATE_TEST_SUITE_P(Stores, RowBatchTest, ::testing::ValuesIn(kStores), StoreName);

} // namespace
