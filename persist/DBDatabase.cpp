/*
 * Opens and closes one ODBC connection and runs small catalog and single-row queries on it. DBInit
 * connects, lets Init derive the SQL dialect from the driver name, and prepares the session when
 * the store is SQLite; type names, table listing and SELECT statements then go by that dialect.
 * Listing and reading run inside RunDBAttempts, whose lambdas answer Done, Retry or Stop. The
 * connect text is either a data source name or a full connection string, chosen by one flag.
 * Reported failures pass through ReportFailure, which masks the password first.
 */
#include "persist/DBDatabase.h"

#include "base/AppLog.h"
#include "base/Folders.h"
#include "base/ProgressService.h"
#include "base/SharedSettings.h"
#include "base/Texts.h"
#include "base/TimeLog.h"
#include "base/WritableFiles.h"
#include "persist/DBColumn.h"
#include "persist/DBFailure.h"
#include "persist/DBMessageText.h"
#include "persist/DBModule.h"
#include "persist/DBRetry.h"
#include "persist/DBVariant.h"
#include "persist/DatabaseMode.h"
#include "persist/SQLIdentifier.h"
#include "persist/SqliteDatabaseFile.h"
#include "platform/odbc/OdbcCatalog.h"
#include "platform/odbc/OdbcConnectionString.h"
#include "platform/odbc/OdbcInstaller.h"
#include "platform/odbc/OdbcStatement.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <optional>
#include <set>
#include <thread>

namespace {

// Long enough for a sibling program's short write transactions; the retries of single-row statements come on
// top of it.
constexpr int kDefaultBusyTimeoutMilliseconds = 1000;
constexpr std::chrono::milliseconds kPauseAfterFailedOpen{10};

constexpr const char* kCannotOpenDatabase = "Cannot open database from the data source '%s'!";
constexpr const char* kOpenBrokenOff = "The open of the data source '%s' was broken off by the user!";
constexpr const char* kTableTypes = "'TABLE', 'VIEW', 'ALIAS', 'SYNONYM'";

// ISO, year first and zero-padded, on every store: the date-times of the embedded store are texts, and only
// this form compares and sorts right as a text.
constexpr const char* kDateFormat = "'%04d-%02d-%02d'";
// The quotes belong to the format, so the result is a complete SQL literal: 7 May 2024, 9:05:00
// gives '2024-05-07 09:05:00'.
constexpr const char* kDateTimeFormat = "'%04d-%02d-%02d %02d:%02d:%02d'";

// The data source name of a completed connection string: its DSN= attribute; the whole string for a file data
// source or a string without one.
std::string DataSourceOf(const std::string& completed) {
    const std::optional<std::string> dataSource = FindConnectionAttribute(completed, "DSN");
    if (!dataSource || FindConnectionAttribute(completed, "FILEDSN")) {
        return completed;
    }
    return *dataSource;
}

// The server that the open text names, with its port when it names one ("host:port"); for a data source, the
// server that its entry names; else the data source or the text itself.
std::string ServerOf(const std::string& openText) {
    const std::optional<std::string> dataSource = FindConnectionAttribute(openText, "DSN");
    // An attribute written in the open text wins over the entry of the data source, and an empty
    // entry counts as not found. With "DSN=Sales" and an entry holding Server=db1 and Port=5432,
    // the result is "db1:5432".
    const auto value = [&](std::string_view key) {
        std::optional<std::string> found = FindConnectionAttribute(openText, key);
        if (!found && dataSource) {
            std::string entry = ReadDataSourceValue(*dataSource, key);
            found = entry.empty() ? std::nullopt : std::optional<std::string>(std::move(entry));
        }
        return found;
    };
    for (std::string_view key : {"Server", "Servername", "Host"}) {
        if (const std::optional<std::string> server = value(key)) {
            const std::optional<std::string> port = value("Port");
            return port ? *server + ":" + *port : *server;
        }
    }
    return dataSource.value_or(openText);
}

} // namespace

CDBDatabase::CDBDatabase() : m_nBusyTimeout(kDefaultBusyTimeoutMilliseconds) {}

CDBDatabase::~CDBDatabase() = default;

