/*
 * Compares two histograms over the same categories, cell by cell and through measures of the
 * whole. GetCell turns a source code and an index into one number, and the derived cells are
 * copied into a temporary histogram when a sum, maximum or step count is wanted. The variation and
 * cardinal measures go through MeasurePairAtSource instead, while GetValue picks a source and a
 * statistic from a fixed table. SetSize has to come before the cells are used, since the count
 * starts at -1 and the loops then visit nothing.
 */
#include "kernel/DCCetnost.h"

#include "base/Numbers.h"
#include "kernel/PairSource.h"

#include <algorithm>
#include <cmath>

namespace {

struct ValueRow {
    const char* name;
    const char* description;
    long nSource;
    int nStatistic; // 0 sum, 1 min, 2 max
};

// The position of a row is the index that callers pass. CDKCetnost borrows these names and
// descriptions but works out source and statistic from the index itself, so the grouping by
// source, with sum, minimum and maximum in that order, must stay the same in both classes.
constexpr ValueRow kValues[CDCCetnost::kValueCount] = {
    {"DA-Sum", "Sum of absolute differences of all frequencies between first and second set", kPairDiffAbs, 0},
    {"DA-Min", "Minimal absolute difference of corresponding frequencies from first and second set", kPairDiffAbs, 1},
    {"DA-Max", "Maximal absolute difference of corresponding frequencies from first and second set", kPairDiffAbs, 2},
    {"D%-Sum", "Sum of differences of relative frequencies between first and second set", kPairDiffRel, 0},
    {"D%-Min", "Minimal difference of relative frequencies from first and second set", kPairDiffRel, 1},
    {"D%-Max", "Maximal difference of relative frequencies from first and second set", kPairDiffRel, 2},
    {"RA-Sum", "Sum of ratios of absolute frequencies between first and second set", kPairValRatio, 0},
    {"RA-Min", "Minimal ratio of absolute frequencies from first and second set", kPairValRatio, 1},
    {"RA-Max", "Maximal ratio of absolute frequencies from first and second set", kPairValRatio, 2},
};

// The null result for an index out of range is what lets GetValue return 0 and the two text
// getters return an empty string.
const ValueRow* FindRow(int nIndex) {
    return nIndex >= 0 && nIndex < CDCCetnost::kValueCount ? &kValues[nIndex] : nullptr;
}

} // namespace

void CDCCetnost::SetSize(int nCount) {
    m_nCount = nCount;
    m_first.SetSize(nCount);
    m_second.SetSize(nCount);
}

// The result is signed and in percentage points: 30 of 200 against 10 of 100 is 15% - 10% = 5.
// When either total is 0 the index plays no part, so every cell comes out as 1.
double CDCCetnost::GetRelDiff(int nIndex) const {
    const double dFirstTotal = m_first.GetTotal();
    const double dSecondTotal = m_second.GetTotal();
    if (dFirstTotal == 0.0 || dSecondTotal == 0.0) {
        return 1.0;
    }
    return (m_first.GetAt(nIndex) / dFirstTotal - m_second.GetAt(nIndex) / dSecondTotal) * 100.0;
}

// An empty second cell yields 0 rather than a division by zero. With non-negative frequencies, one
// such category therefore pulls the minimum ratio of its range down to 0.
double CDCCetnost::GetRatio(int nIndex) const {
    const double dSecond = m_second.GetAt(nIndex);
    return IsEqualDouble(dSecond, 0.0) ? 0.0 : m_first.GetAt(nIndex) / dSecond;
}

double CDCCetnost::GetCell(long nSource, int nIndex) const {
    switch (nSource) {
    case kPairFirst: return m_first.GetAt(nIndex);
    case kPairSecond: return m_second.GetAt(nIndex);
    case kPairDiffAbs: return std::fabs(m_first.GetAt(nIndex) - m_second.GetAt(nIndex));
    case kPairDiffRel: return std::fabs(GetRelDiff(nIndex));
    case kPairValRatio: return GetRatio(nIndex);
    default: return 0.0;
    }
}

double CDCCetnost::GetMaxBoth() const {
    return std::max(m_first.GetMax(0, m_nCount - 1), m_second.GetMax(0, m_nCount - 1));
}

