/*
 * Measures and compares two four-fold tables, with a source code choosing where a result is taken.
 * For sources 1 to 4 a temporary table is filled and measured; otherwise the two tables are
 * measured separately and CombinePairMeasures joins the results. Ratios such as confidence go
 * through MeasureAt as member pointers, cell statistics through TableStatistic or PairStatistic as
 * plain functions. The two routes read source 4 differently: signed differences for measures,
 * absolute ones for cell statistics.
 */
#include "kernel/FourFoldPairCetnost.h"

#include "base/Numbers.h"
#include "kernel/PairSource.h"

#include <cmath>
#include <cstdlib>

namespace {

// Cell (2, 2) is the grand total, so this is the sum of the four inner cells. The smallest and
// largest below look at those inner cells only, never at margins.
double SumOf(const CFTCetnost& table) {
    return static_cast<double>(table.GetCell(2, 2));
}

double MinOf(const CFTCetnost& table) {
    return table.GetMinCell();
}

double MaxOf(const CFTCetnost& table) {
    return table.GetMaxCell();
}

// The names of the 13 values; both procedures share all but the second difference's name and the first
// description.
struct PairValueText {
    const char* name;
    const char* description;
};

// The order must match GetValue: the sum first, then four differences, four ratios and four higher
// ratios, each group in the same order of measures.
constexpr PairValueText kAFValueTexts[CFourFoldPairCetnost::kValueCount] = {
    {"D%-Sum", "Sum of differences of relative frequencies between state before and after"},
    {"Df-Conf", "Difference of values of Confidence"},
    {"Df-AFUI", "Difference of values of D-Confidence"},
    {"Df-FUE", "Difference of values of E-Confidence"},
    {"Df-Avg", "Difference of values of Average Difference"},
    {"R-Conf", "Ratio of values of Confidence"},
    {"R-DFUI", "Ratio of values of D-Confidence"},
    {"R-FUE", "Ratio of values of E-Confidence"},
    {"R-Avg", "Ratio of values of Average Difference"},
    {"H-Conf", "Higher of ratios of values of Confidence"},
    {"H-DFUI", "Higher of ratios of values of D-Confidence"},
    {"H-FUE", "Higher of ratios of values of E-Confidence"},
    {"H-Avg", "Higher of ratios of values of Average Difference"},
};

// Taking the array by reference with its size fixes the length at compile time, so the bound check
// cannot drift from the array passed in.
const PairValueText* FindText(const PairValueText (&texts)[CFourFoldPairCetnost::kValueCount], int nIndex) {
    return nIndex >= 0 && nIndex < CFourFoldPairCetnost::kValueCount ? &texts[nIndex] : nullptr;
}

// The RI4vi text of the value, where it differs from the Ra4ze one.
const char* DFName(int nIndex) {
    // The array is read without a bound check, so the index has to be tested first, as
    // CDFCetnost::GetValueName does through FindText.
    return nIndex == 2 ? "Df-DFUI" : kAFValueTexts[nIndex].name;
}

const char* DFDescription(int nIndex) {
    return nIndex == 0 ? "Sum of differences of relative frequencies between first and second set"
                       : kAFValueTexts[nIndex].description;
}

} // namespace

void CFourFoldPairCetnost::GetAbsDiffTable(CFTCetnost& table) const {
    for (int nRow = 0; nRow < 2; ++nRow) {
        for (int nCol = 0; nCol < 2; ++nCol) {
            table.SetCell(nRow, nCol, static_cast<int>(GetCell(kPairDiffAbs, nRow, nCol)));
        }
    }
}

int CFourFoldPairCetnost::RelDiffCell(int nRow, int nCol) const {
    const double dFirstN = SumOf(m_first);
    const double dSecondN = SumOf(m_second);
    // An empty table has no relative frequencies, so every cell is set to 100, which also avoids a
    // division by zero.
    if (dFirstN == 0.0 || dSecondN == 0.0) {
        return 100;
    }
    const double dDiff = (static_cast<double>(m_first.GetCell(nRow, nCol)) / dFirstN -
                          static_cast<double>(m_second.GetCell(nRow, nCol)) / dSecondN) *
                         100.0;
    // With 30 of 100 against 10 of 50 the cell is 30 - 20 = 10. Results are whole percents, so a
    // difference of 0.3 becomes 0.
    return static_cast<int>(RoundToLong(dDiff));
}

