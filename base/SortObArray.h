#pragma once

#include "base/ExtObArray.h"

// The owning array kept in the order of a virtual comparison and searched by bisection. Derived
// arrays override Compare and, where they need it, allow duplicates or clear the owning flag.
class CSortObArray : public CExtObArray {
public:
    CSortObArray() = default;

    bool AllowsDuplicates() const { return m_bDuplicates; }
    void SetAllowDuplicates(bool bDuplicates) { m_bDuplicates = bDuplicates; }

    // Negative, zero or positive as pElement sorts before, with or after pSought. The base orders
    // by address.
    virtual int Compare(const CObject *pElement, const CObject *pSought) const;

    // True and the index of an equal element (with duplicates the lowest one of the equal run), or
    // false and the index at which pSought keeps the order.
    bool FindPosition(const CObject *pSought, int &nIndex) const;

    // Without duplicates the index of an equal element, whichever object it is; with duplicates
    // the index of pObject itself within its equal run. -1 when none.
    int Find(const CObject *pObject) const override;

    // Each answers the new element's index, or -1 when it was refused.
    int AddSorted(CObject *pObject);
    int AddOrReplace(CObject *pObject, bool bReplace);
    int AddIfAbsent(CObject *pObject);

    // Inserts the other array's elements at their places, skipping equal ones unless duplicates
    // are allowed. The other array keeps its elements: only one of the two may own them.
    void Merge(const CSortObArray &other);

private:
    bool m_bDuplicates = false;
};
