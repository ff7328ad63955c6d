// The writing half of the text import: the new database file, the table, and the rows, with what the columns
// tell of themselves to the database.

#include "import/text/TxtImport.h"

#include "base/AppLog.h"
#include "base/ExtStdioFile.h"
#include "base/MessageBoxes.h"
#include "base/ProgressService.h"
#include "base/QuietMode.h"
#include "base/RandMother.h"
#include "base/TextFiles.h"
#include "base/TimeLog.h"
#include "base/WritableFiles.h"
#include "persist/DBDataMiningDatabase.h"
#include "persist/DBDatabase.h"
#include "persist/DBMessageText.h"
#include "persist/ParameterArrays.h"
#include "persist/RowRefusal.h"
#include "persist/RowBatch.h"
#include "persist/SQLIdentifier.h"
#include "persist/TemplatePaths.h"
#include "platform/odbc/OdbcConnectionString.h"
#include "platform/odbc/OdbcStatement.h"
#include "platform/odbc/TransactionGuard.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

// One row per kind: the store's type name of it. Any other kind is given the text type.
struct SKindType {
    int kind;
    std::string (CDBDatabase::*typeName)() const;
};

constexpr SKindType kKindTypes[] = {
    {kTxtKindBoolean, &CDBDatabase::GetSQLBooleanName}, {kTxtKindInteger, &CDBDatabase::GetSQLIntegerName},
    {kTxtKindDouble, &CDBDatabase::GetSQLFloatName},    {kTxtKindText, &CDBDatabase::GetSQLTextName},
    {kTxtKindMemo, &CDBDatabase::GetSQLMemoName},       {kTxtKindDateTime, &CDBDatabase::GetSQLDateTimeName},
};

// A new database file is built under this name beside its destination and takes the destination's name only
// once it is complete, so a failed import leaves no half-written file and an existing one as it was.
constexpr const char* kPartFileSuffix = ".part";
constexpr int kBusyTimeoutMilliseconds = 2000;

// A progress level with its time-log entry.
class CProgressStep {
public:
    CProgressStep(const std::string& strText, int nTotal) : m_timeLog(strText, true), m_level(strText, nTotal) {}
    bool UserBreak() { return m_level.IsUserBreak(); }
    void Step() { m_level.Step(); }
    // Moves the bar only when the position changes: every move pumps the window's messages.
    void SetPosition(std::uint64_t nPosition) {
        const int nNew = static_cast<int>(std::min<std::uint64_t>(nPosition, INT32_MAX));
        if (nNew != m_nPosition)
            m_level.SetPosition(nNew);
        m_nPosition = nNew;
    }

private:
    CTimeLogScope m_timeLog;
    CProgressLevel m_level;
    int m_nPosition = -1;
};

void RemoveFileQuietly(const std::string& strPath) {
    std::error_code ignored;
    std::filesystem::remove(strPath, ignored);
}

// The database file and the files SQLite keeps beside it while it is open.
void RemoveDatabaseFile(const std::string& strPath) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        RemoveFileQuietly(strPath + suffix);
}

OdbcParameterKind NullKindOf(int nKind) {
    switch (nKind) {
    case kTxtKindBoolean:
        return OdbcParameterKind::Boolean;
    case kTxtKindInteger:
        return OdbcParameterKind::Integer;
    case kTxtKindDouble:
        return OdbcParameterKind::Double;
    case kTxtKindDateTime:
        return OdbcParameterKind::Timestamp;
    default:
        return OdbcParameterKind::Text;
    }
}

bool BindValue(OdbcParameterSink& statement, int nIndex, const STxtImportValue& value, OdbcParameterKind nullKind) {
    switch (value.kind) {
    case STxtImportValue::Kind::Text:
        return statement.bindText(nIndex, value.text);
    case STxtImportValue::Kind::Integer:
        return statement.bindInteger(nIndex, value.integer);
    case STxtImportValue::Kind::Double:
        return statement.bindDouble(nIndex, value.real);
    case STxtImportValue::Kind::Boolean:
        return statement.bindBoolean(nIndex, value.boolean);
    case STxtImportValue::Kind::DateTime: {
        const SDateTime& dt = value.dateTime;
        return statement.bindTimestamp(nIndex, {dt.year, dt.month, dt.day, dt.hour, dt.minute, dt.second});
    }
    case STxtImportValue::Kind::Null:
        break;
    }
    return statement.bindNull(nIndex, nullKind);
}

