/*
 * Adds filling, sums, norm, extremes and scaling to the array of doubles. Sum and norm answer an
 * empty array with the undefined value, while the extremes throw.
 */
#include "base/DoubleArray.h"

#include "base/Numbers.h"

#include <cmath>
#include <numeric>

void CDoubleArray::SetSizeZero(int nSize) {
    SetSize(nSize);
    SetAllZero();
}

int CDoubleArray::SetAllZero() {
    std::fill(m_items.begin(), m_items.end(), 0.0);
    return GetSize();
}

int CDoubleArray::SetAtIndex(int nIndex, double value) {
    SetAt(nIndex, value);
    return nIndex;
}

double CDoubleArray::GetSum() const {
    if (IsEmpty())
        return kUndefinedDouble;
    return std::accumulate(m_items.begin(), m_items.end(), 0.0);
}

double CDoubleArray::GetNorm() const {
    if (IsEmpty())
        return kUndefinedDouble;
    double sumOfSquares = 0.0;
    for (const double x : m_items)
        sumOfSquares += x * x;
    return std::sqrt(sumOfSquares);
}

double CDoubleArray::GetMin() const {
    // For an empty range min_element returns the end iterator, which must not be dereferenced.
    if (IsEmpty())
        ThrowOutOfRange(0);
    return *std::min_element(m_items.begin(), m_items.end());
}

double CDoubleArray::GetMax() const {
    if (IsEmpty())
        ThrowOutOfRange(0);
    return *std::max_element(m_items.begin(), m_items.end());
}

void CDoubleArray::Normalize() {
    if (IsEmpty())
        return;
    const double norm = GetNorm();
    // Guards the division below. Otherwise the elements 3 and 4, with norm 5, become 0.6 and 0.8.
    if (IsEqualDouble(norm, 0.0))
        return;
    for (double &x : m_items)
        x /= norm;
}

bool CDoubleArray::IsAllZero() const {
    return std::all_of(m_items.begin(), m_items.end(), [](double x) { return IsEqualDouble(x, 0.0); });
}

void CDoubleArray::Copy(const CDoubleArray &other) {
    // Only the elements are taken over; this array keeps its own grow step.
    if (&other != this)
        m_items = other.m_items;
}
