#include "persist/ReadSnapshot.h"

#include "persist/DBDatabase.h"
#include "persist/DatabaseMode.h"
#include "platform/odbc/OdbcConnection.h"
#include "platform/odbc/OdbcStatement.h"
#include "platform/odbc/TransactionGuard.h"

#include <exception>

CReadSnapshot::CReadSnapshot(CDBDatabase& database) {
    OdbcConnection& connection = database.GetConnection();
    if (!g_bDatabaseMode || !connection.isConnected() || !connection.isAutoCommit()) {
        return;
    }
    m_transaction = std::make_unique<TransactionGuard>(connection);
    if (!m_transaction->isActive()) {
        m_transaction.reset();
        return;
    }
    // SQLite keeps the snapshot of a transaction's first read to its end. PostgreSQL takes a new one at every
    // statement unless the transaction asks otherwise before its first query.
    if (database.GetDialect() == SQLDialect::PostgreSQL) {
        OdbcStatement statement(connection);
        if (!statement.executeDirect("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ")) {
            database.ReportFailure("The metabase could not be read as one snapshot; it is read table by table",
                                   {"SET TRANSACTION ISOLATION LEVEL REPEATABLE READ"}, statement.lastError().text,
                                   false);
            m_transaction.reset();
        }
    }
}

CReadSnapshot::~CReadSnapshot() {
    // As the guard's own end: memory that ran out may be unwinding the read, and no exception may leave here.
    try {
        if (m_transaction) {
            m_transaction->commit();
        }
    } catch (const std::exception&) {
    }
}
