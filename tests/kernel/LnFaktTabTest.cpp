/*
 * Checks a growing table of ln k! against std::log and std::lgamma.
 */
#include "kernel/LnFaktTab.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(LnFaktTabTest, GrowsToExactlyTheSizeAskedAndNeverShrinks) {
    CLnFaktTab table;
    EXPECT_EQ(table.GetSize(), 0);
    ASSERT_TRUE(table.Prepare(5));
    EXPECT_EQ(table.GetSize(), 5);
    const double expected[] = {0.0, 0.0, std::log(2.0), std::log(6.0), std::log(24.0), std::log(120.0)};
    for (int k = 0; k <= 5; ++k)
        EXPECT_NEAR(table[k], expected[k], 1e-15) << k;
    ASSERT_TRUE(table.Prepare(3));
    EXPECT_EQ(table.GetSize(), 5);

    // A negative size succeeds and still leaves entry 0 usable.
    CLnFaktTab notCounted;
    ASSERT_TRUE(notCounted.Prepare(-1)) << "a record count not yet known";
    EXPECT_EQ(notCounted[0], 0.0);
}

TEST(LnFaktTabTest, LargeEntriesDoNotDrift) {
    CLnFaktTab table;
    ASSERT_TRUE(table.Prepare(3000000));
    // lgamma(k + 1) is ln k!. The tolerance grows with the entry, as ln 3000000! is about 4.2e7,
    // where neighbouring doubles lie much further apart than 1e-15.
    for (long k : {1000L, 1000000L, 3000000L})
        EXPECT_NEAR(table[k], std::lgamma(k + 1.0), 1e-15 * table[k]) << k;
}

} // namespace
