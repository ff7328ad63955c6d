/*
 * Keeps a table of frequencies in one vector, fills it by counting intersections of category cards
 * or cell by cell, and derives percent tables, sums, extremes and association statistics from it.
 * A statistic works on its own copy of the rectangle: ClampedRect resolves percent positions and
 * cuts it to the table, GetMargins gathers row sums, column sums and total in one pass, and the
 * formula then uses those margins and the cells. Where a formula has no meaning the result is
 * kUndefinedDouble. The total of the whole table is cached, so cells must change through SetAt or
 * SetSize, which drop it. GetValue reaches the statistics by number.
 */
#include "kernel/KLCetnost.h"

#include "base/Numbers.h"
#include "kernel/CFCetnost.h"
#include "kernel/KartaVlastnosti.h"

#include <algorithm>
#include <cmath>

namespace {

struct ValueText {
    const char* name;
    const char* description;
};

// The index is the kind, so the order must match kValues in GetValue: kind 3 is named ChiSq here
// and calls GetChiSquare there. A missing entry would leave null pointers, from which no
// std::string can be built.
constexpr ValueText kValueTexts[CKLCetnost::kValueCount] = {
    {"Sum", "Sum of all frequencies from table"},
    {"Min", "The minimal value of all frequencies from table"},
    {"Max", "The maximal value of all frequencies from table"},
    {"ChiSq", "Chi-square test"},
    {"FncS", "Value of function-type KL-Quantifier (sum)"},
    {"FncR", "Value of function-type KL-Quantifier (rows)"},
    {"H(C)", "Unconditional entropy H(C)"},
    {"H(R)", "Unconditional entropy H(R)"},
    {"H(C|R)", "Conditional entropy H(C|R)"},
    {"MI", "Mutual information MI(C,R) normalized"},
    {"ID", "Information dependence ID(R,C)"},
    {"AIC", "Asymetric information coefficient AIC(R,C)"},
    {"TauB", "Kendall's TauB coefficient of ordinal correlation"},
    {"CramerV", "Cramer's V coefficient of association of nominal atributes"},
    {"PDSum", "Sum of absolute values of differences of frequencies in the contingency table and a given pattern"},
    {"PDMin", "The minimal of absolute values of differences of frequencies in the contingency table and a given "
              "pattern"},
    {"PDMax", "The maximal of absolute values of differences of frequencies in the contingency table and a given "
              "pattern"},
};

// Gives null for a kind out of range, which both callers turn into an empty string.
const ValueText* FindText(int nKind) {
    return nKind >= 0 && nKind < CKLCetnost::kValueCount ? &kValueTexts[nKind] : nullptr;
}

// The larger of the two; undefined when either is, where std::max would keep the 0 a largest cell starts from.
double MaxOrUndefined(double a, double b) {
    return IsNaNDouble(a) || IsNaNDouble(b) ? kUndefinedDouble : std::max(a, b);
}

// -sum of (x/N) log2 (x/N) over the non-zero parts x of a total N.
double Entropy(const std::vector<double>& parts, double dTotal) {
    // The result is in bits: parts 1, 1 and 2 of a total of 4 give 0.25 * 2 + 0.25 * 2 + 0.5 * 1 =
    // 1.5. The caller must pass a total other than 0.
    double dEntropy = 0.0;
    for (double dPart : parts) {
        // A zero part counts as 0, the limit of p log p; computed directly, 0 times minus infinity
        // would be NaN and spoil the sum.
        if (dPart != 0.0) {
            const double p = dPart / dTotal;
            dEntropy -= p * std::log2(p);
        }
    }
    return dEntropy;
}

// The sum of x ln x over the non-zero x.
template <class Values> double SumXLnX(const Values& values) {
    // Natural logarithms serve here although Entropy takes base 2: GetAIC divides one difference
    // of such sums by another, so the base cancels.
    double dSum = 0.0;
    for (double x : values) {
        if (x != 0.0) {
            dSum += x * std::log(x);
        }
    }
    return dSum;
}

} // namespace

CKLCetnost::CKLCetnost(int nRows, int nCols) {
    // The counts start at -1, so SetSize sees a new size even for 0 x 0 and sets up the cells.
    SetSize(nRows, nCols);
}

CKLCetnost CKLCetnost::CKLCetnostFromPattern(const CKLCetnost& patternTable) {
    return patternTable;
}

