/*
 * Checks the sorted side of the array: where an insertion puts a value, when it refuses one, and
 * which index a search reports. The arrays are filled by plain Add in ascending order, and the
 * sorted calls then work on that order.
 */
#include "base/LongArray.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

std::vector<long> Values(const CLongArray &array) {
    std::vector<long> values;
    for (int i = 0; i < array.GetSize(); ++i)
        values.push_back(array[i]);
    return values;
}

TEST(LongArrayTest, SortedAddsPlaceRefuseOrAppend) {
    const struct {
        const char *what;
        bool bAppend; // AddSortedAppend, else AddSorted
        bool bDuplicates;
        long nValue;
        int nExpected;
        std::vector<long> after;
    } cases[] = {
        {"AddSorted between", false, false, 4, 2, {1, 3, 4, 5, 5}},
        {"AddSorted present, no duplicates", false, false, 3, -1, {1, 3, 5, 5}},
        {"AddSorted equal to the last, duplicates: before the run", false, true, 5, 2, {1, 3, 5, 5, 5}},
        {"AddSortedAppend beyond the last", true, false, 9, 4, {1, 3, 5, 5, 9}},
        {"AddSortedAppend equal to the last, no duplicates", true, false, 5, -1, {1, 3, 5, 5}},
        {"AddSortedAppend equal to the last, duplicates: appended", true, true, 5, 4, {1, 3, 5, 5, 5}},
        {"AddSortedAppend below the last searches", true, false, 2, 1, {1, 2, 3, 5, 5}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        CLongArray array;
        for (const long n : {1L, 3L, 5L, 5L})
            array.Add(n);
        // Set after the fill, so the start array 1, 3, 5, 5 repeats its 5 even in rows that forbid
        // duplicates.
        array.SetAllowDuplicates(c.bDuplicates);

        // The result is the insertion index, or -1 for a refusal that leaves the array unchanged.
        EXPECT_EQ(c.bAppend ? array.AddSortedAppend(c.nValue) : array.AddSorted(c.nValue), c.nExpected);
        EXPECT_EQ(Values(array), c.after);
    }
}

TEST(LongArrayTest, FindPositionWithDuplicatesGivesTheLowestIndex) {
    CLongArray array;
    array.SetAllowDuplicates(true);
    for (const long n : {-4L, 7L, 7L, 7L, 7L, 7L, 9L})
        array.Add(n);
    int nIndex = -1;
    EXPECT_TRUE(array.FindPosition(7, nIndex));
    EXPECT_EQ(nIndex, 1);
    // For a missing value the index tells where it would go: 8 before the 9 at 6, and -5 before
    // everything at 0.
    EXPECT_FALSE(array.FindPosition(8, nIndex));
    EXPECT_EQ(nIndex, 6);
    EXPECT_FALSE(array.FindPosition(-5, nIndex));
    EXPECT_EQ(nIndex, 0);
}

} // namespace
