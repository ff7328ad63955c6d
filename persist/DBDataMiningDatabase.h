#pragma once

// The connection to the analysed data, the user's own database whose tables are mined. It holds no tables in
// memory, only the one statement through which the object model runs its queries. The program only reads the
// analysed data through it: the connection is read-only wherever the driver or the database allows, so that no
// condition or expression stored in a metabase can change them.

#include "persist/DBDatabase.h"

#include <memory>

class OdbcStatement;

// Set for the rest of the run once the analysed data of the metabase could be neither found nor connected; the
// catalog recordsets then do nothing. Clear at start.
inline bool AnalysedDataUnavailable = false;

// A connection of its own to the analysed data, set up as the shared one, with its statement: a read that runs
// beside the shared statement, in a thread of its own, uses it.
struct SAnalysedSideConnection {
    OdbcConnection connection;
    std::unique_ptr<OdbcStatement> pStatement;
};

class CDBDataMiningDatabase : public CDBDatabase {
public:
    CDBDataMiningDatabase();
    ~CDBDataMiningDatabase() override;

    // Opens the connection with a query timeout of 30 minutes (mining queries over large tables are slow), and
    // makes it read-only.
    bool DBInit() override;
    // The shared statement, its earlier query closed; made on first use. Null while the analysed data are not
    // connected, with the offline-mode message logged (and shown when asked and not quiet).
    OdbcStatement* GetRecordset(bool bShowMessage);
    // Closes the statement and the connection; the connect text stays as it is.
    void Disconnect();
    bool IsConnected() const { return m_bConnected && IsOpen(); }
    // Another connection to the same data, read-only (the access mode and the database's own guard must both
    // take), with the busy timeout and the query timeout of this one. None, and nothing reported, while this
    // one is not connected or when the other cannot be opened so: the caller reads on the shared statement.
    std::unique_ptr<SAnalysedSideConnection> OpenSideConnection() const;

private:
    void MakeReadOnly();

    bool m_bConnected = false;
    std::unique_ptr<OdbcStatement> m_pRecordset;
};

// The analysed data of the run's metabase.
CDBDataMiningDatabase& GetDataMiningDatabase();
