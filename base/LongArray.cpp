/*
 * Keeps longs in ascending order by inserting each at the index that the sorted search gives.
 */
#include "base/LongArray.h"

bool CLongArray::FindPosition(long nValue, int &nIndex) const {
    return FindSortedPosition(
        GetSize(), m_bDuplicates,
        [&](int i) {
            const long nElement = m_items[static_cast<std::size_t>(i)];
            // Compared instead of subtracted, since the difference of two distant longs can
            // overflow.
            return nElement < nValue ? -1 : (nElement > nValue ? 1 : 0);
        },
        nIndex);
}

int CLongArray::AddSorted(long nValue) {
    int nIndex = -1;
    if (FindPosition(nValue, nIndex) && !m_bDuplicates)
        return -1;
    InsertAt(nIndex, nValue);
    return nIndex;
}

int CLongArray::AddSortedAppend(long nValue) {
    // With 3 and 7 stored, 5 takes the search and lands at index 1, while 9 is appended directly.
    if (!IsEmpty() && nValue < m_items.back())
        return AddSorted(nValue);
    if (!IsEmpty() && nValue == m_items.back() && !m_bDuplicates)
        return -1;
    return Add(nValue);
}
