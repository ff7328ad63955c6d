#pragma once

#include "base/BaseArray.h"

// The array of object pointers that every subsystem keeps its objects in. While its owning flag
// is set, destroying the array deletes the elements; with the flag clear it only refers to them.
class CExtObArray : public CBaseArray<CObject *> {
public:
    CExtObArray() = default;
    CExtObArray(const CExtObArray &) = delete;
    CExtObArray &operator=(const CExtObArray &) = delete;
    ~CExtObArray() override;

    bool IsOwning() const { return m_bOwning; }
    void SetOwning(bool bOwning) { m_bOwning = bOwning; }

    // The index of the element that is this very object, or -1.
    virtual int Find(const CObject *pObject) const;

    // Deletes every element whatever the owning flag says; capacity and grow-by stay.
    void DeleteAll();

    // Capacity of at least nSize with the count unchanged; a negative step keeps the step.
    void Reserve(int nSize, int nGrowBy);
    // Room for nMore elements beyond the count.
    void ReserveMore(int nMore);

private:
    bool m_bOwning = true;
};