CCFCetnost CDCCetnost::GetAbsDiffTable() const {
    // The lower bound of 0 covers the count of -1 that holds before SetSize.
    CCFCetnost table(std::max(m_nCount, 0));
    for (int i = 0; i < m_nCount; ++i) {
        table.SetAt(i, GetCell(kPairDiffAbs, i));
    }
    return table;
}

// Keeps the sign of each difference, unlike GetRelDiffAbsTable, which takes its cells from GetCell
// and so gets absolute values.
CCFCetnost CDCCetnost::GetRelDiffTable() const {
    CCFCetnost table(std::max(m_nCount, 0));
    for (int i = 0; i < m_nCount; ++i) {
        table.SetAt(i, GetRelDiff(i));
    }
    return table;
}

CCFCetnost CDCCetnost::GetRelDiffAbsTable() const {
    CCFCetnost table(std::max(m_nCount, 0));
    for (int i = 0; i < m_nCount; ++i) {
        table.SetAt(i, GetCell(kPairDiffRel, i));
    }
    return table;
}

// On false the table is left untouched, so callers must test the result before using it. The first
// and second histograms are refused too, because the callers send those sources straight to the
// stored histograms.
bool CDCCetnost::CellTable(long nSource, CCFCetnost& table) const {
    if (nSource != kPairDiffAbs && nSource != kPairDiffRel && nSource != kPairValRatio) {
        return false;
    }
    table = CCFCetnost(std::max(m_nCount, 0));
    for (int i = 0; i < m_nCount; ++i) {
        table.SetAt(i, GetCell(nSource, i));
    }
    return true;
}

double CDCCetnost::GetSum(long nSource, int nStart, int nEnd) const {
    if (nSource == kPairFirst || nSource == kPairSecond) {
        return (nSource == kPairFirst ? m_first : m_second).GetSum(nStart, nEnd);
    }
    CCFCetnost cells;
    return CellTable(nSource, cells) ? cells.GetSum(nStart, nEnd) : 0.0;
}

// No source is refused here: the first and second histograms are copied cell by cell like the
// derived ones, and an unknown source fills the copy with zeros.
double CDCCetnost::GetMax(long nSource, int nStart, int nEnd) const {
    CCFCetnost cells(std::max(m_nCount, 0));
    for (int i = 0; i < m_nCount; ++i) {
        cells.SetAt(i, GetCell(nSource, i));
    }
    return cells.GetMax(nStart, nEnd);
}

double CDCCetnost::GetMin(long nSource, int nStart, int nEnd) const {
    m_first.ResolveRange(nStart, nEnd);
    // Clamping after the resolve keeps the loop on cells 0 to m_nCount - 1.
    nStart = std::max(nStart, 0);
    nEnd = std::min(nEnd, m_nCount - 1);
    double dMin = -1.0;
    for (int i = nStart; i <= nEnd; ++i) {
        // The first cell replaces the -1 instead of being compared with it, otherwise -1 would win
        // over every non-negative cell. Cells 4, 2, 7 give 4, then 2, then 2.
        dMin = i == nStart ? GetCell(nSource, i) : std::min(dMin, GetCell(nSource, i));
    }
    return dMin;
}

namespace {

// The exact steps of the derived cells: the cells of the range after resolving it, each against the one before.
template <class IsStep> int CountExactSteps(const CCFCetnost& cells, int nStart, int nEnd, IsStep isStep) {
    cells.ResolveRange(nStart, nEnd);
    nStart = std::max(nStart, 0);
    nEnd = std::min(nEnd, cells.GetSize() - 1);
    int nSteps = 0;
    // Starts at the second cell because each one is compared with its predecessor, so a range of
    // one cell has no steps. Cells 2, 5, 5, 9 with an upward step of 1 give 2: from 2 to 5 and
    // from 5 to 9.
    for (int i = nStart + 1; i <= nEnd; ++i) {
        nSteps += isStep(cells.GetAt(i - 1), cells.GetAt(i)) ? 1 : 0;
    }
    return nSteps;
}

} // namespace

// Equality counts as a step for the derived sources, so with dStep 0 two equal neighbours are
// counted as well.
int CDCCetnost::GetStepsUp(long nSource, int nStart, int nEnd, double dStep, bool bLongest) const {
    if (nSource == kPairFirst || nSource == kPairSecond) {
        return (nSource == kPairFirst ? m_first : m_second).GetStepsUp(nStart, nEnd, dStep, bLongest);
    }
    CCFCetnost cells;
    return CellTable(nSource, cells) ? CountExactSteps(cells, nStart, nEnd,
                                                       [dStep](double dPrev, double dCur) { return dPrev + dStep <= dCur; })
                                     : 0;
}

