/*
 * Turns a record into single-row SQL statements or dump lines. The class fills a CDBColumnArray
 * through DefineColumns, BindColumns ties the columns to this object's members, and a RowStatement
 * built from them is checked before it runs. Insert, update and delete each have an SQL half and
 * an in-memory half, and the second runs only when the first succeeded or was skipped. The
 * built-in inserts pass their mode through m_builtInKey and m_bRowStored, which ExecInsertSQL
 * reads at the far end of the virtual DBInsert. Export and dump calls share one column array: the
 * first record defines it, later ones only rebind it.
 */
#include "persist/DBObject.h"

#include "base/ExtStdioFile.h"
#include "base/Numbers.h"
#include "base/Texts.h"
#include "persist/BuiltInRowStore.h"
#include "persist/DBColumn.h"
#include "persist/DBColumnArray.h"
#include "persist/DBColumnDef.h"
#include "persist/DBFailure.h"
#include "persist/DBMessageText.h"
#include "persist/DBModule.h"
#include "persist/DBObjectDatabase.h"
#include "persist/DBRetry.h"
#include "persist/DatabaseMode.h"
#include "persist/RowBatch.h"
#include "persist/RowStatements.h"
#include "persist/StoredIDs.h"
#include "platform/odbc/OdbcStatement.h"

#include <optional>

namespace {

constexpr const char* kInsertFailed = "Error adding row to table '%s'!";
constexpr const char* kDeleteFailed = "Error deleting row from table '%s'!";
constexpr const char* kMaxIDFailed = "Error querying Max ID in table '%s' (maxID)!";
constexpr const char* kExportFailed = "Error exporting row to table '%s'!";
constexpr const char* kCounterFailed = "Error setting value in table '%s'!";
constexpr const char* kNoDatabase = "The record belongs to no database";
constexpr const char* kUsedCountColumn = "wSavedCountUsed";

// Reports a statement that could not run at all: no database, or a name that failed the check.
void ReportUnrunnable(const CDBObjectDatabase* pDatabase, const std::string& strMessage, const std::string& strSql) {
    ReportDatabaseFailure(pDatabase, strMessage, {strSql}, pDatabase == nullptr ? kNoDatabase : kInvalidSQLName);
}

// The integer of the first column of the first row of a query with the ID bound as its one parameter, read
// once and quietly: the INSERT's repair of a taken ID asks with it and falls back to the retry rule when it
// fails. A NULL reads as 0.
std::optional<long> QueryLong(CDBObjectDatabase& database, const std::string& strSql, std::optional<long> nID) {
    OdbcStatement statement(database.GetConnection());
    std::optional<std::int64_t> value;
    // The text must hold exactly one parameter mark when nID is given and none when it is not,
    // because the second form runs without binding anything.
    const bool prepared = nID ? statement.prepare(strSql) && statement.bindInteger(1, *nID) && statement.execute()
                              : statement.executeDirect(strSql);
    if (!prepared || statement.fetch() != OdbcFetch::Row || !statement.getLong(1, value)) {
        return std::nullopt;
    }
    return static_cast<long>(value.value_or(0));
}

} // namespace

bool CDBObject::DBInsert() {
    // ExecInsertSQL also answers true when it deliberately writes nothing (outside database mode,
    // with row writes suspended, or for a row stored already), so the record is linked in those
    // cases too.
    if (!ExecInsertSQL()) {
        return false;
    }
    AttachToOwner();
    return true;
}

bool CDBObject::DBInsertBuiltIn(BuiltInRowKey key) {
    // The key travels in a member because DBInsert is virtual and takes no argument. It must go
    // back to None afterwards: left set, a later ordinary DBInsert of this record would bypass the
    // row batch and be treated as a built-in row again.
    m_builtInKey = key;
    const bool bStored = DBInsert();
    m_builtInKey = BuiltInRowKey::None;
    return bStored;
}

