/*
 * Checks the measures of a pair of four-fold tables, mostly against hand-worked numbers for kFirst
 * and kSecond. A source number picks what is measured: 1 and 2 are the tables themselves, 3 their
 * absolute differences, 4 their relative differences in percent; 5 is the first table's measure
 * minus the second's, 6 the size of that, 7 their ratio and 8 the higher of the ratio and its
 * inverse. Most cases run through both CAFCetnost and CDFCetnost, which agree except in cell
 * statistics at the combined sources and in some texts. CountRelDiffs recomputes the source 4
 * statistics independently.
 */
#include "kernel/FourFoldPairCetnost.h"

#include "base/Numbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace {

// A first table (10, 5, 3, 2) and a second (4, 4, 2, 10), both of 20 rows. By hand:
//   confidence 10/15 and 4/8; D-confidence 10/18 and 4/10; E-confidence 12/20 and 14/20;
//   lift 10*20/(15*13) = 40/39 and 4*20/(8*6) = 5/3, so average differences 1/39 and 2/3;
//   absolute differences (6, 1, 1, 8); relative differences in percent (30, 5, 5, -40), which sum to 0.
const CFTCetnost kFirst(10, 5, 3, 2);
const CFTCetnost kSecond(4, 4, 2, 10);

// One row of the table-driven test. The measure is a pointer to a member of the common base, so
// the same row can be applied to objects of both derived classes.
struct MeasureCase {
    const char* pszMeasure;
    double (CFourFoldPairCetnost::*measure)(long) const;
    long nSource;
    double dExpected; // NaN: the undefined value
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
using P = CFourFoldPairCetnost;

// Sources 3 and 4 apply the ordinary formulas to a table of differences. At source 3 confidence is
// 6/(6+1). At source 4 the signs are kept, so the total is 30+5+5-40 = 0: E-confidence would
// divide by it and is undefined, while the average difference only multiplies by it and comes to 0
// - 1 = -1.
const MeasureCase kMeasureCases[] = {
    {"Conf", &P::GetConfidence, 1, 10.0 / 15},
    {"Conf", &P::GetConfidence, 2, 0.5},
    {"Conf", &P::GetConfidence, 3, 6.0 / 7},
    {"Conf", &P::GetConfidence, 4, 30.0 / 35},
    {"Conf", &P::GetConfidence, 5, 10.0 / 15 - 0.5},
    {"Conf", &P::GetConfidence, 6, 10.0 / 15 - 0.5},
    {"Conf", &P::GetConfidence, 7, 4.0 / 3},
    {"Conf", &P::GetConfidence, 8, 4.0 / 3},
    {"Conf", &P::GetConfidence, 9, kNaN},
    {"Conf", &P::GetConfidence, 0, kNaN},
    {"DConf", &P::GetDoubleFoundedImplication, 3, 6.0 / 8},
    {"DConf", &P::GetDoubleFoundedImplication, 7, (10.0 / 18) / 0.4},
    {"EConf", &P::GetFoundedEquivalence, 3, 14.0 / 16},
    // The signed relative differences sum to 0: no E-confidence.
    {"EConf", &P::GetFoundedEquivalence, 4, kNaN},
    {"EConf", &P::GetFoundedEquivalence, 5, -0.1},
    {"EConf", &P::GetFoundedEquivalence, 6, 0.1},
    {"EConf", &P::GetFoundedEquivalence, 7, 6.0 / 7},
    {"EConf", &P::GetFoundedEquivalence, 8, 7.0 / 6},
    {"AvgDf", &P::GetAvgDiff, 1, 1.0 / 39},
    {"AvgDf", &P::GetAvgDiff, 3, 6.0 * 16 / (7 * 7) - 1},
    {"AvgDf", &P::GetAvgDiff, 4, -1.0},
    {"AvgDf", &P::GetAvgDiff, 5, 1.0 / 39 - 2.0 / 3},
    {"AvgDf", &P::GetAvgDiff, 8, 26.0},
    {"AAD", &P::GetAboveAverage, 2, 2.0 / 3},
    {"AAD", &P::GetAboveAverage, 6, 2.0 / 3 - 1.0 / 39},
    {"BAD", &P::GetBelowAverage, 4, 1.0},
    {"OAD", &P::GetOutsideAverage, 7, (1.0 / 39) / (2.0 / 3)},
};

// NaN compares unequal even to itself, so EXPECT_NEAR could never accept an undefined value that
// was expected.
void ExpectValue(double dValue, double dExpected) {
    if (std::isnan(dExpected)) {
        EXPECT_TRUE(std::isnan(dValue)) << dValue;
    } else {
        EXPECT_NEAR(dValue, dExpected, 1e-12);
    }
}

TEST(FourFoldPairCetnostTest, MeasuresAtEverySource) {
    const CAFCetnost af(kFirst, kSecond);
    const CDFCetnost df(kFirst, kSecond);
    for (const MeasureCase& c : kMeasureCases) {
        SCOPED_TRACE(std::string(c.pszMeasure) + " at source " + std::to_string(c.nSource));
        ExpectValue((af.*c.measure)(c.nSource), c.dExpected);
        ExpectValue((df.*c.measure)(c.nSource), c.dExpected);
    }
}

TEST(FourFoldPairCetnostTest, RatiosOfTheConfidences) {
    // Two tables of 10 rows: confidences 0.8 and 0.5, then exchanged.
    const CAFCetnost pair(CFTCetnost(8, 2, 0, 0), CFTCetnost(5, 5, 0, 0));
    // The measures are combined, not the tables: 0.8 - 0.5 = 0.3 and 0.8/0.5 = 1.6. After the
    // exchange source 7 gives 0.5/0.8 = 0.625, but source 8 still gives 1.6 because it does not
    // depend on the order of the tables.
    ExpectValue(pair.GetConfidence(5), 0.3);
    ExpectValue(pair.GetConfidence(7), 1.6);
    ExpectValue(pair.GetConfidence(8), 1.6);
    const CAFCetnost exchanged(CFTCetnost(5, 5, 0, 0), CFTCetnost(8, 2, 0, 0));
    ExpectValue(exchanged.GetConfidence(7), 0.625);
    ExpectValue(exchanged.GetConfidence(8), 1.6);
    // A second table without a confidence spoils every combination; one of confidence 0 is no divisor.
    const CAFCetnost undefined(CFTCetnost(8, 2, 0, 0), CFTCetnost(0, 0, 3, 3));
    for (long nSource : {5, 6, 7, 8}) {
        EXPECT_TRUE(std::isnan(undefined.GetConfidence(nSource))) << nSource;
    }
    const CAFCetnost zero(CFTCetnost(8, 2, 0, 0), CFTCetnost(0, 4, 0, 0));
    // A ratio over a confidence of 0 is given as 0 and not as NaN, and source 8 is 0 as well
    // although the inverse ratio, 0/0.8, could be formed.
    EXPECT_EQ(zero.GetConfidence(7), 0.0);
    EXPECT_EQ(zero.GetConfidence(8), 0.0);
    EXPECT_EQ(CAFCetnost(zero).GetConfidence(1), 0.8) << "a copy has both tables";
}

TEST(FourFoldPairCetnostTest, CellsAndDerivedTables) {
    // 1/8 and 0/1 of a: 12.5 points apart, rounded away from zero, as is b's -12.5.
    const CDFCetnost pair(CFTCetnost(1, 7, 0, 0), CFTCetnost(0, 1, 0, 0));
    CFTCetnost relative;
    pair.GetRelDiffTable(relative);
    EXPECT_TRUE(relative.IsEqual(CFTCetnost(13, -13, 0, 0)));
    pair.GetRelDiffAbsTable(relative);
    EXPECT_TRUE(relative.IsEqual(CFTCetnost(13, 13, 0, 0)));
    CFTCetnost absolute;
    pair.GetAbsDiffTable(absolute);
    EXPECT_TRUE(absolute.IsEqual(CFTCetnost(1, 6, 0, 0)));
    // The value is summed from the rounded distances, (13 + 13)/100; unrounded ones would give
    // 0.25.
    EXPECT_EQ(pair.GetValue(0), 0.26);

    const CAFCetnost p(kFirst, kSecond);
    struct Case {
        long nSource;
        int nRow, nCol;
        long long nExpected;
    };
    // Row or column 2 is a margin, so source 3 at (0, 2) is 6 + 1 = 7. Source 4 reads distances
    // here: d is 40, although the signed difference is -40. An unknown source gives 0, since the
    // integer result has no NaN.
    const Case cases[] = {
        {1, 0, 1, 5}, {2, 2, 2, 20}, {3, 1, 1, 8}, {3, 0, 2, 7}, {4, 1, 1, 40}, {4, 2, 0, 35}, {9, 0, 0, 0}, {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nSource) + ": " + std::to_string(c.nRow) + ", " + std::to_string(c.nCol));
        EXPECT_EQ(p.GetCell(c.nSource, c.nRow, c.nCol), c.nExpected);
    }