void CFourFoldPairCetnost::GetRelDiffTable(CFTCetnost& table) const {
    for (int nRow = 0; nRow < 2; ++nRow) {
        for (int nCol = 0; nCol < 2; ++nCol) {
            table.SetCell(nRow, nCol, RelDiffCell(nRow, nCol));
        }
    }
}

void CFourFoldPairCetnost::GetRelDiffAbsTable(CFTCetnost& table) const {
    for (int nRow = 0; nRow < 2; ++nRow) {
        for (int nCol = 0; nCol < 2; ++nCol) {
            table.SetCell(nRow, nCol, std::abs(RelDiffCell(nRow, nCol)));
        }
    }
}

// A margin here is the difference of the margins, not the sum of the cell differences. With first
// row 30, 10 against 20, 20, source 3 gives 10 for both cells but |40 - 40| = 0 for column 2,
// whereas the table from GetAbsDiffTable has a row total of 20.
long long CFourFoldPairCetnost::GetCell(long nSource, int nRow, int nCol) const {
    switch (nSource) {
    case kPairFirst: return m_first.GetCell(nRow, nCol);
    case kPairSecond: return m_second.GetCell(nRow, nCol);
    case kPairDiffAbs: return std::llabs(m_first.GetCell(nRow, nCol) - m_second.GetCell(nRow, nCol));
    case kPairDiffRel: return std::abs(RelDiffCell(nRow, nCol));
    default: return 0;
    }
}

// When the result is false the table is left untouched, and callers must not read it as a source.
bool CFourFoldPairCetnost::SourceTable(long nSource, CFTCetnost& table) const {
    switch (nSource) {
    case kPairFirst: table = m_first; return true;
    case kPairSecond: table = m_second; return true;
    case kPairDiffAbs: GetAbsDiffTable(table); return true;
    case kPairDiffRel: GetRelDiffTable(table); return true;
    default: return false;
    }
}

double CFourFoldPairCetnost::MeasureAt(long nSource, Measure measure) const {
    CFTCetnost table;
    if (SourceTable(nSource, table)) {
        return (table.*measure)();
    }
    // The measure is taken on each table first and combined afterwards. A source outside 1 to 8
    // also arrives here, so its result is left to CombinePairMeasures.
    return CombinePairMeasures(nSource, (m_first.*measure)(), (m_second.*measure)());
}

bool CFourFoldPairCetnost::StatisticTable(long nSource, CFTCetnost& table) const {
    // Signed, the differences of relative frequencies cancel out (their sum is 0 for every pair), so a threshold
    // on their sum would take or refuse every rule: the cell statistics read them as distances.
    if (nSource == kPairDiffRel) {
        GetRelDiffAbsTable(table);
        return true;
    }
    return SourceTable(nSource, table);
}

double CFourFoldPairCetnost::TableStatistic(long nSource, Statistic statistic) const {
    CFTCetnost table;
    // Sources 5 to 8 have no table of their own and end as the undefined value here, unlike in
    // PairStatistic.
    return StatisticTable(nSource, table) ? statistic(table) : kUndefinedDouble;
}

double CFourFoldPairCetnost::GetConfidence(long nSource) const {
    return MeasureAt(nSource, &CFTCetnost::GetConfidence);
}

double CFourFoldPairCetnost::GetDoubleFoundedImplication(long nSource) const {
    // The measure behind this name is a/(a+b+c), the D-Confidence; for sources 1 to 4 a zero
    // denominator gives the undefined value.
    return MeasureAt(nSource, &CFTCetnost::GetDConfidence);
}

double CFourFoldPairCetnost::GetFoundedEquivalence(long nSource) const {
    // This is (a+d)/n. At source 4 the cells are signed, so n may cancel to 0 and the result is
    // then undefined.
    return MeasureAt(nSource, &CFTCetnost::GetEConfidence);
}

