#pragma once

#include "platform/odbc/OdbcDiagnostics.h"
#include "platform/odbc/OdbcTypes.h"

#include <cstdint>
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

    // Closes an open connection first. The error text never holds the connection string's password.
    bool connect(std::string_view connectionString);
    // Rolls back what a transaction left open, then disconnects. Statements of this connection stop working.
    void disconnect();
    bool isConnected() const { return m_session != nullptr; }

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
    };

    std::optional<std::string> infoText(int infoType, const char* what);
    bool endTransaction(bool commit);

    int m_loginTimeoutSeconds = 0;
    std::shared_ptr<Session> m_session;
    bool m_autoCommit = true;
    std::string m_completedConnectionString;
    OdbcDiagnostics m_lastError;
};