// The first line logged, the driver's text as the second; the first shown unless quiet.
void ReportWithDriverText(const std::string& strMessage, const std::string& strDriverText) {
    WriteAppLog(strMessage);
    WriteAppLog(strDriverText);
    if (!g_bQuietMode)
        ShowErrorMessage(strMessage);
}

// The driver's text of a failure, or the loss of the connection when that was its cause.
std::string FailureText(const CDBDatabase& database, const std::string& strDriverText) {
    return database.IsConnectionLost() ? database.GetConnectionLostMessage() : strDriverText;
}

// The values of a row as the literals of a statement, for the log.
std::string LiteralsOf(const std::vector<STxtImportValue>& values, const CTxtImport& importer) {
    std::string literals;
    for (const STxtImportValue& value : values)
        literals += (literals.empty() ? "" : ", ") + SQLLiteralOf(value, importer);
    return literals;
}

// One row waiting to be written: its line number (the ID) and its values.
struct SPendingRow {
    long line = 0;
    std::vector<STxtImportValue> values;
};

// Writes rows in batches, each one statement: the driver parses a statement at every execution, so one statement
// for many rows saves most of that work. On the embedded store a batch is a multi-row INSERT of a fixed number of
// rows; one that a row's value fails is written again row by row, so that a refused row is found and reported by
// its line. On the server a batch is one array per column (persist/ParameterArrays.h); the server ends the
// transaction at its first failed statement, so a failed batch ends the import, reported at its first row.
class CRowWriter {
public:
    // The statement head "INSERT INTO t (columns) ", the kinds of the NULLs of the columns and their SQL types, and
    // whether the line number follows the values as the ID (of the type of the last type name).
    CRowWriter(OdbcConnection& connection, std::string strHead, std::vector<OdbcParameterKind> nullKinds,
               std::vector<std::string> sqlTypes, bool bID, SQLDialect dialect)
        : m_strHead(std::move(strHead)), m_nullKinds(std::move(nullKinds)), m_sqlTypes(std::move(sqlTypes)), m_bID(bID),
          m_dialect(dialect), m_bArrays(dialect == SQLDialect::PostgreSQL), m_single(connection), m_batch(connection) {
        // A multi-row INSERT takes as many rows as the least store, the embedded one, takes parameters for.
        m_nBatchRows = m_bArrays ? static_cast<int>(ParameterArrays::kRowsPerStatement)
                                 : static_cast<int>(CRowBatch::RowsPerStatement(
                                       SQLDialect::SQLite, static_cast<std::size_t>(RowParameters())));
        m_pending.resize(static_cast<std::size_t>(m_nBatchRows));
    }

    const std::string& SingleStatement() const { return m_strSingle; }
    bool Prepare(std::string& strError) {
        std::string strRow = "(";
        for (int i = 0; i < RowParameters(); ++i)
            strRow += i == 0 ? "?" : ", ?";
        strRow += ")";
        m_strSingle = m_strHead + "VALUES " + strRow;
        std::string strBatch = m_strSingle;
        if (m_bArrays)
            strBatch = m_strHead + ParameterArrays::UnnestSelect(m_sqlTypes);
        for (int i = 1; !m_bArrays && i < m_nBatchRows; ++i)
            strBatch += ", " + strRow;
        const bool bPrepared = m_single.prepare(m_strSingle) && m_batch.prepare(strBatch);
        strError = !m_single.lastError().text.empty() ? m_single.lastError().text : m_batch.lastError().text;
        return bPrepared;
    }
    int Pending() const { return m_nPending; }
    // The place for the next row; it counts once Stage is called.
    SPendingRow& Next() { return m_pending[static_cast<std::size_t>(m_nPending)]; }
    void Stage() { ++m_nPending; }
    bool Full() const { return m_nPending == m_nBatchRows; }

