#pragma once

#include "base/LongArray.h"
#include "base/SortObArray.h"

// Small objects around the object arrays: room reserved for a batch of insertions, one object
// deleted at the end of a scope, and use counts over the elements of a sorted array.

// Reserves room for a batch of insertions into an array (a null array is left alone).
class CBatchGrowObArray {
public:
    CBatchGrowObArray(CExtObArray *pArray, int nExpected);
    CBatchGrowObArray(const CBatchGrowObArray &) = delete;
    CBatchGrowObArray &operator=(const CBatchGrowObArray &) = delete;

private:
    CExtObArray *m_pArray;
};

// Reserves room for a batch with a grow-by step of its own for the scope; at its end the array
// gets back the step it had, keeping its count and capacity. A step of -1 keeps the step.
template <class TArray> class CBatchSizeGrowArray {
public:
    CBatchSizeGrowArray(TArray *pArray, int nExpected, int nGrowBy)
        : m_pArray(pArray), m_nOldGrowBy(pArray ? pArray->GetGrowBy() : 0) {
        if (m_pArray)
            m_pArray->Reserve(m_pArray->GetSize() + nExpected, nGrowBy);
    }
    CBatchSizeGrowArray(const CBatchSizeGrowArray &) = delete;
    CBatchSizeGrowArray &operator=(const CBatchSizeGrowArray &) = delete;
    ~CBatchSizeGrowArray() {
        if (m_pArray)
            m_pArray->SetSize(m_pArray->GetSize(), m_nOldGrowBy);
    }

private:
    TArray *m_pArray;
    int m_nOldGrowBy;
};

// Deletes the one object it was given when it goes out of scope (null: nothing).
class CObjDelWrapper : public CObject {
public:
    explicit CObjDelWrapper(CObject *pObject);

private:
    CExtObArray m_array;
};

// A use count per element of a sorted array that it does not own: the first reference inserts
// the object, the last release removes it again without deleting it.
class CMultiRefGuard : public CObject {
public:
    explicit CMultiRefGuard(CSortObArray &array) : m_array(array) {}
    CMultiRefGuard(const CMultiRefGuard &) = delete;
    CMultiRefGuard &operator=(const CMultiRefGuard &) = delete;

    // The object's index in the guarded array.
    int AddRef(CObject *pObject);
    // The object's index before the release, or -1 when it is not in the guarded array.
    int Release(CObject *pObject);

private:
    CSortObArray &m_array;
    CLongArray m_counts; // m_counts[i] belongs to m_array[i]
};