    // An empty table has no relative frequencies: every difference counts 100.
    const CAFCetnost empty(kFirst, CFTCetnost());
    EXPECT_EQ(empty.GetCell(4, 0, 0), 100);
    // Four cells of 100 points add up to 400, and the value is that sum divided by 100.
    EXPECT_EQ(empty.GetValue(0), 4.0);
}

TEST(FourFoldPairCetnostTest, CellStatisticsBySource) {
    const CAFCetnost af(kFirst, kSecond);
    const CDFCetnost df(kFirst, kSecond);
    struct Case {
        long nSource;
        double dSum, dMin, dMax;
        double dDFSum; // RI4vi also combines the two tables' statistics
    };
    // The combined sources 5 and 7 separate the classes: CAFCetnost has no cell statistics there,
    // while CDFCetnost gives 20 - 20 = 0 and 20/20 = 1 for the sums. Source 4 sums the distances
    // 30, 5, 5 and 40 to 80.
    const Case cases[] = {
        {1, 20, 2, 10, 20}, {2, 20, 2, 10, 20},       {3, 16, 1, 8, 16},
        {4, 80, 5, 40, 80}, {5, kNaN, kNaN, kNaN, 0}, {7, kNaN, kNaN, kNaN, 1},
        {9, kNaN, kNaN, kNaN, kNaN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nSource);
        ExpectValue(af.GetSum(c.nSource), c.dSum);
        ExpectValue(af.GetMinCell(c.nSource), c.dMin);
        ExpectValue(af.GetMaxCell(c.nSource), c.dMax);
        ExpectValue(df.GetSum(c.nSource), c.dDFSum);
    }
    // Tables of 3 and 4 rows make the combinations of the sums distinguishable: the ratio is 3/4,
    // the higher ratio 4/3 and the absolute difference 1. The largest cells are both 1, so their
    // difference is 0.
    const CDFCetnost sizes(CFTCetnost(1, 1, 1, 0), CFTCetnost(1, 1, 1, 1));
    ExpectValue(sizes.GetSum(7), 0.75);
    ExpectValue(sizes.GetSum(8), 4.0 / 3);
    ExpectValue(sizes.GetSum(6), 1.0);
    ExpectValue(sizes.GetMaxCell(5), 0.0);
}