void CKLCetnost::SetSize(int nRows, int nCols) {
    // Dropped before the early return as well; at worst the next GetTotal adds up unchanged cells
    // again.
    m_bTotalCached = false;
    if (nRows == m_nRows && nCols == m_nCols && nRows >= 0 && nCols >= 0) {
        return;
    }
    m_nRows = nRows;
    m_nCols = nCols;
    // Unless both counts are positive there are no cells, yet the counts keep the values asked
    // for; GetAt and SetAt then reject every index pair. The product is formed in std::size_t so
    // that it cannot overflow int.
    m_cells.assign(nRows > 0 && nCols > 0 ? static_cast<std::size_t>(nRows) * static_cast<std::size_t>(nCols) : 0, 0.0);
}

double CKLCetnost::GetAt(int nRow, int nCol) const {
    if (nRow < 0 || nRow >= m_nRows || nCol < 0 || nCol >= m_nCols) {
        return 0.0;
    }
    // Row-major position: in a table of 4 columns, row 2 and column 1 is index 2 * 4 + 1 = 9. Both
    // indexes are checked above, since a column of 4 would otherwise land in the next row.
    return m_cells[static_cast<std::size_t>(nRow) * static_cast<std::size_t>(m_nCols) + static_cast<std::size_t>(nCol)];
}

void CKLCetnost::SetAt(int nRow, int nCol, double dFrequency) {
    if (nRow < 0 || nRow >= m_nRows || nCol < 0 || nCol >= m_nCols) {
        return;
    }
    m_cells[static_cast<std::size_t>(nRow) * static_cast<std::size_t>(m_nCols) + static_cast<std::size_t>(nCol)] =
        dFrequency;
    m_bTotalCached = false;
}

// Equal shapes imply vectors of equal length, so one index serves both. Cells are compared through
// IsEqualDouble, not bit by bit, and the cached totals play no part.
bool CKLCetnost::IsEqual(const CKLCetnost& other) const {
    if (m_nRows != other.m_nRows || m_nCols != other.m_nCols) {
        return false;
    }
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        if (!IsEqualDouble(m_cells[i], other.m_cells[i])) {
            return false;
        }
    }
    return true;
}

void CKLCetnost::FromAttributes(std::span<const CKartaVlastnosti* const> rowCards,
                                std::span<const CKartaVlastnosti* const> colCards, const CKartaVlastnosti* pCondition) {
    const int nRows = static_cast<int>(rowCards.size());
    const int nCols = static_cast<int>(colCards.size());
    // Forces SetSize past its same-size return, so that all cells become 0. Otherwise a refill of
    // the same shape would keep old counts wherever a card is null and the loops below skip the
    // cell.
    m_nRows = -1;
    SetSize(nRows, nCols);
    // The condition goes into each row category once; that copy serves every column.
    const CardPoolScope pool;
    for (int i = 0; i < nRows; ++i) {
        const CKartaVlastnosti* pRowCard = rowCards[static_cast<std::size_t>(i)];
        if (pRowCard == nullptr) {
            continue;
        }
        CKartaVlastnosti* pRow = CKartaVlastnosti::Create(pRowCard);
        if (pCondition != nullptr) {
            pRow->And(*pCondition);
        }
        for (int j = 0; j < nCols; ++j) {
            const CKartaVlastnosti* pColCard = colCards[static_cast<std::size_t>(j)];
            if (pColCard == nullptr) {
                continue;
            }
            CKartaVlastnosti* pCell = CKartaVlastnosti::Create(pColCard);
            // The intersection is made in the copy of the column card, so pRow stays as it is for
            // the next column.
            pCell->And(*pRow);
            SetAt(i, j, pCell->GetCount());
            // Each card from Create is given back through Release in the same pass, the cell's
            // inside the inner loop and the row's after it. An exit added between the two calls
            // must release the card too.
            CKartaVlastnosti::Release(pCell);
        }
        CKartaVlastnosti::Release(pRow);
    }
}

template <class Make> CKLCetnost CKLCetnost::MakeTable(Make make) const {
    // The callback gets the indexes and the old value of each cell, and its result goes into a new
    // table of the same shape; this table is not changed.
    CKLCetnost table(m_nRows, m_nCols);
    for (int i = 0; i < m_nRows; ++i) {
        for (int j = 0; j < m_nCols; ++j) {
            table.SetAt(i, j, make(i, j, GetAt(i, j)));
        }
    }
    return table;
}

