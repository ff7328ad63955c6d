#include "platform/odbc/TransactionGuard.h"

#include "platform/odbc/OdbcConnection.h"
#include "platform/odbc/OdbcStatement.h"

#include <exception>

TransactionGuard::TransactionGuard(OdbcConnection& connection) : m_connection(connection) {
    m_active = m_connection.setAutoCommit(false);
}

TransactionGuard::~TransactionGuard() {
    if (!m_active) {
        return;
    }
    // The guard may end as memory that ran out unwinds it, and reading the driver's answer needs memory: an
    // exception out of a destructor then would end the program. A rollback left undone is done by the disconnect
    // that follows such an error.
    try {
        end(false);
    } catch (const std::exception&) {
    }
}

bool TransactionGuard::commit() {
    return end(true);
}

bool TransactionGuard::rollback() {
    return end(false);
}

bool TransactionGuard::end(bool commit) {
    if (!m_active) {
        return false;
    }
    if (!(commit ? m_connection.commit() : m_connection.rollback()) && (commit || !rollbackAnew())) {
        // A failed commit stays open for the rollback at the end of the scope. After a failed rollback,
        // turning auto-commit back on would commit the very work to be dropped, so the connection stays
        // in manual mode and its disconnect rolls back.
        m_active = commit;
        return false;
    }
    m_active = false;
    return m_connection.setAutoCommit(true);
}

// A store that ended the transaction on its own (SQLite, on a full disk) refuses the rollback, while the driver
// still counts the transaction open and begins none for the statements that follow. A transaction begun anew and
// rolled back puts both in step again; inside a transaction that lives, the BEGIN is refused.
bool TransactionGuard::rollbackAnew() {
    return OdbcStatement(m_connection).executeDirect("BEGIN") && m_connection.rollback();
}

const OdbcDiagnostics& TransactionGuard::lastError() const {
    return m_connection.lastError();
}
