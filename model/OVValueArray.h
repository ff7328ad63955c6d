#pragma once

// The arrays of typed values: a plain list (a column's cached values, in row order) and the sorted set of
// distinct values of a category or a value list, with the searches that test a plain number, text or truth
// value against it.

#include "base/TypedObArray.h"
#include "model/OVValue.h"
#include "model/SortDBWrapArray.h"

#include <cstdint>
#include <string_view>

// In the order values are added, equal ones allowed. It does not own its values until SetOwning(true); an owning
// array frees its values, and they their unstored records, without deleting any row.
class COVValueArray : public CTypedObArray<COVValue, CDBWrapArray> {
public:
    COVValueArray() { SetOwning(false); }
};

// Owning, in the order of CompareValues, without equal values.
class CSortOVValueArray : public CTypedObArray<COVValue, CSortDBWrapArray> {
public:
    int Compare(const CObject* pElement, const CObject* pSought) const override;
    // Not sorted by identifier: a linear search.
    bool FindIDPos(int nID, int& nIndex) const override;

    // Bisections by the field of the kind, compared with the argument: integers and doubles exactly (no
    // tolerance), texts without regard to case, false before true. A NULL or minus-infinity element counts as
    // below every argument, a plus-infinity element above.
    bool ContainsLong(std::int32_t nValue) const;
    bool ContainsDouble(double dValue) const;
    bool ContainsBool(bool bValue) const;
    bool ContainsString(std::string_view text) const;
    // True and the position of an equal value, or false and the position where it would stand.
    bool FindValue(const COVValue& value, int& nIndex) const;
    bool HasNullValue() const;
};

// Appends a copy of every source value to the destination; false at the first value that cannot be copied.
bool CopyValueArray(CExtObArray& destination, const CExtObArray& source);