// The base is the caller's number, not the sum of the cells: a cell of 30 with nTotal 200 becomes
// 15, and the table need not add up to 100.
CKLCetnost CKLCetnost::MakePercentTable(long nTotal) const {
    // No cell is a share of a total of 0: every cell is undefined, neither 0 nor infinite, either of which a
    // threshold could take.
    return MakeTable([nTotal](int, int, double n) { return nTotal == 0 ? kUndefinedDouble : n * 100.0 / nTotal; });
}

CKLCetnost CKLCetnost::MakeRowPercentTable() const {
    // A table without cells has a count of -1, which would turn into a huge size without the max.
    // The sums are taken once up front, so that each cell does not add up its row again.
    std::vector<double> sums(static_cast<std::size_t>(std::max(m_nRows, 0)));
    for (int i = 0; i < m_nRows; ++i) {
        sums[static_cast<std::size_t>(i)] = GetRowSum(i);
    }
    return MakeTable([&sums](int i, int, double n) {
        const double dSum = sums[static_cast<std::size_t>(i)];
        // The test also fails for a NaN sum, which then gives 0 too. A row of 1 and 3 becomes 25
        // and 75.
        return dSum > 0.0 ? n * 100.0 / dSum : 0.0;
    });
}

CKLCetnost CKLCetnost::MakeColPercentTable() const {
    std::vector<double> sums(static_cast<std::size_t>(std::max(m_nCols, 0)));
    for (int j = 0; j < m_nCols; ++j) {
        sums[static_cast<std::size_t>(j)] = GetColSum(j);
    }
    return MakeTable([&sums](int, int j, double n) {
        const double dSum = sums[static_cast<std::size_t>(j)];
        return dSum > 0.0 ? n * 100.0 / dSum : 0.0;
    });
}

int CKLCetnost::ResolvePercentPositionCol(int nCol) const {
    return CCFCetnost::ResolvePercentPosition(nCol, m_nCols);
}

void CKLCetnost::ResolveRange(SKLRect& rect) const {
    // A mixed rectangle stays untouched: nRow2 = -50 with nCol2 = 3 is no percent range, and
    // ClampedRect then finds it empty. With both ends negative, -50 in 10 rows becomes row 5.
    // Resolved ends are no longer negative, so resolving again changes nothing, and GetMin relies
    // on that.
    if (rect.nRow2 < 0 && rect.nCol2 < 0) {
        rect.nRow1 = CCFCetnost::ResolvePercentPosition(rect.nRow1, m_nRows);
        rect.nRow2 = CCFCetnost::ResolvePercentPosition(rect.nRow2, m_nRows);
        rect.nCol1 = ResolvePercentPositionCol(rect.nCol1);
        rect.nCol2 = ResolvePercentPositionCol(rect.nCol2);
    }
}

bool CKLCetnost::ClampedRect(SKLRect& rect) const {
    // Must come before the cuts: a start of -50 would otherwise be raised to 0 and lose its
    // percent meaning. When the result is false, the rectangle is left cut, with an end before its
    // start, and must not go to GetMargins.
    ResolveRange(rect);
    rect.nRow1 = std::max(rect.nRow1, 0);
    rect.nCol1 = std::max(rect.nCol1, 0);
    rect.nRow2 = std::min(rect.nRow2, m_nRows - 1);
    rect.nCol2 = std::min(rect.nCol2, m_nCols - 1);
    return rect.nRow1 <= rect.nRow2 && rect.nCol1 <= rect.nCol2;
}

CKLCetnost::SMargins CKLCetnost::GetMargins(const SKLRect& r) const {
    // Needs a non-empty rectangle inside the table, since a negative length would wrap to a huge
    // size. The sums are indexed from the rectangle's corner: row i of the table is rows[i -
    // r.nRow1].
    SMargins margins;
    margins.rows.assign(static_cast<std::size_t>(r.nRow2 - r.nRow1 + 1), 0.0);
    margins.cols.assign(static_cast<std::size_t>(r.nCol2 - r.nCol1 + 1), 0.0);
    for (int i = r.nRow1; i <= r.nRow2; ++i) {
        for (int j = r.nCol1; j <= r.nCol2; ++j) {
            const double n = GetAt(i, j);
            margins.rows[static_cast<std::size_t>(i - r.nRow1)] += n;
            margins.cols[static_cast<std::size_t>(j - r.nCol1)] += n;
            margins.dTotal += n;
        }
    }
    return margins;
}

