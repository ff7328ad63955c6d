#pragma once

#include "base/Object.h"
#include "base/StringArrays.h"
#include "persist/DBValue.h"
#include "persist/SQLDialect.h"
#include "platform/odbc/OdbcConnection.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The program's ODBC connection, base of every database object of the system (the metabase, the knowledge
// base and the analysed data): the connect text in its two forms (a data source name, or a full connection
// string), the SQL dialect told by the driver, the single-value SELECT with retries, the table listing, DROP
// TABLE, and the type names and date-literal formats of generated statements. It never lets a driver prompt,
// and a password of the connect text never reaches a log line, a message or a command line.
// The environment variable in which a sibling program started for this database (a pooler) receives the
// password that its command line carries masked.
inline constexpr const char* kPoolerPasswordVariable = "OV_POOLER_PASSWORD";

class CDBDatabase : public CObject {
public:
    CDBDatabase();
    ~CDBDatabase() override;
    CDBDatabase(const CDBDatabase&) = delete;
    CDBDatabase& operator=(const CDBDatabase&) = delete;

    // A data source name, possibly followed by further attributes ("Name;UID=...;PWD=..."); after an open with
    // an empty one, the name of the data source the driver manager chose.
    const std::string& GetConnect() const { return m_strConnect; }
    void SetConnect(std::string strConnect) { m_strConnect = std::move(strConnect); }
    // Set: open with the connection string; clear: open the data source of the connect text.
    bool UsesConnectionString() const { return m_bUseConnectionString; }
    void SetUseConnectionString(bool bUse) { m_bUseConnectionString = bUse; }
    const std::string& GetConnectionString() const { return m_strConnectionString; }
    void SetConnectionString(std::string strConnectionString) {
        m_strConnectionString = std::move(strConnectionString);
    }

    bool IsOpen() const { return m_connection.isConnected(); }
    // Whether the link to the database broke while it was open (a server that stopped or restarted): every
    // further statement fails, so a caller ends its operation instead of waiting or retrying.
    bool IsConnectionLost() const { return m_connection.isLost(); }
    // Whether SQLite ended on its own the transaction that the connection, out of auto-commit, holds open (it rolls
    // a transaction back when the disk is full), while the driver still counts it open: a BEGIN then succeeds and
    // opens the transaction anew, empty, for its owner to end. Inside the living transaction the BEGIN is refused
    // and changes nothing. Always false on other stores and in auto-commit.
    bool IsTransactionEndedByStore();
    // "The connection to the database '...' was lost", with the driver's text of the loss.
    std::string GetConnectionLostMessage() const;
    // The open connection, for the statements and transactions of the layers above.
    OdbcConnection& GetConnection() { return m_connection; }

    SQLDialect GetDialect() const { return m_eDialect; }
    // "ADD COLUMN", or "ADD" for SQL Server.
    const std::string& GetAddColumnKeyword() const { return m_strAddColumnKeyword; }
    // The SQL function that gives the length of a text; the standard CHAR_LENGTH when the driver offers none.
    const std::string& GetLengthFunction() const { return m_strLengthFunction; }

    // Seconds a statement of this database may run (15 unless set); 0 waits without end.
    int GetQueryTimeout() const { return m_nQueryTimeout; }
    void SetQueryTimeout(int nSeconds) { m_nQueryTimeout = nSeconds; }
    // Milliseconds a statement on an SQLite file waits for another program's lock before it fails; applied at
    // every open.
    int GetBusyTimeout() const { return m_nBusyTimeout; }
    void SetBusyTimeout(int nMilliseconds) { m_nBusyTimeout = nMilliseconds; }

    // Opens the connection from the connect text or the connection string, closing an open one first; then
    // detects the dialect. Tried once; a failure is logged and shown unless quiet. Outside database mode
    // nothing is opened and the answer is true. The login waits for the server as long as the shared settings say
    // (GetODBCLoginTimeout), and a user break gives it up at once: logged with its reason, but never shown as a
    // failed open (IsOpenBrokenOff).
    virtual bool DBInit();
    // Why the last DBInit failed: the driver's text, with a line on the login timeout when the server did not
    // answer in time; passwords masked. Empty after a successful open.
    const std::string& GetOpenFailure() const { return m_strOpenFailure; }
    // Why the SQLite database opened last may only be read: its file, or the folder its write-ahead log goes in,
    // refuses writes (NotWritableMessage). Empty when it may be written, and for the other stores.
    const std::string& GetNotWritableReason() const { return m_strNotWritable; }
    // Whether the last DBInit failed because the user broke the open off.
    bool IsOpenBrokenOff() const { return m_connection.wasBrokenOff(); }
    // Closes the connection, and the connect text is again what it was when the open began.
    virtual void DBDone();

    // The type names and date-literal formats of generated statements; the object databases take them from
    // their parameter rows where those exist. The formats hold three (or six) integer conversions for year,
    // month, day (hour, minute, second), so that dates compare and sort as texts on every store.
    virtual std::string GetSQLTextName() const;
    virtual std::string GetSQLIntegerName() const;
    virtual std::string GetSQLFloatName() const;
    virtual std::string GetSQLBooleanName() const;
    virtual std::string GetSQLDateTimeName() const;
    virtual std::string GetSQLMemoName() const;
    virtual std::string GetDateFormatStr() const;
    virtual std::string GetDBDateFormatStr() const;
    // The literals of TRUE and FALSE: "1" and "0".
    virtual std::string GetTRUEStr() const;
    virtual std::string GetFALSEStr() const;

