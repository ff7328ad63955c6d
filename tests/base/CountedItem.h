#pragma once

#include "base/SortObArray.h"
#include "base/TypedObArray.h"

// An array element that counts its live instances, so that a test sees exactly what an array
// deleted and what it left alone.
class CCountedItem : public CObject {
public:
    explicit CCountedItem(int nKey) : m_nKey(nKey) { ++s_nLive; }
    ~CCountedItem() override { --s_nLive; }

    int m_nKey;
    static inline int s_nLive = 0;
};

// Items ordered by key.
class CCountedItemArray : public CTypedObArray<CCountedItem> {
public:
    explicit CCountedItemArray(bool bDuplicates = false) { SetAllowDuplicates(bDuplicates); }

    int Compare(const CObject *pElement, const CObject *pSought) const override {
        return static_cast<const CCountedItem *>(pElement)->m_nKey - static_cast<const CCountedItem *>(pSought)->m_nKey;
    }
};
