/*
 * Tests that the sorted string array orders and matches texts without regard to case, with
 * duplicates refused or allowed.
 */
#include "base/StringArrays.h"

#include <gtest/gtest.h>

namespace {

TEST(SortStringArrayTest, OrdersAndMatchesWithoutRegardToCase) {
    CSortStringArray names;
    EXPECT_EQ(names.AddSorted("beta"), 0);
    EXPECT_EQ(names.AddSorted("Gamma"), 1);
    EXPECT_EQ(names.AddSorted("ALPHA"), 0);
    EXPECT_EQ(names.AddSorted("Beta"), -1) << "differs only in case";
    EXPECT_EQ(names.GetSize(), 3);

    EXPECT_EQ(names.Find("gamma"), 2);
    EXPECT_EQ(names.Find("alpha"), 0);
    EXPECT_EQ(names.Find("delta"), -1);
    int nIndex = -1;
    EXPECT_FALSE(names.FindPosition("Delta", nIndex));
    // Delta belongs between beta at 1 and Gamma at 2, so it would take index 2.
    EXPECT_EQ(nIndex, 2);
}

TEST(SortStringArrayTest, DuplicatesGoBeforeTheirEquals) {
    CSortStringArray names;
    names.SetAllowDuplicates(true);
    names.AddSorted("a");
    names.AddSorted("key");
    names.AddSorted("z");
    // Equal but for case, so it goes ahead and moves "key" to index 2.
    EXPECT_EQ(names.AddSorted("KEY"), 1);
    EXPECT_EQ(names[1], "KEY");
    EXPECT_EQ(names[2], "key");
}

} // namespace
