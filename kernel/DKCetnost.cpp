/*
 * Compares two frequency tables of the same shape, the two-dimensional counterpart of CDCCetnost.
 * GetCell gives one value for a source and a position; FoldCells runs over a rectangle of such
 * values for the sum, minimum and maximum without building a table, and MakeTable builds full
 * difference tables. The statistical measures hand a function of one table to MeasurePairAtSource.
 * SetSize gives both tables the same dimensions, which the shared loops and rectangles rely on.
 */
#include "kernel/DKCetnost.h"

#include "base/Numbers.h"
#include "kernel/DCCetnost.h"
#include "kernel/PairSource.h"

#include <algorithm>
#include <cmath>

namespace {

// The values by index, three statistics of each of three cell sources, as the SDCF pair has them.
constexpr long kValueSources[] = {kPairDiffAbs, kPairDiffRel, kPairValRatio};
constexpr int kDiffAbsMax = 2;

} // namespace

void CDKCetnost::SetSize(int nRows, int nCols) {
    m_nRows = nRows;
    m_nCols = nCols;
    m_first.SetSize(nRows, nCols);
    m_second.SetSize(nRows, nCols);
}

// A cell of 20 out of 50 against 5 out of 25 gives 40 - 20 = 20 percentage points, with the sign
// kept.
double CDKCetnost::GetRelDiff(int nRow, int nCol) const {
    const double dFirstTotal = m_first.GetTotal();
    const double dSecondTotal = m_second.GetTotal();
    if (dFirstTotal == 0.0 || dSecondTotal == 0.0) {
        return 1.0;
    }
    return (m_first.GetAt(nRow, nCol) / dFirstTotal - m_second.GetAt(nRow, nCol) / dSecondTotal) * 100.0;
}

double CDKCetnost::GetRatio(int nRow, int nCol) const {
    const double dSecond = m_second.GetAt(nRow, nCol);
    return IsEqualDouble(dSecond, 0.0) ? 0.0 : m_first.GetAt(nRow, nCol) / dSecond;
}

double CDKCetnost::GetCell(long nSource, int nRow, int nCol) const {
    switch (nSource) {
    case kPairFirst: return m_first.GetAt(nRow, nCol);
    case kPairSecond: return m_second.GetAt(nRow, nCol);
    case kPairDiffAbs: return std::fabs(m_first.GetAt(nRow, nCol) - m_second.GetAt(nRow, nCol));
    case kPairDiffRel: return std::fabs(GetRelDiff(nRow, nCol));
    case kPairValRatio: return GetRatio(nRow, nCol);
    default: return 0.0;
    }
}

// Covers the full table, whatever rectangle a caller may be interested in; make receives the row
// first and then the column.
template <class Make> CKLCetnost CDKCetnost::MakeTable(Make make) const {
    CKLCetnost table(m_nRows, m_nCols);
    for (int i = 0; i < m_nRows; ++i) {
        for (int j = 0; j < m_nCols; ++j) {
            table.SetAt(i, j, make(i, j));
        }
    }
    return table;
}

CKLCetnost CDKCetnost::GetAbsDiffTable() const {
    return MakeTable([this](int i, int j) { return GetCell(kPairDiffAbs, i, j); });
}

CKLCetnost CDKCetnost::GetRelDiffTable() const {
    return MakeTable([this](int i, int j) { return GetRelDiff(i, j); });
}

CKLCetnost CDKCetnost::GetRelDiffAbsTable() const {
    return MakeTable([this](int i, int j) { return GetCell(kPairDiffRel, i, j); });
}

// The rectangle is a copy, so resolving and clamping never change the caller's. When no cell
// remains, dStart comes back unchanged: 0 for the sum and maximum, -1 for the minimum.
template <class Fold> double CDKCetnost::FoldCells(long nSource, SKLRect rect, double dStart, Fold fold) const {
    m_first.ResolveRange(rect);
    double dResult = dStart;
    for (int i = std::max(rect.nRow1, 0); i <= std::min(rect.nRow2, m_nRows - 1); ++i) {
        for (int j = std::max(rect.nCol1, 0); j <= std::min(rect.nCol2, m_nCols - 1); ++j) {
            dResult = fold(dResult, GetCell(nSource, i, j));
        }
    }
    return dResult;
}

