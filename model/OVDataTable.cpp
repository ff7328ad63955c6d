/*
 * Builds a table or view of the analysed database from its stored record, and supplies the FROM,
 * WHERE and key texts from which its own queries and those of its columns are put together. Init
 * counts the rows, refreshes the columns and then measures them; Check afterwards confirms that
 * the table has rows and a unique key, and remembers a key that passed. Tables are created first,
 * then linked to their parents, and joins come later because they look up existing relationships.
 * Stored restrictions go into the statements as text, so CheckStoredSQL runs before the queries
 * made here.
 */
#include "model/OVDataTable.h"

#include "base/AppLog.h"
#include "base/AutoGuards.h"
#include "base/AutoWaitCursor.h"
#include "base/InfoDlg.h"
#include "base/MessageBoxes.h"
#include "base/QuietMode.h"
#include "base/TimeLog.h"
#include "model/AnalysedFirstRows.h"
#include "model/AnalysedQuery.h"
#include "model/OVDataColumnSQLBase.h"
#include "model/OVMetabase.h"
#include "model/OVProgress.h"
#include "model/OVRelationship.h"
#include "model/OVValidator.h"
#include "model/TagOVObjectMap.h"
#include "persist/DBDataMiningDatabase.h"
#include "persist/DBMetabase.h"
#include "persist/DBValue.h"
#include "persist/SQLFragments.h"
#include "persist/SQLIdentifier.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/data/DBDataColumn.h"
#include "persist/data/DBDataTable.h"
#include "persist/data/DBRelationship.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Without the progress dialog, a key check of a table of more rows than this shows its own information window.
constexpr int kKeyCheckInfoRowsAbove = 10000;

// From this many rows on, a table's columns are measured side by side: a scan of fewer costs less than the
// connection that would run it.
constexpr int kSideBySideRowsMin = 100000;

// The message in the application log and, unless the program runs quietly, in the error box.
void ReportTableError(const std::string& strText) {
    ReportErrorMessage(strText);
}

std::string QuotedName(const std::string& strName) {
    return QuoteSQLIdentifier(strName, GetDataMiningDatabase().GetDialect());
}

} // namespace

COVDataTable::COVDataTable(CDBDataTable* pRecord) : COVRootMember(pRecord) {}

bool COVDataTable::Delete() {
    if (!DeleteObjectArray(m_columns)) {
        return false;
    }
    // The key array points to the same column objects as m_columns, so it is emptied as soon as
    // they are deleted. If deleting the columns fails, the key, the joins and the table itself are
    // left alone.
    m_primaryKey.RemoveAll();
    return DeleteObjectArray(m_joins) && COVRootMember::Delete();
}

bool COVDataTable::InitFromDB() {
    Attach();
    const auto& records = GetRecord()->m_columns;
    for (int i = 0; i < records.GetSize(); ++i) {
        COVDataColumn* pColumn = CreateDataColumnObject(this, records.GetAt(i));
        if (pColumn != nullptr && !InitModelObject(pColumn)) {
            return false;
        }
    }
    // A second pass, because references are resolved only when all the column objects exist. The
    // highest key position is gathered on the way and stays -1 for a table without a key.
    int nLastPosition = -1;
    for (int i = 0; i < m_columns.GetSize(); ++i) {
        m_columns.GetAt(i)->ResolveReferences();
        nLastPosition = std::max(nLastPosition, static_cast<int>(m_columns.GetAt(i)->GetRecord()->m_nPrimaryKeyPosition));
    }
    // Rebuilds the key in the order of the stored positions, not in the order of the columns:
    // columns with positions 1, -1 and 0 give a key of the third column followed by the first. A
    // position nobody holds is skipped, and of two columns with the same position only the first
    // is taken.
    for (int nPosition = 0; nPosition <= nLastPosition; ++nPosition) {
        for (int i = 0; i < m_columns.GetSize(); ++i) {
            if (m_columns.GetAt(i)->GetRecord()->m_nPrimaryKeyPosition == nPosition) {
                m_primaryKey.Add(m_columns.GetAt(i));
                break;
            }
        }
    }
    return true;
}

