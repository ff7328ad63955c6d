#include "base/SortObArray.h"

#include <cstdint>

int CSortObArray::Compare(const CObject *pElement, const CObject *pSought) const {
    const auto a = reinterpret_cast<std::uintptr_t>(pElement);
    const auto b = reinterpret_cast<std::uintptr_t>(pSought);
    return a < b ? -1 : (a > b ? 1 : 0);
}

bool CSortObArray::FindPosition(const CObject *pSought, int &nIndex) const {
    return FindSortedPosition(
        GetSize(), m_bDuplicates, [&](int i) { return Compare(m_items[static_cast<std::size_t>(i)], pSought); },
        nIndex);
}

int CSortObArray::Find(const CObject *pObject) const {
    int nIndex = -1;
    if (!FindPosition(pObject, nIndex))
        return -1;
    if (!m_bDuplicates)
        return nIndex;
    for (int i = nIndex; i < GetSize() && Compare(GetAt(i), pObject) == 0; ++i) {
        if (GetAt(i) == pObject)
            return i;
    }
    return -1;
}

int CSortObArray::AddSorted(CObject *pObject) {
    // Elements that arrive in ascending order are appended without a search.
    if (IsEmpty())
        return Add(pObject);
    const int nLast = Compare(GetAt(GetUpperBound()), pObject);
    if (nLast < 0)
        return Add(pObject);
    if (nLast == 0)
        return m_bDuplicates ? Add(pObject) : -1;

    int nIndex = -1;
    if (FindPosition(pObject, nIndex) && !m_bDuplicates)
        return -1;
    InsertAt(nIndex, pObject);
    return nIndex;
}

int CSortObArray::AddOrReplace(CObject *pObject, bool bReplace) {
    int nIndex = -1;
    if (FindPosition(pObject, nIndex) && !m_bDuplicates) {
        if (!bReplace)
            return -1;
        CObject *pOld = GetAt(nIndex);
        // Replacing an element by itself must not delete it, and an array that only refers to its
        // elements must not delete one that its owner still holds.
        if (pOld != pObject) {
            SetAt(nIndex, pObject);
            if (IsOwning())
                delete pOld;
        }
        return nIndex;
    }
    InsertAt(nIndex, pObject);
    return nIndex;
}

int CSortObArray::AddIfAbsent(CObject *pObject) {
    int nIndex = -1;
    if (FindPosition(pObject, nIndex))
        return -1;
    InsertAt(nIndex, pObject);
    return nIndex;
}

void CSortObArray::Merge(const CSortObArray &other) {
    ReserveMore(std::max(4, GetSize() + other.GetSize()));
    // A snapshot, so that merging an array into itself walks only what was there before.
    const std::vector<CObject *> incoming = other.m_items;
    for (CObject *pObject : incoming) {
        int nIndex = -1;
        if (FindPosition(pObject, nIndex) && !m_bDuplicates)
            continue;
        InsertAt(nIndex, pObject);
    }
}
