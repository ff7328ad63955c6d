#include "persist/BuiltInRowStore.h"

#include "base/Texts.h"
#include "persist/DBColumn.h"
#include "persist/DBColumnArray.h"
#include "persist/DBObjectDatabase.h"
#include "persist/RowStatements.h"
#include "persist/TableLoader.h"
#include "platform/odbc/OdbcStatement.h"
#include "platform/odbc/TransactionGuard.h"

#include <optional>

namespace {

constexpr const char* kNameColumn = "Name";
constexpr const char* kRowNotReadBack = "The stored row could not be read back";

// PostgreSQL checks for the row and writes it under snapshots of their own, so two programs could both find it
// missing: the table is locked against other writers until the transaction ends. On SQLite a writing statement
// holds the database's one write lock from its start, so the INSERT alone checks and writes at once.
bool LockTableAgainstWriters(CDBObjectDatabase& database, const std::string& strTable, std::string& strDriverText) {
    if (database.GetDialect() != SQLDialect::PostgreSQL) {
        return true;
    }
    RowStatement lock;
    lock.sql = "LOCK TABLE " + QuotedName(strTable, database.GetDialect(), lock) + " IN SHARE ROW EXCLUSIVE MODE";
    OdbcStatement statement(database.GetConnection());
    if (!lock.valid || !statement.executeDirect(lock.sql)) {
        strDriverText = statement.lastError().text;
        return false;
    }
    return true;
}

// The stored row of the key into the record: the one just written, or the one another program wrote first.
bool ReadBack(CDBObjectDatabase& database, CDBObject& record, const CDBColumn& key, std::string& strDriverText) {
    CDBColumnArray columns(&database);
    record.DefineColumns(columns);
    const RowStatement select = SelectKeyRowsStatement(columns, key, database.GetDialect());
    TableLoader loader(database, columns);
    if (!select.valid ||
        !loader.Open(select.sql, [&key](OdbcStatement& statement) { return key.BindParameter(statement, 1); })) {
        strDriverText = loader.GetErrorText();
        return false;
    }
    const OdbcFetch fetched = loader.ReadRow(record);
    if (fetched != OdbcFetch::Row) {
        strDriverText = fetched == OdbcFetch::Failed ? loader.GetErrorText() : kRowNotReadBack;
        return false;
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
                      const CDBColumn& key, const std::string& strInsertSql, std::string& strDriverText) {
    // Inside a transaction that is already open the step belongs to it and ends with it.
    OdbcConnection& connection = database.GetConnection();
    std::optional<TransactionGuard> transaction;
    if (connection.isAutoCommit()) {
        transaction.emplace(connection);
    }
    if (!LockTableAgainstWriters(database, columns.GetTableName(), strDriverText)) {
        return false;
    }
    OdbcStatement insert(connection);
    if (!insert.prepare(strInsertSql)) {
        strDriverText = insert.lastError().text;
        return false;
    }
    for (CDBObject* record : records) {
        int nColumn = 0;
        record->BindColumns(columns, nColumn);
        int nParameter = 1;
        if (!columns.BindParameters(insert, nParameter, true, true) || !key.BindParameter(insert, nParameter) ||
            !insert.execute()) {
            strDriverText = insert.lastError().text;
            return false;
        }
        // A row this INSERT wrote holds the record's values already; only another program's row is read.
        if (insert.affectedRowCount() != 1 && !ReadBack(database, *record, key, strDriverText)) {
            return false;
        }
    }
    if (transaction && transaction->isActive() && !transaction->commit()) {
        strDriverText = transaction->lastError().text;
        return false;
    }
    return true;
}
