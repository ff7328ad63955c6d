#pragma once

// The contingency table of two attributes: one cell per pair (category of the row attribute, category of the
// column attribute) holding the number of rows that fall in both and satisfy a condition. It is the frequency table
// of the KL procedure: a KL hypothesis holds one, the KL quantifiers evaluate it, the SDKL pair holds two. It gives
// sums, extremes and fourteen statistics of any sub-rectangle of its cells, whose bounds may be percent positions.

#include "base/Object.h"

#include <span>
#include <string>
#include <vector>

class CKartaVlastnosti;

// Rows nRow1..nRow2 and columns nCol1..nCol2, all bounds included; empty when an end comes before its start.
struct SKLRect {
    int nRow1 = 0;
    int nCol1 = 0;
    int nRow2 = 0;
    int nCol2 = 0;
};

class CKLCetnost : public CObject {
public:
    // The number of values by kind (0 to 16).
    static constexpr int kValueCount = 17;

    // No cells at all (counts of -1).
    CKLCetnost() = default;
    // nRows x nCols cells, all 0.
    CKLCetnost(int nRows, int nCols);

    // A copy of a stored pattern's table.
    static CKLCetnost CKLCetnostFromPattern(const CKLCetnost& patternTable);

    // The same size keeps the cells; another size makes them all 0.
    void SetSize(int nRows, int nCols);
    int GetRowCount() const { return m_nRows; }
    int GetColCount() const { return m_nCols; }
    // A cell outside the table reads 0 and writes nothing.
    double GetAt(int nRow, int nCol) const;
    void SetAt(int nRow, int nCol, double dFrequency);
    bool IsEqual(const CKLCetnost& other) const;

    // One row per category card of the row attribute and one column per card of the column attribute, in their
    // order: the rows of both categories among the rows of the condition (all rows without one); 0 where either
    // category has no card (everywhere while an attribute's cards are not prepared).
    void FromAttributes(std::span<const CKartaVlastnosti* const> rowCards,
                        std::span<const CKartaVlastnosti* const> colCards, const CKartaVlastnosti* pCondition);
    // Each cell in percent of the total; all undefined for a total of 0.
    CKLCetnost MakePercentTable(long nTotal) const;
    // Each cell in percent of its row's (column's) sum; 0 in a row (column) whose sum is not above 0.
    CKLCetnost MakeRowPercentTable() const;
    CKLCetnost MakeColPercentTable() const;

    // A negative column -q is the column q percent along the table (truncated, the last one at most).
    int ResolvePercentPositionCol(int nCol) const;
    // Only when both ends are negative is each negative bound resolved; otherwise no bound changes.
    void ResolveRange(SKLRect& rect) const;
    // The whole table as a rectangle.
    SKLRect GetWhole() const { return {0, 0, m_nRows - 1, m_nCols - 1}; }

    double GetTotal() const;
    // The smallest cell (0 without cells) and the largest one, never below 0 (undefined with an undefined cell).
    double GetMinAll() const;
    double GetMaxAll() const;
    // A negative row or column is a percent position of its own.
    double GetRowSum(int nRow) const;
    double GetColSum(int nCol) const;
    // Over the given part, without resolving it; 0 when it is empty.
    double GetRowPartSum(int nRow, int nCol1, int nCol2) const;
    double GetColPartSum(int nCol, int nRow1, int nRow2) const;

    // Over a rectangle after resolving it. Outside the table nothing is read: a rectangle is cut to its cells.
    double GetSum(SKLRect rect) const;
    // From the first corner's cell; an empty rectangle gives that cell (0 when it is outside).
    double GetMin(SKLRect rect) const;
    // From 0; 0 for an empty rectangle, undefined with an undefined cell.
    double GetMax(SKLRect rect) const;

    // The statistics of a rectangle; the undefined value where they have none (an empty sum, a degenerate
    // entropy).
    double GetChiSquare(SKLRect rect) const;
    double GetFncS(SKLRect rect) const;
    double GetFncR(SKLRect rect) const;
    double GetEntropyC(SKLRect rect) const;
    double GetEntropyR(SKLRect rect) const;
    double GetConditionalEntropy(SKLRect rect) const;
    double GetMutualInformation(SKLRect rect) const;
    double GetInformationDependence(SKLRect rect) const;
    double GetAIC(SKLRect rect) const;
    double GetKendallTauB(SKLRect rect, bool bAbsolute) const;
    double GetCramerV(SKLRect rect) const;

    // Of abs(n(i, j) - p(i, j)) over the rectangle resolved against this table: the sum, the smallest from the
    // first corner's difference, the largest from 0 (undefined with an undefined difference).
    double GetPatternDiffSum(const CKLCetnost& pattern, SKLRect rect) const;
    double GetPatternDiffMin(const CKLCetnost& pattern, SKLRect rect) const;
    double GetPatternDiffMax(const CKLCetnost& pattern, SKLRect rect) const;

    // Over the whole table; any kind outside 0 to kValueCount - 1 gives 0. The pattern kinds (14 to 16) have no
    // pattern here and are undefined.
    double GetValue(int nKind) const;
    static std::string GetValueName(int nKind);
    static std::string GetValueDescription(int nKind);

private:
    // The resolved rectangle cut to the table; false when nothing of it is left.
    bool ClampedRect(SKLRect& rect) const;
    // The row sums a(i) and the column sums b(j) of a clamped rectangle, and its total.
    struct SMargins {
        std::vector<double> rows;
        std::vector<double> cols;
        double dTotal = 0.0;
    };
    SMargins GetMargins(const SKLRect& clamped) const;
    // Clamps the rectangle and gives its margins; false when its total is 0 (with bNearZero: within
    // IsEqualDouble of 0), where the statistics are undefined.
    bool GetStatisticMargins(SKLRect& rect, SMargins& margins, bool bNearZero) const;
    template <class Fold>
    double FoldPatternDiff(const CKLCetnost& pattern, SKLRect rect, double dStart, Fold fold) const;
    template <class Make> CKLCetnost MakeTable(Make make) const;

    int m_nRows = -1;
    int m_nCols = -1;
    std::vector<double> m_cells; // row after row
    mutable bool m_bTotalCached = false;
    mutable double m_dTotal = 0.0;
};