bool CDBObject::DBInsertBuiltIns(std::span<CDBObject* const> records) {
    // An empty span answers true, while a failed InsertRows answers false before any record is
    // linked. Outside database mode or with row writes suspended InsertRows is not called, and the
    // records are only linked below.
    if (records.empty() || (g_bDatabaseMode && !g_bRowWritesSuspended && !InsertRows(records, BuiltInRowKey::ID))) {
        return records.empty();
    }
    // The rows are stored: each record's own DBInsert now only links it.
    bool bLinked = true;
    for (CDBObject* record : records) {
        record->m_bRowStored = true;
        // DBInsert stands left of && so that it runs for every record even after one has failed.
        // With the operands swapped, the first failure would leave the remaining stored rows
        // without a link in memory.
        bLinked = record->DBInsert() && bLinked;
        record->m_bRowStored = false;
    }
    return bLinked;
}

bool CDBObject::DBUpdate() {
    // Off the main thread the SQL is skipped and the update still counts as a success, so
    // OnDBUpdated runs there as well.
    if (IsMainThread() && !ExecUpdateSQL()) {
        return false;
    }
    OnDBUpdated();
    return true;
}

bool CDBObject::DBDelete() {
    const CDBObjectDatabase* pDatabase = GetDatabase();
    const bool bBulkDeletes = pDatabase != nullptr && !pDatabase->GetPendingDeletes().IsEmpty();
    if (!SkipDBDelete() && !bBulkDeletes && !ExecDeleteSQL()) {
        return false;
    }
    DetachFromOwner();
    return true;
}

bool CDBObject::CanDelete(bool) {
    return true;
}

bool CDBObject::IsInMetabase() const {
    return IsMainThread();
}

bool CDBObject::SetValid(int nValid) {
    if (!IsMainThread() || !g_bDatabaseMode) {
        return true;
    }
    CDBObjectDatabase* pDatabase = GetDatabase();
    // Narrowed to a bool first, so that the address handed over points to the type that goes with
    // kDBKindBoolean; any nonzero nValid, such as 2, is stored as true.
    bool bValid = nValid != 0;
    return pDatabase != nullptr &&
           pDatabase->UpdateValue(&bValid, kDBKindBoolean, "DBObjectValid", TableNameSQL(), RowCondition());
}

void CDBObject::DefineColumns(CDBColumnArray& columns) const {
    DefineTableColumns(columns);
}

void CDBObject::BindColumns(CDBColumnArray& columns, int& nIndex) {
    // This version takes every column from nIndex to the end, so nIndex equals GetSize()
    // afterwards. The columns then refer to this object's members, and the array must be bound
    // again before it serves another record.
    for (; nIndex < columns.GetSize(); ++nIndex) {
        columns.GetColumn(nIndex)->BindTo(*this);
    }
}

// The ID column added here is the one that GetIDColumn finds later. An array without it makes
// ExecUpdateSQL and ExecDeleteSQL answer false and turns off the repair of a taken ID.
void CDBObject::DefineTableColumns(CDBColumnArray& columns) {
    auto* pID = new CDBColumnID("ID", 0);
    pID->SetBinder(DBMember<&CDBObject::m_nID>);
    columns.AddColumn(pID);
}

void CDBObject::NameTableColumns(CDBColumnArray& columns, const std::string& strTable, const std::string& strIDColumn) {
    columns.SetTableName(strTable);
    if (columns.GetIDColumn() != nullptr) {
        columns.GetIDColumn()->SetName(strIDColumn);
    }
}

