/*
 * Gathers new records by table and writes each table's list with one INSERT. Keep takes a record,
 * settles its ID against the largest one stored or kept, and calls Write once the list is full;
 * Flush calls it for the lists that are left. Write picks the form by dialect: one array per
 * column for PostgreSQL, one group of markers per row otherwise. The lists hold plain pointers and
 * the records are bound only in Write, so a record must stay alive until its list is written or
 * dropped.
 */
#include "persist/RowBatch.h"

#include "persist/DBColumnArray.h"
#include "persist/DBMessageText.h"
#include "persist/DBObject.h"
#include "persist/DBObjectDatabase.h"
#include "persist/DBRetry.h"
#include "persist/ParameterArrays.h"
#include "persist/RowStatements.h"
#include "persist/StoredIDs.h"
#include "platform/odbc/OdbcStatement.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace {

// The batch that lives; records are stored on one thread only.
CRowBatch* g_pActiveBatch = nullptr;

constexpr std::size_t kSqliteParameters = 999;
constexpr std::size_t kSqliteRows = 100;

// The columns of the record's table, bound to the record, as an INSERT writes them.
void BindTo(CDBObject& record, CDBColumnArray& columns) {
    int nColumn = 0;
    record.BindColumns(columns, nColumn);
}

} // namespace

// Batches nest: the new one hides the outer one until it ends, so they must end in the reverse
// order of their start.
CRowBatch::CRowBatch(CDBObjectDatabase* pDatabase) : m_pDatabase(pDatabase), m_pOuter(g_pActiveBatch) {
    g_pActiveBatch = this;
}

CRowBatch::~CRowBatch() {
    g_pActiveBatch = m_pOuter;
}

// Only the innermost batch is compared: while a batch of another database lives inside it, an
// outer batch of this database is not found.
CRowBatch* CRowBatch::Active(const CDBObjectDatabase* pDatabase) {
    return g_pActiveBatch != nullptr && pDatabase != nullptr && g_pActiveBatch->m_pDatabase == pDatabase
               ? g_pActiveBatch
               : nullptr;
}

std::size_t CRowBatch::RowsPerStatement(SQLDialect dialect, std::size_t nParameters) {
    if (dialect == SQLDialect::PostgreSQL) {
        return ParameterArrays::kRowsPerStatement;
    }
    // With 12 parameters a row, 999 / 12 gives 83 rows; with 5, 199 is cut to 100; with 1200, 0 is
    // raised to 1. The inner max keeps a count of 0 from being the divisor.
    return std::clamp<std::size_t>(kSqliteParameters / std::max<std::size_t>(nParameters, 1), 1, kSqliteRows);
}

bool CRowBatch::Keep(CDBObject* pRecord) {
    const std::string strTable = pRecord->TableNameSQL();
    auto rows = std::find_if(m_tables.begin(), m_tables.end(),
                             [&strTable](const TableRows& table) { return table.strTable == strTable; });
    if (rows == m_tables.end()) {
        CDBColumnArray columns(m_pDatabase);
        columns.SetForInsert(true);
        pRecord->DefineColumns(columns);
        // Starts at 0 so that a table without an ID column has a value to dereference below; for a
        // table with one, an empty result ends the whole batch.
        std::optional<long> nStoredID = 0;
        if (columns.GetIDColumn() != nullptr && !(nStoredID = LargestStoredID(*m_pDatabase, columns))) {
            Drop();
            return false;
        }
        TableRows& added = m_tables.emplace_back();
        added.strTable = strTable;
        added.nFull = RowsPerStatement(m_pDatabase->GetDialect(), static_cast<std::size_t>(columns.GetSize()));
        added.bIDs = columns.GetIDColumn() != nullptr;
        added.nHighestID = *nStoredID;
        rows = std::prev(m_tables.end());
    }
    // Another program may have stored rows of the table since this one handed out its IDs: a record whose ID may be
    // taken takes the one after the largest stored or kept, before any row refers to it.
    if (rows->bIDs) {
        // With 40 as the largest ID, a record holding 12 or 40 becomes 41, while one holding 57
        // keeps it and raises the mark to 57.
        if (pRecord->GetID() <= rows->nHighestID) {
            pRecord->SetID(rows->nHighestID + 1);
        }
        rows->nHighestID = pRecord->GetID();
    }
    rows->records.push_back(pRecord);
    return rows->records.size() < rows->nFull || Write(*rows);
}

bool CRowBatch::Flush() {
    for (TableRows& rows : m_tables) {
        if (!rows.records.empty() && !Write(rows)) {
            return false;
        }
    }
    return true;
}

// The first record's columns shape the statement and every record is then bound to the same array,
// so the records of one table must define the same columns.
bool CRowBatch::Write(TableRows& rows) {
    CDBColumnArray columns(m_pDatabase);
    columns.SetForInsert(true);
    rows.records.front()->DefineColumns(columns);
    BindTo(*rows.records.front(), columns);
    const bool bArrays = m_pDatabase->GetDialect() == SQLDialect::PostgreSQL;
    const RowStatement insert = bArrays ? InsertArrayRowsStatement(columns, m_pDatabase->GetDialect())
                                        : InsertRowStatement(columns, m_pDatabase->GetDialect(), rows.records.size());
    const std::string strMessage = FillMessage("Error adding row to table '%s'!", {columns.GetTableName()});
    if (!insert.valid) {
        m_pDatabase->ReportFailure(strMessage, {insert.sql}, {});
        Drop();
        return false;
    }
    // Every row's values: to the arrays each row from the first parameter on, to a statement of many rows each after
    // the one before.
    const auto bindRows = [&](OdbcParameterSink& parameters) {
        int nParameter = 1;
        for (CDBObject* pRecord : rows.records) {
            BindTo(*pRecord, columns);
            if (bArrays) {
                nParameter = 1;
            }
            if (!columns.BindParameters(parameters, nParameter, true, true)) {
                return false;
            }
        }
        return true;
    };
    m_arrays.Clear(bArrays ? static_cast<std::size_t>(columns.GetSize()) : 0);
    // The arrays are filled once, ahead of the attempts, and a retry only binds them again;
    // without arrays each attempt binds all rows to its statement anew.
    const bool bBound = !bArrays || bindRows(m_arrays);
    const std::vector<DBDataStatement> statements = {
        {insert.sql, [&](OdbcStatement& statement) {
             return bBound && (bArrays ? m_arrays.BindTo(statement) : bindRows(statement));
         }}};
    std::string strDriverText;
    if (RunDBAttempts(*m_pDatabase, [&] {
            return m_pDatabase->ExecuteDataStatements(statements, strDriverText) ? DBAttempt::Done : DBAttempt::Retry;
        }) != DBAttempt::Done) {
        // The 9 is the length of ") VALUES ", so the report shows the statement up to there and
        // not the markers of every row.
        m_pDatabase->ReportFailure(
            strMessage, {bArrays ? insert.sql : insert.sql.substr(0, insert.sql.find(") VALUES ") + 9) + "..."},
            strDriverText);
        Drop();
        return false;
    }
    // The table's entry stays with its highest ID, so later records go on from it without a new
    // lookup.
    rows.records.clear();
    return true;
}

void CRowBatch::Drop() {
    for (TableRows& rows : m_tables) {
        rows.records.clear();
    }
}
