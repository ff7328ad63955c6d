/*
 * Keeps the records of one table in memory in the order of their IDs and moves them between the
 * database, dump files and another database. DBLoad and ImportDump append records and end in
 * FinishLoad, which links them to their owners and adds the default rows; ImportDumpMapped stores
 * each record through its DBInsert instead. The methods that change the table build their SQL
 * first, gather the validity of the quoted names in a check object, and execute only when that
 * check holds, so a refused statement can still be shown in the failure report.
 */
#include "persist/SortDBObjectArray.h"

#include "base/ExtStdioFile.h"
#include "base/Numbers.h"
#include "base/Texts.h"
#include "persist/DBColumnArray.h"
#include "persist/DBFailure.h"
#include "persist/DBMessageText.h"
#include "persist/DBModule.h"
#include "persist/DBObject.h"
#include "persist/DBObjectDatabase.h"
#include "persist/DatabaseMode.h"
#include "persist/RowStatements.h"
#include "persist/SQLFragments.h"
#include "persist/TableLoader.h"
#include "persist/codes/CodeTableCatalog.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

namespace {

constexpr const char* kWrongRowCount = "Wrong number of rows in the table '%s'!";
constexpr const char* kCreateTableFailed = "Error creating table '%s'!";
// Both column messages take the column first and the table second, and the FillMessage calls pass
// them in that order.
constexpr const char* kAddColumnFailed = "Error creating column '%s' in table '%s'!";
constexpr const char* kDropColumnFailed = "Error deleting column '%s' in table '%s'!";
constexpr const char* kDeleteRowsFailed = "Error deleting rows from table '%s'!";
constexpr const char* kDumpWriteFailed = "Error writing table '%s' to a dump file!";
constexpr const char* kShortDumpSection = "The dump section ends before its last row";
constexpr const char* kInvalidType = "The column type is not a valid SQL type name";
constexpr const char* kInvalidDefault = "The default value is not a valid SQL literal";

// A dump header announces its row count; room is reserved for at most this many before the rows are read, so
// that a damaged count cannot ask for memory that the rows never fill.
constexpr long kMaxReservedDumpRows = 65536;

// The IDs handed out off the main thread, shared by every table of the process.
std::atomic<long> g_nThreadNewID{1};

} // namespace

void CSortDBObjectArray::SetTable(int nObjectType, std::string strTableName) {
    m_nObjectType = nObjectType;
    m_strTableName = std::move(strTableName);
}

// The cast is unchecked, so nothing but CDBObject records may be put into the array.
CDBObject* CSortDBObjectArray::GetRecordAt(int nIndex) const {
    return static_cast<CDBObject*>(GetAt(nIndex));
}

int CSortDBObjectArray::Compare(const CObject* pElement, const CObject* pSought) const {
    return CompareByID(static_cast<const CDBObject*>(pElement), static_cast<const CDBObject*>(pSought));
}

// The answer comes from comparisons, not from a subtraction, because the difference of two long
// IDs need not fit into an int.
int CSortDBObjectArray::CompareByID(const CDBObject* pElement, const CDBObject* pSought) const {
    return pElement->GetID() < pSought->GetID() ? -1 : (pElement->GetID() > pSought->GetID() ? 1 : 0);
}

