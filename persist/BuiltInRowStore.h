#pragma once

// The one step that stores a built-in row: a row that every program loading a metabase stores when it finds it
// missing (the parameters, code-table rows, root groups, built-in accounts). Several programs load one metabase at
// the same moment (checks of the template, poolers opening it), so the step writes the row only where the table
// holds none with the row's key, and reads the stored row back into the record, in one transaction: the row is
// stored once, and every program's record holds it, with the ID of the program that stored it.

#include "persist/DBObject.h"

#include <span>
#include <string>

class CDBColumn;
class CDBColumnArray;

// The column of the insert columns that the key names: the ID column, or the name column of the parameter rows;
// null for no key, or a table without the column.
const CDBColumn* FindBuiltInRowKey(const CDBColumnArray& columns, BuiltInRowKey key);

// The statement of a failed step and the driver's text about it.
struct BuiltInRowFailure {
    std::string sql;
    std::string driverText;
};

// Stores the built-in rows of the records, all of one table, where the table holds none with the row's key: in one
// transaction under one lock, so the rows a new metabase lacks cost a few statements per table. Each record is
// bound to the columns in turn; one whose row another program stored first reads that row back. False with the
// failure when a statement failed, and then nothing of the step is kept.
bool StoreBuiltInRows(CDBObjectDatabase& database, std::span<CDBObject* const> records, CDBColumnArray& columns,
                      const CDBColumn& key, BuiltInRowFailure& failure);
