#include "kernel/DCCetnost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

CDCCetnost Pair(const std::vector<double>& first, const std::vector<double>& second) {
    CDCCetnost pair;
    pair.SetSize(static_cast<int>(first.size()));
    for (std::size_t i = 0; i < first.size(); ++i) {
        pair.GetFirst().SetAt(static_cast<int>(i), first[i]);
        pair.GetSecond().SetAt(static_cast<int>(i), second[i]);
    }
    return pair;
}

// First 10, 0, 5 and second 5, 5, 5: relative differences 33.3, -33.3, 0 and ratios 2, 0, 1.
TEST(DCCetnostTest, TheNineValues) {
    const CDCCetnost pair = Pair({10, 0, 5}, {5, 5, 5});
    const double expected[CDCCetnost::kValueCount] = {10, 0, 5, 200.0 / 3, 0, 100.0 / 3, 3, 0, 2};
    for (int i = 0; i < CDCCetnost::kValueCount; ++i) {
        SCOPED_TRACE(CDCCetnost::GetValueName(i));
        EXPECT_NEAR(pair.GetValue(i), expected[i], 1e-12);
    }
    EXPECT_EQ(pair.GetValue(9), 0);
    EXPECT_EQ(CDCCetnost::GetValueName(3), "D%-Sum");
    EXPECT_EQ(CDCCetnost::GetValueDescription(8), "Maximal ratio of absolute frequencies from first and second set");
    EXPECT_NEAR(pair.GetRelDiffTable().GetAt(1), -100.0 / 3, 1e-12) << "the signed table keeps the sign";

    // An empty second set: every relative difference is 1 and every ratio 0.
    const CDCCetnost empty = Pair({1, 2, 3, 4}, {0, 0, 0, 0});
    EXPECT_EQ(empty.GetValue(3), 4);
    EXPECT_EQ(empty.GetValue(6), 0);
    EXPECT_EQ(empty.GetMin(3, 2, 1), -1) << "no cell seen";
    EXPECT_EQ(empty.GetMax(3, 2, 1), 0);
    EXPECT_EQ(empty.GetMaxBoth(), 4);
}

// A measure at each source, by hand: the variation ratio 1 - max/n is 1/3 on the first histogram, 2/3 on the
// second, 1/2 on the absolute differences 5, 5, 0 and 0 on the signed relative differences, which sum to 0.
TEST(DCCetnostTest, EachSourceOfAMeasure) {
    const CDCCetnost pair = Pair({10, 0, 5}, {5, 5, 5});
    const double expected[] = {1.0 / 3, 2.0 / 3, 0.5, 0, -1.0 / 3, 1.0 / 3, 0.5, 2};
    for (long nSource = 1; nSource <= 8; ++nSource) {
        SCOPED_TRACE(nSource);
        EXPECT_NEAR(pair.GetVariationRatio(nSource), expected[nSource - 1], 1e-12);
    }
    EXPECT_TRUE(std::isnan(pair.GetVariationRatio(9)));
    EXPECT_EQ(pair.GetSum(5, 0, -100), 0) << "sums only of a histogram";
    EXPECT_EQ(pair.GetCell(8, 0), 0);

    // The higher ratio: equal measures give 1; a first measure of 0 gives 0, and so does a second one of 0.
    EXPECT_EQ(Pair({1, 1}, {2, 2}).GetNominalVariation(8), 1) << "equal measures: a ratio of 1";
    EXPECT_EQ(Pair({0, 0}, {2, 2}).GetVariationRatio(8), 0) << "a first measure of 0";
    EXPECT_EQ(Pair({1, 3}, {0, 0}).GetVariationRatio(7), 0) << "a second measure of 0";
}

TEST(DCCetnostTest, StepsBySource) {
    const CDCCetnost pair = Pair({1, 4, 9, 3}, {1, 1, 1, 2});
    // Absolute differences 0, 3, 8, 1; ratios 1, 4, 9, 1.5.
    struct Case {
        long nSource;
        int nUp, nDown, nUpRelative, nDownRelative, nDownRelativeLongest;
    };
    const Case cases[] = {
        {1, 2, 1, 2, 1, 1},
        {2, 1, 0, 1, 0, 0},
        {3, 2, 1, 1, 1, 1},
        {7, 2, 1, 2, 1, 1},
        {5, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nSource);
        EXPECT_EQ(pair.GetStepsUp(c.nSource, 0, -100, 1.0, false), c.nUp);
        EXPECT_EQ(pair.GetStepsDown(c.nSource, 0, -100, 1.0, false), c.nDown);
        EXPECT_EQ(pair.GetStepsUpRelative(c.nSource, 0, -100, 0.5, false), c.nUpRelative);
        EXPECT_EQ(pair.GetStepsDownRelative(c.nSource, 0, -100, 0.5, false), c.nDownRelative);
        EXPECT_EQ(pair.GetStepsDownRelative(c.nSource, 0, -100, 0.5, true), c.nDownRelativeLongest);
    }
    EXPECT_EQ(pair.GetStepsUp(3, 0, -100, 1.0, true), 2) << "the derived cells count every step even for a run";
    EXPECT_EQ(pair.GetStepsUp(1, 0, -100, 1.0, true), 2);
    EXPECT_EQ(Pair({1, 2, 3}, {1, 1, 1}).GetStepsUpRelative(3, 0, 2, 1.0, false), 0)
        << "0 to 1: never from 0; 1 to 2 is exactly the fraction, which the strict test refuses";
}

} // namespace
