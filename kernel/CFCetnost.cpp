/*
 * Fills a histogram from row cards or a stored pattern and derives its statistics on request; the
 * total is the one result kept between calls. Range operations first turn percent positions into
 * category indexes and cut the range to the histogram, then read through GetAt. Statistics built
 * on shares divide by the total and test it for 0 beforehand. Cardinal values enter through
 * GetCardinalValue, which checks the kind and that values exist; CardinalValue then checks their
 * number, so Average and Variance can index them without a test of their own.
 */
#include "kernel/CFCetnost.h"

#include "base/Numbers.h"
#include "kernel/KLCetnost.h"
#include "kernel/KartaVlastnosti.h"

#include <algorithm>
#include <cmath>

namespace {

struct ValueText {
    const char* name;
    const char* description;
};

// The position of an entry is the index that GetValue switches on, so both must change together.
// Raising kValueCount without adding an entry would still compile and leave a null name, from
// which no std::string may be built.
constexpr ValueText kValueTexts[CCFCetnost::kValueCount] = {
    {"Sum", "Sum of all frequencies from table"},
    {"Min", "The minimal value of all frequencies from table"},
    {"Max", "The maximal value of all frequencies from table"},
    {"v", "Variation ratio = 1-f(modal)"},
    {"NomVar", "Nominal variation (norm) = suma(f(i)*(1-f(i))) * K/(K-1)"},
    {"DorVar", "Discrete ordinary variation (norm) = 2*suma(F(i)*(1-F(i))* 2/(K-1)"},
    {"MedianIA", "Index (absolute <1;K>) of the median category"},
    {"MedianIR", "Index (relative <0;1>) of the median category"},
    {"StpsUp", "Number of increases in frequency between adjectant categories in histogram"},
    {"StpsDn", "Number of decreases in frequency between adjectant categories in histogram"},
    {"StpsUpC", "Maximal number of consecutive increases in frequency between adjectant categories in histogram"},
    {"StpsDnC", "Maximal number of consecutive decreases in frequency between adjectant categories in histogram"},
};

// Ordered as the CardinalKind enumerators, which serve as indexes here.
constexpr ValueText kCardinalTexts[CCFCetnost::kCardinalValueCount] = {
    {"AvgA", "Arithmetic average of cardinal values"},
    {"AvgG", "Geometric average of cardinal values"},
    {"Var", "Variance of cardinal values"},
    {"StDev", "Standard deviation of cardinal values"},
    {"Skew", "Skewness of cardinal values"},
    {"Asym", "Asymetry coeficient of cardinal values"},
};

// N is deduced from the array, so the bound follows the table's size; the sign is tested before
// the cast, which would turn a negative index into a huge one.
template <std::size_t N> const ValueText* FindText(const ValueText (&texts)[N], int nIndex) {
    return nIndex >= 0 && static_cast<std::size_t>(nIndex) < N ? &texts[nIndex] : nullptr;
}

// The whole histogram as a range whose end is the last category.
constexpr int kWholeStart = 0;
// Being negative, it is resolved as 100 percent: with 5 categories that is position 5, which is
// capped to index 4.
constexpr int kWholeEnd = -100;

} // namespace

CCFCetnost::CCFCetnost(int nCount) {
    SetSize(nCount);
}

CCFCetnost CCFCetnost::CCFCetnostFromPattern(const CKLCetnost& table, int nCols) {
    CCFCetnost histogram(nCols);
    for (int c = 0; c < histogram.GetSize(); ++c) {
        histogram.SetAt(c, table.GetAt(0, c));
    }
    return histogram;
}

// A negative count is kept in m_nCount but stores no frequencies, hence the max. Growing from 3 to
// 4 categories does not extend the old contents, it clears them.
void CCFCetnost::SetSize(int nCount) {
    m_bTotalCached = false;
    if (nCount == m_nCount && m_nCount >= 0) {
        return;
    }
    m_nCount = nCount;
    m_frequencies.assign(static_cast<std::size_t>(std::max(nCount, 0)), 0.0);
}

