/*
 * Follows one grid from unallocated to allocated and back, where the released grid must again
 * report -1 and throw on access.
 */
#include "base/GridTabLong.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

TEST(GridTabLongTest, AllocatedCellsHoldTheDefaultUntilSet) {
    CGridTabLong grid;
    EXPECT_FALSE(grid.IsAllocated());
    EXPECT_EQ(grid.GetRowCount(), -1);
    EXPECT_EQ(grid.GetColCount(), -1);
    EXPECT_THROW(grid.GetAt(0, 0), std::out_of_range);

    grid.Allocate(2, 3);
    EXPECT_TRUE(grid.IsAllocated());
    // Cells start at -99, not 0. In a 2 by 3 grid (1, 2) is the last cell, so row 2 or column 3 is
    // already outside.
    EXPECT_EQ(grid.GetAt(1, 2), -99);
    grid.SetAt(1, 2, 42);
    EXPECT_EQ(grid.GetAt(1, 2), 42);
    EXPECT_EQ(grid.GetAt(0, 2), -99);
    EXPECT_THROW(grid.GetAt(2, 0), std::out_of_range);
    EXPECT_THROW(grid.SetAt(0, 3, 1), std::out_of_range);
    EXPECT_THROW(grid.Allocate(-1, 3), std::invalid_argument);

    grid.Release();
    EXPECT_FALSE(grid.IsAllocated());
    EXPECT_EQ(grid.GetRowCount(), -1);
    EXPECT_THROW(grid.GetAt(0, 0), std::out_of_range);
}

} // namespace