bool COVDataTable::Init(bool bForce, bool bShowProgress) {
    CDBDataTable* pRecord = GetRecord();
    // Clearing the flag is what makes the steps below run again; if one of them fails before the
    // flag is set, a table that was initialised before no longer counts as such.
    if (bForce) {
        pRecord->m_bInitialised = false;
    }
    if (pRecord->m_bInitialised) {
        return true;
    }
    CAutoOnOff initialising(&m_bInitialising);
    if (!m_bPresent) {
        return false;
    }
    std::optional<CProgressLevel> progress;
    if (bShowProgress) {
        progress.emplace("DataTable: " + GetName(), 3);
    }
    const auto step = [&progress] {
        if (progress) {
            progress->Step();
        }
    };
    CTimeLogScope timeLog("COVDataTable::Init " + GetName(), true);
    if (IsView() && m_pParent == nullptr) {
        ReportTableError("No parent matrix defined for the view " + GetName() + "!");
        return false;
    }
    CSortOVDataTableNameArray tables;
    CollectJoinedTables(tables);
    // Joining n tables takes at least n - 1 relationships: three tables with one join give 1 + 1 <
    // 3 and are refused, with two joins they pass. A plain table without joins or parent collects
    // no tables and passes too.
    if (m_joins.GetSize() + 1 < tables.GetSize()) {
        ReportTableError("There is too few relationships to join all the mentioned tables togegher! (" + GetName() +
                         ")");
        return false;
    }
    // The count comes before the statistics, which depend on it: it decides whether statements are
    // read side by side, and the share of true values is divided by it.
    if (!CalcRecordCount()) {
        return false;
    }
    step();
    if (!m_columns.UpdateAttributArray(*this)) {
        return false;
    }
    // Set and saved before the statistics are read, so the flag stands for the row count and the
    // column list. After a failure in the statistics, Init without force returns true at once and
    // does not measure again.
    pRecord->m_bInitialised = true;
    if (!Update()) {
        return false;
    }
    step();
    if (!LoadColumnsStatistics(bShowProgress)) {
        return false;
    }
    step();
    return true;
}

