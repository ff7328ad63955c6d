/*
 * Compares the measures of a four-fold table with a reference file and with values worked by hand.
 * The file test builds a fresh CFTCetnost for each line and checks one value index, within a bound
 * that RelativeErrorBound chooses by that index. The other tests cover what the file comparison
 * does not show: the named getters on an empty table, the variants of lift around 1, writing and
 * copying cells, margins beyond 32 bits, and indices outside the list. Undefined measures are
 * expected as NaN, which needs its own check because NaN equals nothing.
 */
#include "kernel/FTCetnost.h"

#include "base/Numbers.h"
#include "tests/support/BuildPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// The relative error allowed against the reference values, by value index.
double RelativeErrorBound(int index) {
    // The order of the tests matters: what falls through to the last return is 6 to 12 and 20 to
    // 24.
    if (index <= 5) // the cells and margins: counts
        return 0.0;
    if (index >= 13 && index <= 19)
        return 1e-7; // binomial and hypergeometric tails: exponents of differences of ln k! near 1e7
    if (index >= 25)
        return 5e-3; // the Beta integral: a trapezoidal sum of 1000 steps, coarse for a million rows
    return 1e-12;    // ratios, lift, chi-square, Bayesian moments: a few roundings
}

// Reference values from an independent statistics library, written by the script beside the file.
TEST(FTCetnostTest, ValuesAgreeWithReferenceImplementation) {
    std::ifstream file(std::string(kTestDataDir) + "/kernel/four_fold_reference.txt");
    ASSERT_TRUE(file.is_open());
    std::string line;
    int checked = 0;
    while (std::getline(file, line)) {
        std::istringstream fields(line);
        int a, b, c, d, index;
        std::string text;
        // The expected value is read as text because it may be "nan", which stream extraction into
        // a double does not reliably accept. A malformed line ends the test here.
        ASSERT_TRUE(fields >> a >> b >> c >> d >> index >> text) << line;
        SCOPED_TRACE(line);
        const double value = CFTCetnost(a, b, c, d).GetValue(index);
        if (text == "nan") {
            EXPECT_TRUE(IsNaNDouble(value)) << value;
        } else {
            // The bound scales with the expected value, so an expected 0 leaves only 1e-300 of
            // tolerance and the result must be practically exact.
            const double expected = std::stod(text);
            // Tails below the smallest normal double are all zero alike.
            EXPECT_LE(std::fabs(value - expected), RelativeErrorBound(index) * std::fabs(expected) + 1e-300)
                << "got " << value;
        }
        ++checked;
    }
    // Without this, a file with no lines would pass with nothing compared.
    EXPECT_GT(checked, 0);
}

TEST(FTCetnostTest, EmptyTableHasNeutralValues) {
    const CFTCetnost empty;
    EXPECT_TRUE(IsNaNDouble(empty.GetValue(6))) << "confidence of no antecedent rows";
    EXPECT_TRUE(IsNaNDouble(empty.GetConfidence()));
    EXPECT_TRUE(IsNaNDouble(empty.GetDConfidence()));
    EXPECT_TRUE(IsNaNDouble(empty.GetEConfidence()));
    for (int index : {7, 8, 9, 10, 11, 20, 21})
        EXPECT_EQ(empty.GetValue(index), 0.0) << index;
    // On an empty table the two routes to lift differ: index 12 gives 0 + 1 = 1, while GetLift
    // gives 0.
    EXPECT_EQ(empty.GetValue(12), 1.0) << "lift is the average difference plus one";
    EXPECT_EQ(empty.GetLift(), 0.0);
    EXPECT_EQ(empty.GetBayesMean(), 0.5);
    // A mean of 1/2 and a variance of 1/12 are those of a uniform distribution over 0 to 1.
    EXPECT_DOUBLE_EQ(empty.GetBayesVariance(), 1.0 / 12);
}

