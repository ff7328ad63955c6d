#pragma once

// The columns whose value is one SQL expression over the analysed database (a database field, an expression, a
// part of a date): instead of reading row by row they ask the database, with one statement ordered by the
// table's primary key for the values and aggregate statements for the statistics.

#include "model/OVDataColumn.h"

class COVDataColumnSQLBase : public COVDataColumn {
public:
    using COVDataColumn::COVDataColumn;

    // The minimum, maximum and average of the values (of the texts' lengths for a text column), for numbers
    // also their standard deviation; for a Boolean column the counts of false and true rows and the share of
    // the true ones; for dates the earliest and latest as day numbers. Stored in the record, which is then
    // ready. False, with the column no longer ready and the message reported, when a statement fails.
    bool LoadStatInfo() override;
};