double CCFCetnost::GetAt(int nIndex) const {
    return nIndex >= 0 && nIndex < m_nCount ? m_frequencies[static_cast<std::size_t>(nIndex)] : 0.0;
}

void CCFCetnost::SetAt(int nIndex, double dFrequency) {
    if (nIndex >= 0 && nIndex < m_nCount) {
        m_frequencies[static_cast<std::size_t>(nIndex)] = dFrequency;
        m_bTotalCached = false;
    }
}

// Counts of -1 and 0 both mean no categories and compare equal.
bool CCFCetnost::IsEqual(const CCFCetnost& other) const {
    if (std::max(m_nCount, 0) != std::max(other.m_nCount, 0)) {
        return false;
    }
    for (int i = 0; i < m_nCount; ++i) {
        if (!IsEqualDouble(GetAt(i), other.GetAt(i))) {
            return false;
        }
    }
    return true;
}

void CCFCetnost::FromAttribute(std::span<const CKartaVlastnosti* const> categoryCards,
                               const CKartaVlastnosti* pCondition) {
    const int nCount = static_cast<int>(categoryCards.size());
    // Forces SetSize to clear the frequencies even when the count stays the same; otherwise a
    // category skipped below for want of a card would keep its frequency from an earlier call.
    m_nCount = -1;
    SetSize(nCount);
    // The working copies of the categories' cards reuse one bit array from the pool.
    const CardPoolScope pool;
    for (int i = 0; i < nCount; ++i) {
        const CKartaVlastnosti* pCard = categoryCards[static_cast<std::size_t>(i)];
        if (pCard == nullptr) {
            continue;
        }
        if (pCondition == nullptr) {
            SetAt(i, pCard->GetCount());
            continue;
        }
        // The condition is applied to a copy, because the category's own card is const here and
        // serves further evaluations. Each copy is released before the next is created.
        CKartaVlastnosti* pCopy = CKartaVlastnosti::Create(pCard);
        pCopy->And(*pCondition);
        SetAt(i, pCopy->GetCount());
        CKartaVlastnosti::Release(pCopy);
    }
}

CCFCetnost CCFCetnost::MakePercentTable(long nTotal) const {
    CCFCetnost table(std::max(m_nCount, 0));
    // The divisor is the caller's total, not GetTotal(): a frequency of 5 with nTotal 20 gives 25.
    // A total of 0 stops the loop at once and leaves the zeros set by the constructor.
    for (int i = 0; nTotal != 0 && i < m_nCount; ++i) {
        table.SetAt(i, GetAt(i) * 100.0 / static_cast<double>(nTotal));
    }
    return table;
}

CCFCetnost CCFCetnost::MakeCategoryPercentTable(std::span<const int> categoryRows) const {
    CCFCetnost table(std::max(m_nCount, 0));
    // Stops at the shorter of the two lengths, so categories beyond the given counts stay 0.
    for (int i = 0; i < m_nCount && static_cast<std::size_t>(i) < categoryRows.size(); ++i) {
        const int nRows = categoryRows[static_cast<std::size_t>(i)];
        if (nRows != 0) {
            table.SetAt(i, GetAt(i) * 100.0 / nRows);
        }
    }
    return table;
}

int CCFCetnost::ResolvePercentPosition(int nIndex, int nCount) {
    if (nIndex >= 0) {
        return nIndex;
    }
    // In integers, so that 60 % of 5 categories is exactly 3.
    const long long nPosition = -static_cast<long long>(nIndex) * nCount / 100;
    // The cap is needed for 100 percent and above, which would land one past the last category or
    // further. Without categories it yields a negative index, which ClampedRange then finds to be
    // an empty range.
    return nPosition >= nCount ? nCount - 1 : static_cast<int>(nPosition);
}

void CCFCetnost::ResolveRange(int& nStart, int& nEnd) const {
    // The sign of the end alone decides. With 5 categories, -20 to -60 becomes 1 to 3, while 0 to
    // -60 becomes 0 to 3 since a start that is not negative passes unchanged.
    if (nEnd < 0) {
        nStart = ResolvePercentPosition(nStart);
        nEnd = ResolvePercentPosition(nEnd);
    }
}

