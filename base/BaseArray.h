#pragma once

#include "base/Object.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

// The growable array under every array class of the base library: a count, a capacity and a
// grow-by step, with every element access checked against the count.

template <class T> class CBaseArray : public CObject {
public:
    int GetSize() const { return static_cast<int>(m_items.size()); }
    int GetCount() const { return GetSize(); }
    bool IsEmpty() const { return m_items.empty(); }
    int GetUpperBound() const { return GetSize() - 1; }
    int GetGrowBy() const { return m_nGrowBy; }

    const T &GetAt(int nIndex) const { return m_items[CheckedIndex(nIndex)]; }
    void SetAt(int nIndex, const T &value) { m_items[CheckedIndex(nIndex)] = value; }
    T &operator[](int nIndex) { return m_items[CheckedIndex(nIndex)]; }
    const T &operator[](int nIndex) const { return m_items[CheckedIndex(nIndex)]; }

    int Add(const T &value) {
        MakeRoomFor(m_items.size() + 1);
        m_items.push_back(value);
        return GetUpperBound();
    }

    // An index equal to the count appends.
    void InsertAt(int nIndex, const T &value) {
        if (nIndex < 0 || nIndex > GetSize())
            ThrowOutOfRange(nIndex);
        MakeRoomFor(m_items.size() + 1);
        m_items.insert(m_items.begin() + nIndex, value);
    }

    void RemoveAt(int nIndex, int nCount = 1) {
        if (nIndex < 0 || nCount < 0 || nCount > GetSize() - nIndex)
            ThrowOutOfRange(nIndex);
        m_items.erase(m_items.begin() + nIndex, m_items.begin() + nIndex + nCount);
    }

    // Keeps the capacity and the grow-by step.
    void RemoveAll() { m_items.clear(); }

    // New slots hold the empty value; shrinking keeps the capacity. A negative step keeps the step.
    void SetSize(int nNewSize, int nGrowBy = -1) {
        if (nNewSize < 0)
            throw std::invalid_argument("negative array size " + std::to_string(nNewSize));
        if (nGrowBy >= 0)
            m_nGrowBy = nGrowBy;
        MakeRoomFor(static_cast<std::size_t>(nNewSize));
        m_items.resize(static_cast<std::size_t>(nNewSize));
    }

protected:
    std::size_t CheckedIndex(int nIndex) const {
        if (nIndex < 0 || nIndex >= GetSize())
            ThrowOutOfRange(nIndex);
        return static_cast<std::size_t>(nIndex);
    }

    [[noreturn]] void ThrowOutOfRange(int nIndex) const {
        throw std::out_of_range("index " + std::to_string(nIndex) + " outside an array of " +
                                std::to_string(GetSize()) + " elements");
    }

    // A positive step grows the capacity by that step, as callers that know their batch sizes
    // ask; without one the vector's own geometric growth keeps long runs of appends linear.
    void MakeRoomFor(std::size_t nNeeded) {
        if (nNeeded <= m_items.capacity() || m_nGrowBy <= 0)
            return;
        m_items.reserve(std::max(nNeeded, m_items.capacity() + static_cast<std::size_t>(m_nGrowBy)));
    }

    std::vector<T> m_items;
    int m_nGrowBy = 0;
};

// The bisection of every sorted array: compareAt(i) orders element i against the value sought.
// Without duplicates it stops at the first equal element met; with them it goes on to the lowest
// index of the equal run. When nothing is equal, nIndex is where the value keeps the order.
template <class CompareAt> bool FindSortedPosition(int nCount, bool bDuplicates, CompareAt compareAt, int &nIndex) {
    int lo = 0;
    int hi = nCount - 1;
    bool bFound = false;
    while (hi >= lo) {
        const int mid = lo + (hi - lo) / 2;
        const int c = compareAt(mid);
        if (c < 0) {
            lo = mid + 1;
            continue;
        }
        if (c == 0) {
            if (!bDuplicates) {
                nIndex = mid;
                return true;
            }
            bFound = true;
        }
        hi = mid - 1;
    }
    nIndex = lo;
    return bFound;
}