bool COVDataTable::LoadColumnsStatistics(bool bShowProgress) {
    CTimeLogScope timeLog("CSortOVAttributeArray::LoadStatInfo", true);
    // Without a connection nothing is measured and the columns keep their records, which does not
    // count as a failure.
    if (!GetDataMiningDatabase().IsConnected()) {
        return true;
    }
    const int nCount = m_columns.GetSize();
    std::optional<COVProgress> progress;
    if (bShowProgress) {
        const bool bDialog = GetProgressService().HasProgressDialog();
        progress.emplace(bDialog ? std::string("Loading attributes information")
                                 : "Reading table '" + GetName() + "' columns information.",
                         nCount, 0, -1);
    }
    // The columns measured by one aggregate statement each wait in a batch whose statements are read side by
    // side; a column measured another way stores the batch first. So the records are stored in the columns'
    // order, and the first failure ends the walk with the columns before it stored, as one after another would.
    std::vector<std::pair<COVDataColumnSQLBase*, SAnalysedStatement>> batch;
    const bool bSideBySide = GetRecordCount() >= kSideBySideRowsMin;
    const auto storeBatch = [&batch, bSideBySide] {
        std::vector<SAnalysedStatement> statements;
        for (const auto& [pColumn, statement] : batch) {
            statements.push_back(statement);
        }
        // Row i must belong to statement i, since the loop below pairs them by position. It stops
        // at the first column that cannot be stored; the batch is emptied even then, so that no
        // column is stored twice.
        const std::vector<SAnalysedFirstRow> rows = ReadFirstRows(statements, bSideBySide);
        bool bStored = true;
        for (std::size_t i = 0; i < batch.size() && bStored; ++i) {
            bStored = batch[i].first->StoreStatistics(batch[i].second, rows[i]);
        }
        batch.clear();
        return bStored;
    };
    for (int i = 0; i < nCount; ++i) {
        // Cancelling drops the columns still waiting in the batch: their statements have not been
        // run and their records stay as they were.
        if (progress && progress->IsCancelled()) {
            return false;
        }
        COVDataColumn* pColumn = m_columns.GetAt(i);
        if (progress) {
            progress->Step();
        }
        // The columns of a table missing from the database lose their ready state without any
        // statement being sent.
        if (!m_bPresent) {
            pColumn->SetReady(false);
            continue;
        }
        if (!pColumn->IsReady()) {
            continue;
        }
        auto* pSQLColumn = dynamic_cast<COVDataColumnSQLBase*>(pColumn);
        if (pSQLColumn == nullptr || !pSQLColumn->HasStatisticsStatement()) {
            // The waiting columns are stored first, and if one of them fails this column is not
            // measured at all.
            if (!storeBatch() || !pColumn->LoadStatInfo()) {
                return false;
            }
            continue;
        }
        SAnalysedStatement statement;
        if (!pSQLColumn->PrepareStatistics(statement)) {
            // The result is not needed because the walk fails anyway; the call only makes sure
            // that the columns before this one are stored.
            storeBatch();
            return false;
        }
        batch.emplace_back(pSQLColumn, std::move(statement));
    }
    // Stores the columns collected since the last flush; with none waiting the loop has nothing to
    // do and the result is true.
    return storeBatch();
}

bool COVDataTable::LoadColumnsInfo() {
    CProgressLevel progress("Initialising attributes", m_columns.GetSize());
    for (int i = 0; i < m_columns.GetSize(); ++i) {
        progress.Step();
        // A break by the user ends the walk like a failure, and the columns already loaded keep
        // their information.
        if (progress.IsUserBreak() || !m_columns.GetAt(i)->LoadColumnInfo()) {
            return false;
        }
    }
    return true;
}

bool COVDataTable::ClearColumnsInfo() {
    for (int i = 0; i < m_columns.GetSize(); ++i) {
        m_columns.GetAt(i)->ClearColumnInfo();
    }
    return true;
}

bool COVDataTable::GetArray(CExtObArray*& pArray, std::string_view strName) {
    return FindExportArray("ZurExport.OVDataTable.Array", {{"Attribute", &m_columns}, {"MatrixJoin", &m_joins}},
                           strName, pArray);
}

CDBDataTable* COVDataTable::GetRecord() const {
    return static_cast<CDBDataTable*>(GetDBObject());
}

COVDataColumn* COVDataTable::FindColumnByRecord(const CDBObject* pRecord) const {
    return static_cast<COVDataColumn*>(FindWrapByDBObject(m_columns, pRecord));
}

bool COVDataTable::IsInitialised() const {
    return GetRecord()->m_bInitialised;
}

int COVDataTable::GetRecordCount() const {
    return GetRecord()->m_nRecordCount;
}

std::string COVDataTable::GetFromList() const {
    // A plain table is read under its own name. A view has no table of its own in the database, so
    // its FROM list names the parent and the tables of its joins, and the WHERE condition carries
    // what joins them.
    if (m_pParent == nullptr && m_joins.GetSize() == 0) {
        return QuotedName(GetName());
    }
    CSortOVDataTableNameArray tables;
    CollectJoinedTables(tables);
    std::string strList;
    for (int i = 0; i < tables.GetSize(); ++i) {
        strList += (i > 0 ? ", " : "") + QuotedName(tables.GetAt(i)->GetName());
    }
    return strList;
}