    // Writes the waiting rows; a row that the database refuses goes to onRefused (row, driver text, the driver's
    // diagnostics), which answers whether to go on, and so does a batch that fails for a cause not of its rows.
    // False once it said no: the rows after that one are not written.
    template <class OnRefused> bool Flush(long& nWritten, OnRefused onRefused) {
        const int nRows = m_nPending;
        m_nPending = 0;
        if (m_bArrays) {
            if (nRows == 0 || (BindArrays(nRows) && m_batch.execute())) {
                nWritten += nRows;
                return true;
            }
            const SPendingRow& last = m_pending[static_cast<std::size_t>(nRows - 1)];
            onRefused(m_pending.front(),
                      "the lines " + std::to_string(m_pending.front().line) + " to " + std::to_string(last.line) +
                          " go in together: " + m_batch.lastError().text,
                      m_batch.lastError());
            return false;
        }
        if (nRows == m_nBatchRows && nRows > 1) {
            bool bBound = true;
            for (int i = 0; i < nRows; ++i)
                bBound = Bind(m_batch, i * RowParameters(), m_pending[static_cast<std::size_t>(i)]) && bBound;
            if (bBound && m_batch.execute()) {
                nWritten += nRows;
                return true;
            }
            if (bBound && !IsRowRefusal(m_dialect, m_batch.lastError()))
                return onRefused(m_pending.front(), m_batch.lastError().text, m_batch.lastError());
        }
        for (int i = 0; i < nRows; ++i) {
            const SPendingRow& row = m_pending[static_cast<std::size_t>(i)];
            if (Bind(m_single, 0, row) && m_single.execute())
                ++nWritten;
            else if (!onRefused(row, m_single.lastError().text, m_single.lastError()))
                return false;
        }
        return true;
    }

private:
    int RowParameters() const { return static_cast<int>(m_nullKinds.size()) + (m_bID ? 1 : 0); }
    bool Bind(OdbcParameterSink& statement, int nFirst, const SPendingRow& row) const {
        bool bBound = true;
        for (std::size_t i = 0; i < row.values.size(); ++i)
            bBound = BindValue(statement, nFirst + static_cast<int>(i) + 1, row.values[i], m_nullKinds[i]) && bBound;
        if (m_bID)
            bBound = statement.bindInteger(nFirst + static_cast<int>(row.values.size()) + 1, row.line) && bBound;
        return bBound;
    }
    bool BindArrays(int nRows) {
        m_arrays.Clear(static_cast<std::size_t>(RowParameters()));
        bool bBound = true;
        for (int i = 0; i < nRows; ++i)
            bBound = Bind(m_arrays, 0, m_pending[static_cast<std::size_t>(i)]) && bBound;
        return bBound && m_arrays.BindTo(m_batch);
    }

    std::string m_strHead;
    std::vector<OdbcParameterKind> m_nullKinds;
    std::vector<std::string> m_sqlTypes;
    bool m_bID;
    SQLDialect m_dialect;
    bool m_bArrays;
    OdbcStatement m_single;
    OdbcStatement m_batch;
    std::string m_strSingle;
    ParameterArrays m_arrays;
    int m_nBatchRows = 1;
    std::vector<SPendingRow> m_pending;
    int m_nPending = 0;
};

std::uint64_t FileSizeKB(const std::string& strPath) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(strPath, error);
    return error ? 0 : static_cast<std::uint64_t>(size) / 1024;
}

} // namespace

std::string CTxtImportColumn::GetSQLType(const CDBDatabase& database) const {
    for (const SKindType& row : kKindTypes)
        if (row.kind == m_nKind)
            return (database.*row.typeName)();
    return database.GetSQLTextName();
}

