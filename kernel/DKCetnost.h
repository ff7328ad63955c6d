#pragma once

// The two contingency tables of an SDKL rule: the table of the row and column attributes on the rows of the first
// set and on those of the second set, of the same size. The source codes are those of the SDCF pair: a statistic
// is taken of the first table (1), the second (2), the table of absolute differences (3), that of differences of
// relative frequencies in percent (4), or of the statistics of the two tables combined (5 to 8). The hypotheses
// report 9 values of the pair by index.

#include "kernel/KLCetnost.h"

#include <string>

class CDKCetnost : public CObject {
public:
    // The number of values by index (0 to 8).
    static constexpr int kValueCount = 9;

    // Both tables sized, all 0.
    void SetSize(int nRows, int nCols);
    int GetRowCount() const { return m_nRows; }
    int GetColCount() const { return m_nCols; }
    const CKLCetnost& GetFirst() const { return m_first; }
    const CKLCetnost& GetSecond() const { return m_second; }
    CKLCetnost& GetFirst() { return m_first; }
    CKLCetnost& GetSecond() { return m_second; }

    // (x1/t1 - x2/t2) * 100; 1 when either table is empty.
    double GetRelDiff(int nRow, int nCol) const;
    // x1/x2; 0 where x2 is 0.
    double GetRatio(int nRow, int nCol) const;
    // The cell of sources 1, 2, 3, 4 (the absolute relative difference) and 7 (the ratio); 0 for the others.
    double GetCell(long nSource, int nRow, int nCol) const;
    CKLCetnost GetAbsDiffTable() const;
    CKLCetnost GetRelDiffTable() const;
    CKLCetnost GetRelDiffAbsTable() const;

    // Over the rectangle resolved against the pair's size; sources 1, 2, 3, 4 and 7, else 0. The smallest cell is
    // -1 for an empty rectangle.
    double GetSum(long nSource, SKLRect rect) const;
    double GetMax(long nSource, SKLRect rect) const;
    double GetMin(long nSource, SKLRect rect) const;

    // The statistic at the source; the undefined value for a source outside 1 to 8.
    double GetChiSquare(long nSource, SKLRect rect) const;
    double GetFncS(long nSource, SKLRect rect) const;
    double GetConditionalEntropy(long nSource, SKLRect rect) const;
    double GetMutualInformation(long nSource, SKLRect rect) const;
    double GetInformationDependence(long nSource, SKLRect rect) const;
    double GetAIC(long nSource, SKLRect rect) const;
    double GetCramerV(long nSource, SKLRect rect) const;
    // A ratio of the two tables' tau-b is 0 when the second one is within IsEqualDouble of 0.
    double GetKendallTauB(long nSource, SKLRect rect, bool bAbsolute) const;

    // Over the whole tables; any index outside 0 to kValueCount - 1 gives 0.
    double GetValue(int nIndex) const;
    static std::string GetValueName(int nIndex);
    static std::string GetValueDescription(int nIndex);

private:
    template <class Make> CKLCetnost MakeTable(Make make) const;
    template <class Fold> double FoldCells(long nSource, SKLRect rect, double dStart, Fold fold) const;

    int m_nRows = -1;
    int m_nCols = -1;
    CKLCetnost m_first;
    CKLCetnost m_second;
};
