#include "persist/DBDataMiningDatabase.h"

#include "base/AppLog.h"
#include "persist/DBFailure.h"
#include "platform/odbc/OdbcConnectionString.h"
#include "platform/odbc/OdbcStatement.h"

#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kMiningQueryTimeoutSeconds = 1800;

// The server's driver keeps a whole result in memory unless it reads it through a cursor, a batch of rows at a
// time; a column of a large table would be held whole. Its completed connection string lists the switch.
constexpr const char* kBatchedReadSwitch = "UseDeclareFetch";
constexpr const char* kBatchedReads = "UseDeclareFetch=1;Fetch=10000";

bool ReadsWholeResults(const OdbcConnection& connection) {
    const std::optional<std::string> value =
        FindConnectionAttribute(connection.completedConnectionString(), kBatchedReadSwitch);
    return value && *value != "1";
}

// The database's own guard against changes for the rest of the session, where the dialect has one: the access
// mode of the driver is only a hint to most drivers.
struct ReadOnlySession {
    SQLDialect dialect;
    const char* statement;
};

constexpr ReadOnlySession kReadOnlySessions[] = {
    {SQLDialect::SQLite, "PRAGMA query_only = 1"},
    {SQLDialect::PostgreSQL, "SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY"},
};

} // namespace

CDBDataMiningDatabase::CDBDataMiningDatabase() = default;

CDBDataMiningDatabase::~CDBDataMiningDatabase() = default;

bool CDBDataMiningDatabase::DBInit() {
    SetQueryTimeout(kMiningQueryTimeoutSeconds);
    m_pRecordset.reset();
    SetDriverAttributes({});
    if (!CDBDatabase::DBInit()) {
        return false;
    }
    // Opened again with batches whatever the data source says; side connections open so from the start.
    if (IsOpen() && ReadsWholeResults(GetConnection())) {
        SetDriverAttributes(kBatchedReads);
        if (!CDBDatabase::DBInit()) {
            return false;
        }
    }
    m_bConnected = true;
    if (IsOpen()) {
        MakeReadOnly();
    }
    return true;
}

void CDBDataMiningDatabase::MakeReadOnly() {
    GetConnection().setReadOnly();
    for (const ReadOnlySession& session : kReadOnlySessions) {
        if (session.dialect != GetDialect()) {
            continue;
        }
        OdbcStatement statement(GetConnection());
        if (!statement.executeDirect(session.statement)) {
            WriteAppLog("CDBDataMiningDatabase::DBInit - the analysed data stay writable: " + statement.lastError().text);
        }
    }
}

std::unique_ptr<SAnalysedSideConnection> CDBDataMiningDatabase::OpenSideConnection() const {
    if (!IsConnected()) {
        return nullptr;
    }
    auto pSide = std::make_unique<SAnalysedSideConnection>();
    PrepareConnect(pSide->connection);
    if (!pSide->connection.connect(GetOpenText()) || !pSide->connection.setReadOnly()) {
        return nullptr;
    }
    std::vector<std::string> session;
    if (GetDialect() == SQLDialect::SQLite) {
        session.push_back(GetBusyTimeoutStatement());
    }
    for (const ReadOnlySession& readOnly : kReadOnlySessions) {
        if (readOnly.dialect == GetDialect()) {
            session.emplace_back(readOnly.statement);
        }
    }
    for (const std::string& statement : session) {
        if (!OdbcStatement(pSide->connection).executeDirect(statement)) {
            return nullptr;
        }
    }
    pSide->pStatement = std::make_unique<OdbcStatement>(pSide->connection);
    if (!pSide->pStatement->setQueryTimeout(GetQueryTimeout())) {
        return nullptr;
    }
    return pSide;
}

OdbcStatement* CDBDataMiningDatabase::GetRecordset(bool bShowMessage) {
    if (!m_bConnected || !IsOpen()) {
        const std::string text = "CDBDataMiningDatabase::GetRecordset - This operation cannot be processed in the "
                                 "offline mode!";
        ReportDBFailure(text, {}, {}, bShowMessage);
        return nullptr;
    }
    if (m_pRecordset) {
        m_pRecordset->closeCursor();
    } else {
        m_pRecordset = std::make_unique<OdbcStatement>(GetConnection());
        m_pRecordset->setQueryTimeout(GetQueryTimeout());
    }
    return m_pRecordset.get();
}

void CDBDataMiningDatabase::Disconnect() {
    m_pRecordset.reset();
    m_bConnected = false;
    GetConnection().disconnect();
}

CDBDataMiningDatabase& GetDataMiningDatabase() {
    static CDBDataMiningDatabase database;
    return database;
}