bool COVDataTable::HasRestriction() const {
    // Any join counts as a restriction, because its relationship's condition has to reach the
    // WHERE clause.
    return !GetRecord()->m_strWhereRestrictionStr.empty() || m_joins.GetSize() > 0;
}

std::string COVDataTable::GetWhereCondition() const {
    const std::string& strRestriction = GetRecord()->m_strWhereRestrictionStr;
    // The inner brackets keep an OR of the restriction together: "a=1 OR b=2" with the join
    // condition "x=y" gives "((a=1 OR b=2) AND x=y)", whereas without them the join would apply to
    // b=2 alone. Callers ask HasRestriction first, since with neither a restriction nor a join the
    // result would be an empty pair of brackets.
    std::string strCondition = strRestriction.empty() ? std::string() : "(" + strRestriction + ")";
    for (int i = 0; i < m_joins.GetSize(); ++i) {
        if (const COVRelationship* pRelationship = m_joins.GetAt(i)->GetRelationship(); pRelationship != nullptr) {
            strCondition += (strCondition.empty() ? "" : " AND ") + pRelationship->GetCondition();
        }
    }
    return "(" + strCondition + ")";
}

std::string COVDataTable::GetWhereClause() const {
    // The trailing space matters: CheckPrimaryKeyUnique appends GROUP BY directly to this text.
    return HasRestriction() ? "WHERE " + GetWhereCondition() + " " : std::string();
}

std::string COVDataTable::GetPrimaryKeyList() const {
    std::string strList;
    for (int i = 0; i < m_primaryKey.GetSize(); ++i) {
        // Uses the columns' SQL expressions in key order, not their names. The list is empty for a
        // table without a key, so a caller that places it after GROUP BY must know that a key is
        // defined.
        strList += (i > 0 ? ", " : "") + m_primaryKey.GetAt(i)->GetSQLExpression();
    }
    return strList;
}

// Looks at the restriction first and then at each join's relationship, stopping at the first
// refused text so that the message can quote it. A join without a relationship adds nothing to the
// statements and is passed over.
bool COVDataTable::CheckStoredSQL() const {
    std::string strRefused;
    const std::string& strRestriction = GetRecord()->m_strWhereRestrictionStr;
    if (!IsOneStatementPart(strRestriction)) {
        strRefused = strRestriction;
    }
    for (int i = 0; i < m_joins.GetSize() && strRefused.empty(); ++i) {
        if (const COVRelationship* pRelationship = m_joins.GetAt(i)->GetRelationship(); pRelationship != nullptr) {
            pRelationship->FindRefusedExpression(strRefused);
        }
    }
    if (strRefused.empty()) {
        return true;
    }
    ReportTableError("The restriction of the matrix '" + GetName() +
                     "' is refused: it is not part of one SQL statement (" + strRefused + ").");
    return false;
}

void COVDataTable::CollectJoinedTables(CSortOVDataTableNameArray& tables) const {
    // The array only borrows the tables, which belong to the model; an owning one would delete
    // them when the caller's local array goes out of scope.
    tables.SetOwning(false);
    for (int i = 0; i < m_joins.GetSize(); ++i) {
        if (const COVRelationship* pRelationship = m_joins.GetAt(i)->GetRelationship(); pRelationship != nullptr) {
            for (COVDataTable* pTable : {pRelationship->GetParentTable(), pRelationship->GetSonTable()}) {
                if (pTable != nullptr) {
                    AddToModelArray(tables, pTable);
                }
            }
        }
    }
    // The parent belongs to the list even when no join mentions it, so a view without joins still
    // has a table to read from.
    if (m_pParent != nullptr) {
        AddToModelArray(tables, m_pParent);
    }
}