std::string CTxtImportColumnArray::GetColumnList(const CDBDatabase& database) const {
    std::string list;
    for (int i = 0; i < GetSize(); ++i) {
        const CTxtImportColumn& column = *GetColumn(i);
        if (column.IsSkipped())
            continue;
        if (!list.empty())
            list += ", ";
        list += QuoteSQLIdentifier(column.GetName(), database.GetDialect());
    }
    return list;
}

bool CTxtImport::ImportIntoNewFile() {
    ResetCounts();
    if (!CheckNames())
        return false;
    const std::string strTemplate = GetDBEmptyMDBPath();
    const std::string strPart = m_strDestination + kPartFileSuffix;
    // The copy of the template would overwrite the text before a line of it is read.
    if (IsSameFile(m_strSourcePath, m_strDestination) || IsSameFile(m_strSourcePath, strPart)) {
        ReportErrorMessage(FillMessage("Cannot import the file '%s' into itself!", {m_strSourcePath}));
        return false;
    }
    // The rename that puts the import in place needs only the folder's permission: a destination that its user may
    // only read is refused before anything is read or written.
    if (const std::string strRefused = NotWritableMessage(m_strDestination); !strRefused.empty()) {
        ReportErrorMessage(strRefused);
        return false;
    }
    if (!CopyFileData(strTemplate, strPart)) {
        ReportErrorMessage(FillMessage("Error copying empty database ('%s', '%s')!", {strTemplate, m_strDestination}));
        return false;
    }
    bool bDone = false;
    if (const auto connect = SqliteConnectionString(strPart, SqliteOpen::MustExist, kBusyTimeoutMilliseconds)) {
        CDBDatabase database;
        database.SetUseConnectionString(true);
        database.SetConnectionString(*connect);
        bDone = OpenDatabase(database) && ImportIntoDatabase(database);
        database.DBDone();
    } else {
        ReportErrorMessage(FillMessage("Cannot open database from the data source '%s'!", {strPart}));
    }
    // A broken import is not put in place: its rows stay in the file named as a part, where nobody takes them
    // for the whole text.
    if (bDone && m_bUserBreak)
        return ReportUserBreak(strPart);
    std::error_code error;
    if (bDone)
        std::filesystem::rename(strPart, m_strDestination, error);
    if (bDone && error)
        ReportWithDriverText(
            FillMessage("Error copying empty database ('%s', '%s')!", {strPart, m_strDestination}), error.message());
    // A connect given up on a break may still be opening the part: one that comes after this finds no file and makes
    // none; one that came first closes at once what it opened, having written nothing.
    if (!bDone || error)
        RemoveDatabaseFile(strPart);
    return bDone && !error;
}

bool CTxtImport::ImportIntoOpenDatabase() {
    ResetCounts();
    if (!CheckNames())
        return false;
    // The program's own connection to the analysed data is read-only; the import writes through one of its
    // own to the same database.
    const CDBDataMiningDatabase& analysed = GetDataMiningDatabase();
    if (!analysed.IsConnected()) {
        ReportErrorMessage(FillMessage("Error inserting rows into database ('%s')!", {m_strDestination}));
        return false;
    }
    CDBDatabase database;
    database.SetUseConnectionString(analysed.UsesConnectionString());
    database.SetConnectionString(analysed.GetConnectionString());
    database.SetConnect(analysed.GetConnect());
    const bool bDone = OpenDatabase(database) && ImportIntoDatabase(database);
    database.DBDone();
    if (bDone && m_bUserBreak)
        return ReportUserBreak(FillMessage("table '%s' of the open database", {m_strTableName}));
    return bDone;
}

void CTxtImport::ResetCounts() {
    m_nLinesRead = 0;
    m_nRowsInserted = 0;
    m_bUserBreak = false;
}

bool CTxtImport::OpenDatabase(CDBDatabase& database) {
    const bool bOpen = database.DBInit() && database.IsOpen();
    // The break gives up an open that waits for its driver; one that came just as the open ended is looked for
    // here, before anything is written.
    if (bOpen ? CheckUserBreak() : database.IsOpenBrokenOff()) {
        m_bUserBreak = true;
        ReportErrorMessage(FillMessage("The import of '%s' was broken off by the user while its database was opening: "
                                       "none of its rows were imported!",
                                       {m_strSourcePath}));
        return false;
    }
    return bOpen;
}

