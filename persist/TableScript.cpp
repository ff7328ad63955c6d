// The SQL script that recreates the metabase's tables with their rows on another platform: one CREATE TABLE
// with its primary key per table, then per table a DELETE and one INSERT per row.

#include "base/StringArrays.h"
#include "persist/DBColumn.h"
#include "persist/DBColumnArray.h"
#include "persist/DBObject.h"
#include "persist/DBObjectDatabase.h"
#include "persist/SQLPlatform.h"
#include "persist/SortDBObjectArray.h"

#include <memory>

namespace {

// A statement line: the platform's terminator, and on SQL Server the batch separator on a line of its own.
void AddStatement(CExtStringArray& lines, const std::string& statement, int nPlatform) {
    // Callers pass the bare statement; the terminator is added here alone, so a text that already
    // ended in one would carry it twice.
    lines.Add(statement + GetSQLStatementTerminator(nPlatform));
    if (nPlatform == kSQLPlatformSQLServer) {
        lines.Add(" GO");
    }
}

void AddTableHeader(CExtStringArray& lines, const std::string& table) {
    lines.Add("");
    lines.Add("/****** Table:  " + table + "  ******/");
    lines.Add("");
}

} // namespace

// Describes the columns through a fresh record, not a stored one, so a table without rows still
// gets its CREATE TABLE.
bool CSortDBObjectArray::WriteCreateTableScript(CExtStringArray& lines, int nPlatform) const {
    AddTableHeader(lines, GetTableName());
    const std::unique_ptr<CDBObject> pRecord(NewObject());
    CDBColumnArray columns(GetDatabase());
    columns.SetForInsert(true);
    if (pRecord != nullptr) {
        pRecord->DefineColumns(columns);
    }
    const std::string table = ScriptTableName(GetTableName(), nPlatform);
    std::string idName;
    std::string idDefinition;
    // Without an ID column both texts stay empty: the definition adds nothing to the column list,
    // and the key statement below is skipped.
    if (const CDBColumn* pID = columns.GetIDColumn()) {
        idName = ScriptColumnName(pID->GetName(), nPlatform);
        // The trailing comma lets the column definitions follow directly, so this text has to
        // stand first in the list.
        idDefinition = idName + (nPlatform == kSQLPlatformPostgreSQL ? " integer" : " INTEGER") + " NOT NULL, ";
    }
    AddStatement(lines,
                 "CREATE TABLE " + table + " (" + idDefinition + columns.GetColumnDefinitions(false, nPlatform) + ")",
                 nPlatform);
    // PostgreSQL gets a named primary key. The other platforms get a unique index, which together
    // with NOT NULL on the column keeps the IDs present and distinct.
    if (!idName.empty()) {
        AddStatement(lines,
                     nPlatform == kSQLPlatformPostgreSQL
                         ? "ALTER TABLE " + table + " ADD CONSTRAINT " + table + "_pk PRIMARY KEY (" + idName + ")"
                         : "CREATE UNIQUE INDEX " + table + "_pk_idx ON " + table + " (" + idName + ")",
                     nPlatform);
    }
    return true;
}

bool CSortDBObjectArray::WriteTableDataScript(CExtStringArray& lines, int nPlatform) const {
    AddTableHeader(lines, GetTableName());
    // The old rows go first, so that running the script again does not meet the IDs of its
    // previous run.
    AddStatement(lines, "DELETE FROM " + ScriptTableName(GetTableName(), nPlatform), nPlatform);
    if (GetSize() > 0) {
        lines.Add("");
    }
    for (int i = 0; i < GetSize(); ++i) {
        CDBObject* pRecord = GetRecordAt(i);
        // An invalid record is passed over without failing the table. A failed insert stops the
        // table at once, but the lines added before it stay in the script.
        if (pRecord->IsValid() && !pRecord->WriteInsertScript(lines, nPlatform)) {
            return false;
        }
    }
    return true;
}

bool CDBObject::WriteInsertScript(CExtStringArray& lines, int nPlatform) {
    CDBColumnArray columns(GetDatabase());
    DefineColumns(columns);
    int nIndex = 0;
    // Binding needs the columns that DefineColumns has just set up, and the value list below needs
    // them bound to this record.
    BindColumns(columns, nIndex);
    std::string columnList;
    // The separator goes before each name but the first, so columns A, B and C give "A, B, C".
    // Names and values come from the same column set and must keep the same order.
    for (int c = 0; c < columns.GetSize(); ++c) {
        columnList += (c > 0 ? ", " : "") + ScriptColumnName(columns.GetColumn(c)->GetName(), nPlatform);
    }
    AddStatement(lines,
                 "INSERT INTO " + ScriptTableName(columns.GetTableName(), nPlatform) + " (" + columnList + ") VALUES(" +
                     columns.GetValueList(true) + ")",
                 nPlatform);
    return true;
}

void CDBObjectArrayArray::WriteSchemaScript(CExtStringArray& lines, int nPlatform) const {
    lines.Add("/****** Database schema ******/");
    for (int i = 0; i < GetSize(); ++i) {
        GetArrayAt(i)->WriteCreateTableScript(lines, nPlatform);
    }
}

void CDBObjectArrayArray::WriteDataScript(CExtStringArray& lines, int nPlatform) const {
    lines.Add("/****** Tables Data ******/");
    // The tables follow in the order of the arrays, the same as in WriteSchemaScript.
    for (int i = 0; i < GetSize(); ++i) {
        GetArrayAt(i)->WriteTableDataScript(lines, nPlatform);
    }
}