bool COVDataTable::CalcRecordCount() {
    CTimeLogScope timeLog("COVDataTable::CalcRecordCount " + GetName(), true);
    if (!CheckStoredSQL()) {
        return false;
    }
    CAnalysedQuery query;
    if (!query.CanRun()) {
        return false;
    }
    // COUNT(*) yields one row even for an empty table, so a missing row is an error just like a
    // failed statement. The second message is for the case in which the query left no text of its
    // own.
    if (!query.Execute("SELECT COUNT(*) FROM " + GetFromList() + " " + GetWhereClause(), {kDBKindInteger}) ||
        !query.Fetch()) {
        ReportTableError(!query.GetErrorText().empty() ? query.GetErrorText()
                                                       : "Error loading data from table '" + GetName() + "'!");
        return false;
    }
    GetRecord()->m_nRecordCount = static_cast<std::int32_t>(query.Field(0).longValue);
    return Update();
}

// The validator and the log receive every failure. The box appears only when the caller wants it,
// the program is not quiet and the validator is not collecting, so a collecting run is not stopped
// by one box after another.
void COVDataTable::ReportCheckFailure(COVValidator& validator, const std::string& strText, bool bShow) {
    validator.AddError(strText);
    WriteAppLog(strText);
    if (bShow && !g_bQuietMode && !validator.m_bCollecting) {
        ShowErrorMessage(strText);
    }
}

bool COVDataTable::Check(COVValidator& validator) {
    const bool bShow = validator.m_bInteractive && !g_bQuietMode;
    bool bPassed = CheckInitialised(validator, bShow);
    // The key is examined only for an initialised table that is present and has rows. A key that
    // passed is not queried again until SetPrimaryKey changes it, while one that failed is
    // examined at the next call too.
    if (bPassed && !m_bKeyVerified) {
        bPassed = CheckPrimaryKey(validator, bShow);
        m_bKeyVerified = bPassed;
    }
    // A collecting validator gets true even after a failure, so that its run goes on; the errors
    // are then found in the validator and not in the result.
    return bPassed || validator.m_bCollecting;
}

bool COVDataTable::Check() {
    COVValidator validator;
    return Check(validator);
}

bool COVDataTable::CheckInitialised(COVValidator& validator, bool bShow) {
    std::string strText;
    // The order matters: the row count is read only by Init, so a count of 0 says nothing about a
    // table that is not initialised.
    if (!IsInitialised()) {
        strText = "Data table '" + GetName() + "' is not initialised!";
    } else if (!m_bPresent) {
        strText = "Database table '" + GetName() + "' not found in database!";
    } else if (GetRecordCount() == 0) {
        strText = "Data table '" + GetName() + "' has no rows!";
    } else {
        return true;
    }
    ReportCheckFailure(validator, strText, bShow);
    return false;
}

bool COVDataTable::CheckInitialised() {
    COVValidator validator;
    return CheckInitialised(validator, !g_bQuietMode);
}

bool COVDataTable::CheckPrimaryKey(COVValidator& validator, bool bShow) {
    CTimeLogScope timeLog("COVDataTable::CheckPrimaryKey " + GetName(), true);
    // The uniqueness query groups by the key list, so it may run only after the key is known to
    // have at least one column.
    return CheckPrimaryKeyDefined(validator, bShow) && CheckPrimaryKeyUnique(validator, bShow);
}

bool COVDataTable::CheckPrimaryKey() {
    COVValidator validator;
    return CheckPrimaryKey(validator, !g_bQuietMode);
}

bool COVDataTable::CheckPrimaryKeyDefined(COVValidator& validator, bool bShow) {
    if (m_primaryKey.GetSize() > 0) {
        return true;
    }
    ReportCheckFailure(validator, "There is no primary key defined in the matrix '" + GetName() + "'!", bShow);
    return false;
}

