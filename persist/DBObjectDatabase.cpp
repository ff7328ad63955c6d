/*
 * Answers lookups for tables held in memory and runs data-changing SQL on one connection, with
 * parameter rows deciding how statements are written and committed. SQL type names, Boolean texts
 * and date formats come from a parameter row if there is a usable one, else from CDBDatabase.
 * UpdateValue builds one UPDATE and passes it to ExecuteDataStatements through RunDBAttempts,
 * which handles the retries. Without a parameter array, every parameter counts as missing.
 */
#include "persist/DBObjectDatabase.h"

#include "base/Texts.h"
#include "persist/DBColumn.h"
#include "persist/DBFailure.h"
#include "persist/DBMessageText.h"
#include "persist/DBModule.h"
#include "persist/DBParams.h"
#include "persist/DBRetry.h"
#include "persist/DatabaseMode.h"
#include "persist/SQLFragments.h"
#include "persist/SQLIdentifier.h"
#include "persist/SortDBObjectListArray.h"
#include "platform/odbc/OdbcStatement.h"
#include "platform/odbc/TransactionGuard.h"

#include <optional>

CDBObjectDatabase::CDBObjectDatabase() = default;

CDBObjectDatabase::~CDBObjectDatabase() = default;

// Looked up by name at each call, so a changed row takes effect with the next call. No parameter
// array or no such row means off.
bool CDBObjectDatabase::IsSendCommit() const {
    const CDBParams* pParam = m_pParams != nullptr ? m_pParams->FindParam("SendCommit") : nullptr;
    return pParam != nullptr && pParam->m_bBoolValue;
}

bool CDBObjectDatabase::DBInit() {
    if (m_pParams != nullptr) {
        m_pParams->SetDatabase(this);
    }
    return CDBDatabase::DBInit();
}

void CDBObjectDatabase::DBDone() {
    m_arrCodeTables.RemoveAll();
    CDBDatabase::DBDone();
}

// Null means there is no such row; a row with an empty text gives a pointer to that empty text.
// The pointer leads into the row itself, so it is good only as long as the row exists.
const std::string* CDBObjectDatabase::FindParamText(std::string_view strName) const {
    const CDBParams* pParam = m_pParams != nullptr ? m_pParams->FindParam(strName) : nullptr;
    return pParam != nullptr ? &pParam->m_strValue : nullptr;
}

namespace {

bool AnyText(std::string_view) {
    return true;
}

} // namespace

