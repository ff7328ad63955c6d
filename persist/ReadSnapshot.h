#pragma once

// Loads of many tables read as one moment of the store: another program's transaction that commits while the
// tables load (a pooler replacing a task's hypotheses) is seen whole or not at all, never its hypotheses read
// before it and their literals after. Within a transaction already open the reads belong to it, and nothing is
// begun.

#include <memory>

class CDBDatabase;
class TransactionGuard;

class CReadSnapshot {
public:
    explicit CReadSnapshot(CDBDatabase& database);
    // Ends the transaction; reading changes nothing, so ending it cannot fail a load.
    ~CReadSnapshot();
    CReadSnapshot(const CReadSnapshot&) = delete;
    CReadSnapshot& operator=(const CReadSnapshot&) = delete;

private:
    std::unique_ptr<TransactionGuard> m_transaction;
};