// Resolves one step of a dotted path. False has two meanings: with pNext set, the caller goes on
// at that record with strRest; with pNext null, strText holds an error text. For "Matrix.Name" in
// a table with the reference column "MatrixID", columnName is "Matrix" and rest is "Name"; the
// second candidate, "MatrixID", matches, and pNext becomes the referenced record.
bool CDBObject::GetColumnValue(std::string& strText, std::string_view strName, CDBObject*& pNext,
                               std::string& strRest) {
    pNext = nullptr;
    if (strName.empty()) {
        strText = GetName();
        return true;
    }
    // Answered ahead of the column search because NameTableColumns usually gives the ID column
    // another name, under which a plain "ID" would not be found.
    if (CompareNoCase(strName, "ID") == 0) {
        strText = FormatLong(m_nID);
        return true;
    }
    CDBObjectDatabase* pDatabase = GetDatabase();
    CDBColumnArray columns(pDatabase);
    DefineColumns(columns);
    int nIndex = 0;
    BindColumns(columns, nIndex);

    const std::size_t dot = strName.find('.');
    const std::string_view columnName = strName.substr(0, dot);
    const std::string_view rest = dot == std::string_view::npos ? std::string_view() : strName.substr(dot + 1);
    const CDBColumn* pColumn = nullptr;
    // The exact name is tried over all columns before the name with "ID" appended, so a column
    // "Matrix" wins over "MatrixID". The null test in the inner loop keeps the first match and
    // turns the second pass into a no-op once something is found.
    for (const std::string& candidate : {std::string(columnName), std::string(columnName) + "ID"}) {
        for (int i = 0; i < columns.GetSize() && pColumn == nullptr; ++i) {
            if (CompareNoCase(columns.GetColumn(i)->GetName(), candidate) == 0) {
                pColumn = columns.GetColumn(i);
            }
        }
    }
    if (pColumn == nullptr) {
        strText = "Unknown column name - " + std::string(columnName);
        return false;
    }
    if (pColumn->IsRefColumn()) {
        auto* pRecord = dynamic_cast<CDBObject*>(static_cast<const CDBColumnRef*>(pColumn)->GetRecord());
        // An empty reference ends the path: "Matrix.Name" then gives the text "NULL" and true, and
        // the part after the dot is not looked at.
        if (pRecord == nullptr) {
            strText = "NULL";
            return true;
        }
        if (!rest.empty()) {
            pNext = pRecord;
            strRest = std::string(rest);
            return false;
        }
        strText = pRecord->GetName();
        return true;
    }
    if (pColumn->GetKind() == kDBKindBoolean) {
        strText = pColumn->GetValueText(nullptr, true) == "Y" ? "Yes" : "No";
    } else if (const auto* ppDateTime = std::get_if<SDateTime*>(&pColumn->GetMember())) {
        strText = (*ppDateTime)->Format();
    } else {
        strText = pColumn->GetValueText(pDatabase, true);
    }
    return true;
}

std::string CDBObject::GetName() const {
    return FormatLong(m_nID);
}

bool CDBObject::BelongsToTask(const CDBObject* pTask, bool) const {
    // The base knows no task, so it matches only a null one; BelongsToOwner treats the owner the
    // same way.
    return pTask == nullptr;
}

bool CDBObject::BelongsToOwner(const CDBObject* pOwner) const {
    return pOwner == nullptr;
}

bool CDBObject::ExportRow(CDBObjectDatabase& target, const CDBObject*, CDBColumnArray& columns) {
    if (!g_bDatabaseMode) {
        return false;
    }
    // The array belongs to the caller and lives across calls. All records exported through one
    // array must therefore share a table and column layout, since only the first one defines it.
    // The statement itself is built again for each record, in the dialect of the target and not of
    // the record's own database.
    if (columns.IsEmpty()) {
        columns.SetForInsert(true);
        DefineColumns(columns);
    }
    int nIndex = 0;
    BindColumns(columns, nIndex);
    const std::string message = FillMessage(kExportFailed, {columns.GetTableName()});
    const RowStatement insert = InsertRowStatement(columns, target.GetDialect());
    if (!insert.valid) {
        ReportUnrunnable(&target, message, insert.sql);
        return false;
    }
    std::string driverText;
    const bool bExported =
        target.ExecuteDataStatements({{insert.sql,
                                       [&columns](OdbcStatement& statement) {
                                           int nParameter = 1;
                                           return columns.BindParameters(statement, nParameter, true, true);
                                       }}},
                                     driverText);
    if (!bExported) {
        // The driver's text may repeat column values, so it goes through HideSecrets before it
        // reaches the report.
        target.ReportFailure(message, {insert.sql}, HideSecrets(driverText));
    }
    return bExported;
}

bool CDBObject::WriteDumpRow(CExtStdioFile& file, const CDBObject*, CDBColumnArray& columns) {
    if (columns.IsEmpty()) {
        DefineColumns(columns);
    }
    int nIndex = 0;
    BindColumns(columns, nIndex);
    file.WriteString(columns.FormatDumpLine() + "\n");
    return true;
}

