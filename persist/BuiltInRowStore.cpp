#include "persist/BuiltInRowStore.h"

#include "base/Texts.h"
#include "persist/DBColumn.h"
#include "persist/DBColumnArray.h"
#include "persist/DBMessageText.h"
#include "persist/DBObjectDatabase.h"
#include "persist/RowStatements.h"
#include "persist/TableLoader.h"
#include "platform/odbc/OdbcStatement.h"
#include "platform/odbc/TransactionGuard.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <vector>

namespace {

constexpr const char* kNameColumn = "Name";
constexpr const char* kRowNotReadBack = "The stored row could not be read back";
// Rows per INSERT of many rows: far below the databases' limits on the markers of one statement.
constexpr std::size_t kRowsPerStatement = 64;

// The step reads which rows the table holds and then writes the missing ones, so no other program may write the table
// in between: PostgreSQL locks the table against other writers until the transaction ends; on SQLite a write that
// matches no row takes the database's one write lock at once, so another program waits for the step instead of
// failing at its own INSERT after a long wait for a lock it can never get.
bool LockTableAgainstWriters(CDBObjectDatabase& database, const std::string& strTable, BuiltInRowFailure& failure) {
    const SQLDialect dialect = database.GetDialect();
    if (dialect != SQLDialect::PostgreSQL && dialect != SQLDialect::SQLite) {
        return true;
    }
    RowStatement lock;
    const std::string table = QuotedName(strTable, dialect, lock);
    lock.sql = dialect == SQLDialect::PostgreSQL ? "LOCK TABLE " + table + " IN SHARE ROW EXCLUSIVE MODE"
                                                 : "DELETE FROM " + table + " WHERE 1 = 0";
    OdbcStatement statement(database.GetConnection());
    if (!lock.valid || !statement.executeDirect(lock.sql)) {
        failure = {lock.sql, lock.valid ? statement.lastError().text : kInvalidSQLName};
        return false;
    }
    return true;
}

// The stored row of the key into the record: the one another program wrote first.
bool ReadBack(CDBObjectDatabase& database, CDBObject& record, const CDBColumn& key, BuiltInRowFailure& failure) {
    CDBColumnArray columns(&database);
    record.DefineColumns(columns);
    const RowStatement select = SelectKeyRowsStatement(columns, key, database.GetDialect());
    TableLoader loader(database, columns);
    failure.sql = select.sql;
    if (!select.valid) {
        failure.driverText = kInvalidSQLName;
        return false;
    }
    if (!loader.Open(select.sql, [&key](OdbcStatement& statement) { return key.BindParameter(statement, 1); })) {
        failure.driverText = loader.GetErrorText();
        return false;
    }
    const OdbcFetch fetched = loader.ReadRow(record);
    if (fetched != OdbcFetch::Row) {
        failure.driverText = fetched == OdbcFetch::Failed ? loader.GetErrorText() : kRowNotReadBack;
        return false;
    }
    return true;
}

// Binds the columns to the record, for its parameters or its key.
void BindTo(CDBObject& record, CDBColumnArray& columns) {
    int nColumn = 0;
    record.BindColumns(columns, nColumn);
}

// Prepares the statement; false with the failure when it cannot run.
bool Prepare(OdbcStatement& statement, const RowStatement& sql, BuiltInRowFailure& failure) {
    failure.sql = sql.sql;
    if (!sql.valid) {
        failure.driverText = kInvalidSQLName;
        return false;
    }
    if (!statement.prepare(sql.sql)) {
        failure.driverText = statement.lastError().text;
        return false;
    }
    return true;
}

// A key other than the ID (the name of a parameter row) is compared by the database itself, with its own rules of
// case, in the INSERT of each row.
bool StoreEachIfMissing(CDBObjectDatabase& database, std::span<CDBObject* const> records, CDBColumnArray& columns,
                        const CDBColumn& key, BuiltInRowFailure& failure) {
    const RowStatement statement = InsertMissingRowStatement(columns, key, database.GetDialect());
    OdbcStatement insert(database.GetConnection());
    if (!Prepare(insert, statement, failure)) {
        return false;
    }
    for (CDBObject* record : records) {
        BindTo(*record, columns);
        int nParameter = 1;
        if (!columns.BindParameters(insert, nParameter, true, true) || !key.BindParameter(insert, nParameter) ||
            !insert.execute()) {
            failure = {statement.sql, insert.lastError().text};
            return false;
        }
        // A row this INSERT wrote holds the record's values already; only another program's row is read.
        if (insert.affectedRowCount() != 1 && !ReadBack(database, *record, key, failure)) {
            return false;
        }
    }
    return true;
}

// The IDs among the records' that the table holds.
bool ReadPresentIDs(CDBObjectDatabase& database, std::span<CDBObject* const> records, const CDBColumnArray& columns,
                    const CDBColumn& key, std::set<long>& present, BuiltInRowFailure& failure) {
    OdbcStatement select(database.GetConnection());
    if (!Prepare(select, SelectPresentKeysStatement(columns, key, records.size(), database.GetDialect()), failure)) {
        return false;
    }
    int nParameter = 1;
    for (const CDBObject* record : records) {
        if (!select.bindInteger(nParameter++, record->GetID())) {
            failure.driverText = select.lastError().text;
            return false;
        }
    }
    if (!select.execute()) {
        failure.driverText = select.lastError().text;
        return false;
    }
    for (;;) {
        std::optional<std::int64_t> nID;
        const OdbcFetch fetched = select.fetch();
        if (fetched == OdbcFetch::NoMoreRows) {
            return true;
        }
        if (fetched == OdbcFetch::Failed || !select.getLong(1, nID)) {
            failure.driverText = select.lastError().text;
            return false;
        }
        present.insert(static_cast<long>(nID.value_or(0)));
    }
}

// Rows known by their IDs, which compare exactly: the table's IDs among them are read first, and the rows it
// lacks are then written by one INSERT of many rows, a few statements for a whole code table. The lock of the step
// keeps other writers out in between.
bool StoreMissingByID(CDBObjectDatabase& database, std::span<CDBObject* const> records, CDBColumnArray& columns,
                      const CDBColumn& key, BuiltInRowFailure& failure) {
    for (std::size_t nFirst = 0; nFirst < records.size(); nFirst += kRowsPerStatement) {
        const std::span<CDBObject* const> chunk =
            records.subspan(nFirst, std::min(kRowsPerStatement, records.size() - nFirst));
        std::set<long> present;
        if (!ReadPresentIDs(database, chunk, columns, key, present, failure)) {
            return false;
        }
        std::vector<CDBObject*> missing;
        for (CDBObject* record : chunk) {
            if (!present.contains(record->GetID())) {
                missing.push_back(record);
                continue;
            }
            BindTo(*record, columns);
            if (!ReadBack(database, *record, key, failure)) {
                return false;
            }
        }
        if (missing.empty()) {
            continue;
        }
        OdbcStatement insert(database.GetConnection());
        if (!Prepare(insert, InsertRowStatement(columns, database.GetDialect(), missing.size()), failure)) {
            return false;
        }
        int nParameter = 1;
        for (CDBObject* record : missing) {
            BindTo(*record, columns);
            if (!columns.BindParameters(insert, nParameter, true, true)) {
                failure.driverText = insert.lastError().text;
                return false;
            }
        }
        if (!insert.execute()) {
            failure.driverText = insert.lastError().text;
            return false;
        }
    }
    return true;
}

} // namespace

