#pragma once

// The two histograms of an SDCF rule: the attribute's histogram on the rows of the first set and on those of the
// second set, over the same categories. A source code says what a measure is taken of: 1 the first histogram, 2
// the second, 3 the histogram of absolute differences, 4 that of differences of relative frequencies in percent,
// 5 the difference of the measure on the two histograms, 6 its absolute value, 7 their ratio (first over second),
// 8 the higher of the two ratios. The hypotheses report 9 values of the pair by index.

#include "kernel/CFCetnost.h"

#include <string>

class CDCCetnost : public CObject {
public:
    // The number of values by index (0 to 8).
    static constexpr int kValueCount = 9;

    // Both histograms sized to the count, all 0.
    void SetSize(int nCount);
    int GetSize() const { return m_nCount; }
    const CCFCetnost& GetFirst() const { return m_first; }
    const CCFCetnost& GetSecond() const { return m_second; }
    CCFCetnost& GetFirst() { return m_first; }
    CCFCetnost& GetSecond() { return m_second; }

    // (f1/t1 - f2/t2) * 100; 1 when either histogram is empty.
    double GetRelDiff(int nIndex) const;
    // f1/f2; 0 where f2 is 0.
    double GetRatio(int nIndex) const;
    // The cell of sources 1, 2, 3, 4 (the absolute relative difference) and 7 (the ratio); 0 for the others.
    double GetCell(long nSource, int nIndex) const;
    // The larger of the two histograms' largest frequencies.
    double GetMaxBoth() const;
    CCFCetnost GetAbsDiffTable() const;
    CCFCetnost GetRelDiffTable() const;
    CCFCetnost GetRelDiffAbsTable() const;

    // Over the range resolved against the pair's count; sources 1, 2, 3, 4 and 7, else 0. The smallest cell is
    // -1 for an empty range.
    double GetSum(long nSource, int nStart, int nEnd) const;
    double GetMax(long nSource, int nStart, int nEnd) const;
    double GetMin(long nSource, int nStart, int nEnd) const;
    // Sources 1 and 2 are the histogram's counts. Sources 3, 4 and 7 compare the cells exactly and count every
    // step, except the relative decrease, which compares as the histogram does and may count the longest run.
    // Any other source has no steps.
    int GetStepsUp(long nSource, int nStart, int nEnd, double dStep, bool bLongest) const;
    int GetStepsDown(long nSource, int nStart, int nEnd, double dStep, bool bLongest) const;
    int GetStepsUpRelative(long nSource, int nStart, int nEnd, double dFraction, bool bLongest) const;
    int GetStepsDownRelative(long nSource, int nStart, int nEnd, double dFraction, bool bLongest) const;

    // The measure at the source; the undefined value for a source outside 1 to 8.
    double GetVariationRatio(long nSource) const;
    double GetNominalVariation(long nSource) const;
    double GetDiscreteOrdinalVariation(long nSource) const;
    double GetCardinalValue(long nSource, int nKind, const CCategoryValues& values) const;

    // Any index outside 0 to kValueCount - 1 gives 0.
    double GetValue(int nIndex) const;
    static std::string GetValueName(int nIndex);
    static std::string GetValueDescription(int nIndex);

private:
    // The cells of sources 3, 4 and 7 as a histogram; false for any other.
    bool CellTable(long nSource, CCFCetnost& table) const;

    int m_nCount = -1;
    CCFCetnost m_first;
    CCFCetnost m_second;
};