bool CDBObject::ReadDumpRowMapped(CExtStdioFile& file, CDBColumnArray& columns, const CTextLongReverseMap& offsets) {
    // The offsets enter the shared columns only at the moment they are defined. ReadDumpRow then
    // finds the array filled and skips its own definition; an array that was already filled by a
    // plain ReadDumpRow would keep its IDs unshifted here.
    if (columns.IsEmpty()) {
        DefineColumns(columns);
        columns.ApplyIDOffsets(offsets);
    }
    return ReadDumpRow(file, columns);
}

bool CDBObject::ReadDumpRow(CExtStdioFile& file, CDBColumnArray& columns) {
    if (columns.IsEmpty()) {
        DefineColumns(columns);
    }
    int nIndex = 0;
    BindColumns(columns, nIndex);
    std::string line;
    const bool bRead = file.ReadString(line);
    columns.SetFromDumpLine(bRead ? line : std::string());
    return bRead;
}

CDBObjectDatabase* CDBObject::GetDatabase() const {
    // Looked up on each call and not remembered, so a record of a class without its own override
    // follows any change of the current metabase. The pointer can be null, which the SQL methods
    // test before they run anything.
    return g_pCurrentMetabase;
}

bool CDBObject::DBInsertOnly() {
    return ExecInsertSQL();
}

bool CDBObject::ExecInsertSQL() {
    if (!g_bDatabaseMode || g_bRowWritesSuspended || m_bRowStored) {
        return true;
    }
    // Only an ordinary record goes to an active batch, whose Keep then gives the answer in place
    // of an INSERT run now. A built-in row bypasses the batch, because it has to be checked
    // against the stored rows by its key.
    if (CRowBatch* pBatch = m_builtInKey == BuiltInRowKey::None ? CRowBatch::Active(GetDatabase()) : nullptr) {
        return pBatch->Keep(this);
    }
    CDBObject* pThis = this;
    return InsertRows({&pThis, 1}, m_builtInKey);
}

bool CDBObject::InsertRows(std::span<CDBObject* const> records, BuiltInRowKey key) {
    // The span must not be empty, and its records must share one table, because the columns and
    // the statement come from the first record alone. Both callers see to the first:
    // DBInsertBuiltIns returns early on an empty span, and ExecInsertSQL passes exactly one
    // record.
    CDBObject& first = *records.front();
    CDBObjectDatabase* pDatabase = first.GetDatabase();
    CDBColumnArray columns(pDatabase);
    columns.SetForInsert(true);
    first.DefineColumns(columns);
    int nIndex = 0;
    first.BindColumns(columns, nIndex);
    const std::string& table = columns.GetTableName();
    const std::string message = FillMessage(kInsertFailed, {table});
    const CDBColumn* pKey = FindBuiltInRowKey(columns, key);
    const RowStatement insert = pKey != nullptr ? InsertMissingRowStatement(columns, *pKey, DialectOf(pDatabase))
                                                : InsertRowStatement(columns, DialectOf(pDatabase));
    // A null pKey is right only for an ordinary record. For a built-in row it is reported here,
    // since falling back to a plain INSERT could store the row a second time. The statement is
    // built before the database is tested for null, so that the report can show its text.
    if (pDatabase == nullptr || !insert.valid || (key != BuiltInRowKey::None && pKey == nullptr)) {
        ReportUnrunnable(pDatabase, message, insert.sql);
        return false;
    }
    // The parameters are bound anew for every attempt, so an attempt after a repair carries the new ID.
    const std::vector<DBDataStatement> statements = {{insert.sql, [&columns](OdbcStatement& statement) {
                                                          int nParameter = 1;
                                                          return columns.BindParameters(statement, nParameter, true,
                                                                                        true);
                                                      }}};
    // Starts as the statement built above; for built-in rows each attempt replaces it with the SQL
    // named in the failure, so the report shows what really failed.
    std::string failedSql = insert.sql;
    const auto attempt = [&](std::string& driverText) {
        if (pKey == nullptr) {
            return pDatabase->ExecuteDataStatements(statements, driverText);
        }
        BuiltInRowFailure failure;
        const bool bStored = StoreBuiltInRows(*pDatabase, records, columns, *pKey, failure);
        failedSql = failure.sql;
        driverText = failure.driverText;
        return bStored;
    };
    // A built-in row known by its ID keeps it: every program knows the row by that ID. Only a record stored alone
    // takes another.
    const bool bMayTakeFreeID = key != BuiltInRowKey::ID && records.size() == 1;
    std::string driverText;
    int nRepairs = 0;
    // nAttempt counts the tries since the last repair and nRepairs the repairs, so the loop ends
    // even if other programs keep taking IDs. If kDBAttemptCount were 3, two repairs could happen;
    // the third time, ++nRepairs gives 3, the test fails, and the ordinary retry rule takes over.
    for (int nAttempt = 1;; ++nAttempt) {
        if (attempt(driverText)) {
            return true;
        }
        // Another program may have stored a row with this ID since it was handed out: the record then takes the
        // table's largest ID + 1 and tries again at once, with a fresh count of attempts.
        if (bMayTakeFreeID && first.IsIDTaken(*pDatabase, columns) && ++nRepairs < kDBAttemptCount) {
            if (!first.TakeNextFreeID(*pDatabase, columns)) {
                // LargestStoredID has already reported its failed query, so nothing more is
                // reported here.
                return false;
            }
            // The loop's own increment makes this 1 for the next try.
            nAttempt = 0;
            continue;
        }
        // On the last attempt the left operand is already true, so no pause is spent before giving
        // up.
        if (nAttempt >= kDBAttemptCount || !PauseBeforeDBRetry(*pDatabase)) {
            pDatabase->ReportFailure(message, {failedSql}, first.HideSecrets(driverText));
            return false;
        }
    }
}