    // The driver detection that every successful open runs: dialect, add-column keyword, length function.
    bool Init();

    // Appends the names of the tables and views that the statements reach without a schema, leaving out the
    // system schemas and names that are no valid SQL identifiers; a name shadowed further along the server's
    // search path is listed once. Retried; on failure the array is as it was and the failure reported.
    bool LoadTablesArray(CExtStringArray& tables);
    // The schemas in which the server looks up a table named without one, in its order; empty on stores without
    // such a path, and when the path cannot be read (the listings then leave nothing out).
    std::vector<std::string> GetSearchPathSchemas();
    // Whether the listing holds the name, without regard to case; false also when the listing fails.
    bool TableExists(std::string_view name);

    // Reads the first column of the first row of "SELECT column FROM table [WHERE condition] [ORDER BY
    // order]" into the value, converted as a column of the kind converts it. The column expression, the
    // condition and the order are SQL of the program's own making; the table name is checked and quoted.
    // True when a row came back; false for no row (at once, without a message), for an error after all
    // retries (reported), or off the main thread and outside database mode. The value changes only on true.
    bool SelectValue(DBValuePointer value, int nKind, const std::string& strColumn, const std::string& strTable,
                     const std::string& strCondition, const std::string& strOrder);
    // One column of SelectValues: its expression, the kind its value is converted as, and where the value goes.
    struct SelectedValue {
        DBValuePointer value;
        int nKind;
        std::string strColumn;
    };
    // As SelectValue for several columns of the first row, read by one statement: the values are one state of the
    // row, whatever other programs write into it between two reads. The values change only when all were read.
    bool SelectValues(std::span<const SelectedValue> values, const std::string& strTable,
                      const std::string& strCondition, const std::string& strOrder);

    // "DROP TABLE name", tried once; a name that is no valid SQL identifier is refused without running it.
    bool DropTable(const std::string& strName);

    // The database file or data source behind the connection: the connect text, or from a connection string
    // the value of its first FILEDSN=, DBQ= or DATABASE= part (the whole string when it has none).
    std::string GetDatabaseFileName() const;
    // The switch by which a sibling program opens the same database: /DSN="..." or /ODBCConnectionString="...",
    // with the password replaced by "***": a password never travels on a command line.
    std::string GetConnectOption() const;
    // The same switch as one argument of an argument vector, without the quotes a command line needs.
    std::string GetConnectArgument() const;
    // The password of the connect text exactly as written, for a sibling program that receives it apart from
    // its command line; none when the text has none.
    std::optional<std::string> GetConnectPassword() const;

    // The text the connection opens with: the connection string, or DSN= and the data source; without the
    // "ODBC;" that a connect text may start with; and the driver attributes, if any, after it.
    std::string GetOpenText() const;
    // A connection never lets a driver prompt: a data source that cannot be opened as given is an error. A server
    // that accepts and never answers is given up at the login timeout, or at once on a user break.
    static void PrepareConnect(OdbcConnection& connection);
    // Attributes of the driver that every open adds after the connect text ("Key=value;Key=value"), so that
    // they hold whatever the data source says.
    void SetDriverAttributes(std::string strAttributes) { m_strDriverAttributes = std::move(strAttributes); }
    // The SQLite statement that gives a session this database's busy timeout.
    std::string GetBusyTimeoutStatement() const;

    // ReportDBFailure with every password of this database's connect texts replaced by "***".
    void ReportFailure(const std::string& strMessage, const std::vector<std::string>& statements,
                       const std::string& strDriverText, bool bShowBox = true) const;
    // How many failures this database has reported, and the driver's text of the last one (passwords masked): a
    // caller that must say why a step of several writes failed compares the count before and after the step.
    long GetFailureCount() const { return m_nFailures; }
    // The driver's text of the last failure when one was reported since the count was nCount; empty otherwise.
    std::string GetFailureSince(long nCount) const { return m_nFailures != nCount ? m_strLastFailure : std::string(); }

private:
    // The connect text or the connection string, whichever the database opens with.
    const std::string& ConnectText() const;
    // The text with the passwords of the connect text and the connection string replaced by "***".
    std::string HideSecrets(std::string_view text) const;
    // WAL, so that readers go on while one program writes, and the busy timeout; notes whether the file may only
    // be read.
    void PrepareSqliteSession();
    // After a failed open: the log names the SQLite database file behind the connect text when it is missing.
    void LogMissingDatabaseFile() const;

    OdbcConnection m_connection;
    std::string m_strConnect;
    std::string m_strSavedConnect;
    std::string m_strDriverAttributes;
    bool m_bUseConnectionString = false;
    std::string m_strConnectionString;
    SQLDialect m_eDialect = SQLDialect::Other;
    std::string m_strAddColumnKeyword = "ADD COLUMN";
    std::string m_strLengthFunction;
    std::string m_strOpenFailure;
    std::string m_strNotWritable;
    int m_nQueryTimeout = 15;
    int m_nBusyTimeout;
    mutable long m_nFailures = 0;
    mutable std::string m_strLastFailure;
};