// Rewrites the caller's two variables, so a caller that still needs the uncut end must save it
// first. Resolving a range that is already resolved changes nothing, which lets GetMin and
// GetMedianIndex resolve before calling this. Without categories the end falls below 0 and the
// result is false.
bool CCFCetnost::ClampedRange(int& nStart, int& nEnd) const {
    ResolveRange(nStart, nEnd);
    nStart = std::max(nStart, 0);
    nEnd = std::min(nEnd, m_nCount - 1);
    return nStart <= nEnd;
}

// Although const, the first call after a change writes the cache, so threads sharing one histogram
// need their own synchronisation. SetSize and SetAt clear the flag; new code that writes
// m_frequencies directly must do so too.
double CCFCetnost::GetTotal() const {
    if (!m_bTotalCached) {
        m_dTotal = 0.0;
        for (double dFrequency : m_frequencies) {
            m_dTotal += dFrequency;
        }
        m_bTotalCached = true;
    }
    return m_dTotal;
}

double CCFCetnost::GetMinAll() const {
    return m_frequencies.empty() ? 0.0 : *std::min_element(m_frequencies.begin(), m_frequencies.end());
}

double CCFCetnost::GetMaxAll() const {
    double dMax = 0.0;
    for (double dFrequency : m_frequencies) {
        dMax = std::max(dMax, dFrequency);
    }
    return dMax;
}

double CCFCetnost::GetSum(int nStart, int nEnd) const {
    double dSum = 0.0;
    if (ClampedRange(nStart, nEnd)) {
        for (int i = nStart; i <= nEnd; ++i) {
            dSum += GetAt(i);
        }
    }
    return dSum;
}

double CCFCetnost::GetMin(int nStart, int nEnd) const {
    // Resolved ahead of ClampedRange so that the starting value is read at the category itself; a
    // percent position such as -20 passed to GetAt would read 0 and pull the minimum down.
    ResolveRange(nStart, nEnd);
    double dMin = GetAt(nStart);
    if (ClampedRange(nStart, nEnd)) {
        for (int i = nStart; i <= nEnd; ++i) {
            dMin = std::min(dMin, GetAt(i));
        }
    }
    return dMin;
}

double CCFCetnost::GetMax(int nStart, int nEnd) const {
    double dMax = 0.0;
    if (ClampedRange(nStart, nEnd)) {
        for (int i = nStart; i <= nEnd; ++i) {
            dMax = std::max(dMax, GetAt(i));
        }
    }
    return dMax;
}

int CCFCetnost::GetMedianIndex(int nStart, int nEnd) const {
    ResolveRange(nStart, nEnd);
    // Saved before the cut, because an empty range answers with the end as resolved, not as
    // clamped.
    const int nResolvedEnd = nEnd;
    if (ClampedRange(nStart, nEnd)) {
        const double dHalf = GetSum(nStart, nEnd) * 0.5;
        double dCumulative = 0.0;
        for (int i = nStart; i <= nEnd; ++i) {
            dCumulative += GetAt(i);
            // Frequencies 1, 2, 5 have half-sum 4 and cumulate to 1, 3, 8, so the third category
            // is reached and 3 is returned.
            if (CompareDouble(dCumulative, dHalf) >= 0) {
                return i + 1;
            }
        }
    }
    return nResolvedEnd + 1;
}

double CCFCetnost::GetMedianRelative(int nStart, int nEnd) const {
    if (m_nCount <= 0) {
        return 0.0;
    }
    // Divides by the count of the whole histogram even when the range is shorter. In a full range
    // the last category gives (K - 1)/K, so the result stays below 1.
    return static_cast<double>(GetMedianIndex(nStart, nEnd) - 1) / m_nCount;
}