// Outside database mode no row is read and FinishLoad alone completes the array. When a row fails,
// the records read before it stay in the array and FinishLoad is not run, so they are not linked
// to their owners.
bool CSortDBObjectArray::DBLoad(CDBColumnArray& columns) {
    if (!g_bDatabaseMode) {
        return FinishLoad();
    }
    CDBObjectDatabase* pDatabase = GetDatabase();
    const std::string& table = columns.GetTableName();
    const RowStatement select = SelectTableStatement(columns, DialectOf(pDatabase));
    if (pDatabase == nullptr || !select.valid) {
        ReportDatabaseFailure(pDatabase, FillMessage(kTableOpenFailed, {table}), {select.sql},
                              pDatabase != nullptr ? kInvalidSQLName : "");
        return false;
    }
    TableLoader loader(*pDatabase, columns);
    if (!loader.Open(select.sql)) {
        // With a statement, the loader's own error text is reported together with the SQL; without
        // one, only the general message that the table could not be opened.
        if (loader.HasStatement()) {
            ReportDatabaseFailure(pDatabase, loader.GetErrorText(), {select.sql}, {});
        } else {
            ReportDatabaseFailure(pDatabase, FillMessage(kTableOpenFailed, {table}), {}, {});
        }
        return false;
    }
    for (;;) {
        // A record is made before it is known whether a row is left. The one that meets the end of
        // the rows, or a failure, is freed by the unique_ptr; only a filled one is released to the
        // array.
        std::unique_ptr<CDBObject> pRecord(NewObject());
        if (pRecord == nullptr) {
            ReportDatabaseFailure(pDatabase, FillMessage(kTableReadFailed, {table}), {select.sql}, {});
            return false;
        }
        const OdbcFetch fetched = loader.ReadRow(*pRecord);
        if (fetched == OdbcFetch::NoMoreRows) {
            break;
        }
        if (fetched == OdbcFetch::Failed) {
            ReportDatabaseFailure(pDatabase, loader.GetErrorText(), {select.sql}, {});
            return false;
        }
        // The SELECT is ordered by ID, so appending keeps the array in order.
        Add(pRecord.release());
    }
    return FinishLoad();
}

// Linking starts once the last row is in the array, so AttachToOwner runs with the whole table
// present. Invalid records are not linked but stay in the array. The default rows come last, and
// their failure is reported as a wrong number of rows.
bool CSortDBObjectArray::FinishLoad() {
    const int nCount = GetSize();
    for (int i = 0; i < nCount; ++i) {
        CDBObject* pRecord = GetRecordAt(i);
        if (pRecord->IsValid()) {
            pRecord->AttachToOwner();
        }
    }
    if (!AddDefaultRows()) {
        ReportDatabaseFailure(GetDatabase(), FillMessage(kWrongRowCount, {m_strTableName}), {}, {});
        return false;
    }
    return true;
}

// The lambda compares the element with the sought ID, in the same direction as CompareByID, and
// relies on ascending IDs in the array.
bool CSortDBObjectArray::FindIndexByID(long nID, int& nIndex) const {
    return FindSortedPosition(
        GetSize(), false,
        [&](int i) {
            const long nElementID = GetRecordAt(i)->GetID();
            return nElementID < nID ? -1 : (nElementID > nID ? 1 : 0);
        },
        nIndex);
}

// The matching rows are collected first, so the walk over the array is finished before ExportRow
// runs. With no matching row the answer is true.
bool CSortDBObjectArray::ExportRows(CDBObjectDatabase& target, const CDBObject* pOwner) {
    std::vector<CDBObject*> rows;
    for (int i = 0; i < GetSize(); ++i) {
        CDBObject* pRecord = GetRecordAt(i);
        if (pRecord->IsValid() && !pRecord->IsRootGroup() && pRecord->BelongsToOwner(pOwner)) {
            rows.push_back(pRecord);
        }
    }
    CDBColumnArray columns(GetDatabase());
    // all_of stops at the first row that fails; the rows exported before it are not taken back
    // here.
    return std::all_of(rows.begin(), rows.end(),
                       [&](CDBObject* pRecord) { return pRecord->ExportRow(target, pOwner, columns); });
}

// A section is a header with the table name and the row count, the rows, and an empty line. The
// rows are collected before anything is written because the header needs their number: three
// matching rows of tpParamsDB begin with "tpParamsDB: 3".
bool CSortDBObjectArray::WriteDump(CExtStdioFile& file, const CDBObject* pTask) {
    std::vector<CDBObject*> rows;
    for (int i = 0; i < GetSize(); ++i) {
        CDBObject* pRecord = GetRecordAt(i);
        if (pRecord->IsValid() && pRecord->BelongsToTask(pTask, false)) {
            rows.push_back(pRecord);
        }
    }
    try {
        file.WriteString(m_strTableName + ": " + std::to_string(rows.size()) + "\n");
        CDBColumnArray columns(GetDatabase());
        for (CDBObject* pRecord : rows) {
            pRecord->WriteDumpRow(file, pTask, columns);
        }
        file.WriteString("\n");
    } catch (const CFileException& error) {
        ReportDatabaseFailure(GetDatabase(), FillMessage(kDumpWriteFailed, {m_strTableName}), {}, error.what(), false);
        return false;
    }
    return true;
}

