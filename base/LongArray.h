#pragma once

#include "base/BaseArray.h"

// An array of longs that can be kept in ascending order: the keys of the sorted maps, the sets of
// record IDs. Duplicates are refused unless allowed.
class CLongArray : public CBaseArray<long> {
public:
    bool AllowsDuplicates() const { return m_bDuplicates; }
    void SetAllowDuplicates(bool bDuplicates) { m_bDuplicates = bDuplicates; }

    // True and the index of an equal element (with duplicates the lowest one), or false and the
    // index at which the value keeps the order.
    bool FindPosition(long nValue, int &nIndex) const;

    // The new element's index, or -1 for a present value when duplicates are not allowed. With
    // duplicates the value goes before its equal run.
    int AddSorted(long nValue);

    // As AddSorted, but a value not below the last element is appended without a search.
    int AddSortedAppend(long nValue);

private:
    bool m_bDuplicates = false;
};
