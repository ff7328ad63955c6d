#include "persist/DBDataMiningDatabase.h"

#include "persist/DBFailure.h"
#include "platform/odbc/OdbcStatement.h"

namespace {

constexpr int kMiningQueryTimeoutSeconds = 1800;

} // namespace

CDBDataMiningDatabase::CDBDataMiningDatabase() = default;

CDBDataMiningDatabase::~CDBDataMiningDatabase() = default;

bool CDBDataMiningDatabase::DBInit() {
    SetQueryTimeout(kMiningQueryTimeoutSeconds);
    m_pRecordset.reset();
    if (!CDBDatabase::DBInit()) {
        return false;
    }
    m_bConnected = true;
    return true;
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