// Both neighbours of a step lie inside the range, so a single category has no steps. For 1, 2, 3,
// 2, 5 and upward steps of at least 1 there are 3 steps, and the longest run is 2 because the fall
// from 3 to 2 resets nRun.
template <class IsStep> int CCFCetnost::CountSteps(int nStart, int nEnd, bool bLongest, IsStep isStep) const {
    int nSteps = 0;
    int nRun = 0;
    int nLongest = 0;
    if (ClampedRange(nStart, nEnd)) {
        for (int i = nStart + 1; i <= nEnd; ++i) {
            if (isStep(GetAt(i - 1), GetAt(i))) {
                ++nSteps;
                nLongest = std::max(nLongest, ++nRun);
            } else {
                nRun = 0;
            }
        }
    }
    return bLongest ? nLongest : nSteps;
}

// The comparison includes equality, so with a dStep of 0 equal neighbours count as a step too,
// both here and in GetStepsDown.
int CCFCetnost::GetStepsUp(int nStart, int nEnd, double dStep, bool bLongest) const {
    return CountSteps(nStart, nEnd, bLongest,
                      [dStep](double dPrev, double dCur) { return CompareDouble(dCur, dPrev + dStep) >= 0; });
}

int CCFCetnost::GetStepsDown(int nStart, int nEnd, double dStep, bool bLongest) const {
    return CountSteps(nStart, nEnd, bLongest,
                      [dStep](double dPrev, double dCur) { return CompareDouble(dCur, dPrev - dStep) <= 0; });
}

// The change is measured against the earlier frequency: 4 to 6 is a rise of 0.5. The zero test
// comes first because it guards the division.
int CCFCetnost::GetStepsUpRelative(int nStart, int nEnd, double dFraction, bool bLongest) const {
    return CountSteps(nStart, nEnd, bLongest, [dFraction](double dPrev, double dCur) {
        return !IsEqualDouble(dPrev, 0.0) && CompareDouble(dCur / dPrev - 1.0, dFraction) >= 0;
    });
}

// A fall from 4 to 3 is a fraction of 0.25; as in the rising case, a previous frequency of 0 is
// ruled out before dividing.
int CCFCetnost::GetStepsDownRelative(int nStart, int nEnd, double dFraction, bool bLongest) const {
    return CountSteps(nStart, nEnd, bLongest, [dFraction](double dPrev, double dCur) {
        return !IsEqualDouble(dPrev, 0.0) && CompareDouble(1.0 - dCur / dPrev, dFraction) >= 0;
    });
}

// Percent positions are resolved with this histogram's count, not the pattern's. Where the pattern
// has fewer categories it reads 0, so the whole frequency counts as difference.
double CCFCetnost::GetPatternDiffSum(const CCFCetnost& pattern, int nStart, int nEnd) const {
    double dSum = 0.0;
    if (ClampedRange(nStart, nEnd)) {
        for (int i = nStart; i <= nEnd; ++i) {
            dSum += std::fabs(GetAt(i) - pattern.GetAt(i));
        }
    }
    return dSum;
}

double CCFCetnost::GetPatternDiffMin(const CCFCetnost& pattern, int nStart, int nEnd) const {
    // Resolved first for the same reason as in GetMin: the starting difference must come from a
    // real category.
    ResolveRange(nStart, nEnd);
    double dMin = std::fabs(GetAt(nStart) - pattern.GetAt(nStart));
    if (ClampedRange(nStart, nEnd)) {
        for (int i = nStart; i <= nEnd; ++i) {
            dMin = std::min(dMin, std::fabs(GetAt(i) - pattern.GetAt(i)));
        }
    }
    return dMin;
}

double CCFCetnost::GetPatternDiffMax(const CCFCetnost& pattern, int nStart, int nEnd) const {
    double dMax = 0.0;
    if (ClampedRange(nStart, nEnd)) {
        for (int i = nStart; i <= nEnd; ++i) {
            dMax = std::max(dMax, std::fabs(GetAt(i) - pattern.GetAt(i)));
        }
    }
    return dMax;
}

// Frequencies 5, 3, 2 give 1 - 5/10 = 0.5; all rows in one category give 0.
double CCFCetnost::GetVariationRatio() const {
    const double dTotal = GetTotal();
    return dTotal == 0.0 ? 0.0 : 1.0 - GetMaxAll() / dTotal;
}

