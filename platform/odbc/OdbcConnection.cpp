#include "platform/odbc/OdbcConnection.h"

#include "platform/odbc/OdbcCalls.h"
#include "platform/odbc/OdbcConnectionString.h"
#include "platform/odbc/OdbcEnvironment.h"

#include <vector>

namespace {

const OdbcDiagnostics kNotConnected = LayerError("The ODBC connection is not open");

// SQLDriverConnect takes the length as a 16-bit number.
constexpr std::size_t kMaxConnectionStringLength = 32767;
// Large enough for any driver's completed string (a PostgreSQL one lists some forty attributes).
constexpr SQLSMALLINT kCompletedStringCapacity = 8192;
// Driver names and the like; longer answers are cut by the driver.
constexpr SQLSMALLINT kInfoTextCapacity = 1024;

} // namespace

OdbcConnection::~OdbcConnection() {
    disconnect();
}

bool OdbcConnection::connect(std::string_view connectionString) {
    disconnect();
    if (connectionString.size() > kMaxConnectionStringLength) {
        m_lastError = LayerError("The ODBC connection string is too long");
        return false;
    }
    void* environment = OdbcEnvironment::instance().handle();
    if (environment == nullptr) {
        m_lastError = OdbcEnvironment::instance().error();
        return false;
    }
    SQLHDBC handle = SQL_NULL_HDBC;
    SQLRETURN rc = SQLAllocHandle(SQL_HANDLE_DBC, environment, &handle);
    if (!SQL_SUCCEEDED(rc)) {
        m_lastError = ReadDiagnostics(SQL_HANDLE_ENV, environment, "SQLAllocHandle", rc);
        return false;
    }
    if (m_loginTimeoutSeconds > 0) {
        SQLSetConnectAttr(handle, SQL_ATTR_LOGIN_TIMEOUT,
                          reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(m_loginTimeoutSeconds)), 0);
    }
    std::vector<SQLCHAR> completed(kCompletedStringCapacity, 0);
    SQLSMALLINT completedLength = 0;
    rc = SQLDriverConnect(handle, nullptr, InputText(connectionString),
                          static_cast<SQLSMALLINT>(connectionString.size()), completed.data(), kCompletedStringCapacity,
                          &completedLength, SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(rc)) {
        OdbcDiagnostics error = ReadDiagnostics(SQL_HANDLE_DBC, handle, "SQLDriverConnect", rc);
        error.text = MaskPasswordIn(error.text, connectionString);
        m_lastError = std::move(error);
        SQLFreeHandle(SQL_HANDLE_DBC, handle);
        return false;
    }
    m_completedConnectionString.assign(reinterpret_cast<const char*>(completed.data()));
    m_session = std::make_shared<Session>(Session{handle, false});
    m_session->takesWithForQuery = dbmsName() == "SQLite";
    m_autoCommit = true;
    m_lastError = {};
    return true;
}

void OdbcConnection::disconnect() {
    if (m_session == nullptr) {
        return;
    }
    SQLHDBC handle = m_session->handle;
    // A driver refuses to disconnect inside a transaction; what was not committed is dropped.
    if (!m_autoCommit) {
        SQLEndTran(SQL_HANDLE_DBC, handle, SQL_ROLLBACK);
    }
    SQLDisconnect(handle);
    SQLFreeHandle(SQL_HANDLE_DBC, handle);
    m_session.reset();
    m_completedConnectionString.clear();
}

std::optional<std::string> OdbcConnection::infoText(int infoType, const char* what) {
    if (m_session == nullptr) {
        m_lastError = kNotConnected;
        return std::nullopt;
    }
    std::vector<char> buffer(kInfoTextCapacity, '\0');
    SQLSMALLINT length = 0;
    SQLRETURN rc =
        SQLGetInfo(m_session->handle, static_cast<SQLUSMALLINT>(infoType), buffer.data(), kInfoTextCapacity, &length);
    if (!SQL_SUCCEEDED(rc)) {
        m_lastError = ReadDiagnostics(SQL_HANDLE_DBC, m_session->handle, what, rc);
        return std::nullopt;
    }
    return std::string(buffer.data());
}

std::optional<std::string> OdbcConnection::driverName() {
    return infoText(SQL_DRIVER_NAME, "SQLGetInfo(SQL_DRIVER_NAME)");
}

std::optional<std::string> OdbcConnection::dbmsName() {
    return infoText(SQL_DBMS_NAME, "SQLGetInfo(SQL_DBMS_NAME)");
}