double CFourFoldPairCetnost::GetAvgDiff(long nSource) const {
    // Signed cells at source 4 can also cancel a margin: a first row of 10 and -10 sums to 0, and
    // the average difference is then 0.
    return MeasureAt(nSource, &CFTCetnost::GetAvgDiff);
}

double CFourFoldPairCetnost::GetOutsideAverage(long nSource) const {
    return MeasureAt(nSource, &CFTCetnost::GetOutsideAverage);
}

double CFourFoldPairCetnost::GetAboveAverage(long nSource) const {
    return MeasureAt(nSource, &CFTCetnost::GetAboveAverage);
}

double CFourFoldPairCetnost::GetBelowAverage(long nSource) const {
    return MeasureAt(nSource, &CFTCetnost::GetBelowAverage);
}

double CFourFoldPairCetnost::GetValue(int nIndex) const {
    if (nIndex < 0 || nIndex >= kValueCount) {
        return 0.0;
    }
    if (nIndex == 0) {
        CFTCetnost table;
        GetRelDiffAbsTable(table);
        // The cells are percents, so dividing by 100 returns to fractions: cells of 10, 5, 5 and 0
        // give 0.2. If either table is empty, four cells of 100 give 4.
        return SumOf(table) / 100.0;
    }
    // Rows of four: the difference, the ratio and the higher ratio of the same four measures.
    constexpr Measure kMeasures[] = {&CFTCetnost::GetConfidence, &CFTCetnost::GetDConfidence,
                                     &CFTCetnost::GetEConfidence, &CFTCetnost::GetAvgDiff};
    constexpr long kSources[] = {kPairValDiff, kPairValRatio, kPairValRatioMax};
    // Index 0 is already handled, hence the shift by one. Index 6 gives 5 / 4 = 1, the ratio, and
    // 5 % 4 = 1, the D-Confidence, which matches the text "R-DFUI".
    return MeasureAt(kSources[(nIndex - 1) / 4], kMeasures[(nIndex - 1) % 4]);
}

double CFourFoldPairCetnost::PairStatistic(long nSource, Statistic statistic) const {
    CFTCetnost table;
    if (StatisticTable(nSource, table)) {
        return statistic(table);
    }
    // The statistic is taken of each whole table before combining, so a smallest cell may come
    // from a different position in each of the two.
    return CombinePairMeasures(nSource, statistic(m_first), statistic(m_second));
}

// ---- Ra4ze

double CAFCetnost::GetSum(long nSource) const {
    // Going through TableStatistic limits these three methods to sources 1 to 4.
    return TableStatistic(nSource, SumOf);
}

double CAFCetnost::GetMinCell(long nSource) const {
    return TableStatistic(nSource, MinOf);
}

double CAFCetnost::GetMaxCell(long nSource) const {
    return TableStatistic(nSource, MaxOf);
}

std::string CAFCetnost::GetValueName(int nIndex) {
    const PairValueText* pText = FindText(kAFValueTexts, nIndex);
    return pText != nullptr ? pText->name : std::string();
}

std::string CAFCetnost::GetValueDescription(int nIndex) {
    const PairValueText* pText = FindText(kAFValueTexts, nIndex);
    return pText != nullptr ? pText->description : std::string();
}

// ---- RI4vi

double CDFCetnost::GetSum(long nSource) const {
    // PairStatistic differs from the route of CAFCetnost only beyond source 4, where the two
    // tables' statistics are combined instead of giving the undefined value.
    return PairStatistic(nSource, SumOf);
}

double CDFCetnost::GetMinCell(long nSource) const {
    return PairStatistic(nSource, MinOf);
}

double CDFCetnost::GetMaxCell(long nSource) const {
    return PairStatistic(nSource, MaxOf);
}

std::string CDFCetnost::GetValueName(int nIndex) {
    // FindText serves only as the bound check here; the text itself comes from DFName, which
    // replaces the name at index 2.
    return FindText(kAFValueTexts, nIndex) != nullptr ? DFName(nIndex) : std::string();
}

std::string CDFCetnost::GetValueDescription(int nIndex) {
    return FindText(kAFValueTexts, nIndex) != nullptr ? DFDescription(nIndex) : std::string();
}