// The sum, the least and the largest of the four differences of relative frequencies, by a plain loop over the
// cells: each |first / n1 - second / n2| in percent, rounded half away from zero; 100 when a table is empty.
struct RelDiffStatistics {
    double dSum, dMin, dMax;
};
RelDiffStatistics CountRelDiffs(const int (&first)[4], const int (&second)[4]) {
    const int n1 = first[0] + first[1] + first[2] + first[3];
    const int n2 = second[0] + second[1] + second[2] + second[3];
    // The minimum starts above any possible distance, which is at most 100, and the maximum may
    // start at 0 because distances are not negative.
    RelDiffStatistics statistics{0, 1e9, 0};
    for (int i = 0; i < 4; ++i) {
        // The absolute value must be taken before rounding: floor(x + 0.5) rounds halves upwards,
        // which is away from zero only for positive numbers. So 12.5 gives 13, whereas -12.5 would
        // give -12. The test for an empty table comes first and keeps the divisions from meeting a
        // zero total.
        const double dDiff =
            n1 == 0 || n2 == 0 ? 100 : std::floor(std::fabs(100.0 * first[i] / n1 - 100.0 * second[i] / n2) + 0.5);
        statistics.dSum += dDiff;
        statistics.dMin = std::min(statistics.dMin, dDiff);
        statistics.dMax = std::max(statistics.dMax, dDiff);
    }
    return statistics;
}