double CCFCetnost::GetNominalVariation() const {
    const double dTotal = GetTotal();
    if (m_nCount <= 1 || dTotal == 0.0) {
        return 0.0;
    }
    double dSquares = 0.0;
    for (double dFrequency : m_frequencies) {
        dSquares += (dFrequency / dTotal) * (dFrequency / dTotal);
    }
    // The shares sum to 1, so 1 minus the sum of their squares equals the sum of p(1 - p). The
    // factor K/(K-1) scales an even spread to 1: two categories of 5 rows give (1 - 0.5) * 2 / 1 =
    // 1.
    return (1.0 - dSquares) * m_nCount / (m_nCount - 1);
}

double CCFCetnost::GetDiscreteOrdinalVariation() const {
    const double dTotal = GetTotal();
    if (m_nCount <= 1 || dTotal == 0.0) {
        return 0.0;
    }
    double dCumulative = 0.0;
    double dSum = 0.0;
    // Category order matters here, unlike in the nominal variation, because the shares are
    // cumulated. For 5, 0, 5 the cumulative shares are 0.5, 0.5, 1, the products sum to 0.5, and
    // the result is 4 * 0.5 / 2 = 1.
    for (double dFrequency : m_frequencies) {
        dCumulative += dFrequency / dTotal;
        dSum += dCumulative * (1.0 - dCumulative);
    }
    return 2.0 * 2.0 * dSum / (m_nCount - 1);
}

double CCFCetnost::GetValue(int nIndex) const {
    switch (nIndex) {
    case 0: return GetTotal();
    case 1: return GetMinAll();
    case 2: return GetMaxAll();
    case 3: return GetVariationRatio();
    case 4: return GetNominalVariation();
    case 5: return GetDiscreteOrdinalVariation();
    case 6: return GetMedianIndex(0, m_nCount - 1);
    case 7: return GetMedianRelAll();
    // The step values use an absolute step of 1, so a neighbour must differ by at least one whole
    // unit of frequency to count.
    case 8: return GetStepsUp(kWholeStart, kWholeEnd, 1.0, false);
    case 9: return GetStepsDown(kWholeStart, kWholeEnd, 1.0, false);
    case 10: return GetStepsUp(kWholeStart, kWholeEnd, 1.0, true);
    case 11: return GetStepsDown(kWholeStart, kWholeEnd, 1.0, true);
    default: return 0.0;
    }
}

std::string CCFCetnost::GetValueName(int nIndex) {
    const ValueText* pText = FindText(kValueTexts, nIndex);
    return pText != nullptr ? pText->name : std::string();
}

std::string CCFCetnost::GetValueDescription(int nIndex) {
    const ValueText* pText = FindText(kValueTexts, nIndex);
    return pText != nullptr ? pText->description : std::string();
}

std::string CCFCetnost::GetCardinalValueName(int nKind) {
    const ValueText* pText = FindText(kCardinalTexts, nKind);
    return pText != nullptr ? pText->name : std::string();
}

std::string CCFCetnost::GetCardinalValueDescription(int nKind) {
    const ValueText* pText = FindText(kCardinalTexts, nKind);
    return pText != nullptr ? pText->description : std::string();
}

double CCFCetnost::GetCardinalValue(int nKind, const CCategoryValues& values) const {
    // Tested before the values, so an unknown kind gives 0 even when there are no values. It also
    // means that CardinalValue reaches its default branch only for kAsymmetry.
    if (nKind < 0 || nKind >= kCardinalValueCount) {
        return 0.0;
    }
    return values.has_value() ? CardinalValue(nKind, *values) : kUndefinedDouble;
}

// Each value is weighted by its category's share. The caller must have made sure there is at least
// one value per category.
double CCFCetnost::Average(std::span<const double> values) const {
    const double dTotal = GetTotal();
    if (dTotal == 0.0) {
        return 0.0;
    }
    double dSum = 0.0;
    for (int i = 0; i < m_nCount; ++i) {
        dSum += values[static_cast<std::size_t>(i)] * GetAt(i) / dTotal;
    }
    return dSum;
}