// Reads the header that WriteDump writes: the name before the colon must be this table's, in any
// case, and the rest is the count. A negative count becomes 0. False comes without a report, and
// by then the line has been consumed, even when it names another table.
bool CSortDBObjectArray::ReadDumpHeader(CExtStdioFile& file, long& nCount) {
    std::string header;
    if (!file.ReadString(header)) {
        return false;
    }
    const std::size_t colon = header.find(':');
    if (colon == std::string::npos || CompareNoCase(header.substr(0, colon), m_strTableName) != 0) {
        return false;
    }
    TextToLong(std::string_view(header).substr(colon + 1), nCount);
    nCount = std::max(nCount, 0L);
    return true;
}

// Appends the records in the order of the file, which is the order of the array that WriteDump
// walked. Nothing is sorted here, so the searches by ID depend on that order. If a row fails, the
// records before it stay in the array.
bool CSortDBObjectArray::ImportDump(CExtStdioFile& file) {
    try {
        long nCount = 0;
        if (!ReadDumpHeader(file, nCount)) {
            return false;
        }
        CDBColumnArray columns(GetDatabase());
        // The minimum is taken before the cast, so the value fits an int. A count of 100000
        // reserves room for 65536 records, and the array grows for the rest as they are added.
        ReserveMore(static_cast<int>(std::min(nCount, kMaxReservedDumpRows)));
        for (long i = 0; i < nCount; ++i) {
            std::unique_ptr<CDBObject> pRecord(NewObject());
            if (pRecord == nullptr || !pRecord->ReadDumpRow(file, columns)) {
                ReportDatabaseFailure(GetDatabase(), FillMessage(kTableReadFailed, {m_strTableName}), {},
                                      kShortDumpSection, false);
                return false;
            }
            Add(pRecord.release());
        }
        if (!FinishLoad()) {
            return false;
        }
        std::string closing;
        // Reading the empty line that closes the section leaves the file at the next header. Its
        // content is not checked, but a file that ends before it makes the import fail.
        return file.ReadString(closing);
    } catch (const CFileException& error) {
        ReportDatabaseFailure(GetDatabase(), FillMessage(kTableReadFailed, {m_strTableName}), {}, error.what(), false);
        return false;
    }
}