// True does not prove that a connection exists: outside database mode nothing is opened and the
// call still succeeds, so callers that need the connection must also ask IsOpen. An open
// connection is closed first and opened anew.
bool CDBDatabase::DBInit() {
    if (!g_bDatabaseMode) {
        return true;
    }
    const std::string openText = m_bUseConnectionString ? m_strConnectionString : "ODBC;DSN=" + m_strConnect;
    CTimeLogScope timeLog("CDBDatabase::DBInit - open " + HideSecrets(openText), true);

    // Closing restores the connect text of the previous open; the text asked for now is the one that belongs
    // to the connection that is about to open.
    const std::string requestedConnect = m_strConnect;
    if (IsOpen()) {
        DBDone();
    }
    m_strConnect = requestedConnect;
    // DBDone puts this text back, so a data source name taken from the driver further down, when
    // the connect text was empty, lasts only as long as the connection.
    m_strSavedConnect = m_strConnect;

    // Must come before connect, because the login timeout and the break check act on the
    // connection attempt itself.
    PrepareConnect(m_connection);
    const int nLoginTimeout = GetSharedSettings().GetODBCLoginTimeout();
    const auto started = std::chrono::steady_clock::now();
    m_strOpenFailure.clear();
    if (!m_connection.connect(GetOpenText())) {
        m_strOpenFailure = HideSecrets(m_connection.lastError().text);
        // The user's break is no fault of the database: logged with its reason, which the caller's error may give,
        // but never shown as a failed open.
        if (m_connection.wasBrokenOff()) {
            // The open text may still contain the password here; ReportFailure masks it in the
            // message. The last argument keeps the message box away.
            ReportFailure(FillMessage(kOpenBrokenOff, {openText}), {}, m_strOpenFailure, false);
            return false;
        }
        // A failure that took the whole timeout (the driver may end a second early) is the server's silence.
        const auto waited = std::chrono::steady_clock::now() - started;
        // A timeout of 15 s counts as used up from 14 s on; for 1 s the bound stays at 1 s instead
        // of falling to 0, which would blame the timeout for every quick refusal. A timeout of 0
        // never adds the sentence.
        if (nLoginTimeout > 0 && waited >= std::chrono::seconds(std::max(nLoginTimeout - 1, 1))) {
            m_strOpenFailure += FillMessage("\nThe server '%s' did not answer within the login timeout of %s s",
                                            {HideSecrets(ServerOf(GetOpenText())), std::to_string(nLoginTimeout)});
        }
        std::this_thread::sleep_for(kPauseAfterFailedOpen);
        ReportFailure(FillMessage(kCannotOpenDatabase, {openText}), {}, m_strOpenFailure);
        LogMissingDatabaseFile();
        return false;
    }
    if (m_strConnect.empty()) {
        m_strConnect = DataSourceOf(m_connection.completedConnectionString());
    }
    // Sets m_eDialect, so it has to run before the SQLite test below.
    Init();
    if (m_eDialect == SQLDialect::SQLite) {
        PrepareSqliteSession();
    }
    return true;
}

// Adds a log line to a failure that DBInit has already reported. Nothing is logged when the open
// text yields no SQLite file name or when the file exists.
void CDBDatabase::LogMissingDatabaseFile() const {
    const std::string file = SqliteDatabaseFile(GetOpenText());
    if (!file.empty() && !FileExists(file)) {
        WriteAppLog("CDBDatabase::DBInit - the database file '" + file + "' of the data source '" +
                    HideSecrets(ConnectText()) + "' does not exist");
    }
}

// GetDatabaseFileName may fall back to the whole connection string, password included, hence the
// masking.
std::string CDBDatabase::GetConnectionLostMessage() const {
    return HideSecrets("The connection to the database '" + GetDatabaseFileName() +
                       "' was lost: " + m_connection.lossText());
}

// SQLite refuses BEGIN inside a transaction, so with auto-commit off a BEGIN that succeeds shows
// that the store had already ended the transaction. The probe has a side effect: after a true
// result a new transaction is open. The tests before it keep BEGIN from being sent in auto-commit
// mode or to another store.
bool CDBDatabase::IsTransactionEndedByStore() {
    return m_eDialect == SQLDialect::SQLite && m_connection.isConnected() && !m_connection.isAutoCommit() &&
           OdbcStatement(m_connection).executeDirect("BEGIN");
}

