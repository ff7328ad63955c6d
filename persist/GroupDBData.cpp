/*
 * Runs the collected bulk deletes in order and then empties the collection, whatever their
 * outcome.
 */
#include "persist/GroupDBData.h"

#include "persist/DBObjectDatabase.h"
#include "persist/SQLIdentifier.h"
#include "persist/SortDBObjectArray.h"

#include <optional>

bool CGroupDBDataArray::ExecuteDeletes() {
    bool bAllDeleted = true;
    for (int i = 0; i < GetSize(); ++i) {
        const CGroupDBData* pEntry = GetAt(i);
        CSortDBObjectArray* pArray = pEntry->GetArray();
        const CDBObjectDatabase* pDatabase = pArray->GetDatabase();
        const std::optional<std::string> column = QuotedSQLName(pEntry->GetColumn(), DialectOf(pDatabase));
        // DeleteRows stands to the left of && so that an earlier failure cannot keep it from being
        // called.
        bAllDeleted =
            pArray->DeleteRows(column.value_or(pEntry->GetColumn()) + "=" + std::to_string(pEntry->GetValue())) &&
            bAllDeleted;
    }
    DeleteAll();
    return bAllDeleted;
}
