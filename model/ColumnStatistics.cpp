/*
 * Add gathers sums and extremes in one pass, and Store derives the deviation from the mean of the
 * squares less the squared mean.
 */
#include "model/ColumnStatistics.h"

#include "base/Numbers.h"
#include "persist/data/DBDataColumn.h"

#include <algorithm>
#include <cmath>

void CColumnStatistics::Add(double d) {
    m_dSum += d;
    m_dSquares += d * d;
    m_dMin = m_bAny ? std::min(m_dMin, d) : d;
    m_dMax = m_bAny ? std::max(m_dMax, d) : d;
    m_bAny = true;
}

void CColumnStatistics::Store(CDBDataColumn& record, int nRows, bool bNumbers) const {
    const double dAvg = nRows != 0 ? m_dSum / nRows : 0.0;
    double dVariance = nRows != 0 ? m_dSquares / nRows - dAvg * dAvg : 0.0;
    if (bNumbers && IsEqualDouble(m_dMin, m_dMax)) {
        dVariance = 0.0;
    }
    record.m_dValueMin = m_dMin;
    record.m_dValueMax = m_dMax;
    record.m_dValueAvg = dAvg;
    // Rounding can leave a slightly negative variance, whose root would be NaN.
    record.m_dValueVariability = std::sqrt(std::max(dVariance, 0.0));
}
