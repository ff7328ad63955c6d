/*
 * Checks the figures computed from a set of leaves and three overall numbers, first against values
 * worked out for three leaves and then for input that leaves a figure undefined. Undefined figures
 * are NaN, while some quotients with a zero divisor answer 0, and the tests hold the two apart.
 */
#include "kernel/MCCetnost.h"

#include "base/Numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Leaves = std::vector<CMCCetnost::SLeaf>;

// Three leaves of 5, 2 and 9 objects with their average, minimal and maximal distances.
const Leaves kThreeLeaves = {{5, 0.2, 0.1, 0.5}, {2, 0.4, 0.3, 0.6}, {9, 0.1, 0.0, 0.3}};

TEST(MCCetnostTest, ValuesOfThreeLeaves) {
    CMCCetnost statistics;
    statistics.SetFromHypothesis(20, 15, 0.5, kThreeLeaves);
    EXPECT_EQ(statistics.GetClusterCount(), 3);
    // The divisor is the total of 20, not the 16 objects in the leaves: 2.7 / 20 = 0.135, and
    // divided by 0.5 that gives 0.27. The last value is 15 / 20 = 0.75.
    const double dWeighted = (5 * 0.2 + 2 * 0.4 + 9 * 0.1) / 20;
    const double expected[CMCCetnost::kValueCount] = {
        20, 16, 2, 9, 0.3, 0.6, 0.7, 0.1, 0.4, 0.5, dWeighted, dWeighted / 0.5, 0.75};
    for (int i = 0; i < CMCCetnost::kValueCount; ++i) {
        SCOPED_TRACE(CMCCetnost::GetValueName(i));
        EXPECT_NEAR(statistics.GetValue(i), expected[i], 1e-12);
    }
    EXPECT_EQ(statistics.GetValue(13), 0.0);
    EXPECT_EQ(statistics.GetValue(-1), 0.0);
    EXPECT_EQ(statistics.GetLowestIntraMin(), 0.0);
    EXPECT_EQ(statistics.GetHighestIntraMax(), 0.6);
    EXPECT_EQ(CMCCetnost::GetValueName(11), "ID/ED");
    EXPECT_EQ(CMCCetnost::GetValueDescription(3), "Number of object in the biggest cluster");
    EXPECT_EQ(CMCCetnost::GetValueName(13), "");
}

TEST(MCCetnostTest, EmptyAndDegenerateSets) {
    CMCCetnost empty;
    EXPECT_EQ(empty.GetClusterCount(), -1);
    EXPECT_TRUE(std::isnan(empty.GetValue(12))) << "no class attribute";

    CMCCetnost none;
    none.SetFromHypothesis(0, -1, 0.0, {});
    EXPECT_EQ(none.GetValue(1), 0.0) << "FSum of no leaves";
    EXPECT_TRUE(std::isnan(none.GetValue(6))) << "IASum of no leaves";
    for (int i : {2, 3, 4, 5, 7, 8}) {
        EXPECT_TRUE(std::isnan(none.GetValue(i))) << "the extremes of no leaves are undefined: " << i;
    }
    EXPECT_EQ(none.GetValue(10), 0.0) << "IAvgW of a total of 0";
    EXPECT_EQ(none.GetValue(11), 0.0) << "ID/ED with an ESum of 0";
    EXPECT_TRUE(std::isnan(none.GetValue(12)));

    CMCCetnost noClass;
    // The total of 10 is valid here, so the NaN comes from the -1; in the next call the count of 4
    // is valid and the zero total causes it.
    noClass.SetFromHypothesis(10, -1, 2.0, kThreeLeaves);
    EXPECT_TRUE(std::isnan(noClass.GetValue(12))) << "a class-match count of -1 whatever the total";
    noClass.SetFromHypothesis(0, 4, 2.0, kThreeLeaves);
    EXPECT_TRUE(std::isnan(noClass.GetValue(12))) << "a total of 0";
    EXPECT_EQ(noClass.GetValue(10), 0.0);
}

} // namespace
