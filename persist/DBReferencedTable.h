#pragma once

#include "base/Object.h"

// What a reference column needs of the record array of the table it refers to: the record of an ID when a
// row is loaded, and the ID of a referenced record when a row is written. The sorted record arrays provide it.
class CDBReferencedTable {
public:
    virtual ~CDBReferencedTable() = default;

    // The record with that ID, or null.
    virtual CObject* FindRecordByID(long nID) const = 0;
    // The ID of a record of this table.
    virtual long GetRecordID(const CObject& record) const = 0;
};