std::optional<std::string> OdbcConnection::identifierQuoteCharacter() {
    return infoText(SQL_IDENTIFIER_QUOTE_CHAR, "SQLGetInfo(SQL_IDENTIFIER_QUOTE_CHAR)");
}

static_assert(static_cast<std::uint32_t>(OdbcStringFunction::Length) == SQL_FN_STR_LENGTH);
static_assert(static_cast<std::uint32_t>(OdbcStringFunction::BitLength) == SQL_FN_STR_BIT_LENGTH);
static_assert(static_cast<std::uint32_t>(OdbcStringFunction::CharLength) == SQL_FN_STR_CHAR_LENGTH);
static_assert(static_cast<std::uint32_t>(OdbcStringFunction::OctetLength) == SQL_FN_STR_OCTET_LENGTH);
static_assert(static_cast<std::uint32_t>(OdbcStringFunction::Position) == SQL_FN_STR_POSITION);

std::optional<std::uint32_t> OdbcConnection::stringFunctions() {
    if (m_session == nullptr) {
        m_lastError = kNotConnected;
        return std::nullopt;
    }
    SQLUINTEGER mask = 0;
    SQLRETURN rc = SQLGetInfo(m_session->handle, SQL_STRING_FUNCTIONS, &mask, sizeof mask, nullptr);
    if (!SQL_SUCCEEDED(rc)) {
        m_lastError = ReadDiagnostics(SQL_HANDLE_DBC, m_session->handle, "SQLGetInfo(SQL_STRING_FUNCTIONS)", rc);
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(mask);
}

static_assert(static_cast<int>(OdbcFunction::Columns) == SQL_API_SQLCOLUMNS);
static_assert(static_cast<int>(OdbcFunction::Tables) == SQL_API_SQLTABLES);

std::optional<bool> OdbcConnection::supportsFunction(OdbcFunction function) {
    if (m_session == nullptr) {
        m_lastError = kNotConnected;
        return std::nullopt;
    }
    SQLUSMALLINT supported = SQL_FALSE;
    SQLRETURN rc = SQLGetFunctions(m_session->handle, static_cast<SQLUSMALLINT>(function), &supported);
    if (!SQL_SUCCEEDED(rc)) {
        m_lastError = ReadDiagnostics(SQL_HANDLE_DBC, m_session->handle, "SQLGetFunctions", rc);
        return std::nullopt;
    }
    return supported == SQL_TRUE;
}

bool OdbcConnection::setAutoCommit(bool on) {
    if (m_session == nullptr) {
        m_lastError = kNotConnected;
        return false;
    }
    SQLULEN mode = on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF;
    SQLRETURN rc = SQLSetConnectAttr(m_session->handle, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(mode), 0);
    if (!SQL_SUCCEEDED(rc)) {
        m_lastError = ReadDiagnostics(SQL_HANDLE_DBC, m_session->handle, "SQLSetConnectAttr(SQL_ATTR_AUTOCOMMIT)", rc);
        return false;
    }
    m_autoCommit = on;
    return true;
}

bool OdbcConnection::setReadOnly() {
    if (m_session == nullptr) {
        m_lastError = kNotConnected;
        return false;
    }
    const SQLULEN mode = SQL_MODE_READ_ONLY;
    SQLRETURN rc = SQLSetConnectAttr(m_session->handle, SQL_ATTR_ACCESS_MODE, reinterpret_cast<SQLPOINTER>(mode), 0);
    if (!SQL_SUCCEEDED(rc)) {
        m_lastError = ReadDiagnostics(SQL_HANDLE_DBC, m_session->handle, "SQLSetConnectAttr(SQL_ATTR_ACCESS_MODE)", rc);
        return false;
    }
    return true;
}

bool OdbcConnection::commit() {
    return endTransaction(true);
}

bool OdbcConnection::rollback() {
    return endTransaction(false);
}

bool OdbcConnection::endTransaction(bool commit) {
    if (m_session == nullptr) {
        m_lastError = kNotConnected;
        return false;
    }
    SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, m_session->handle, commit ? SQL_COMMIT : SQL_ROLLBACK);
    if (!SQL_SUCCEEDED(rc)) {
        m_lastError = ReadDiagnostics(SQL_HANDLE_DBC, m_session->handle, "SQLEndTran", rc);
        return false;
    }
    return true;
}