// The driver's error is not interpreted: after any failed INSERT the table itself is asked whether
// the ID exists. If that query fails too, the count falls back to 0, the ID counts as free, and
// InsertRows goes on with its ordinary retries.
bool CDBObject::IsIDTaken(CDBObjectDatabase& database, const CDBColumnArray& columns) const {
    if (columns.GetIDColumn() == nullptr) {
        return false;
    }
    RowStatement probe;
    const std::string table = QuotedName(columns.GetTableName(), database.GetDialect(), probe);
    const std::string idColumn = QuotedName(columns.GetIDColumn()->GetName(), database.GetDialect(), probe);
    return QueryLong(database, "SELECT COUNT(*) FROM " + table + " WHERE " + idColumn + " = ?", GetID()).value_or(0) !=
           0;
}

// Needs an array with an ID column; InsertRows gets here only after IsIDTaken, which answers false
// without one. The MAX over an empty table is NULL and reads as 0, so an empty result means a
// failed query and not an empty table.
std::optional<long> LargestStoredID(CDBObjectDatabase& database, const CDBColumnArray& columns) {
    RowStatement query;
    const std::string table = QuotedName(columns.GetTableName(), database.GetDialect(), query);
    query.sql =
        "SELECT MAX(" + QuotedName(columns.GetIDColumn()->GetName(), database.GetDialect(), query) + ") FROM " + table;
    const std::optional<long> nMaxID = QueryLong(database, query.sql, std::nullopt);
    if (!nMaxID) {
        database.ReportFailure(FillMessage(kMaxIDFailed, {columns.GetTableName()}), {query.sql}, {}, false);
    }
    return nMaxID;
}

bool CDBObject::TakeNextFreeID(CDBObjectDatabase& database, const CDBColumnArray& columns) {
    const std::optional<long> nMaxID = LargestStoredID(database, columns);
    if (nMaxID) {
        // With 41 as the largest stored ID the record gets 42, and with an empty table 1. SetID
        // changes the very member that the ID column is bound to, so the caller can run its
        // prepared statement again without rebuilding the columns.
        SetID(*nMaxID + 1);
    }
    return nMaxID.has_value();
}