const CDBColumn* FindBuiltInRowKey(const CDBColumnArray& columns, BuiltInRowKey key) {
    if (key == BuiltInRowKey::ID) {
        return columns.GetIDColumn();
    }
    for (int i = 0; key == BuiltInRowKey::Name && i < columns.GetSize(); ++i) {
        if (CompareNoCase(columns.GetColumn(i)->GetName(), kNameColumn) == 0) {
            return columns.GetColumn(i);
        }
    }
    return nullptr;
}

bool StoreBuiltInRows(CDBObjectDatabase& database, std::span<CDBObject* const> records, CDBColumnArray& columns,
                      const CDBColumn& key, BuiltInRowFailure& failure) {
    // Inside a transaction that is already open the step belongs to it and ends with it.
    OdbcConnection& connection = database.GetConnection();
    std::optional<TransactionGuard> transaction;
    if (connection.isAutoCommit()) {
        transaction.emplace(connection);
    }
    if (!LockTableAgainstWriters(database, columns.GetTableName(), failure)) {
        return false;
    }
    const bool bStored = &key == columns.GetIDColumn() ? StoreMissingByID(database, records, columns, key, failure)
                                                       : StoreEachIfMissing(database, records, columns, key, failure);
    if (!bStored) {
        return false;
    }
    if (transaction && transaction->isActive() && !transaction->commit()) {
        failure = {"COMMIT", transaction->lastError().text};
        return false;
    }
    return true;
}