// Works in two passes: all rows are read into a local list, then the valid ones are stored one by
// one, so a damaged section is noticed before anything is inserted. Cancelling also returns true,
// so the caller has to look at bCancelled to tell it from a finished import.
bool CSortDBObjectArray::ImportDumpMapped(CExtStdioFile& file, const CTextLongReverseMap& offsets,
                                          const std::function<bool()>& cancelTest, bool& bCancelled) {
    // Once bCancelled is set, a further call returns at once and reads nothing from the file.
    if (bCancelled) {
        return true;
    }
    const auto cancelled = [&] {
        // An empty cancelTest means that the import cannot be cancelled; it is tested first
        // because calling an empty std::function throws.
        bCancelled = cancelTest && cancelTest();
        return bCancelled;
    };
    try {
        long nCount = 0;
        if (!ReadDumpHeader(file, nCount)) {
            return false;
        }
        CDBColumnArray columns(GetDatabase());
        // The records are read whole before the first one is stored; those not stored are freed here.
        std::vector<std::unique_ptr<CDBObject>> records;
        for (long i = 0; i < nCount; ++i) {
            // Cancelling in this pass leaves the array and the database as they were, since the
            // records are still only in the local list.
            if (cancelled()) {
                return true;
            }
            std::unique_ptr<CDBObject> pRecord(NewObject());
            if (pRecord == nullptr || !pRecord->ReadDumpRowMapped(file, columns, offsets)) {
                ReportDatabaseFailure(GetDatabase(), FillMessage(kTableReadFailed, {m_strTableName}), {},
                                      kShortDumpSection, false);
                return false;
            }
            records.push_back(std::move(pRecord));
        }
        ReserveMore(static_cast<int>(records.size()));
        for (std::unique_ptr<CDBObject>& pRecord : records) {
            // An invalid record is passed over and freed with the list when the function returns.
            if (!pRecord->IsValid()) {
                continue;
            }
            // Cancelling in this pass keeps the records inserted so far; nothing here takes them
            // back.
            if (cancelled()) {
                return true;
            }
            // A stored record is linked into its owner's arrays, which own it from then on.
            if (!pRecord->DBInsert()) {
                return false;
            }
            // Given up only after DBInsert succeeded; a record that failed still belongs to the
            // list and is freed with it.
            pRecord.release();
        }
        std::string closing;
        return file.ReadString(closing);
    } catch (const CFileException& error) {
        ReportDatabaseFailure(GetDatabase(), FillMessage(kTableReadFailed, {m_strTableName}), {}, error.what(), false);
        return false;
    }
}

// The array's own database goes before the current metabase. The result can be null when neither
// is set, so the methods that run SQL test it before use.
CDBObjectDatabase* CSortDBObjectArray::GetDatabase() const {
    return m_pOwnerDatabase != nullptr ? m_pOwnerDatabase : g_pCurrentMetabase;
}

// On the main thread the new ID is one above that of the last record, which is the highest because
// the array is in ID order: after 41 comes 42, and an empty array starts at 1. Nothing is
// reserved, so two calls without an added record give the same ID. Other threads take the next
// number of the shared counter and do not read the array.
long CSortDBObjectArray::GetNewID() const {
    if (!IsMainThread()) {
        return g_nThreadNewID++;
    }
    return IsEmpty() ? 1 : GetRecordAt(GetUpperBound())->GetID() + 1;
}

CDBObject* CSortDBObjectArray::FindByID(long nID) const {
    int nIndex = 0;
    return FindIndexByID(nID, nIndex) ? GetRecordAt(nIndex) : nullptr;
}

bool CSortDBObjectArray::DBUpdateAll() {
    bool bAll = true;
    for (int i = 0; i < GetSize(); ++i) {
        // DBUpdate stands left of the &&, so it runs for each record even after an earlier one
        // failed.
        bAll = GetRecordAt(i)->DBUpdate() && bAll;
    }
    return bAll;
}

// Makes the table with its ID column only; further columns are added by AddColumn. Outside
// database mode it returns false without a report.
bool CSortDBObjectArray::CreateTable(bool bWithIndex) {
    if (!g_bDatabaseMode) {
        return false;
    }
    CDBObjectDatabase* pDatabase = GetDatabase();
    const SQLDialect dialect = DialectOf(pDatabase);
    RowStatement check;
    const std::string table = QuotedName(m_strTableName, dialect, check);
    // The record class names its ID column; most follow the table name, tpParamsDB does not.
    const std::unique_ptr<CDBObject> pRecord(NewObject());
    // Without a record to ask, the name is the table name less its first two characters, plus
    // "ID": "tpTask" would give "TaskID".
    const std::string idColumn =
        QuotedName(pRecord != nullptr ? pRecord->ColumnIDNameSQL() : SafeMid(m_strTableName, 2) + "ID", dialect, check);
    const std::string integerType = pDatabase != nullptr ? pDatabase->GetSQLIntegerName() : std::string();
    const std::vector<std::string> sql = {"CREATE TABLE " + table + " (" + idColumn + " " + integerType + " NOT NULL)",
                                          "CREATE UNIQUE INDEX " +
                                              QuotedName(m_strTableName + "_pk_idx", dialect, check) + " ON " + table +
                                              " (" + idColumn + ")"};
    const std::string message = FillMessage(kCreateTableFailed, {m_strTableName});
    // The type name goes into the statement unquoted, so it has to pass IsSQLTypeName in the same
    // way as the names have to pass their check.
    if (pDatabase == nullptr || !check.valid || !IsSQLTypeName(integerType)) {
        ReportDatabaseFailure(pDatabase, message, sql, check.valid ? kInvalidType : kInvalidSQLName);
        return false;
    }
    // The table comes before its index, which names it. The index is executed only on request,
    // though a failure report shows both statements.
    std::vector<DBDataStatement> statements = {{sql[0], {}}};
    if (bWithIndex) {
        statements.push_back({sql[1], {}});
    }
    std::string driverText;
    if (!pDatabase->ExecuteDataStatements(statements, driverText)) {
        ReportDatabaseFailure(pDatabase, message, sql, driverText);
        return false;
    }
    return true;
}