bool COVDataTable::CheckPrimaryKeyUnique(COVValidator& validator, bool bShow) {
    if (!GetDataMiningDatabase().IsConnected()) {
        // Without a connection uniqueness counts as passed, and only a collecting validator notes,
        // as a warning, that it was not verified.
        if (validator.m_bCollecting) {
            validator.AddWarning("No access to database '" + GetDataMiningDatabase().GetDatabaseFileName() +
                                 "', the primary key cannot be verified");
        }
        return true;
    }
    CAutoWaitCursor waitCursor;
    if (!CheckStoredSQL()) {
        return false;
    }
    CAnalysedQuery query;
    if (!query.CanRun()) {
        return false;
    }
    const std::string strProgress = "Verifying the primary key of '" + GetName() + "'";
    std::optional<CProgressLevel> progress;
    // Declared outside the branch so that a window opened there lives until the query is finished
    // and the method returns.
    CInfoDlg info;
    if (GetProgressService().HasProgressDialog()) {
        progress.emplace(strProgress, 0);
    } else if (GetRecordCount() > kKeyCheckInfoRowsAbove && GetProgressService().IsProgressShown() &&
               info.CreateModeless()) {
        info.SetText(strProgress);
    }
    std::string strText;
    // Only groups of more than one row come back, so a single fetched row proves a duplicate: the
    // keys 1, 2, 2 return one row with the count 2, the keys 1, 2, 3 none. NULL keys fall into one
    // group and therefore count as duplicates of each other.
    if (!query.Execute("SELECT COUNT(*) AS Pocet FROM " + GetFromList() + " " + GetWhereClause() + "GROUP BY " +
                           GetPrimaryKeyList() + " HAVING COUNT(*) > 1",
                       {kDBKindInteger})) {
        strText = "COVDataTable::CheckPrimaryKeyUnique - (" + GetName() + ", " + query.GetErrorText() + ")";
    } else if (query.Fetch()) {
        strText = "Duplicit values found in the primary key of the matrix '" + GetName() + "'!";
    } else if (!query.GetErrorText().empty()) {
        strText = "COVDataTable::CheckPrimaryKeyUnique - (" + GetName() + ", " + query.GetErrorText() + ")";
    } else {
        return true;
    }
    ReportCheckFailure(validator, strText, bShow);
    return false;
}

bool COVDataTable::UpdatePrimaryKeyPositions() {
    bool bAll = true;
    for (int i = 0; i < m_columns.GetSize(); ++i) {
        COVDataColumn* pColumn = m_columns.GetAt(i);
        // The key array is kept in key order and not sorted, so the base class's search is called
        // by name instead of the array's own. A column outside the key gets -1, the value that
        // InitFromDB reads as no position.
        const int nPosition = m_primaryKey.CExtObArray::Find(pColumn);
        if (pColumn->GetRecord()->m_nPrimaryKeyPosition != nPosition) {
            pColumn->GetRecord()->m_nPrimaryKeyPosition = nPosition;
            // Update stands on the left so that it runs even after an earlier column failed to
            // save; the other way round, the first failure would leave the rest unsaved.
            bAll = pColumn->Update() && bAll;
        }
    }
    return bAll;
}

bool COVDataTable::RemoveLocalDataCache() {
    bool bAll = true;
    for (int i = 0; i < m_columns.GetSize(); ++i) {
        // As above, the call comes first so that each column drops its cache whatever the others
        // returned.
        bAll = m_columns.GetAt(i)->RemoveLocalDataCache() && bAll;
    }
    return bAll;
}

void COVDataTable::SetPrimaryKeyColumn(COVDataColumn* pColumn) {
    SetPrimaryKey({pColumn});
}

bool COVDataTable::SetPrimaryKey(const std::vector<COVDataColumn*>& columns) {
    m_primaryKey.RemoveAll();
    for (COVDataColumn* pColumn : columns) {
        m_primaryKey.Add(pColumn);
    }
    // The remembered result belonged to the former key, so the next Check has to query the
    // database again.
    m_bKeyVerified = false;
    return UpdatePrimaryKeyPositions();
}