bool CTxtImport::ReportUserBreak(const std::string& strKeptIn) const {
    ReportErrorMessage(FillMessage("The import of '%s' was broken off by the user: only %s of its rows are in %s!",
                                   {m_strSourcePath, std::to_string(m_nRowsInserted), strKeptIn}));
    return false;
}

bool CTxtImport::ImportIntoDatabase(CDBDatabase& database) {
    ResetCounts();
    const bool bExists = database.TableExists(m_strTableName);
    if (bExists && !g_bQuietMode &&
        AskYesNoCancel(FillMessage("Database table '%s' already exists. Do you want to delete table and ALL OF ITS "
                                   "DATA?",
                                   {m_strTableName})) != IDYES)
        return false;

    // The old table goes, the new one comes and is filled in one transaction: a failure at any step rolls all of
    // it back, so the database is left as it was.
    TransactionGuard transaction(database.GetConnection());
    if (bExists && !database.DropTable(m_strTableName)) {
        ReportErrorMessage(FillMessage("Error deleting table ('%s')!", {m_strTableName}));
        return false;
    }
    if (!CreateTable(database)) {
        ReportErrorMessage(FillMessage("Error creating table ('%s')!", {m_strTableName}));
        return false;
    }
    if (!InsertRows(database, m_strSourcePath)) {
        ReportErrorMessage(FillMessage("Error inserting rows into database ('%s')!", {m_strDestination}));
        return false;
    }
    if (!CreateKeyIndex(database)) {
        ReportErrorMessage(FillMessage("Error creating table ('%s')!", {m_strTableName}));
        return false;
    }
    if (transaction.isActive() && !transaction.commit()) {
        ReportWithDriverText(FillMessage("Error inserting rows into database ('%s')!", {m_strDestination}),
                             FailureText(database, transaction.lastError().text));
        return false;
    }
    // Run quietly, nobody was asked before the table went: the log tells it, once the replacement holds.
    if (bExists && g_bQuietMode)
        WriteAppLog(FillMessage("Database table '%s' already existed: it was deleted with ALL OF ITS DATA and "
                                "replaced by the imported table.",
                                {m_strTableName}));
    WriteAppLog("TxtImport - table '" + m_strTableName + "': " + std::to_string(m_columns.CountImported()) +
                " columns, " + std::to_string(m_nRowsInserted) + " rows imported from " +
                std::to_string(m_nLinesRead) + " lines read");
    return true;
}

bool CTxtImport::CreateTable(CDBDatabase& database) {
    const SQLDialect dialect = database.GetDialect();
    std::string strDefinitions;
    for (int i = 0; i < m_columns.GetSize(); ++i) {
        const CTxtImportColumn& column = *m_columns.GetColumn(i);
        if (column.IsSkipped())
            continue;
        if (!strDefinitions.empty())
            strDefinitions += ", ";
        strDefinitions += QuoteSQLIdentifier(column.GetName(), dialect) + " " + column.GetSQLType(database);
    }
    if (m_bAddIDColumn)
        strDefinitions += ", " + QuoteSQLIdentifier(GetIDColumnName(), dialect) + " " + database.GetSQLIntegerName() +
                          " NOT NULL";
    return ExecuteTableStatement(database, "CREATE TABLE " + QuoteSQLIdentifier(m_strTableName, dialect) + " (" +
                                               strDefinitions + ")");
}

// The index of the ID column is made over the rows once they are in: one sort of the keys costs less than
// keeping the index in order at every insert, and the IDs are the line numbers, unique by their making.
bool CTxtImport::CreateKeyIndex(CDBDatabase& database) {
    const SQLDialect dialect = database.GetDialect();
    return !m_bAddIDColumn ||
           ExecuteTableStatement(database, "CREATE UNIQUE INDEX " +
                                               QuoteSQLIdentifier(m_strTableName + "_pk_idx", dialect) + " ON " +
                                               QuoteSQLIdentifier(m_strTableName, dialect) + " (" +
                                               QuoteSQLIdentifier(GetIDColumnName(), dialect) + ")");
}