bool CKLCetnost::GetStatisticMargins(SKLRect& rect, SMargins& margins, bool bNearZero) const {
    // The caller's rectangle is changed on purpose: the statistics loop over the cut bounds
    // afterwards and subtract them to index the margins.
    if (!ClampedRect(rect)) {
        return false;
    }
    margins = GetMargins(rect);
    return bNearZero ? !IsEqualDouble(margins.dTotal, 0.0) : margins.dTotal != 0.0;
}

double CKLCetnost::GetTotal() const {
    // A flag marks the cache as filled because no value of the total could do so; 0 is a valid
    // sum.
    if (!m_bTotalCached) {
        m_dTotal = 0.0;
        for (double n : m_cells) {
            m_dTotal += n;
        }
        m_bTotalCached = true;
    }
    return m_dTotal;
}

double CKLCetnost::GetMinAll() const {
    // The smallest element of an empty range is its end, which must not be dereferenced.
    return m_cells.empty() ? 0.0 : *std::min_element(m_cells.begin(), m_cells.end());
}

double CKLCetnost::GetMaxAll() const {
    double dMax = 0.0;
    for (double n : m_cells) {
        dMax = MaxOrUndefined(dMax, n);
    }
    return dMax;
}

// The row is resolved first, then summed over the full width. A row past the table gives 0,
// because GetRowPartSum cuts only the columns and GetAt reads 0 outside.
double CKLCetnost::GetRowSum(int nRow) const {
    return GetRowPartSum(CCFCetnost::ResolvePercentPosition(nRow, m_nRows), 0, m_nCols - 1);
}

double CKLCetnost::GetColSum(int nCol) const {
    return GetColPartSum(ResolvePercentPositionCol(nCol), 0, m_nRows - 1);
}

double CKLCetnost::GetRowPartSum(int nRow, int nCol1, int nCol2) const {
    double dSum = 0.0;
    for (int j = std::max(nCol1, 0); j <= std::min(nCol2, m_nCols - 1); ++j) {
        dSum += GetAt(nRow, j);
    }
    return dSum;
}

double CKLCetnost::GetColPartSum(int nCol, int nRow1, int nRow2) const {
    double dSum = 0.0;
    for (int i = std::max(nRow1, 0); i <= std::min(nRow2, m_nRows - 1); ++i) {
        dSum += GetAt(i, nCol);
    }
    return dSum;
}

double CKLCetnost::GetSum(SKLRect rect) const {
    return ClampedRect(rect) ? GetMargins(rect).dTotal : 0.0;
}

double CKLCetnost::GetMin(SKLRect rect) const {
    ResolveRange(rect);
    // Read after resolving but before cutting. Resolved, a percent corner names its cell; uncut, a
    // first corner outside the table starts the minimum at 0, even if all cells inside are larger.
    double dMin = GetAt(rect.nRow1, rect.nCol1);
    if (ClampedRect(rect)) {
        for (int i = rect.nRow1; i <= rect.nRow2; ++i) {
            for (int j = rect.nCol1; j <= rect.nCol2; ++j) {
                dMin = std::min(dMin, GetAt(i, j));
            }
        }
    }
    return dMin;
}

double CKLCetnost::GetMax(SKLRect rect) const {
    double dMax = 0.0;
    if (ClampedRect(rect)) {
        for (int i = rect.nRow1; i <= rect.nRow2; ++i) {
            for (int j = rect.nCol1; j <= rect.nCol2; ++j) {
                dMax = MaxOrUndefined(dMax, GetAt(i, j));
            }
        }
    }
    return dMax;
}

double CKLCetnost::GetChiSquare(SKLRect rect) const {
    SMargins m;
    if (!GetStatisticMargins(rect, m, false)) {
        return kUndefinedDouble;
    }
    // With the expected count E = a * b / N, the usual term (n - E)^2 / E equals N * (n - E)^2 /
    // (a * b), so N is taken out and multiplied in once at the end. For rows 10 0 and 0 10, each E
    // is 5 and each term 25 / 100; the four add up to 1, and times 20 gives 20.
    double dSum = 0.0;
    for (int i = rect.nRow1; i <= rect.nRow2; ++i) {
        const double a = m.rows[static_cast<std::size_t>(i - rect.nRow1)];
        for (int j = rect.nCol1; j <= rect.nCol2; ++j) {
            const double b = m.cols[static_cast<std::size_t>(j - rect.nCol1)];
            // A row or column summing to 0 has expected counts of 0, by which the term cannot be
            // divided.
            if (a != 0.0 && b != 0.0) {
                const double dDiff = GetAt(i, j) - a * b / m.dTotal;
                dSum += dDiff * dDiff / (a * b);
            }
        }
    }
    return m.dTotal * dSum;
}

