/*
 * Moves a stored result row to a new ID by inserting it again and then deleting the row under the
 * old ID.
 */
#include "persist/tasks/ResultRows.h"

#include "persist/DBObjectDatabase.h"
#include "persist/DatabaseMode.h"
#include "persist/SQLIdentifier.h"
#include "persist/SortDBObjectArray.h"

#include <string>

bool StoreUnderNewID(CDBObject& record, long nNewID) {
    const long nOldID = record.GetID();
    record.SetID(nNewID);
    // Inserting before deleting means that a failed INSERT loses nothing.
    if (!record.DBInsertOnly()) {
        record.SetID(nOldID);
        return false;
    }
    if (!g_bDatabaseMode || g_bRowWritesSuspended) {
        return true;
    }
    CSortDBObjectArray* pTable = FindRecordTable(record);
    if (pTable == nullptr) {
        return false;
    }
    const std::string strIDColumn = record.ColumnIDNameSQL();
    // A name that cannot be quoted is used as it is.
    const std::string strColumn = QuotedSQLName(strIDColumn, DialectOf(pTable->GetDatabase())).value_or(strIDColumn);
    return pTable->DeleteRows(strColumn + "=" + std::to_string(nOldID));
}