bool CSortDBObjectArray::AddColumn(const std::string& strColumn, const std::string& strType,
                                   const std::string& strDefault, bool bWithIndex) {
    return AddColumnStatements(strColumn, strType, strDefault, bWithIndex, true);
}

// Does the same work as AddColumn; only the report of a failure differs, showing the ALTER TABLE
// statement alone.
bool CSortDBObjectArray::AddColumnEx(const std::string& strColumn, const std::string& strType,
                                     const std::string& strDefault, bool bWithIndex) {
    return AddColumnStatements(strColumn, strType, strDefault, bWithIndex, false);
}

// Runs up to three statements in a fixed order: ALTER TABLE adds the column, UPDATE fills the
// existing rows if there is a default, and CREATE INDEX follows on request. The last two name the
// new column, so they cannot go first.
bool CSortDBObjectArray::AddColumnStatements(const std::string& strColumn, const std::string& strType,
                                             const std::string& strDefault, bool bWithIndex, bool bFullReport) {
    if (!g_bDatabaseMode) {
        return false;
    }
    CDBObjectDatabase* pDatabase = GetDatabase();
    const SQLDialect dialect = DialectOf(pDatabase);
    RowStatement check;
    const std::string table = QuotedName(m_strTableName, dialect, check);
    const std::string column = QuotedName(strColumn, dialect, check);
    const std::string keyword = pDatabase != nullptr ? pDatabase->GetAddColumnKeyword() : "ADD COLUMN";
    const std::string addColumn = "ALTER TABLE " + table + " " + keyword + " " + column + " " + strType;
    // The default is a literal, or the name of another column of the table, whose values each row then copies.
    RowStatement defaultCheck;
    // The default has a check of its own, so that a bad default is reported as such and not as a
    // bad name. An empty default is not checked, and no UPDATE is queued for it.
    const std::string fillValue =
        strDefault.empty() || IsSQLLiteralText(strDefault) ? strDefault : QuotedName(strDefault, dialect, defaultCheck);
    const std::string fill = "UPDATE " + table + " SET " + column + " = " + fillValue;
    const std::string index = "CREATE INDEX " +
                              QuotedName(m_strTableName + "_" + strColumn + "_fk_idx", dialect, check) + " ON " +
                              table + " (" + column + ")";

    // One list is executed and the other is shown in a failure report. They grow together, so that
    // the report matches what was to be run.
    std::vector<DBDataStatement> statements = {{addColumn, {}}};
    std::vector<std::string> reported = {addColumn};
    if (!strDefault.empty()) {
        statements.push_back({fill, {}});
        reported.push_back(fill);
    }
    if (bWithIndex) {
        statements.push_back({index, {}});
        reported.push_back(index);
    }
    if (!bFullReport) {
        // The ALTER TABLE statement is the first entry, so it is the one that stays.
        reported.resize(1);
    }
    const std::string message = FillMessage(kAddColumnFailed, {strColumn, m_strTableName});
    std::string driverText;
    // The tests run in order and the first that fails sets the text for the report. Executing is
    // the last link of the chain, reached only when names, type and default have passed; whatever
    // gets beyond the chain is a failure.
    if (pDatabase == nullptr || !check.valid) {
        driverText = kInvalidSQLName;
    } else if (!IsSQLTypeName(strType)) {
        driverText = kInvalidType;
    } else if (!defaultCheck.valid) {
        driverText = kInvalidDefault;
    } else if (pDatabase->ExecuteDataStatements(statements, driverText)) {
        return true;
    }
    ReportDatabaseFailure(pDatabase, message, reported, driverText, bFullReport);
    return false;
}