double CKLCetnost::GetFncS(SKLRect rect) const {
    SMargins m;
    if (!GetStatisticMargins(rect, m, false)) {
        return kUndefinedDouble;
    }
    // The share of the total held by the largest cell of each row: rows 3 1 and 2 4 give (3 + 4) /
    // 10 = 0.7. The bounds are already cut, so GetMax has nothing left to resolve.
    double dSum = 0.0;
    for (int i = rect.nRow1; i <= rect.nRow2; ++i) {
        dSum += GetMax({i, rect.nCol1, i, rect.nCol2});
    }
    return dSum / m.dTotal;
}

double CKLCetnost::GetFncR(SKLRect rect) const {
    SMargins m;
    if (!GetStatisticMargins(rect, m, false)) {
        return kUndefinedDouble;
    }
    // Each row's largest cell is weighted by the row's sum, hence the square of the total below:
    // rows 3 1 and 2 4 give (3 * 4 + 4 * 6) / 100 = 0.36.
    double dSum = 0.0;
    for (int i = rect.nRow1; i <= rect.nRow2; ++i) {
        dSum += GetMax({i, rect.nCol1, i, rect.nCol2}) * m.rows[static_cast<std::size_t>(i - rect.nRow1)];
    }
    return dSum / (m.dTotal * m.dTotal);
}

double CKLCetnost::GetEntropyC(SKLRect rect) const {
    SMargins m;
    return GetStatisticMargins(rect, m, true) ? Entropy(m.cols, m.dTotal) : kUndefinedDouble;
}

double CKLCetnost::GetEntropyR(SKLRect rect) const {
    SMargins m;
    return GetStatisticMargins(rect, m, true) ? Entropy(m.rows, m.dTotal) : kUndefinedDouble;
}

double CKLCetnost::GetConditionalEntropy(SKLRect rect) const {
    SMargins m;
    if (!GetStatisticMargins(rect, m, true)) {
        return kUndefinedDouble;
    }
    // The entropy of each row's distribution over the columns, weighted by the row's share of the
    // total. Rows 2 2 and 4 0 give 0.5 * 1 + 0.5 * 0 = 0.5. The row buffer is overwritten in full
    // on each pass, so nothing carries over.
    double dEntropy = 0.0;
    std::vector<double> row(m.cols.size());
    for (int i = rect.nRow1; i <= rect.nRow2; ++i) {
        const double a = m.rows[static_cast<std::size_t>(i - rect.nRow1)];
        // A row with sum 0 has no weight, and Entropy could not divide by that sum.
        if (a == 0.0) {
            continue;
        }
        for (int j = rect.nCol1; j <= rect.nCol2; ++j) {
            row[static_cast<std::size_t>(j - rect.nCol1)] = GetAt(i, j);
        }
        dEntropy += a / m.dTotal * Entropy(row, a);
    }
    return dEntropy;
}

double CKLCetnost::GetMutualInformation(SKLRect rect) const {
    const double hc = GetEntropyC(rect);
    const double hr = GetEntropyR(rect);
    const double hcr = GetConditionalEntropy(rect);
    if (IsNaNDouble(hc) || IsNaNDouble(hr) || IsNaNDouble(hcr)) {
        return kUndefinedDouble;
    }
    const double dMin = std::min(hc, hr);
    // The smaller entropy is 0 when one row or one column holds everything, and there is nothing
    // to normalize by. For rows 10 0 and 0 10 both entropies are 1 and the conditional one is 0,
    // which gives 1.
    return IsEqualDouble(dMin, 0.0) ? kUndefinedDouble : (hc - hcr) / dMin;
}

double CKLCetnost::GetInformationDependence(SKLRect rect) const {
    const double hc = GetEntropyC(rect);
    const double hcr = GetConditionalEntropy(rect);
    if (IsNaNDouble(hc) || IsNaNDouble(hcr) || IsEqualDouble(hc, 0.0)) {
        return kUndefinedDouble;
    }
    // For rows 2 2 and 4 0, H(C) is about 0.811 and H(C|R) is 0.5, which gives about 0.384. An
    // H(C) of 0, when one column holds everything, is ruled out above.
    return 1.0 - hcr / hc;
}

