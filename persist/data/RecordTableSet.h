#pragma once

// The record-table arrays of one database object, made empty from the registry's rows for its kind and owned
// by it, each answering the database as its own.

#include "persist/data/RecordTableRegistry.h"

#include <memory>
#include <string_view>
#include <vector>

class CRecordTableSet {
public:
    CRecordTableSet(RecordTableHolder kind, CDBObjectDatabase* pDatabase);
    ~CRecordTableSet();
    CRecordTableSet(const CRecordTableSet&) = delete;
    CRecordTableSet& operator=(const CRecordTableSet&) = delete;

    // The array of the table (the exact name), or null when this kind of database does not hold it.
    CSortDBObjectArray* Find(std::string_view strTableName) const;

private:
    std::vector<std::unique_ptr<CSortDBObjectArray>> m_arrays;
};