bool CSortDBObjectArray::DropColumn(const std::string& strColumn) {
    if (!g_bDatabaseMode) {
        return false;
    }
    CDBObjectDatabase* pDatabase = GetDatabase();
    const SQLDialect dialect = DialectOf(pDatabase);
    RowStatement check;
    const std::string sql = "ALTER TABLE " + QuotedName(m_strTableName, dialect, check) + " DROP COLUMN " +
                            QuotedName(strColumn, dialect, check);
    std::vector<DBDataStatement> statements = {{sql, {}}};
    // SQLite refuses to drop an indexed column, where the other stores drop its index with it: the index that
    // AddColumn made goes first.
    if (dialect == SQLDialect::SQLite) {
        // IF EXISTS lets a column go that was added without an index. The index name has to be
        // built as in AddColumnStatements; otherwise the index would remain and SQLite would
        // refuse to drop the column.
        statements.insert(
            statements.begin(),
            {"DROP INDEX IF EXISTS " + QuotedName(m_strTableName + "_" + strColumn + "_fk_idx", dialect, check), {}});
    }
    // Preset for the case that the condition below stops before executing; once the statements
    // run, the text is passed on to ExecuteDataStatements for the driver's message.
    std::string driverText = kInvalidSQLName;
    if (pDatabase != nullptr && check.valid && pDatabase->ExecuteDataStatements(statements, driverText)) {
        return true;
    }
    ReportDatabaseFailure(pDatabase, FillMessage(kDropColumnFailed, {strColumn, m_strTableName}), {sql}, driverText);
    return false;
}

bool CSortDBObjectArray::DeleteRows(const std::string& strCondition) {
    if (!g_bDatabaseMode) {
        return false;
    }
    CDBObjectDatabase* pDatabase = GetDatabase();
    RowStatement check;
    std::string sql = "DELETE FROM " + QuotedName(m_strTableName, DialectOf(pDatabase), check);
    // An empty condition deletes all rows of the table. The records in memory are not touched
    // here.
    if (!strCondition.empty()) {
        sql += " WHERE " + strCondition;
    }
    std::string driverText = kInvalidSQLName;
    if (pDatabase != nullptr && check.valid && pDatabase->ExecuteDataStatements({{sql, {}}}, driverText)) {
        return true;
    }
    ReportDatabaseFailure(pDatabase, FillMessage(kDeleteRowsFailed, {m_strTableName}), {sql}, driverText);
    return false;
}

std::string CSortDBObjectArray::GetCodeTableName() const {
    // The catalogue knows the code tables that were renamed but kept their table names.
    if (const CodeTableDef* pTable = FindCodeTable(m_strTableName)) {
        return pTable->exportName;
    }
    // Any other table gives its name without the first two characters: "tpParamsDB" becomes
    // "ParamsDB".
    return SafeMid(m_strTableName, 2);
}

CObject* CSortDBObjectArray::FindRecordByID(long nID) const {
    return FindByID(nID);
}

// The record comes in as a plain CObject, so its type is tested here; an object that is no
// CDBObject gives 0, below the 1 at which GetNewID starts.
long CSortDBObjectArray::GetRecordID(const CObject& record) const {
    const auto* pRecord = dynamic_cast<const CDBObject*>(&record);
    return pRecord != nullptr ? pRecord->GetID() : 0;
}

CDBObject* CDBObjectArray::GetRecordAt(int nIndex) const {
    return static_cast<CDBObject*>(GetAt(nIndex));
}