void CDBDatabase::DBDone() {
    if (IsOpen()) {
        CTimeLogScope timeLog("CDBDatabase::DBDone - close " + HideSecrets(GetDatabaseFileName()), true);
        m_connection.disconnect();
        // Only now may the companion files of a read-only session be there for good: the last connection to a
        // database it may write removes them.
        if (!m_strNotWritable.empty()) {
            // The file is looked up while m_strConnect still names the connection just closed; the
            // saved text is put back only at the end.
            KeepCompanionFilesWritable(SqliteDatabaseFile(GetOpenText()));
        }
    }
    // Runs even when nothing was open, so a second call does no harm and the connect text still
    // returns to the saved one.
    m_strNotWritable.clear();
    m_strConnect = m_strSavedConnect;
}

// This and the other type-name getters go by m_eDialect, which Init sets at each successful open.
std::string CDBDatabase::GetSQLTextName() const {
    return GetSQLTypeNames(m_eDialect).text;
}

std::string CDBDatabase::GetSQLIntegerName() const {
    return GetSQLTypeNames(m_eDialect).integer;
}

std::string CDBDatabase::GetSQLFloatName() const {
    return GetSQLTypeNames(m_eDialect).floating;
}

std::string CDBDatabase::GetSQLBooleanName() const {
    return GetSQLTypeNames(m_eDialect).boolean;
}

std::string CDBDatabase::GetSQLDateTimeName() const {
    return GetSQLTypeNames(m_eDialect).dateTime;
}

std::string CDBDatabase::GetSQLMemoName() const {
    return GetSQLTypeNames(m_eDialect).memo;
}

std::string CDBDatabase::GetDateFormatStr() const {
    return kDateFormat;
}

std::string CDBDatabase::GetDBDateFormatStr() const {
    return kDateTimeFormat;
}

std::string CDBDatabase::GetTRUEStr() const {
    return "1";
}

std::string CDBDatabase::GetFALSEStr() const {
    return "0";
}

// A driver that is not recognised does not fail the open: its name is logged and the dialect that
// DetectSQLDialect returned is used. The name is lower-cased before detection, and a missing name
// counts as empty.
bool CDBDatabase::Init() {
    const std::string driverName = ToLowerAscii(m_connection.driverName().value_or(std::string()));
    const DriverDialect detected = DetectSQLDialect(driverName);
    m_eDialect = detected.dialect;
    m_strAddColumnKeyword = detected.addColumnKeyword;
    if (!detected.recognised) {
        WriteAppLog("CDBDatabase::Init - ODBC Driver info: " + driverName);
    }
    // The length function fixed by the detection wins; otherwise it is chosen from the string
    // functions that the driver reports, with 0, meaning none, when it reports nothing.
    m_strLengthFunction = detected.lengthFunction != nullptr
                              ? detected.lengthFunction
                              : ChooseLengthFunction(m_connection.stringFunctions().value_or(0));
    return true;
}

// Tries to put the database into WAL mode and finds out whether it can be written. Nothing here
// fails the open: a session without WAL goes on with a log line, and m_strNotWritable keeps the
// reason when the database is read-only.
void CDBDatabase::PrepareSqliteSession() {
    const std::string strFile = SqliteDatabaseFile(GetOpenText());
    m_strNotWritable = NotWritableMessage(strFile);
    OdbcStatement statement(m_connection);
    std::optional<std::string> mode;
    // The busy timeout first, so that switching the journal waits for a lock like every other statement.
    const bool prepared = statement.executeDirect(GetBusyTimeoutStatement()) &&
                          statement.executeDirect("PRAGMA journal_mode = WAL") && statement.fetch() == OdbcFetch::Row &&
                          statement.getText(1, mode);
    if (!prepared || ToLowerAscii(mode.value_or(std::string())) != "wal") {
        // The log is a file beside the database: a folder that refuses new files leaves the database read-only,
        // whatever the driver's words say.
        m_strNotWritable = DatabaseNotWritableMessage(strFile);
        // The reason is picked in this order: the file cannot be written; the statements ran but
        // another mode, such as "delete", stayed in force; a statement failed, and the driver's
        // text tells why.
        const std::string strWhy = !m_strNotWritable.empty() ? m_strNotWritable
                                   : prepared               ? mode.value_or(std::string())
                                                            : statement.lastError().text;
        WriteAppLog(HideSecrets("CDBDatabase::DBInit - the SQLite database '" + GetDatabaseFileName() +
                                "' does not run in WAL mode: " + strWhy));
    }
    if (!m_strNotWritable.empty()) {
        KeepCompanionFilesWritable(strFile);
    }
}

