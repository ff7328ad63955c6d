#pragma once

// The IDs a table holds, as a new record's ID is judged against them.

#include <optional>

class CDBColumnArray;
class CDBObjectDatabase;

// The largest ID stored in the table of the columns, which have an ID column (0 when the table is empty); none,
// logged, when the query fails.
std::optional<long> LargestStoredID(CDBObjectDatabase& database, const CDBColumnArray& columns);