// For the derived sources a drop of exactly dStep is enough: with dStep 3, going from 10 to 7
// counts and from 10 to 8 does not.
int CDCCetnost::GetStepsDown(long nSource, int nStart, int nEnd, double dStep, bool bLongest) const {
    if (nSource == kPairFirst || nSource == kPairSecond) {
        return (nSource == kPairFirst ? m_first : m_second).GetStepsDown(nStart, nEnd, dStep, bLongest);
    }
    CCFCetnost cells;
    return CellTable(nSource, cells) ? CountExactSteps(cells, nStart, nEnd,
                                                       [dStep](double dPrev, double dCur) { return dPrev - dStep >= dCur; })
                                     : 0;
}

int CDCCetnost::GetStepsUpRelative(long nSource, int nStart, int nEnd, double dFraction, bool bLongest) const {
    if (nSource == kPairFirst || nSource == kPairSecond) {
        return (nSource == kPairFirst ? m_first : m_second).GetStepsUpRelative(nStart, nEnd, dFraction, bLongest);
    }
    CCFCetnost cells;
    return CellTable(nSource, cells) ? CountExactSteps(cells, nStart, nEnd,
                                                       [dFraction](double dPrev, double dCur) {
                                                           // A previous cell of 0 has no relative growth and is
                                                           // skipped, which also avoids the division. The
                                                           // comparison is strict: with dFraction 0.5, a rise
                                                           // from 4 to 6 is exactly 0.5 and does not count,
                                                           // while 4 to 7 gives 0.75 and does.
                                                           return dPrev != 0.0 && dFraction < dCur / dPrev - 1.0;
                                                       })
                                     : 0;
}

int CDCCetnost::GetStepsDownRelative(long nSource, int nStart, int nEnd, double dFraction, bool bLongest) const {
    if (nSource == kPairFirst || nSource == kPairSecond) {
        return (nSource == kPairFirst ? m_first : m_second).GetStepsDownRelative(nStart, nEnd, dFraction, bLongest);
    }
    CCFCetnost cells;
    return CellTable(nSource, cells) ? cells.GetStepsDownRelative(nStart, nEnd, dFraction, bLongest) : 0;
}

// The measure is passed as a function of a single histogram, so the same helper can apply it to
// whichever histogram or pair of histograms the source calls for. The three methods below follow
// the same pattern.
double CDCCetnost::GetVariationRatio(long nSource) const {
    return MeasurePairAtSource(*this, nSource, [](const CCFCetnost& table) { return table.GetVariationRatio(); });
}

double CDCCetnost::GetNominalVariation(long nSource) const {
    return MeasurePairAtSource(*this, nSource, [](const CCFCetnost& table) { return table.GetNominalVariation(); });
}

double CDCCetnost::GetDiscreteOrdinalVariation(long nSource) const {
    return MeasurePairAtSource(*this, nSource, [](const CCFCetnost& table) { return table.GetDiscreteOrdinalVariation(); });
}

double CDCCetnost::GetCardinalValue(long nSource, int nKind, const CCategoryValues& values) const {
    return MeasurePairAtSource(
        *this, nSource, [nKind, &values](const CCFCetnost& table) { return table.GetCardinalValue(nKind, values); });
}

// Index 4, for example, selects the relative differences with statistic 1, so it returns GetMin
// over all categories.
double CDCCetnost::GetValue(int nIndex) const {
    const ValueRow* pRow = FindRow(nIndex);
    if (pRow == nullptr) {
        return 0.0;
    }
    switch (pRow->nStatistic) {
    case 0: return GetSum(pRow->nSource, 0, m_nCount - 1);
    case 1: return GetMin(pRow->nSource, 0, m_nCount - 1);
    default: return GetMax(pRow->nSource, 0, m_nCount - 1);
    }
}

std::string CDCCetnost::GetValueName(int nIndex) {
    const ValueRow* pRow = FindRow(nIndex);
    // The null test must come first, since a std::string cannot be built from a missing row.
    return pRow != nullptr ? pRow->name : std::string();
}

std::string CDCCetnost::GetValueDescription(int nIndex) {
    const ValueRow* pRow = FindRow(nIndex);
    return pRow != nullptr ? pRow->description : std::string();
}
