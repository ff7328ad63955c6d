#pragma once

// The infinity flags of stored values. The array remembers its Finite row, which every finite value refers
// to, so that the value records reach it without a lookup.

#include "persist/DBCodeTableRow.h"

class CSortDBInfinityTypeArray : public CSortDBCodeTableArray {
public:
    CSortDBInfinityTypeArray();

    // Also when the row-count test then fails, the Finite row is the one the load just added or updated.
    bool AddDefaultRows() override;
    // Valid while the array holds the row; null before the first load.
    CDBObjectList* GetFiniteRow() const { return m_pFinite; }

private:
    CDBObjectList* m_pFinite = nullptr;
};

// The row with this ID in the database's infinity table, or null. A complete table's first row is the Finite
// row, so the most frequent question costs one comparison.
CDBCodeTableRow* FindDBInfinityTypeInDatabase(long nID, const CDBObjectDatabase* pDatabase);