bool CDBObject::ExecUpdateSQL() {
    if (!g_bDatabaseMode) {
        return false;
    }
    CDBObjectDatabase* pDatabase = GetDatabase();
    CDBColumnArray columns(pDatabase);
    DefineColumns(columns);
    if (columns.GetIDColumn() == nullptr) {
        return false;
    }
    int nIndex = 0;
    BindColumns(columns, nIndex);
    // With no column left to assign, an UPDATE would have an empty SET list, which is not valid
    // SQL, so the call counts as done.
    if (columns.GetParameterAssignmentList(false, false).empty()) {
        return true;
    }
    const std::string message = FillMessage(kUpdateFailed, {columns.GetTableName()});
    const RowStatement update = UpdateRowStatement(columns, DialectOf(pDatabase));
    if (pDatabase == nullptr || !update.valid) {
        ReportUnrunnable(pDatabase, message, update.sql);
        return false;
    }
    const std::vector<DBDataStatement> statements = {
        {update.sql, [&columns](OdbcStatement& statement) {
             int nParameter = 1;
             // BindParameters moves nParameter on to the next free position, which the ID in the
             // WHERE clause takes: after three assigned values at 1 to 3, the ID is bound at 4.
             // The assigned values must therefore be bound first.
             return columns.BindParameters(statement, nParameter, false, false) &&
                    columns.GetIDColumn()->BindParameter(statement, nParameter);
         }}};
    std::string driverText;
    // No failure is final here: the lambda answers Retry and leaves it to RunDBAttempts when to
    // stop. InsertRows needs a loop of its own because it may change the record's ID between two
    // attempts.
    if (RunDBAttempts(*pDatabase, [&] {
            return pDatabase->ExecuteDataStatements(statements, driverText) ? DBAttempt::Done : DBAttempt::Retry;
        }) != DBAttempt::Done) {
        pDatabase->ReportFailure(message, {update.sql}, HideSecrets(driverText));
        return false;
    }
    return true;
}

bool CDBObject::ExecDeleteSQL() {
    if (!g_bDatabaseMode) {
        return false;
    }
    // Suspended writes count as done, so DBDelete still unlinks the record. The mode is tested
    // first, so outside database mode the answer is false even while writes are suspended.
    if (g_bRowWritesSuspended) {
        return true;
    }
    CDBObjectDatabase* pDatabase = GetDatabase();
    CDBColumnArray columns(pDatabase);
    DefineColumns(columns);
    if (columns.GetIDColumn() == nullptr) {
        return false;
    }
    int nIndex = 0;
    // The DELETE uses no column but the ID, yet that one too gets its value from this record only
    // through the binding.
    BindColumns(columns, nIndex);
    const std::string message = FillMessage(kDeleteFailed, {columns.GetTableName()});
    const RowStatement remove = DeleteRowStatement(columns, DialectOf(pDatabase));
    if (pDatabase == nullptr || !remove.valid) {
        ReportUnrunnable(pDatabase, message, remove.sql);
        return false;
    }
    const std::vector<DBDataStatement> statements = {{remove.sql, [&columns](OdbcStatement& statement) {
                                                          return columns.GetIDColumn()->BindParameter(statement, 1);
                                                      }}};
    std::string driverText;
    if (RunDBAttempts(*pDatabase, [&] {
            return pDatabase->ExecuteDataStatements(statements, driverText) ? DBAttempt::Done : DBAttempt::Retry;
        }) != DBAttempt::Done) {
        pDatabase->ReportFailure(message, {remove.sql}, driverText);
        return false;
    }
    return true;
}

std::string CDBObject::RowCondition() const {
    RowStatement condition;
    // The ID stands in the text as a number because the condition is handed on as a plain string,
    // with no place for a parameter. For ID 42 and the column MatrixID the result is (MatrixID =
    // 42), with the name quoted as the dialect asks.
    return "(" + QuotedName(ColumnIDNameSQL(), DialectOf(GetDatabase()), condition) + " = " + FormatLong(m_nID) + ")";
}

namespace {

// The column reads share one shape: off the main thread and outside database mode nothing is read and the
// answer is true; a read changes the value only when it succeeds.
template <class Value>
bool ReadOneColumn(const CDBObject& record, int nKind, const std::string& strColumn, Value& value,
                   const std::string& strCondition) {
    if (!IsMainThread() || !g_bDatabaseMode) {
        return true;
    }
    CDBObjectDatabase* pDatabase = record.GetDatabase();
    RowStatement column;
    const std::string quoted = QuotedName(strColumn, DialectOf(pDatabase), column);
    // The query fills a copy, so a read that fails halfway cannot disturb the caller's value.
    Value read = value;
    if (pDatabase == nullptr || !column.valid ||
        !pDatabase->SelectValue(&read, nKind, quoted, record.TableNameSQL(), strCondition, "")) {
        return false;
    }
    value = read;
    return true;
}

} // namespace

