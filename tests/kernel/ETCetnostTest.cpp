/*
 * Checks that CETCetnost gives its two counts and their ratio by index, 7 of 10 being 0.7, and
 * answers an index outside 0 to 2 with 0 or an empty text.
 */
#include "kernel/ETCetnost.h"

#include "base/Numbers.h"

#include <gtest/gtest.h>

namespace {

TEST(ETCetnostTest, ValuesByIndex) {
    const CETCetnost seventy(10, 7);
    EXPECT_EQ(seventy.GetValue(0), 10.0);
    EXPECT_EQ(seventy.GetValue(1), 7.0);
    EXPECT_DOUBLE_EQ(seventy.GetValue(2), 0.7);
    EXPECT_EQ(seventy.GetValue(3), 0.0);
    EXPECT_EQ(seventy.GetValue(-1), 0.0);
    // The ratio 0/0 is undefined and must stay distinct from an accuracy of 0.
    EXPECT_TRUE(IsNaNDouble(CETCetnost(0, 0).GetValue(2))) << "no cases: no accuracy";
}

TEST(ETCetnostTest, NamesAndDescriptions) {
    EXPECT_EQ(CETCetnost::GetValueName(0), "All");
    EXPECT_EQ(CETCetnost::GetValueName(2), "Accuracy");
    EXPECT_EQ(CETCetnost::GetValueDescription(1), "Number of correct cases");
    EXPECT_EQ(CETCetnost::GetValueDescription(2), "Ratio of correct cases to the all cases");
    EXPECT_EQ(CETCetnost::GetValueName(3), "");
    EXPECT_EQ(CETCetnost::GetValueDescription(-1), "");
}

} // namespace
