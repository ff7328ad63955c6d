#pragma once

#include "persist/DBObject.h"
#include "persist/SortDBObjectArray.h"

#include <cstdint>

// A record with an order number among its siblings (column "Ord"): cedents, literals, grid rows.
class CDBObjectOrder : public CDBObject {
public:
    CDBObjectOrder() = default;
    // Ord -1.
    explicit CDBObjectOrder(long nID) : CDBObject(nID) {}
    CDBObjectOrder(long nID, long nOrd) : CDBObject(nID), m_nOrd(static_cast<std::int32_t>(nOrd)) {}

    void DefineColumns(CDBColumnArray& columns) const override;
    int GetDBObjectType() const override { return 4; }

    // Moves the record to another place among its siblings, unlinking it first and linking it again so that the
    // owner's arrays stay in order; nothing when the number is the same. Nothing is stored.
    void SetOrd(long nOrd);

    // The ID column, "Ord".
    static void DefineTableColumns(CDBColumnArray& columns);

    std::int32_t m_nOrd = -1;
};

// A view of ordered records sorted by Ord, then by ID; it does not own them.
class CSortDBObjectOrderOrderArray : public CSortDBObjectArray {
public:
    CSortDBObjectOrderOrderArray() { SetOwning(false); }

    int Compare(const CObject* pElement, const CObject* pSought) const override;
    virtual int CompareByOrd(const CDBObjectOrder* pElement, const CDBObjectOrder* pSought) const;
};