// The type names and formats: a parameter row overrides the store's own. Type names and Boolean texts go into
// statements as SQL, so a metabase from elsewhere gives only those of the known forms; others are passed over.
#define OV_PARAM_TEXT(Operation, Accepts)                                                                              \
    std::string CDBObjectDatabase::Operation() const {                                                                 \
        const std::string* pText = FindParamText(#Operation + 3);                                                      \
        return pText != nullptr && Accepts(*pText) ? *pText : CDBDatabase::Operation();                                \
    }
// #Operation + 3 skips the letters "Get": GetSQLTextName looks for the row "SQLTextName". With
// AnyText even an empty format text replaces the store's own.
OV_PARAM_TEXT(GetSQLTextName, IsKnownSQLTypeName)
OV_PARAM_TEXT(GetSQLIntegerName, IsKnownSQLTypeName)
OV_PARAM_TEXT(GetSQLFloatName, IsKnownSQLTypeName)
OV_PARAM_TEXT(GetSQLBooleanName, IsKnownSQLTypeName)
OV_PARAM_TEXT(GetSQLDateTimeName, IsKnownSQLTypeName)
OV_PARAM_TEXT(GetSQLMemoName, IsKnownSQLTypeName)
OV_PARAM_TEXT(GetDateFormatStr, AnyText)
OV_PARAM_TEXT(GetDBDateFormatStr, AnyText)
OV_PARAM_TEXT(GetTRUEStr, IsBooleanLiteralText)
OV_PARAM_TEXT(GetFALSEStr, IsBooleanLiteralText)
#undef OV_PARAM_TEXT

CSortDBObjectListArray* CDBObjectDatabase::FindCodeTableArray(std::string_view strTableName) const {
    for (int i = 0; i < m_arrCodeTables.GetSize(); ++i) {
        CSortDBObjectListArray* pArray = m_arrCodeTables.GetAt(i);
        if (CompareNoCase(pArray->GetTableName(), strTableName) == 0) {
            return pArray;
        }
    }
    return nullptr;
}

CSortDBObjectArray* CDBObjectDatabase::FindTableArray(std::string_view strTableName) const {
    // This name must match in case too, while code-table names are compared without regard to
    // case.
    if (m_pParams != nullptr && strTableName == m_pParams->GetTableName()) {
        return m_pParams;
    }
    return FindCodeTableArray(strTableName);
}

bool CDBObjectDatabase::ExecuteDataStatements(const std::vector<DBDataStatement>& statements,
                                              std::string& strDriverText) {
    OdbcConnection& connection = GetConnection();
    // Stays empty when SendCommit is off or a transaction is already open. Nothing is undone here
    // then: if the second of three statements fails, the first stays done unless the outer
    // transaction takes it back.
    std::optional<TransactionGuard> transaction;
    // Inside a transaction that is already open the statements belong to it and end with it.
    if (IsSendCommit() && connection.isAutoCommit()) {
        transaction.emplace(connection);
    }
    for (const DBDataStatement& data : statements) {
        OdbcStatement statement(connection);
        // The chain stops at the first step that fails, and the error text is then read from this
        // same statement.
        const bool executed = data.bindParameters
                                  ? statement.prepare(data.sql) && data.bindParameters(statement) && statement.execute()
                                  : statement.executeDirect(data.sql);
        if (!executed) {
            strDriverText = statement.lastError().text;
            return false;
        }
    }
    if (transaction && transaction->isActive() && !transaction->commit()) {
        strDriverText = transaction->lastError().text;
        return false;
    }
    return true;
}

bool CDBObjectDatabase::UpdateValue(DBValuePointer value, int nKind, const std::string& strColumn,
                                    const std::string& strTable, const std::string& strCondition) {
    if (!IsMainThread() || !g_bDatabaseMode) {
        return false;
    }
    const std::optional<std::string> table = QuotedSQLName(strTable, GetDialect());
    const std::optional<std::string> column = QuotedSQLName(strColumn, GetDialect());
    // The plain names serve the failure report alone: when either could not be quoted, the check
    // below returns before anything runs. Table T, column C and condition ID = 5 give, quoting
    // aside, UPDATE T SET C = ? WHERE ID = 5.
    std::string sql = "UPDATE " + table.value_or(strTable) + " SET " + column.value_or(strColumn) + " = ?";
    if (!strCondition.empty()) {
        sql += " WHERE " + strCondition;
    }
    const std::string message = FillMessage("Error setting value in table '%s'!", {strTable});
    CDBColumn bound(strColumn, nKind);
    if (!table || !column || !bound.Bind(value)) {
        ReportFailure(message, {sql}, {});
        return false;
    }
    // The lambda holds bound by reference, so bound has to outlive the last attempt; each attempt
    // binds the same value again to a fresh statement.
    const std::vector<DBDataStatement> statements = {
        {sql, [&bound](OdbcStatement& statement) { return bound.BindParameter(statement, 1); }}};
    std::string driverText;
    const DBAttempt result = RunDBAttempts(*this,
        [&] { return ExecuteDataStatements(statements, driverText) ? DBAttempt::Done : DBAttempt::Retry; });
    if (result != DBAttempt::Done) {
        ReportFailure(driverText, {sql}, {});
        return false;
    }
    return true;
}

SQLDialect DialectOf(const CDBObjectDatabase* pDatabase) {
    return pDatabase != nullptr ? pDatabase->GetDialect() : SQLDialect::Other;
}

void ReportDatabaseFailure(const CDBObjectDatabase* pDatabase, const std::string& strMessage,
                           const std::vector<std::string>& statements, const std::string& strDriverText,
                           bool bShowBox) {
    if (pDatabase != nullptr) {
        pDatabase->ReportFailure(strMessage, statements, strDriverText, bShowBox);
    } else {
        ReportDBFailure(strMessage, statements, strDriverText, bShowBox);
    }
}