void COVDataTable::SetLocalDataCache(bool bLocalDataCache) {
    if (GetRecord()->m_bLocalDataCache != bLocalDataCache) {
        GetRecord()->m_bLocalDataCache = bLocalDataCache;
        AddChangeParamInt("LocalDataCache", bLocalDataCache ? 1 : 0);
    }
}

CSortObArray& COVDataTable::RootArray() const {
    return g_OVMetabase.GetDataTables();
}

COVDataTableStatic::COVDataTableStatic(const std::string& strName)
    : COVDataTable(new CDBDataTable(CDBDataTable::NewID(), strName, FindDBDataTableSubType(KindStatic))) {}

bool CreateDataTablesFromDB() {
    const CSortDBDataTableArray* pRecords = GetMainMetabase().GetTable<CSortDBDataTableArray>();
    CSortOVDataTableNameArray& tables = g_OVMetabase.GetDataTables();
    for (const long nKind : {COVDataTable::KindStatic, COVDataTable::KindView}) {
        for (int i = 0; pRecords != nullptr && i < pRecords->GetSize(); ++i) {
            CDBDataTable* pRecord = pRecords->GetAt(i);
            // Two passes over the same records create the static tables before the views; a record
            // without a subtype gets no table.
            if (pRecord->m_pMatrixSubType == nullptr || pRecord->m_pMatrixSubType->GetID() != nKind) {
                continue;
            }
            COVDataTable* pTable = nKind == COVDataTable::KindStatic
                                       ? static_cast<COVDataTable*>(new COVDataTableStatic(pRecord))
                                       : new COVDataTableView(pRecord);
            if (!InitModelObject(pTable)) {
                return false;
            }
        }
    }
    // Parents are linked in a separate pass, when the tables of both kinds exist, so the order of
    // the records does not matter.
    for (int i = 0; i < tables.GetSize(); ++i) {
        COVDataTable* pTable = tables.GetAt(i);
        pTable->SetParentTable(
            static_cast<COVDataTable*>(FindWrapByDBObject(tables, pTable->GetRecord()->m_pParent)));
    }
    return true;
}

// To be called when the root's relationships exist: a COVDataJoin looks its relationship up while
// it is constructed and does not try again.
bool CreateJoinsFromDB() {
    CSortOVDataTableNameArray& tables = g_OVMetabase.GetDataTables();
    for (int i = 0; i < tables.GetSize(); ++i) {
        if (!InitModelObjects<COVDataJoin>(tables.GetAt(i), tables.GetAt(i)->GetRecord()->m_joins)) {
            return false;
        }
    }
    return true;
}

COVDataColumn* FindDataColumnByRecord(const CDBObject* pRecord) {
    if (pRecord == nullptr) {
        return nullptr;
    }
    // The search goes through the record's own table, so the model's tables must already be there.
    // The cast is unchecked: the record passed in has to be one of a column.
    const auto* pTable = static_cast<const COVDataTable*>(FindWrapByDBObject(
        g_OVMetabase.GetDataTables(), static_cast<const CDBDataColumn*>(pRecord)->m_pDataTable));
    return pTable != nullptr ? pTable->FindColumnByRecord(pRecord) : nullptr;
}

bool InitUsedTables() {
    if (!GetDataMiningDatabase().IsConnected()) {
        return false;
    }
    CSortOVDataTableNameArray& tables = g_OVMetabase.GetDataTables();
    CProgressLevel progress("Initialising matrixes", tables.GetSize());
    CTimeLogScope timeLog("Initialising matrixes", true);
    for (int i = 0; i < tables.GetSize(); ++i) {
        COVDataTable* pTable = tables.GetAt(i);
        if (pTable->IsPresent() && !pTable->IsInitialised() && pTable->GetRecord()->m_nSavedCountUsed != 0) {
            // The result is ignored on purpose of the loop: one table that cannot be initialised
            // does not keep the rest from being tried, and the method returns false only when
            // there is no connection.
            pTable->Init(true, !g_bQuietMode);
        }
        progress.Step();
    }
    return true;
}
