#include "kernel/DKCetnost.h"

#include "kernel/DCCetnost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Rows = std::vector<std::vector<double>>;

void Fill(CKLCetnost& table, const Rows& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = 0; j < rows[i].size(); ++j)
            table.SetAt(static_cast<int>(i), static_cast<int>(j), rows[i][j]);
}

CDKCetnost Pair(const Rows& first, const Rows& second) {
    CDKCetnost pair;
    pair.SetSize(static_cast<int>(first.size()), static_cast<int>(first[0].size()));
    Fill(pair.GetFirst(), first);
    Fill(pair.GetSecond(), second);
    return pair;
}

} // namespace

TEST(DKCetnostTest, TheNineValuesOfAPair) {
    const CDKCetnost pair = Pair({{10, 0}, {0, 10}}, {{5, 5}, {5, 5}});
    // Absolute differences 5 everywhere; relative differences 25, -25, -25, 25; ratios 2, 0, 0, 2.
    const double expected[CDKCetnost::kValueCount] = {20, 5, 5, 100, 25, 25, 4, 0, 2};
    for (int nIndex = 0; nIndex < CDKCetnost::kValueCount; ++nIndex)
        EXPECT_DOUBLE_EQ(pair.GetValue(nIndex), expected[nIndex]) << CDKCetnost::GetValueName(nIndex);
    EXPECT_EQ(pair.GetValue(9), 0);
    EXPECT_EQ(pair.GetRelDiff(0, 1), -25);
    EXPECT_EQ(CDKCetnost::GetValueName(4), CDCCetnost::GetValueName(4));
    EXPECT_EQ(CDKCetnost::GetValueDescription(2),
              "Maximal absolute difference of correspondint frequencies from first and second set");
    EXPECT_EQ(CDKCetnost::GetValueDescription(0), CDCCetnost::GetValueDescription(0));
}

TEST(DKCetnostTest, StatisticsBySource) {
    const CDKCetnost pair = Pair({{10, 0}, {0, 10}}, {{5, 5}, {5, 5}});
    const SKLRect whole{0, 0, 1, 1};
    struct Case {
        long nSource;
        double dChiSquare;
        double dTauB;
    };
    // First: chi-square 20, tau-b 1. Second: 0 and 0. The absolute-difference table is uniform; the
    // relative-difference table 25, -25 / -25, 25 sums to 0, so its statistics are undefined.
    const Case cases[] = {
        {1, 20, 1},
        {2, 0, 0},
        {3, 0, 0},
        {5, 20, 1},
        {6, 20, 1},
        // Ratios over a second statistic of 0 are 0.
        {7, 0, 0},
        {8, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nSource);
        EXPECT_DOUBLE_EQ(pair.GetChiSquare(c.nSource, whole), c.dChiSquare);
        EXPECT_DOUBLE_EQ(pair.GetKendallTauB(c.nSource, whole, false), c.dTauB);
    }
    EXPECT_TRUE(std::isnan(pair.GetChiSquare(4, whole)));
    EXPECT_TRUE(std::isnan(pair.GetAIC(9, whole)));
    // A ratio of two defined measures, and the higher of the two ratios.
    const CDKCetnost halves = Pair({{10, 0}, {0, 10}}, {{8, 2}, {2, 8}});
    const double dSecond = halves.GetSecond().GetChiSquare(whole);
    EXPECT_DOUBLE_EQ(halves.GetChiSquare(7, whole), 20 / dSecond);
    EXPECT_DOUBLE_EQ(halves.GetChiSquare(8, whole), 20 / dSecond);
    const CDKCetnost reversed = Pair({{8, 2}, {2, 8}}, {{10, 0}, {0, 10}});
    EXPECT_DOUBLE_EQ(reversed.GetChiSquare(8, whole), 20 / dSecond);
}

TEST(DKCetnostTest, DegenerateTablesAndEmptyRectangles) {
    // A second table of zeros: every relative difference is 1 and every ratio 0.
    const CDKCetnost pair = Pair({{3, 1}, {0, 2}}, {{0, 0}, {0, 0}});
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) {
            EXPECT_EQ(pair.GetRelDiff(i, j), 1);
            EXPECT_EQ(pair.GetRatio(i, j), 0);
        }
    EXPECT_EQ(pair.GetMin(3, {1, 1, 0, 0}), -1);
    EXPECT_EQ(pair.GetSum(3, {1, 1, 0, 0}), 0);
    EXPECT_EQ(pair.GetMin(1, {0, 0, 1, 1}), 0);
    EXPECT_EQ(pair.GetSum(2, {0, 0, -100, -100}), 0);
    EXPECT_EQ(pair.GetSum(1, {0, 0, -100, -100}), 6);
    EXPECT_EQ(pair.GetSum(5, {0, 0, 1, 1}), 0); // no cells of a combined source
    // Chi-square of a table of zeros is undefined, and so is a difference with it.
    EXPECT_TRUE(std::isnan(pair.GetChiSquare(5, {0, 0, 1, 1})));
}