// Appends to the names already in the array. On failure the array is cut back to its length at
// entry, so a caller never sees part of a listing.
bool CDBDatabase::LoadTablesArray(CExtStringArray& tables) {
    CTimeLogScope timeLog("CDBDatabase::LoadTablesArray", true);
    const int nKept = tables.GetSize();
    const std::vector<std::string> searchPath = GetSearchPathSchemas();
    std::string driverText;
    const DBAttempt result = RunDBAttempts(*this, [&] {
        // A failed attempt may have listed some tables already; the next one lists them all again.
        tables.SetSize(nKept);
        // These conditions cannot improve by trying again, so they stop at once and end in the
        // general message below, not in a driver text.
        if (!IsMainThread() || !g_bDatabaseMode || m_connection.supportsFunction(OdbcFunction::Tables) != true) {
            return DBAttempt::Stop;
        }
        OdbcStatement statement(m_connection);
        if (!statement.isValid()) {
            return DBAttempt::Stop;
        }
        if (!statement.tables(std::nullopt, std::nullopt, std::nullopt, kTableTypes)) {
            driverText = statement.lastError().text;
            return DBAttempt::Retry;
        }
        OdbcTableRow row;
        OdbcFetch fetched;
        int nListed = 0;
        std::set<std::string> listed;
        while ((fetched = FetchTableRow(statement, row)) == OdbcFetch::Row) {
            // Counts rows before the filter. A database whose tables are all filtered out has
            // still answered, and must not look like the empty listing of a locked file.
            ++nListed;
            // The server's other schemas hold tables that the statements, naming tables without a schema, never
            // reach (or reach under another table of the same name).
            const bool bReached =
                searchPath.empty() || std::find(searchPath.begin(), searchPath.end(), row.schema) != searchPath.end();
            // The insert stands last so that a rejected row does not reserve its name: a table in
            // "sys" cannot hide one of the same name in a reachable schema. Names that differ only
            // in case are added once.
            if (bReached && CompareNoCase(row.schema, "sys") != 0 &&
                CompareNoCase(row.schema, "information_schema") != 0 && IsValidSQLIdentifier(row.name) &&
                listed.insert(ToUpperAscii(row.name)).second) {
                tables.Add(row.name);
            }
        }
        if (fetched == OdbcFetch::Failed) {
            driverText = statement.lastError().text;
            return DBAttempt::Retry;
        }
        // The SQLite driver answers the catalog of a locked file with an empty listing instead of an error. An
        // empty listing counts only when the schema itself has no table or view; the lock may end between the
        // two reads, so the count, not the read's success alone, decides.
        if (m_eDialect == SQLDialect::SQLite && nListed == 0) {
            std::optional<std::int64_t> count;
            if (!statement.executeDirect("SELECT COUNT(*) FROM sqlite_master WHERE type IN ('table', 'view')") ||
                statement.fetch() != OdbcFetch::Row || !statement.getLong(1, count)) {
                driverText = statement.lastError().text;
                return DBAttempt::Retry;
            }
            if (count.value_or(0) > 0) {
                return DBAttempt::Retry;
            }
        }
        return DBAttempt::Done;
    });
    // Stop means that listing was not possible here; Retry means that the last attempt failed too.
    if (result == DBAttempt::Done) {
        return true;
    }
    tables.SetSize(nKept);
    if (result == DBAttempt::Stop) {
        ReportFailure("Error reading tables meta-data from database!", {}, {});
    } else {
        ReportFailure(driverText, {}, {});
    }
    return false;
}

// An empty result means "do not filter by schema": LoadTablesArray then accepts tables of other
// schemas too. That is the answer for stores other than PostgreSQL, without a connection, and when
// the query fails. With false, current_schemas leaves out the implicit schemas such as pg_catalog.
std::vector<std::string> CDBDatabase::GetSearchPathSchemas() {
    std::vector<std::string> schemas;
    if (m_eDialect != SQLDialect::PostgreSQL || !m_connection.isConnected()) {
        return schemas;
    }
    OdbcStatement statement(m_connection);
    if (!statement.isValid() ||
        !statement.executeDirect(
            "SELECT s FROM unnest(current_schemas(false)) WITH ORDINALITY AS p(s, n) ORDER BY n")) {
        return schemas;
    }
    std::optional<std::string> schema;
    while (statement.fetch() == OdbcFetch::Row && statement.getText(1, schema)) {
        if (schema) {
            schemas.push_back(*schema);
        }
    }
    return schemas;
}