bool CDBObject::ReadColumnLong(const std::string& strColumn, long& nValue) {
    // The kind and the C++ type of the value must fit each other, because the value is passed to
    // SelectValue by address. The readers that follow differ in this pair alone.
    return ReadOneColumn(*this, kDBKindInteger, strColumn, nValue, RowCondition());
}

bool CDBObject::ReadColumnDouble(const std::string& strColumn, double& dValue) {
    return ReadOneColumn(*this, kDBKindDouble, strColumn, dValue, RowCondition());
}

bool CDBObject::ReadColumnBool(const std::string& strColumn, bool& bValue) {
    return ReadOneColumn(*this, kDBKindBoolean, strColumn, bValue, RowCondition());
}

bool CDBObject::ReadColumnString(const std::string& strColumn, std::string& strValue) {
    return ReadOneColumn(*this, kDBKindText, strColumn, strValue, RowCondition());
}

bool CDBObject::ReadColumnDateTime(const std::string& strColumn, SDateTime& value) {
    return ReadOneColumn(*this, kDBKindDateTime, strColumn, value, RowCondition());
}

bool CDBObject::WriteColumnLong(const std::string& strColumn, long nValue) {
    if (!IsMainThread() || !g_bDatabaseMode) {
        return true;
    }
    CDBObjectDatabase* pDatabase = GetDatabase();
    // Only the stored row changes; a caller that also keeps the value in a member has to update
    // that itself.
    return pDatabase != nullptr &&
           pDatabase->UpdateValue(&nValue, kDBKindInteger, strColumn, TableNameSQL(), RowCondition());
}

void CDBObject::IncrementUsedCount(long& nCounter) {
    ChangeUsedCount(nCounter, 1);
}

void CDBObject::DecrementUsedCount(long& nCounter) {
    ChangeUsedCount(nCounter, -1);
}

void CDBObject::ChangeUsedCount(long& nCounter, int nDelta) {
    // The counter gets a new value on every path: the stored count when it can be read back,
    // otherwise this one. With 4 in memory while another program has raised the stored count to 6,
    // an increment stores 7 and reads 7 back, where counting in memory alone would give 5.
    const long nExpected = nCounter + nDelta;
    if (!IsMainThread() || !g_bDatabaseMode) {
        nCounter = nExpected;
        return;
    }
    CDBObjectDatabase* pDatabase = GetDatabase();
    RowStatement update;
    const std::string table = QuotedName(TableNameSQL(), DialectOf(pDatabase), update);
    const std::string column = QuotedName(kUsedCountColumn, DialectOf(pDatabase), update);
    // In SQL, NULL + 1 stays NULL, so COALESCE lets a row that has no count yet start from 0 and
    // reach 1 on its first use.
    update.sql = "UPDATE " + table + " SET " + column + " = COALESCE(" + column + ", 0) + ? WHERE " + RowCondition();
    const std::string message = FillMessage(kCounterFailed, {TableNameSQL()});
    if (pDatabase == nullptr || !update.valid) {
        ReportUnrunnable(pDatabase, message, update.sql);
        nCounter = nExpected;
        return;
    }
    // One statement, so that a count that another program changes meanwhile is neither lost nor doubled.
    const std::vector<DBDataStatement> statements = {
        {update.sql, [nDelta](OdbcStatement& statement) { return statement.bindInteger(1, nDelta); }}};
    std::string driverText;
    if (RunDBAttempts(*pDatabase, [&] {
            return pDatabase->ExecuteDataStatements(statements, driverText) ? DBAttempt::Done : DBAttempt::Retry;
        }) != DBAttempt::Done) {
        pDatabase->ReportFailure(driverText, {update.sql}, {});
        nCounter = nExpected;
        return;
    }
    // A failed read leaves nCounter at its old value although the stored count has changed, so the
    // expected value is put in instead.
    if (!ReadColumnLong(kUsedCountColumn, nCounter)) {
        nCounter = nExpected;
    }
}
