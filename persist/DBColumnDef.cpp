/*
 * Turns the constant rows of a record class into heap-allocated column objects, which the given
 * array then owns.
 */
#include "persist/DBColumnDef.h"

#include "persist/DBColumnArray.h"

void AddColumnDefs(CDBColumnArray& columns, std::span<const DBColumnDef> defs) {
    for (const DBColumnDef& def : defs) {
        if (def.insertOnly && !columns.IsForInsert()) {
            continue;
        }
        CDBColumn* pColumn = nullptr;
        // The array accessor wins over a table name when a row has both; notLoaded reaches only
        // plain value columns.
        if (def.referencedArray != nullptr) {
            pColumn = new CDBColumnRef(def.name, def.referencedArray(columns.GetDatabase()), def.tag);
        } else if (def.referencedTable != nullptr) {
            pColumn = new CDBColumnRefIndirect(def.name, def.referencedTable, def.tag);
        } else {
            pColumn = new CDBColumn(def.name, def.kind, def.tag, def.notLoaded);
        }
        pColumn->SetBinder(def.member);
        columns.AddColumn(pColumn);
    }
}