double CDKCetnost::GetSum(long nSource, SKLRect rect) const {
    return FoldCells(nSource, rect, 0.0, [](double sum, double cell) { return sum + cell; });
}

// Starting from 0 means the result is never below 0.
double CDKCetnost::GetMax(long nSource, SKLRect rect) const {
    return FoldCells(nSource, rect, 0.0, [](double max, double cell) { return std::max(max, cell); });
}

// The marker cannot be mistaken for a cell of the two difference sources, since those are absolute
// values.
double CDKCetnost::GetMin(long nSource, SKLRect rect) const {
    // -1 until the first cell is seen.
    return FoldCells(nSource, rect, -1.0,
                     [](double min, double cell) { return min == -1.0 ? cell : std::min(min, cell); });
}

// The same rectangle is used for any table the helper measures, so results from both tables
// describe the same cells. The measures that follow work alike.
double CDKCetnost::GetChiSquare(long nSource, SKLRect rect) const {
    return MeasurePairAtSource(*this, nSource, [&rect](const CKLCetnost& t) { return t.GetChiSquare(rect); });
}

double CDKCetnost::GetFncS(long nSource, SKLRect rect) const {
    return MeasurePairAtSource(*this, nSource, [&rect](const CKLCetnost& t) { return t.GetFncS(rect); });
}

double CDKCetnost::GetConditionalEntropy(long nSource, SKLRect rect) const {
    return MeasurePairAtSource(*this, nSource, [&rect](const CKLCetnost& t) { return t.GetConditionalEntropy(rect); });
}

double CDKCetnost::GetMutualInformation(long nSource, SKLRect rect) const {
    return MeasurePairAtSource(*this, nSource, [&rect](const CKLCetnost& t) { return t.GetMutualInformation(rect); });
}

double CDKCetnost::GetInformationDependence(long nSource, SKLRect rect) const {
    return MeasurePairAtSource(*this, nSource, [&rect](const CKLCetnost& t) { return t.GetInformationDependence(rect); });
}

double CDKCetnost::GetAIC(long nSource, SKLRect rect) const {
    return MeasurePairAtSource(*this, nSource, [&rect](const CKLCetnost& t) { return t.GetAIC(rect); });
}

double CDKCetnost::GetCramerV(long nSource, SKLRect rect) const {
    return MeasurePairAtSource(*this, nSource, [&rect](const CKLCetnost& t) { return t.GetCramerV(rect); });
}

double CDKCetnost::GetKendallTauB(long nSource, SKLRect rect, bool bAbsolute) const {
    const auto tau = [&rect, bAbsolute](const CKLCetnost& t) { return t.GetKendallTauB(rect, bAbsolute); };
    // The ratio is formed here so that a zero coefficient in the second table gives 0. Otherwise
    // 0.6 against 0.3 gives 2, and bAbsolute has already been applied to both sides before the
    // division.
    if (nSource == kPairValRatio) {
        const double dSecond = tau(m_second);
        return IsEqualDouble(dSecond, 0.0) ? 0.0 : tau(m_first) / dSecond;
    }
    return MeasurePairAtSource(*this, nSource, tau);
}

double CDKCetnost::GetValue(int nIndex) const {
    if (nIndex < 0 || nIndex >= kValueCount) {
        return 0.0;
    }
    // Index 7 gives 7 / 3 = 2, the ratios, and 7 % 3 = 1, the minimum, which agrees with the row
    // that CDCCetnost names for 7.
    const long nSource = kValueSources[nIndex / 3];
    const SKLRect whole = m_first.GetWhole();
    switch (nIndex % 3) {
    case 0: return GetSum(nSource, whole);
    case 1: return GetMin(nSource, whole);
    default: return GetMax(nSource, whole);
    }
}

// Sharing the names is correct only while kValueSources and the order of statistics in GetValue
// match the rows in CDCCetnost.
std::string CDKCetnost::GetValueName(int nIndex) {
    return CDCCetnost::GetValueName(nIndex);
}

std::string CDKCetnost::GetValueDescription(int nIndex) {
    if (nIndex == kDiffAbsMax) {
        return "Maximal absolute difference of correspondint frequencies from first and second set";
    }
    return CDCCetnost::GetValueDescription(nIndex);
}