TEST(FourFoldPairCetnostTest, CellStatisticsOfRelativeDifferencesAreOfTheirDistances) {
    struct Pair {
        const char* pszWhat;
        int first[4], second[4];
    };
    const Pair pairs[] = {
        {"signed, 30 and -30 would cancel out", {8, 2, 0, 0}, {5, 5, 0, 0}},
        {"signed, 30, 5, 5 and -40 would cancel out", {10, 5, 3, 2}, {4, 4, 2, 10}},
        {"12.5 rounds to 13", {1, 7, 0, 0}, {0, 1, 0, 0}},
        {"four different distances", {3, 0, 0, 9}, {0, 6, 6, 0}},
        {"an empty table", {2, 2, 2, 2}, {0, 0, 0, 0}},
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.pszWhat);
        const CFTCetnost first(p.first[0], p.first[1], p.first[2], p.first[3]);
        const CFTCetnost second(p.second[0], p.second[1], p.second[2], p.second[3]);
        const RelDiffStatistics expected = CountRelDiffs(p.first, p.second);
        const CAFCetnost af(first, second);
        const CDFCetnost df(first, second);
        // Exact comparison works because the rounded distances, and so their sums, are whole
        // numbers that a double holds exactly.
        EXPECT_EQ(af.GetSum(4), expected.dSum);
        EXPECT_EQ(af.GetMinCell(4), expected.dMin);
        EXPECT_EQ(af.GetMaxCell(4), expected.dMax);
        EXPECT_EQ(df.GetSum(4), expected.dSum);
        EXPECT_EQ(df.GetMinCell(4), expected.dMin);
        EXPECT_EQ(df.GetMaxCell(4), expected.dMax);
        EXPECT_EQ(af.GetValue(0), expected.dSum / 100) << "the value D%-Sum reads the same distances";
    }
    // A figure worked by hand, so that this case does not rest on CountRelDiffs: 80 against 50
    // percent and 20 against 50 give 30 + 30.
    EXPECT_EQ(CAFCetnost(CFTCetnost(8, 2, 0, 0), CFTCetnost(5, 5, 0, 0)).GetSum(4), 60);
}

TEST(FourFoldPairCetnostTest, TheThirteenValuesWithTheirNames) {
    // After the sum at index 0 come three groups of four: differences at 1 to 4, ratios at 5 to 8
    // and higher ratios at 9 to 12. Within a group the order is confidence, D-confidence,
    // E-confidence, average difference. Index 2, for example, is 10/18 - 4/10 = 7/45, and index 12
    // is (2/3)/(1/39) = 26.
    const double expected[CFourFoldPairCetnost::kValueCount] = {
        0.8,     1.0 / 6,  7.0 / 45,  -0.1,     -25.0 / 39, 4.0 / 3, 25.0 / 18,
        6.0 / 7, 1.0 / 26, 4.0 / 3,   25.0 / 18, 7.0 / 6,   26.0,
    };
    const CAFCetnost af(kFirst, kSecond);
    const CDFCetnost df(kFirst, kSecond);
    for (int i = 0; i < CFourFoldPairCetnost::kValueCount; ++i) {
        SCOPED_TRACE(i);
        ExpectValue(af.GetValue(i), expected[i]);
        ExpectValue(df.GetValue(i), expected[i]);
        EXPECT_FALSE(CAFCetnost::GetValueName(i).empty());
        EXPECT_FALSE(CDFCetnost::GetValueDescription(i).empty());
    }
    EXPECT_EQ(af.GetValue(13), 0.0);
    EXPECT_EQ(af.GetValue(-1), 0.0);
    // Index 2 carries a class-specific name, so the two classes cannot share the whole list of
    // names, though some texts are the same.
    EXPECT_EQ(CAFCetnost::GetValueName(2), "Df-AFUI");
    EXPECT_EQ(CDFCetnost::GetValueName(2), "Df-DFUI");
    EXPECT_EQ(CAFCetnost::GetValueDescription(0),
              "Sum of differences of relative frequencies between state before and after");
    EXPECT_EQ(CDFCetnost::GetValueDescription(0),
              "Sum of differences of relative frequencies between first and second set");
    EXPECT_EQ(CDFCetnost::GetValueName(12), "H-Avg");
    EXPECT_EQ(CDFCetnost::GetValueDescription(12), CAFCetnost::GetValueDescription(12));
    EXPECT_EQ(CAFCetnost::GetValueName(13), "");
    EXPECT_EQ(CDFCetnost::GetValueName(-1), "");
}

} // namespace
