/*
 * Keeps a use count for each element of a sorted array by changing the array and the counts at the
 * same index.
 */
#include "base/ArrayGuards.h"

CBatchGrowObArray::CBatchGrowObArray(CExtObArray *pArray, int nExpected) : m_pArray(pArray) {
    if (m_pArray)
        m_pArray->ReserveMore(std::max(nExpected, 4));
}

CObjDelWrapper::CObjDelWrapper(CObject *pObject) {
    if (pObject)
        m_array.Add(pObject);
}

int CMultiRefGuard::AddRef(CObject *pObject) {
    int nIndex = -1;
    if (m_array.FindPosition(pObject, nIndex)) {
        ++m_counts[nIndex];
        return nIndex;
    }
    // On a miss nIndex is the place that keeps the order; inserting both there keeps m_counts[i]
    // paired with m_array[i].
    m_array.InsertAt(nIndex, pObject);
    m_counts.InsertAt(nIndex, 1);
    return nIndex;
}

int CMultiRefGuard::Release(CObject *pObject) {
    int nIndex = -1;
    if (!m_array.FindPosition(pObject, nIndex))
        return -1;
    if (m_counts[nIndex] > 1) {
        --m_counts[nIndex];
        return nIndex;
    }
    m_array.RemoveAt(nIndex);
    m_counts.RemoveAt(nIndex);
    return nIndex;
}