double CKLCetnost::GetAIC(SKLRect rect) const {
    SMargins m;
    if (!GetStatisticMargins(rect, m, true)) {
        return kUndefinedDouble;
    }
    // This is N times H(C) in natural units, and the numerator below is N times H(C|R). The result
    // is therefore the same quantity as GetInformationDependence, reached without dividing each
    // cell; only the test for 0 works on a different scale.
    const double e = m.dTotal * std::log(m.dTotal) - SumXLnX(m.cols);
    if (IsEqualDouble(e, 0.0)) {
        return kUndefinedDouble;
    }
    double w = 0.0;
    for (int i = rect.nRow1; i <= rect.nRow2; ++i) {
        for (int j = rect.nCol1; j <= rect.nCol2; ++j) {
            const double n = GetAt(i, j);
            // An empty cell adds 0, as in SumXLnX, since 0 times the logarithm of 0 would be NaN.
            w += n != 0.0 ? n * std::log(n) : 0.0;
        }
    }
    return 1.0 - (SumXLnX(m.rows) - w) / e;
}

double CKLCetnost::GetKendallTauB(SKLRect rect, bool bAbsolute) const {
    SMargins m;
    if (!GetStatisticMargins(rect, m, true)) {
        return kUndefinedDouble;
    }
    double dRowSquares = 0.0;
    double dColSquares = 0.0;
    for (double a : m.rows) {
        dRowSquares += a * a;
    }
    for (double b : m.cols) {
        dColSquares += b * b;
    }
    // N^2 less the squared row sums is twice the number of pairs lying in different rows, and
    // likewise for columns. The factor 2 in dTau matches that: for rows 10 0 and 0 10, d is
    // sqrt(200 * 200) = 200 and p is 100, so tau is 1.
    const double dNSquare = m.dTotal * m.dTotal;
    const double d = std::sqrt((dNSquare - dRowSquares) * (dNSquare - dColSquares));
    // One row or one column holding everything leaves no pair to order.
    if (IsEqualDouble(d, 0.0)) {
        return kUndefinedDouble;
    }
    // below[j]: the sum of the cells in the rows after the current one, in column j; concordant pairs take the
    // columns after j, discordant ones the columns before it.
    const std::size_t nCols = m.cols.size();
    std::vector<double> below(nCols, 0.0);
    double p = 0.0;
    double q = 0.0;
    // Going upwards lets below grow by one row per pass, and the running sums in before replace a
    // scan of all later cells for each cell.
    for (int i = rect.nRow2; i >= rect.nRow1; --i) {
        std::vector<double> before(nCols + 1, 0.0); // before[k]: the sum of below[0..k-1]
        for (std::size_t k = 0; k < nCols; ++k) {
            before[k + 1] = before[k] + below[k];
        }
        for (std::size_t k = 0; k < nCols; ++k) {
            const double n = GetAt(i, rect.nCol1 + static_cast<int>(k));
            // Cells in the same column are tied and belong to neither sum. With below = 1, 2, 3,
            // before is 0, 1, 3, 6; the middle column takes 6 - 3 = 3 for p and 1 for q.
            p += n * (before[nCols] - before[k + 1]);
            q += n * before[k];
        }
        // Only after the row's own pairs are counted; added earlier, cells of the same row would
        // pair with each other.
        for (std::size_t k = 0; k < nCols; ++k) {
            below[k] += GetAt(i, rect.nCol1 + static_cast<int>(k));
        }
    }
    const double dTau = 2.0 * (p - q) / d;
    return bAbsolute ? std::fabs(dTau) : dTau;
}

double CKLCetnost::GetCramerV(SKLRect rect) const {
    SKLRect clamped = rect;
    if (!ClampedRect(clamped)) {
        return kUndefinedDouble;
    }
    // Differences of inclusive bounds are counts less one, so this is the smaller dimension minus
    // 1: 2 for a 3 x 4 rectangle. It is 0 for a single row or column, where the division below has
    // no meaning.
    const int k = std::min(clamped.nRow2 - clamped.nRow1, clamped.nCol2 - clamped.nCol1);
    const double n = GetMargins(clamped).dTotal;
    if (k == 0 || IsEqualDouble(n, 0.0)) {
        return kUndefinedDouble;
    }
    // GetChiSquare takes the original rectangle and cuts its own copy to the same cells.
    return std::sqrt(GetChiSquare(rect) / n / k);
}

