#pragma once

#include "base/BaseArray.h"

// An array of doubles: the centres, means and distances that the analyses compute, with the few
// vector operations they need.
class CDoubleArray : public CBaseArray<double> {
public:
    CDoubleArray() = default;
    explicit CDoubleArray(int nSize) { SetSizeZero(nSize); }

    void SetSizeZero(int nSize);
    // Answers the count.
    int SetAllZero();
    // Answers the index; it must lie inside the array.
    int SetAtIndex(int nIndex, double value);

    // The undefined value for an empty array.
    double GetSum() const;
    double GetNorm() const;
    // An empty array throws std::out_of_range.
    double GetMin() const;
    double GetMax() const;

    // Scales to unit norm; an empty array or one of zero norm is left as it is.
    void Normalize();
    // True when every element is zero as measured values compare (also when empty).
    bool IsAllZero() const;

    void Copy(const CDoubleArray &other);
};