bool CTxtImport::ExecuteTableStatement(CDBDatabase& database, const std::string& strSQL) {
    OdbcStatement statement(database.GetConnection());
    if (statement.executeDirect(strSQL))
        return true;
    ReportWithDriverText(FillMessage("Error creating table '%s'!", {m_strTableName}), statement.lastError().text);
    return false;
}

bool CTxtImport::InsertRows(CDBDatabase& database, const std::string& strSourcePath) {
    const std::uint64_t nFileKB = FileSizeKB(strSourcePath);
    CProgressStep progress(FillMessage("Importing data from text file '%s'", {strSourcePath}), 2);
    CExtStdioFile file;
    if (!file.Open(strSourcePath, CExtStdioFile::modeRead)) {
        ReportErrorMessage(FillMessage("Could not find the file '%s'!", {strSourcePath}));
        return false;
    }
    const std::string strFailed = FillMessage("Error importing data from '%s' into '%s'!", {strSourcePath, m_strTableName});
    std::vector<bool> selection;
    if (m_bRowLimitOn && m_bRandomRows && !SelectRandomRows(file, nFileKB, selection))
        return false;

    const SQLDialect dialect = database.GetDialect();
    std::string strHead =
        "INSERT INTO " + QuoteSQLIdentifier(m_strTableName, dialect) + " (" + m_columns.GetColumnList(database);
    std::vector<OdbcParameterKind> nullKinds;
    std::vector<std::string> sqlTypes;
    for (int i = 0; i < m_columns.GetSize(); ++i) {
        if (!m_columns.GetColumn(i)->IsSkipped()) {
            nullKinds.push_back(NullKindOf(m_columns.GetColumn(i)->GetKind()));
            sqlTypes.push_back(m_columns.GetColumn(i)->GetSQLType(database));
        }
    }
    if (m_bAddIDColumn) {
        strHead += ", " + QuoteSQLIdentifier(GetIDColumnName(), dialect);
        sqlTypes.push_back(database.GetSQLIntegerName());
    }
    strHead += ") ";
    progress.Step();

    CProgressStep reading(FillMessage("Reading lines from text file '%s'", {strSourcePath}),
                          static_cast<int>(std::min<std::uint64_t>(nFileKB, INT32_MAX)));
    CRowWriter writer(database.GetConnection(), strHead, std::move(nullKinds), std::move(sqlTypes), m_bAddIDColumn,
                      dialect);
    std::string strPrepareError;
    if (!writer.Prepare(strPrepareError)) {
        ReportWithDriverText(strFailed, strPrepareError);
        return false;
    }
    const auto onRefused = [&](const SPendingRow& row, const std::string& strDriverText,
                               const OdbcDiagnostics& failure) {
        // Any failure but the row's own would fail every row after it: the import ends at once, naming it.
        if (!IsRowRefusal(dialect, failure)) {
            ReportWithDriverText(strFailed, FailureText(database, failure.text));
            return false;
        }
        const std::string strRow = "\tRow " + std::to_string(row.line) + " not imported (" + strSourcePath +
                                   ", DB error: " + strDriverText + ")!";
        WriteAppLog(strRow);
        // The server ends a transaction at its first failed statement: nothing after it could be stored.
        const bool bGoOn =
            dialect != SQLDialect::PostgreSQL && (g_bQuietMode || AskYesNoCancel(strRow + " Continue?") == IDYES);
        if (!bGoOn)
            WriteAppLog("\t\tSQL: " + writer.SingleStatement() + " -- " + LiteralsOf(row.values, *this));
        return bGoOn;
    };
    bool bStopped = false;
    try {
        file.SeekToBegin();
        std::string line;
        std::uint64_t nBytes = 0;
        if (m_bTitleLine && file.ReadString(line))
            nBytes += line.size() + 1;
        const int nExpectedFields = m_sample.GetSize() > 0 ? CountFields(m_sample[0]) : 0;
        long nCandidate = 0;
        while (!(m_bRowLimitOn && m_nRowsInserted + writer.Pending() >= m_nRowLimit) && file.ReadString(line)) {
            if (reading.UserBreak()) {
                m_bUserBreak = true;
                break;
            }
            nBytes += line.size() + 1;
            reading.SetPosition(nBytes / 1024);
            const long nLine = ++m_nLinesRead;
            // The selection numbers the non-empty lines, as the counting pass did.
            if (!selection.empty() && !line.empty()) {
                const std::size_t nIndex = static_cast<std::size_t>(nCandidate++);
                if (nIndex >= selection.size() || !selection[nIndex])
                    continue;
            }
            // A short line gives NULLs for what it lacks and a long one leaves its extra fields out; both are
            // noted, as the file is probably not what its first line says.
            const int nFields = line.empty() ? nExpectedFields : CountFields(line);
            if (nFields != nExpectedFields)
                WriteAppLog("\tRow " + std::to_string(nLine) + " (" + strSourcePath + ") has " +
                            std::to_string(nFields) + " fields instead of " + std::to_string(nExpectedFields) + "!");
            SPendingRow& row = writer.Next();
            if (!m_columns.BuildValues(line, row.values)) {
                WriteAppLog("\tRow " + std::to_string(nLine) + " not imported (" + strSourcePath +
                            ") - error parsing line (" + line + ")!");
                continue;
            }
            row.line = nLine;
            writer.Stage();
            if (writer.Full() && !writer.Flush(m_nRowsInserted, onRefused)) {
                bStopped = true;
                break;
            }
        }
        bStopped = bStopped || !writer.Flush(m_nRowsInserted, onRefused);
    } catch (const std::exception& error) {
        ReportErrorMessage(error.what());
        ReportErrorMessage(strFailed);
        return false;
    }
    return !bStopped;
}