template <class Fold>
double CKLCetnost::FoldPatternDiff(const CKLCetnost& pattern, SKLRect rect, double dStart, Fold fold) const {
    // The bounds come from this table alone. A cell the pattern does not have reads 0 there, so a
    // frequency of 7 counts as a difference of 7.
    double dResult = dStart;
    if (ClampedRect(rect)) {
        for (int i = rect.nRow1; i <= rect.nRow2; ++i) {
            for (int j = rect.nCol1; j <= rect.nCol2; ++j) {
                dResult = fold(dResult, std::fabs(GetAt(i, j) - pattern.GetAt(i, j)));
            }
        }
    }
    return dResult;
}

double CKLCetnost::GetPatternDiffSum(const CKLCetnost& pattern, SKLRect rect) const {
    return FoldPatternDiff(pattern, rect, 0.0, [](double sum, double d) { return sum + d; });
}

double CKLCetnost::GetPatternDiffMin(const CKLCetnost& pattern, SKLRect rect) const {
    ResolveRange(rect);
    // As in GetMin, the start is taken after resolving and before cutting, so a first corner
    // outside both tables starts the minimum at 0.
    const double dFirst = std::fabs(GetAt(rect.nRow1, rect.nCol1) - pattern.GetAt(rect.nRow1, rect.nCol1));
    return FoldPatternDiff(pattern, rect, dFirst, [](double min, double d) { return std::min(min, d); });
}

double CKLCetnost::GetPatternDiffMax(const CKLCetnost& pattern, SKLRect rect) const {
    // With MaxOrUndefined as the fold, one undefined difference makes the whole result undefined.
    return FoldPatternDiff(pattern, rect, 0.0, MaxOrUndefined);
}

double CKLCetnost::GetValue(int nKind) const {
    using Value = double (*)(const CKLCetnost&, const SKLRect&);
    // The pattern kinds have no pattern here.
    constexpr auto undefined = [](const CKLCetnost&, const SKLRect&) { return kUndefinedDouble; };
    // Lambdas without captures convert to plain function pointers, so the table is a constant. A
    // new kind needs kValueCount raised and an entry at the same index here and in kValueTexts; a
    // missing one here would be a null pointer to call.
    static constexpr Value kValues[kValueCount] = {
        [](const CKLCetnost& t, const SKLRect&) { return t.GetTotal(); },
        [](const CKLCetnost& t, const SKLRect&) { return t.GetMinAll(); },
        [](const CKLCetnost& t, const SKLRect&) { return t.GetMaxAll(); },
        [](const CKLCetnost& t, const SKLRect& r) { return t.GetChiSquare(r); },
        [](const CKLCetnost& t, const SKLRect& r) { return t.GetFncS(r); },
        [](const CKLCetnost& t, const SKLRect& r) { return t.GetFncR(r); },
        [](const CKLCetnost& t, const SKLRect& r) { return t.GetEntropyC(r); },
        [](const CKLCetnost& t, const SKLRect& r) { return t.GetEntropyR(r); },
        [](const CKLCetnost& t, const SKLRect& r) { return t.GetConditionalEntropy(r); },
        [](const CKLCetnost& t, const SKLRect& r) { return t.GetMutualInformation(r); },
        [](const CKLCetnost& t, const SKLRect& r) { return t.GetInformationDependence(r); },
        [](const CKLCetnost& t, const SKLRect& r) { return t.GetAIC(r); },
        [](const CKLCetnost& t, const SKLRect& r) { return t.GetKendallTauB(r, false); },
        [](const CKLCetnost& t, const SKLRect& r) { return t.GetCramerV(r); },
        undefined,
        undefined,
        undefined,
    };
    // An unknown kind gives 0, while a pattern kind gives the undefined value, so callers can tell
    // a pattern kind from a number outside the range.
    return nKind >= 0 && nKind < kValueCount ? kValues[nKind](*this, GetWhole()) : 0.0;
}

std::string CKLCetnost::GetValueName(int nKind) {
    const ValueText* pText = FindText(nKind);
    return pText ? pText->name : "";
}

std::string CKLCetnost::GetValueDescription(int nKind) {
    const ValueText* pText = FindText(nKind);
    return pText ? pText->description : "";
}
