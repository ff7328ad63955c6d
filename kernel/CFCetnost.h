#pragma once

// The histogram of one attribute: one frequency per category, in the attribute's order. It is the frequency table
// of the CF procedure: a CF hypothesis holds one, the CF quantifiers evaluate it, the SDCF pair holds two. It gives
// twelve values of the frequencies alone, six cardinal values that also use each category's numeric value, and
// range operations over a category range whose ends may be percent positions (an end -q is the category q percent
// along the histogram).

#include "base/Object.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

class CKartaVlastnosti;
class CKLCetnost;

// The numeric value of each category of a histogram, in its order; none when the categories are not all numeric.
using CCategoryValues = std::optional<std::vector<double>>;

class CCFCetnost : public CObject {
public:
    // The number of values by index (0 to 11) and of cardinal values (0 to 5).
    static constexpr int kValueCount = 12;
    static constexpr int kCardinalValueCount = 6;

    // No categories at all (a count of -1).
    CCFCetnost() = default;
    // The count of categories, all 0.
    explicit CCFCetnost(int nCount);

    // One category per column of a stored pattern (nCols, its column count), the frequencies of the first row of
    // its table; a column outside the table reads 0.
    static CCFCetnost CCFCetnostFromPattern(const CKLCetnost& table, int nCols);

    // The same count keeps the frequencies; another count makes them all 0.
    void SetSize(int nCount);
    int GetSize() const { return m_nCount; }
    // An index outside the histogram reads 0 and writes nothing.
    double GetAt(int nIndex) const;
    void SetAt(int nIndex, double dFrequency);
    bool IsEqual(const CCFCetnost& other) const;

    // One frequency per category card, in their order: the card's row count among the rows of the condition (all
    // rows without one); 0 for a category without a card (all of them while an attribute's cards are not
    // prepared).
    void FromAttribute(std::span<const CKartaVlastnosti* const> categoryCards, const CKartaVlastnosti* pCondition);
    // Each frequency in percent of the total; all 0 for a total of 0.
    CCFCetnost MakePercentTable(long nTotal) const;
    // Each frequency in percent of the rows of its category in the whole data, given one count per category; 0 for
    // a category without rows or without a count.
    CCFCetnost MakeCategoryPercentTable(std::span<const int> categoryRows) const;

    // A negative index -q is the category q percent along the histogram (truncated, the last one at most).
    int ResolvePercentPosition(int nIndex) const { return ResolvePercentPosition(nIndex, m_nCount); }
    static int ResolvePercentPosition(int nIndex, int nCount);
    // Both ends are percent positions when the end is negative; otherwise neither is changed.
    void ResolveRange(int& nStart, int& nEnd) const;

    double GetTotal() const;
    // The smallest frequency (0 without categories) and the largest one, never below 0.
    double GetMinAll() const;
    double GetMaxAll() const;

    // Over a range, both ends included, after resolving it. Outside the histogram nothing is read: a range is cut
    // to its categories.
    double GetSum(int nStart, int nEnd) const;
    // From the start's frequency; an empty range gives that frequency (0 when the start is outside).
    double GetMin(int nStart, int nEnd) const;
    // From 0; 0 for an empty range.
    double GetMax(int nStart, int nEnd) const;
    // The 1-based position of the category at which the cumulative frequency reaches half the range's sum; the
    // end + 1 for an empty range.
    int GetMedianIndex(int nStart, int nEnd) const;
    // (median position - 1) / K; 0 without categories.
    double GetMedianRelative(int nStart, int nEnd) const;
    double GetMedianRelAll() const { return GetMedianRelative(0, m_nCount - 1); }
    // Neighbour steps of at least the step (or the fraction of the previous frequency): their number, or with
    // bLongest the longest run of consecutive ones. A relative step never starts from a frequency of 0.
    int GetStepsUp(int nStart, int nEnd, double dStep, bool bLongest) const;
    int GetStepsDown(int nStart, int nEnd, double dStep, bool bLongest) const;
    int GetStepsUpRelative(int nStart, int nEnd, double dFraction, bool bLongest) const;
    int GetStepsDownRelative(int nStart, int nEnd, double dFraction, bool bLongest) const;
    // Of abs(f(i) - g(i)) over the range: the sum, the smallest from the start's difference, the largest from 0.
    double GetPatternDiffSum(const CCFCetnost& pattern, int nStart, int nEnd) const;
    double GetPatternDiffMin(const CCFCetnost& pattern, int nStart, int nEnd) const;
    double GetPatternDiffMax(const CCFCetnost& pattern, int nStart, int nEnd) const;

    // 1 - max/n; 0 for an empty histogram.
    double GetVariationRatio() const;
    // (1 - sum of p(i)^2) * K/(K-1); 0 for an empty histogram or fewer than two categories.
    double GetNominalVariation() const;
    // 4 * sum of F(i)(1 - F(i)) / (K-1) over the cumulative shares; 0 as above.
    double GetDiscreteOrdinalVariation() const;

    // Any index outside 0 to kValueCount - 1 gives 0.
    double GetValue(int nIndex) const;
    static std::string GetValueName(int nIndex);
    static std::string GetValueDescription(int nIndex);

    // The cardinal values with the categories' values, one per category at least; the undefined value without them
    // (no attribute, or categories that are not all numeric) or with too few. Any kind outside 0 to 5 gives 0.
    double GetCardinalValue(int nKind, const CCategoryValues& values) const;
    static std::string GetCardinalValueName(int nKind);
    static std::string GetCardinalValueDescription(int nKind);
    double GetAverage(const CCategoryValues& values) const { return GetCardinalValue(kAverage, values); }
    double GetGeometricAverage(const CCategoryValues& values) const {
        return GetCardinalValue(kGeometricAverage, values);
    }
    double GetVariance(const CCategoryValues& values) const { return GetCardinalValue(kVariance, values); }
    double GetStdDev(const CCategoryValues& values) const { return GetCardinalValue(kStdDev, values); }
    double GetSkewness(const CCategoryValues& values) const { return GetCardinalValue(kSkewness, values); }
    double GetAsymmetry(const CCategoryValues& values) const { return GetCardinalValue(kAsymmetry, values); }

    enum CardinalKind { kAverage, kGeometricAverage, kVariance, kStdDev, kSkewness, kAsymmetry };

private:
    // The resolved range cut to the histogram; false when nothing of it is left.
    bool ClampedRange(int& nStart, int& nEnd) const;
    template <class IsStep> int CountSteps(int nStart, int nEnd, bool bLongest, IsStep isStep) const;
    double CardinalValue(int nKind, std::span<const double> values) const;
    double Average(std::span<const double> values) const;
    double Variance(std::span<const double> values) const;

    int m_nCount = -1;
    std::vector<double> m_frequencies;
    mutable bool m_bTotalCached = false;
    mutable double m_dTotal = 0.0;
};