// False also stands for a listing that failed, which LoadTablesArray has then reported, so it is
// no proof that the table is missing. The comparison ignores case.
bool CDBDatabase::TableExists(std::string_view name) {
    CExtStringArray tables;
    if (!LoadTablesArray(tables)) {
        return false;
    }
    for (int i = 0; i < tables.GetSize(); ++i) {
        if (CompareNoCase(tables[i], name) == 0) {
            return true;
        }
    }
    return false;
}

bool CDBDatabase::SelectValue(DBValuePointer value, int nKind, const std::string& strColumn,
                              const std::string& strTable, const std::string& strCondition,
                              const std::string& strOrder) {
    const SelectedValue selected[] = {{value, nKind, strColumn}};
    return SelectValues(selected, strTable, strCondition, strOrder);
}

// Reads the first row of the query into the bound values. Only the table name is checked as an
// identifier; column texts, condition and order enter the statement as the caller wrote them, so
// "MAX(ID)" works as a column. False without any report means a call off the main thread, a run
// outside database mode, or no matching row.
bool CDBDatabase::SelectValues(std::span<const SelectedValue> values, const std::string& strTable,
                               const std::string& strCondition, const std::string& strOrder) {
    if (!IsMainThread() || !g_bDatabaseMode) {
        return false;
    }
    const std::optional<std::string> table = CheckedSQLIdentifier(strTable, m_eDialect);
    std::string sql = "SELECT ";
    std::vector<CDBColumn> columns;
    bool bBound = true;
    for (const SelectedValue& selected : values) {
        sql += (columns.empty() ? "" : ", ") + selected.strColumn;
        // Bind stands left of && so that it runs for each value even after one has failed.
        bBound = columns.emplace_back(selected.strColumn, selected.nKind).Bind(selected.value) && bBound;
    }
    sql += " FROM " + table.value_or(strTable);
    if (!strCondition.empty()) {
        sql += " WHERE " + strCondition;
    }
    if (!strOrder.empty()) {
        sql += " ORDER BY " + strOrder;
    }
    // Checked only after the text is complete, so that the report can show the whole statement.
    if (!table || !bBound || columns.empty()) {
        ReportFailure(FillMessage(kTableReadFailed, {strTable}), {sql}, {});
        return false;
    }

    enum class Failure { None, Open, Driver };
    Failure failure = Failure::None;
    std::string driverText;
    const DBAttempt result = RunDBAttempts(*this, [&] {
        OdbcStatement statement(m_connection);
        if (!statement.isValid()) {
            failure = Failure::Open;
            return DBAttempt::Retry;
        }
        statement.setQueryTimeout(m_nQueryTimeout);
        // The row is first read into these local values. The caller's variables are set only once
        // each column has been read, so a failed attempt leaves them untouched.
        std::vector<CDBVariant> read(columns.size());
        std::vector<OdbcSqlType> types;
        OdbcFetch fetched = OdbcFetch::Failed;
        // When the statement itself fails, fetched keeps its initial Failed and the attempt counts
        // as a driver failure. A query without rows is an ordinary answer: it stops the attempts
        // and is not reported.
        if (statement.executeDirect(sql) && (fetched = statement.fetch()) == OdbcFetch::NoMoreRows) {
            return DBAttempt::Stop;
        }
        // The size test guards types[i] in the loop below.
        bool bRead =
            fetched == OdbcFetch::Row && statement.describeResultTypes(types) && types.size() >= columns.size();
        for (std::size_t i = 0; bRead && i < columns.size(); ++i) {
            // ODBC counts result columns from 1, the vectors from 0.
            bRead = ReadDBVariant(statement, static_cast<int>(i + 1), types[i], columns[i].GetKind(), read[i]);
        }
        if (!bRead) {
            failure = Failure::Driver;
            driverText = statement.lastError().text;
            return DBAttempt::Retry;
        }
        for (std::size_t i = 0; i < columns.size(); ++i) {
            columns[i].SetFromVariant(read[i]);
        }
        return DBAttempt::Done;
    });
    if (result == DBAttempt::Retry) {
        if (failure == Failure::Open) {
            ReportFailure(FillMessage(kTableOpenFailed, {strTable}), {}, {});
        } else {
            ReportFailure(driverText, {sql}, {});
        }
    }
    return result == DBAttempt::Done;
}