TEST(FTCetnostTest, LiftMeasuresAroundAverage) {
    // With antecedent rows, avgDiff is lift - 1, above and below are its positive and negative
    // parts, and outside is its size. For (1, 9, 99, 1) lift is 1*110/(10*100) = 0.11, so below
    // and outside are both 0.89.
    struct Case {
        CFTCetnost table;
        double lift, above, below, outside, avgDiff;
    };
    const Case cases[] = {
        {{10, 0, 0, 10}, 2.0, 1.0, 0.0, 1.0, 1.0}, {{0, 5, 3, 2}, 0.0, 0.0, 1.0, 1.0, -1.0},
        {{1, 3, 1, 3}, 1.0, 0.0, 0.0, 0.0, 0.0},   {{30, 0, 0, 1}, 31.0 / 30, 1.0 / 30, 0.0, 1.0 / 30, 1.0 / 30},
        {{100, 0, 0, 0}, 1.0, 0.0, 0.0, 0.0, 0.0}, {{1, 9, 99, 1}, 0.11, 0.0, 0.89, 0.89, -0.89},
        {{0, 0, 4, 4}, 0.0, 0.0, 0.0, 0.0, 0.0}, // no antecedent rows: no lift
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table.GetValue(0));
        SCOPED_TRACE(c.table.GetValue(1));
        EXPECT_NEAR(c.table.GetLift(), c.lift, 1e-12);
        EXPECT_NEAR(c.table.GetAboveAverage(), c.above, 1e-12);
        EXPECT_NEAR(c.table.GetBelowAverage(), c.below, 1e-12);
        EXPECT_NEAR(c.table.GetOutsideAverage(), c.outside, 1e-12);
        EXPECT_NEAR(c.table.GetAvgDiff(), c.avgDiff, 1e-12);
    }
}

TEST(FTCetnostTest, CellsMarginsAndSetting) {
    CFTCetnost t(1, 2, 3, 4);
    const long long expected[3][3] = {{1, 2, 3}, {3, 4, 7}, {4, 6, 10}};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            EXPECT_EQ(t.GetCell(row, col), expected[row][col]) << row << "," << col;
    // Only the four cells compete here; with the margins included the maximum would be 10.
    EXPECT_EQ(t.GetMaxCell(), 4);
    EXPECT_EQ(t.GetMinCell(), 1);

    t.SetCell(2, 0, 5);
    EXPECT_TRUE(t.IsEqual(CFTCetnost(1, 2, 3, 4))) << "the total row is computed, not stored";
    t.SetCell(0, 2, 20); // any column but 0 is b
    t.SetCell(1, 0, 30);
    t.SetCell(1, 1, 40);
    t.SetCell(0, 0, 10);
    EXPECT_TRUE(t.IsEqual(CFTCetnost(10, 20, 30, 40)));

    CFTCetnost copy;
    EXPECT_TRUE(copy.CopyFrom(t));
    EXPECT_TRUE(copy.IsEqual(t));
}

TEST(FTCetnostTest, MarginsOfLargeCellsDoNotWrap) {
    // The total of 8e9 exceeds 32 bits, and the product a*(a+b+c+d) in lift is 1.6e19, which
    // exceeds a signed 64-bit integer too. Lift 1 and chi-square 0 therefore also show that the
    // measures do not overflow on the way.
    const CFTCetnost t(2000000000, 2000000000, 2000000000, 2000000000);
    EXPECT_EQ(t.GetCell(2, 2), 8000000000LL);
    EXPECT_EQ(t.GetValue(5), 8e9);
    EXPECT_DOUBLE_EQ(t.GetLift(), 1.0);
    EXPECT_EQ(t.GetValue(20), 0.0) << "independence";
}

TEST(FTCetnostTest, NamesAndDescriptionsByIndex) {
    const CFTCetnost t(1, 1, 1, 1);
    EXPECT_EQ(t.GetValueName(0), "a");
    EXPECT_EQ(t.GetValueName(12), "Lift");
    EXPECT_EQ(t.GetValueName(20), "Chi-Sq");
    EXPECT_EQ(t.GetValueName(26), "P(>=95%)");
    EXPECT_EQ(t.GetValueDescription(11), "Average difference: a*(a+b+c+d)/((a+b)*(a+c))- 1 in <-1;inf)");
    EXPECT_EQ(t.GetValueDescription(17), "Lower bound double implication (p=0.9)");
    // These are the nearest indices on either side of the valid range.
    for (int index : {-1, CFTCetnost::kValueCount}) {
        EXPECT_EQ(t.GetValue(index), 0.0);
        EXPECT_EQ(t.GetValueName(index), "");
        EXPECT_EQ(t.GetValueDescription(index), "");
    }
}

} // namespace
