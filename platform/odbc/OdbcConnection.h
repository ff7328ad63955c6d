#pragma once

#include "platform/odbc/OdbcDiagnostics.h"
#include "platform/odbc/OdbcTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// One ODBC connection of the program: opened from a connection string ("DSN=name;..." for a data source)
// without ever letting the driver prompt, closed on destruction. Answers what the database classes ask of
// the driver: its name, the DBMS, the quote character, the string functions and the catalog functions.
// No call throws; a failing one answers false (or no value) and leaves the driver's text in lastError().
class OdbcConnection {
public:
    OdbcConnection() = default;
    ~OdbcConnection();
    OdbcConnection(const OdbcConnection&) = delete;
    OdbcConnection& operator=(const OdbcConnection&) = delete;

    // Seconds to wait for the login at the next connect; 0 leaves the driver's default.
    void setLoginTimeout(int seconds) { m_loginTimeoutSeconds = seconds; }
    // Asked every 100 ms while a connect waits for the driver (a server that accepts and never answers): true gives
    // the connect up at once, failing. The driver's connect then goes on in a thread of its own until the driver
    // ends it (at the login timeout), and frees what it made; a program that ends meanwhile ends without the libraries'
    // exit-time finalizers (AbandonedThreads.h). Without it a connect waits for the driver.
    void setConnectInterruption(std::function<bool()> isInterrupted) { m_isInterrupted = std::move(isInterrupted); }

    // Closes an open connection first. The error text never holds the connection string's password.
    bool connect(std::string_view connectionString);
    // Whether the last connect failed because the interruption gave it up, not because the driver refused it.
    bool wasBrokenOff() const { return m_bBrokenOff; }
    // Rolls back what a transaction left open, then disconnects. Statements of this connection stop working.
    void disconnect();
    bool isConnected() const { return m_session != nullptr; }
    // Whether a call of this connection or of one of its statements found the link to the server broken (the
    // server ended the session, or the network did): every further statement fails, and nothing reconnects.
    bool isLost() const { return m_session != nullptr && m_session->loss.has_value(); }
    // What the driver said when the loss showed; empty while the connection is not lost.
    std::string lossText() const { return isLost() ? m_session->loss->text : std::string(); }

    // The full connection string the driver completed at connect; it holds the password, so mask it
    // (MaskPassword) before it is logged or shown.
    const std::string& completedConnectionString() const { return m_completedConnectionString; }

    std::optional<std::string> driverName();
    std::optional<std::string> dbmsName();
    std::optional<std::string> identifierQuoteCharacter();
    // The mask of OdbcStringFunction bits.
    std::optional<std::uint32_t> stringFunctions();
    // Whether the driver offers the function; no value when the driver could not tell.
    std::optional<bool> supportsFunction(OdbcFunction function);

    // Auto-commit is on after connect; TransactionGuard turns it off for a scope.
    bool setAutoCommit(bool on);
    // False while a transaction is open.
    bool isAutoCommit() const { return m_autoCommit; }
    // Asks the driver to refuse changes on this connection. Many drivers take it only as a hint, so a caller that
    // must be sure adds its database's own guard.
    bool setReadOnly();
    bool commit();
    bool rollback();

    const OdbcDiagnostics& lastError() const { return m_lastError; }

private:
    friend class OdbcStatement;

    // The connection handle while connected. Statements hold the session weakly, so a statement that
    // outlives the session of its connection fails instead of touching a freed handle.
    struct Session {
        void* handle;
        // The SQLite driver takes every statement that begins with WITH for a query (see OdbcStatement).
        bool takesWithForQuery;
        // The failure that first showed the link broken.
        std::optional<OdbcDiagnostics> loss;

        // Keeps the failure when it is one of a broken link.
        void noteFailure(const OdbcDiagnostics& failure);
    };

    std::optional<std::string> infoText(int infoType, const char* what);
    // The driver's text of a failed call on the open session into lastError(), noting a broken link.
    void noteSessionError(const char* what, int returnCode);
    bool endTransaction(bool commit);

    int m_loginTimeoutSeconds = 0;
    std::function<bool()> m_isInterrupted;
    bool m_bBrokenOff = false;
    std::shared_ptr<Session> m_session;
    bool m_autoCommit = true;
    std::string m_completedConnectionString;
    OdbcDiagnostics m_lastError;
};
