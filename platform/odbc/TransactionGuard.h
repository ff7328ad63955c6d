#pragma once

#include "platform/odbc/OdbcDiagnostics.h"

class OdbcConnection;

// A transaction for one scope: the connection leaves auto-commit while the guard lives, and what was not
// committed is rolled back when the guard goes, also when a failure leaves the scope early. One guard at a
// time per connection.
class TransactionGuard {
public:
    explicit TransactionGuard(OdbcConnection& connection);
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard&) = delete;
    TransactionGuard& operator=(const TransactionGuard&) = delete;

    // False when the connection would not leave auto-commit; the statements then commit one by one.
    bool isActive() const { return m_active; }
    // Both end the transaction and return the connection to auto-commit; a failed commit leaves the
    // transaction open for the rollback at the end of the scope. After the end both answer false.
    bool commit();
    bool rollback();

    const OdbcDiagnostics& lastError() const;

private:
    bool end(bool commit);
    bool rollbackAnew();

    OdbcConnection& m_connection;
    bool m_active = false;
};
