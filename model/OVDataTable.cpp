#include "model/OVDataTable.h"

#include "base/AppLog.h"
#include "base/AutoGuards.h"
#include "base/AutoWaitCursor.h"
#include "base/MessageBoxes.h"
#include "base/QuietMode.h"
#include "base/TimeLog.h"
#include "model/AnalysedQuery.h"
#include "model/OVMetabase.h"
#include "model/OVRelationship.h"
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

namespace {

// The message in the application log and, unless the program runs quietly, in the error box.
void ReportTableError(const std::string& strText) {
    ReportErrorMessage(strText);
}

// A failed check: always in the application log, in the error box only when asked and not quiet.
void ReportCheckFailure(const std::string& strText, bool bShow) {
    WriteAppLog(strText);
    if (bShow && !g_bQuietMode) {
        ShowErrorMessage(strText);
    }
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
    int nLastPosition = -1;
    for (int i = 0; i < m_columns.GetSize(); ++i) {
        m_columns.GetAt(i)->ResolveReferences();
        nLastPosition = std::max(nLastPosition, static_cast<int>(m_columns.GetAt(i)->GetRecord()->m_nPrimaryKeyPosition));
    }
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

bool COVDataTable::Init(bool bForce) {
    CDBDataTable* pRecord = GetRecord();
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
    CTimeLogScope timeLog("COVDataTable::Init " + GetName(), true);
    if (IsView() && m_pParent == nullptr) {
        ReportTableError("No parent matrix defined for the view " + GetName() + "!");
        return false;
    }
    CSortOVDataTableNameArray tables;
    CollectJoinedTables(tables);
    if (m_joins.GetSize() + 1 < tables.GetSize()) {
        ReportTableError("There is too few relationships to join all the mentioned tables togegher! (" + GetName() +
                         ")");
        return false;
    }
    if (!CalcRecordCount() || !m_columns.UpdateAttributArray(*this)) {
        return false;
    }
    pRecord->m_bInitialised = true;
    if (!Update()) {
        return false;
    }
    return LoadColumnsStatistics();
}

bool COVDataTable::LoadColumnsStatistics() {
    CTimeLogScope timeLog("CSortOVAttributeArray::LoadStatInfo", true);
    if (!GetDataMiningDatabase().IsConnected()) {
        return true;
    }
    for (int i = 0; i < m_columns.GetSize(); ++i) {
        COVDataColumn* pColumn = m_columns.GetAt(i);
        if (!m_bPresent) {
            pColumn->SetReady(false);
        } else if (pColumn->IsReady() && !pColumn->LoadStatInfo()) {
            return false;
        }
    }
    return true;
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
    return !GetRecord()->m_strWhereRestrictionStr.empty() || m_joins.GetSize() > 0;
}

std::string COVDataTable::GetWhereCondition() const {
    const std::string& strRestriction = GetRecord()->m_strWhereRestrictionStr;
    std::string strCondition = strRestriction.empty() ? std::string() : "(" + strRestriction + ")";
    for (int i = 0; i < m_joins.GetSize(); ++i) {
        if (const COVRelationship* pRelationship = m_joins.GetAt(i)->GetRelationship(); pRelationship != nullptr) {
            strCondition += (strCondition.empty() ? "" : " AND ") + pRelationship->GetCondition();
        }
    }
    return "(" + strCondition + ")";
}

std::string COVDataTable::GetWhereClause() const {
    return HasRestriction() ? "WHERE " + GetWhereCondition() + " " : std::string();
}

std::string COVDataTable::GetPrimaryKeyList() const {
    std::string strList;
    for (int i = 0; i < m_primaryKey.GetSize(); ++i) {
        strList += (i > 0 ? ", " : "") + m_primaryKey.GetAt(i)->GetSQLExpression();
    }
    return strList;
}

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
    if (!query.Execute("SELECT COUNT(*) FROM " + GetFromList() + " " + GetWhereClause(), {kDBKindInteger}) ||
        !query.Fetch()) {
        ReportTableError(!query.GetErrorText().empty() ? query.GetErrorText()
                                                       : "Error loading data from table '" + GetName() + "'!");
        return false;
    }
    GetRecord()->m_nRecordCount = static_cast<std::int32_t>(query.Field(0).longValue);
    return Update();
}

bool COVDataTable::Check() {
    const bool bShow = !g_bQuietMode;
    if (!CheckInitialised(bShow)) {
        return false;
    }
    if (!m_bKeyVerified && CheckPrimaryKey(bShow)) {
        m_bKeyVerified = true;
    }
    return m_bKeyVerified;
}

bool COVDataTable::CheckInitialised(bool bShow) {
    std::string strText;
    if (!IsInitialised()) {
        strText = "Data table '" + GetName() + "' is not initialised!";
    } else if (!m_bPresent) {
        strText = "Database table '" + GetName() + "' not found in database!";
    } else if (GetRecordCount() == 0) {
        strText = "Data table '" + GetName() + "' has no rows!";
    } else {
        return true;
    }
    ReportCheckFailure(strText, bShow);
    return false;
}

bool COVDataTable::CheckPrimaryKey(bool bShow) {
    CTimeLogScope timeLog("COVDataTable::CheckPrimaryKey " + GetName(), true);
    return CheckPrimaryKeyDefined(bShow) && CheckPrimaryKeyUnique(bShow);
}

bool COVDataTable::CheckPrimaryKeyDefined(bool bShow) {
    if (m_primaryKey.GetSize() > 0) {
        return true;
    }
    ReportCheckFailure("There is no primary key defined in the matrix '" + GetName() + "'!", bShow);
    return false;
}

bool COVDataTable::CheckPrimaryKeyUnique(bool bShow) {
    if (!GetDataMiningDatabase().IsConnected()) {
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
    std::string strText;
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
    ReportCheckFailure(strText, bShow);
    return false;
}

void COVDataTable::UpdatePrimaryKeyPositions() {
    for (int i = 0; i < m_columns.GetSize(); ++i) {
        COVDataColumn* pColumn = m_columns.GetAt(i);
        const int nPosition = m_primaryKey.CExtObArray::Find(pColumn);
        if (pColumn->GetRecord()->m_nPrimaryKeyPosition != nPosition) {
            pColumn->GetRecord()->m_nPrimaryKeyPosition = nPosition;
            pColumn->Update();
        }
    }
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
    for (int i = 0; i < tables.GetSize(); ++i) {
        COVDataTable* pTable = tables.GetAt(i);
        pTable->SetParentTable(
            static_cast<COVDataTable*>(FindWrapByDBObject(tables, pTable->GetRecord()->m_pParent)));
    }
    return true;
}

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
    const auto* pTable = static_cast<const COVDataTable*>(FindWrapByDBObject(
        g_OVMetabase.GetDataTables(), static_cast<const CDBDataColumn*>(pRecord)->m_pDataTable));
    return pTable != nullptr ? pTable->FindColumnByRecord(pRecord) : nullptr;
}

bool InitUsedTables() {
    if (!GetDataMiningDatabase().IsConnected()) {
        return false;
    }
    CTimeLogScope timeLog("Initialising matrixes", true);
    CSortOVDataTableNameArray& tables = g_OVMetabase.GetDataTables();
    for (int i = 0; i < tables.GetSize(); ++i) {
        COVDataTable* pTable = tables.GetAt(i);
        if (pTable->IsPresent() && !pTable->IsInitialised() && pTable->GetRecord()->m_nSavedCountUsed != 0) {
            pTable->Init(true);
        }
    }
    return true;
}
