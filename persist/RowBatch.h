#pragma once

// New rows written many to a statement. While a row batch lives, a record of its database that is stored (DBInsert)
// is linked at once, and its row waits in the batch, one list per table; a list is written by one INSERT of many
// rows once it is full, and every list when the batch is flushed. For many new records of a few tables in one
// transaction (a run's hypotheses with their literals): the driver parses and sends each statement whole, so one
// statement for many rows saves most of the time a row costs. The rows are in the store only after Flush; a batch
// that ends without it drops the rows still waiting, as does every failure, so that the transaction they belong to
// is rolled back whole by its owner.

#include "persist/ParameterArrays.h"
#include "persist/SQLDialect.h"

#include <cstddef>
#include <string>
#include <vector>

class CDBObject;
class CDBObjectDatabase;

class CRowBatch {
public:
    explicit CRowBatch(CDBObjectDatabase* pDatabase);
    ~CRowBatch();
    CRowBatch(const CRowBatch&) = delete;
    CRowBatch& operator=(const CRowBatch&) = delete;

    // Writes every waiting row, the tables in the order of their first record (the parents before the rows that
    // refer to them); false at the first failure, which is reported.
    bool Flush();

    // The batch that takes the rows of the database's new records, if one lives.
    static CRowBatch* Active(const CDBObjectDatabase* pDatabase);
    // Keeps the record's row, and writes its table's list when that is full; false when the write failed. A record
    // whose ID a stored row or a kept one may have takes the next free one, as a record stored alone does.
    bool Keep(CDBObject* pRecord);

    // How many rows of nParameters values one statement takes on the store: SQLite takes at most 999 parameters
    // a statement (and gains nothing beyond 100 rows); the server takes the rows as one array per column.
    static std::size_t RowsPerStatement(SQLDialect dialect, std::size_t nParameters);

private:
    struct TableRows {
        std::string strTable;
        std::vector<CDBObject*> records;
        std::size_t nFull = 1;
        // Whether the table has an ID column, and the largest ID stored or kept so far.
        bool bIDs = false;
        long nHighestID = 0;
    };

    bool Write(TableRows& rows);
    void Drop();

    CDBObjectDatabase* m_pDatabase;
    CRowBatch* m_pOuter;
    std::vector<TableRows> m_tables;
    // The values of the rows being written to the server.
    ParameterArrays m_arrays;
};