// Computed as the mean of squares minus the square of the mean, dividing by n and not n - 1:
// values 1 and 3 with one row each give 5 - 4 = 1.
double CCFCetnost::Variance(std::span<const double> values) const {
    const double dTotal = GetTotal();
    if (dTotal == 0.0) {
        return 0.0;
    }
    double dSquares = 0.0;
    for (int i = 0; i < m_nCount; ++i) {
        const double dValue = values[static_cast<std::size_t>(i)];
        dSquares += dValue * (dValue * GetAt(i) / dTotal);
    }
    const double dMean = Average(values);
    // The mean of the squares is never below the square of the mean; a difference below 0 is rounding, and its
    // square root would make the deviation of a one-category histogram undefined.
    return std::max(dSquares - dMean * dMean, 0.0);
}

double CCFCetnost::CardinalValue(int nKind, std::span<const double> values) const {
    // This is the bounds check for every loop below and in the helpers; extra values are ignored.
    if (values.size() < static_cast<std::size_t>(std::max(m_nCount, 0))) {
        return kUndefinedDouble;
    }
    const double dTotal = GetTotal();
    switch (nKind) {
    case kAverage: return Average(values);
    case kGeometricAverage: {
        if (dTotal == 0.0) {
            return 0.0;
        }
        // A category without rows has no weight: its value's logarithm (of 0, say) must not spoil the mean.
        double dLogSum = 0.0;
        for (int i = 0; i < m_nCount; ++i) {
            if (GetAt(i) != 0.0) {
                dLogSum += GetAt(i) / dTotal * std::log(values[static_cast<std::size_t>(i)]);
            }
        }
        // Values 1 and 4 with equal frequencies give exp(0.5 * ln 4) = 2. A value of 0 that does
        // have rows makes the sum minus infinity and the mean 0.
        return std::exp(dLogSum);
    }
    case kVariance: return Variance(values);
    case kStdDev: {
        const double dVariance = Variance(values);
        // A NaN can get this far because Variance passes it as the first argument of std::max,
        // which returns that argument when the comparison is false; swapping the arguments would
        // turn it into 0.
        return std::isnan(dVariance) ? kUndefinedDouble : std::sqrt(dVariance);
    }
    case kSkewness: {
        if (dTotal == 0.0) {
            return 0.0;
        }
        const double dDeviation = CardinalValue(kStdDev, values);
        // Without spread there is nothing to normalise by, and the division below would be 0/0.
        if (dDeviation == 0.0) {
            return 0.0;
        }
        const double dMean = Average(values);
        double dSum = 0.0;
        for (int i = 0; i < m_nCount; ++i) {
            const double dOff = values[static_cast<std::size_t>(i)] - dMean;
            dSum += GetAt(i) / dTotal * dOff * dOff * dOff;
        }
        // The third central moment over the cubed deviation. Values 0 and 4 with frequencies 3 and
        // 1 have mean 1 and variance 3, so the sum is -0.75 + 6.75 = 6 and the result about 1.155.
        return dSum / (dDeviation * dDeviation * dDeviation);
    }
    default: {
        if (m_nCount <= 0) {
            return 0.0;
        }
        const double dMean = Average(values);
        double dAbove = 0.0;
        double dBelow = 0.0;
        // Rows whose value equals the mean count on neither side but remain in the total. Values 0
        // and 4 with frequencies 3 and 1 have mean 1, giving (1 - 3)/4 = -0.5.
        for (int i = 0; i < m_nCount; ++i) {
            const double dValue = values[static_cast<std::size_t>(i)];
            dAbove += dValue > dMean ? GetAt(i) : 0.0;
            dBelow += dValue < dMean ? GetAt(i) : 0.0;
        }
        // Without rows there is no asymmetry to speak of: the undefined value, not 0/0.
        return dTotal == 0.0 ? kUndefinedDouble : (dAbove - dBelow) / dTotal;
    }
    }
}
