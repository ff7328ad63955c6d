#include "platform/odbc/OdbcConnection.h"

#include "platform/odbc/OdbcCalls.h"
#include "platform/odbc/OdbcConnectionString.h"
#include "platform/odbc/OdbcEnvironment.h"
#include "platform/process/AbandonedThreads.h"
#include "platform/process/MemoryLimitText.h"
#include "platform/process/MemoryUse.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <pthread.h>
#include <string>
#include <vector>

namespace {

const OdbcDiagnostics kNotConnected = LayerError("The ODBC connection is not open");

// SQLDriverConnect takes the length as a 16-bit number.
constexpr std::size_t kMaxConnectionStringLength = 32767;
// Large enough for any driver's completed string (a PostgreSQL one lists some forty attributes).
constexpr SQLSMALLINT kCompletedStringCapacity = 8192;
// Driver names and the like; longer answers are cut by the driver.
constexpr SQLSMALLINT kInfoTextCapacity = 1024;

// The states of a broken link: the connection exceptions, and the server's ending of the session at its shutdown
// or after a crash of another session.
bool IsLinkBroken(const std::string& sqlState) {
    return sqlState.starts_with("08") || sqlState == "57P01" || sqlState == "57P02";
}

// Whether the driver holds the link dead. A driver may report a loss that shows inside its own work (a savepoint it
// sets around a statement) under a general state, and only this question tells it.
bool IsDead(SQLHDBC handle) {
    SQLUINTEGER dead = SQL_CD_FALSE;
    return SQL_SUCCEEDED(SQLGetConnectAttr(handle, SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr)) && dead == SQL_CD_TRUE;
}

const OdbcDiagnostics kConnectBrokenOff = LayerError("The connect was broken off before the driver answered");

// The driver manager's connect copies into what its allocations answer without looking at it: one that fails
// crashes the program. Under an address-space limit, a connect starts only with this much of it left: its thread's
// stack (2 MB), the SQLite driver's libraries at the first connect (2 MB) and what the driver manager and the driver
// allocate. A first connect with 4 MB left was seen to crash; a later one with 6 MB left needs no more.
constexpr std::uint64_t kConnectAddressSpace = std::uint64_t{6} << 20;

// Why a connect would meet a failed allocation; empty when it may start.
std::string TooLittleMemoryToConnect() {
    const std::optional<std::uint64_t> nLeft = AddressSpaceLeft();
    if (!nLeft || *nLeft >= kConnectAddressSpace) {
        return {};
    }
    return OutOfMemoryText("The program") + ": a connect needs " + std::to_string(kConnectAddressSpace >> 20) +
           " MB of address space left, and " + std::to_string(*nLeft >> 20) + " MB are";
}
constexpr auto kInterruptionCheckInterval = std::chrono::milliseconds(100);

// One call of the driver's connect, with room for the completed string.
struct DriverConnect {
    SQLHDBC handle;
    std::string connectionString;
    std::vector<SQLCHAR> completed = std::vector<SQLCHAR>(kCompletedStringCapacity, 0);
    SQLRETURN rc = SQL_ERROR;

    void run() {
        SQLSMALLINT completedLength = 0;
        rc = SQLDriverConnect(handle, nullptr, InputText(connectionString),
                              static_cast<SQLSMALLINT>(connectionString.size()), completed.data(),
                              kCompletedStringCapacity, &completedLength, SQL_DRIVER_NOPROMPT);
    }
};

// A connect running in a thread of its own, shared by that thread and the caller, so that either may go first.
struct PendingConnect {
    DriverConnect call;
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    // The caller gave up waiting: the thread frees the handle.
    bool abandoned = false;
};

void RunPendingConnect(const std::shared_ptr<PendingConnect>& pending) {
    pending->call.run();
    const std::lock_guard lock(pending->mutex);
    pending->done = true;
    if (pending->abandoned) {
        if (SQL_SUCCEEDED(pending->call.rc)) {
            SQLDisconnect(pending->call.handle);
        }
        SQLFreeHandle(SQL_HANDLE_DBC, pending->call.handle);
    }
    pending->finished.notify_one();
}

// The connect's thread is started with a small stack of its own: the default, the stack limit (often 8 MB), would
// count against a tight address-space limit of the pooler before the driver has allocated anything. Empty when the
// thread cannot be started.
std::optional<pthread_t> StartConnectThread(const std::shared_ptr<PendingConnect>& pending) {
    constexpr std::size_t kConnectThreadStack = std::size_t(2) << 20;
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) {
        return std::nullopt;
    }
    pthread_attr_setstacksize(&attributes, kConnectThreadStack);
    auto* pShared = new std::shared_ptr<PendingConnect>(pending);
    const auto run = [](void* pArgument) -> void* {
        const std::unique_ptr<std::shared_ptr<PendingConnect>> owned(
            static_cast<std::shared_ptr<PendingConnect>*>(pArgument));
        RunPendingConnect(*owned);
        return nullptr;
    };
    pthread_t thread;
    const bool bStarted = pthread_create(&thread, &attributes, run, pShared) == 0;
    pthread_attr_destroy(&attributes);
    if (!bStarted) {
        delete pShared;
        return std::nullopt;
    }
    return thread;
}