// Sent once, without the retries of the reading methods. A name that is not a valid identifier is
// reported and never reaches the database.
bool CDBDatabase::DropTable(const std::string& strName) {
    const std::optional<std::string> name = CheckedSQLIdentifier(strName, m_eDialect);
    const std::string sql = "DROP TABLE " + name.value_or(strName);
    const std::string message = FillMessage("Error deleting database table '%s'!", {strName});
    if (!name) {
        ReportFailure(message, {sql}, "The name is not a valid SQL identifier");
        return false;
    }
    OdbcStatement statement(m_connection);
    statement.setQueryTimeout(m_nQueryTimeout);
    if (!statement.executeDirect(sql)) {
        ReportFailure(message, {sql}, statement.lastError().text);
        return false;
    }
    return true;
}

std::string CDBDatabase::GetDatabaseFileName() const {
    if (!m_bUseConnectionString) {
        return m_strConnect;
    }
    // The order of the attributes in the string decides, not the order of the keys:
    // "Driver=X;Database=a.db;DBQ=b.mdb" gives "a.db". If none of the keys occurs, the whole
    // string is returned, so callers mask it before logging.
    for (const OdbcConnectionAttribute& attribute : ParseConnectionString(m_strConnectionString)) {
        for (std::string_view key : {"FILEDSN", "DBQ", "DATABASE"}) {
            if (CompareNoCase(attribute.key, key) == 0) {
                return attribute.value;
            }
        }
    }
    return m_strConnectionString;
}

// Same as GetConnectArgument but with the value in double quotes: /DSN="Sales" against /DSN=Sales.
std::string CDBDatabase::GetConnectOption() const {
    const char* key = m_bUseConnectionString ? "ODBCConnectionString" : "DSN";
    return std::string("/") + key + "=\"" + MaskPassword(ConnectText()) + "\"";
}

std::string CDBDatabase::GetConnectArgument() const {
    const char* key = m_bUseConnectionString ? "ODBCConnectionString" : "DSN";
    return std::string("/") + key + "=" + MaskPassword(ConnectText());
}

// Takes from the same connect text the password that the two methods above mask.
std::optional<std::string> CDBDatabase::GetConnectPassword() const {
    return PasswordValueAsWritten(ConnectText());
}

std::string CDBDatabase::GetBusyTimeoutStatement() const {
    // A negative setting is sent as 0, which makes SQLite report a lock at once instead of
    // waiting.
    return "PRAGMA busy_timeout = " + std::to_string(std::max(m_nBusyTimeout, 0));
}

void CDBDatabase::PrepareConnect(OdbcConnection& connection) {
    connection.setLoginTimeout(GetSharedSettings().GetODBCLoginTimeout());
    connection.setConnectInterruption([] { return CheckUserBreak(); });
}

// The text handed to the driver manager, which does not want the "ODBC;" prefix. Trailing
// semicolons go before extra attributes are added, so that no empty attribute arises:
// "ODBC;DSN=Sales;" with "UseDeclareFetch=1" becomes "DSN=Sales;UseDeclareFetch=1".
std::string CDBDatabase::GetOpenText() const {
    std::string text = m_bUseConnectionString ? m_strConnectionString : "DSN=" + m_strConnect;
    if (TextStartsWithNoCase(text, "ODBC;")) {
        text.erase(0, 5);
    }
    if (!m_strDriverAttributes.empty()) {
        while (!text.empty() && text.back() == ';') {
            text.pop_back();
        }
        text += ";" + m_strDriverAttributes;
    }
    return text;
}

// The raw text, password included; mask it before it goes into a log or message.
const std::string& CDBDatabase::ConnectText() const {
    return m_bUseConnectionString ? m_strConnectionString : m_strConnect;
}

void CDBDatabase::ReportFailure(const std::string& strMessage, const std::vector<std::string>& statements,
                                const std::string& strDriverText, bool bShowBox) const {
    std::vector<std::string> hiddenStatements;
    for (const std::string& statement : statements) {
        hiddenStatements.push_back(HideSecrets(statement));
    }
    ++m_nFailures;
    // Keeps the driver's words when there are any, since they say more than the general message.
    m_strLastFailure = HideSecrets(strDriverText.empty() ? strMessage : strDriverText);
    ReportDBFailure(HideSecrets(strMessage), hiddenStatements, HideSecrets(strDriverText), bShowBox);
}

std::string CDBDatabase::HideSecrets(std::string_view text) const {
    // Both connect texts are joined into one string, so that a password from either is masked
    // whichever of the two is in use.
    return MaskPasswordIn(text, "DSN=" + m_strConnect + ";" + m_strConnectionString);
}