bool CTxtImport::SelectRandomRows(CExtStdioFile& file, std::uint64_t nFileKB, std::vector<bool>& selection) {
    selection.clear();
    CProgressStep progress(FillMessage("Counting lines in text file '%s'", {m_strSourcePath}),
                           static_cast<int>(std::min<std::uint64_t>(nFileKB, INT32_MAX)));
    long nLines = 0;
    try {
        file.SeekToBegin();
        std::string line;
        std::uint64_t nBytes = 0;
        if (m_bTitleLine)
            file.ReadString(line);
        while (file.ReadString(line) && !progress.UserBreak()) {
            nBytes += line.size() + 1;
            progress.SetPosition(nBytes / 1024);
            nLines += line.empty() ? 0 : 1;
        }
        file.SeekToBegin();
    } catch (const CFileException& error) {
        ReportErrorMessage(error.what());
        ReportErrorMessage(FillMessage("Error reading data from '%s'!", {m_strSourcePath}));
        return false;
    }
    const long nLimit = std::max(m_nRowLimit, 0);
    if (nLines <= nLimit)
        return true;
    // Seeded by the path: importing one file again picks the same lines.
    CRandMother random(m_strSourcePath);
    const int nCount = static_cast<int>(std::min<long>(nLines, INT32_MAX));
    long nSet = 0;
    if (nLines / 2 > nLimit) {
        selection.assign(static_cast<std::size_t>(nLines), false);
        while (nSet < nLimit) {
            const auto r = static_cast<std::size_t>(random.RandomIndex(nCount));
            if (!selection[r]) {
                selection[r] = true;
                ++nSet;
            }
        }
    } else {
        selection.assign(static_cast<std::size_t>(nLines), true);
        for (nSet = nLines; nSet > nLimit;) {
            const auto r = static_cast<std::size_t>(random.RandomIndex(nCount));
            if (selection[r]) {
                selection[r] = false;
                --nSet;
            }
        }
    }
    return true;
}