// Runs the connect in a thread and waits for it, asking isInterrupted between waits; false when it gave up
// waiting (the thread then owns the handle, and ends by itself whenever the driver answers; the program keeps it
// among its abandoned threads, so that the program's end does not free what the thread still uses). A connect that
// ended has its thread joined: the thread still holds what the C library keeps per thread (the driver's loading
// leaves its record of a failed attempt there) until it has ended, and a program that ends meanwhile would report
// that as a leak. A thread that cannot be started leaves the connect to the caller.
bool WaitForConnect(DriverConnect& call, const std::function<bool()>& isInterrupted) {
    auto pending = std::make_shared<PendingConnect>();
    pending->call = std::move(call);
    const std::optional<pthread_t> thread = StartConnectThread(pending);
    if (!thread) {
        call = std::move(pending->call);
        call.run();
        return true;
    }
    std::unique_lock lock(pending->mutex);
    while (!pending->finished.wait_for(lock, kInterruptionCheckInterval, [&] { return pending->done; })) {
        lock.unlock();
        const bool bInterrupted = isInterrupted();
        lock.lock();
        if (bInterrupted && !pending->done) {
            pending->abandoned = true;
            KeepAbandonedThread(*thread);
            return false;
        }
    }
    lock.unlock();
    pthread_join(*thread, nullptr);
    call = std::move(pending->call);
    return true;
}

} // namespace

void OdbcConnection::Session::noteFailure(const OdbcDiagnostics& failure) {
    if (!loss && (IsLinkBroken(failure.sqlState) || IsDead(handle))) {
        loss = failure;
    }
}

OdbcConnection::~OdbcConnection() {
    disconnect();
}

bool OdbcConnection::connect(std::string_view connectionString) {
    disconnect();
    m_bBrokenOff = false;
    if (connectionString.size() > kMaxConnectionStringLength) {
        m_lastError = LayerError("The ODBC connection string is too long");
        return false;
    }
    if (const std::string strTooLittle = TooLittleMemoryToConnect(); !strTooLittle.empty()) {
        m_lastError = LayerError(strTooLittle);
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
    DriverConnect call{handle, std::string(connectionString)};
    if (!m_isInterrupted) {
        call.run();
    } else if (!WaitForConnect(call, m_isInterrupted)) {
        m_bBrokenOff = true;
        m_lastError = kConnectBrokenOff;
        return false;
    }
    rc = call.rc;
    if (!SQL_SUCCEEDED(rc)) {
        OdbcDiagnostics error = ReadDiagnostics(SQL_HANDLE_DBC, handle, "SQLDriverConnect", rc);
        error.text = MaskPasswordIn(error.text, connectionString);
        m_lastError = std::move(error);
        SQLFreeHandle(SQL_HANDLE_DBC, handle);
        return false;
    }
    m_completedConnectionString.assign(reinterpret_cast<const char*>(call.completed.data()));
    m_session = std::make_shared<Session>(Session{handle, false, std::nullopt});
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

void OdbcConnection::noteSessionError(const char* what, int returnCode) {
    m_lastError = ReadDiagnostics(SQL_HANDLE_DBC, m_session->handle, what, static_cast<SQLRETURN>(returnCode));
    m_session->noteFailure(m_lastError);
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
        noteSessionError(what, rc);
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
        noteSessionError("SQLGetInfo(SQL_STRING_FUNCTIONS)", rc);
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
        noteSessionError("SQLGetFunctions", rc);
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
        noteSessionError("SQLSetConnectAttr(SQL_ATTR_AUTOCOMMIT)", rc);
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
        noteSessionError("SQLSetConnectAttr(SQL_ATTR_ACCESS_MODE)", rc);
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
        noteSessionError("SQLEndTran", rc);
        return false;
    }
    return true;
}
