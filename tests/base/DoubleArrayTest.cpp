/*
 * Checks the arithmetic of an array of doubles: sum, norm, extremes, scaling to unit length,
 * zeroing and copying. The edge cases carry most of the weight: an empty array gives NaN for sum
 * and norm but throws for its extremes, and a vector that counts as zero is left alone by
 * Normalize.
 */
#include "base/DoubleArray.h"

#include "base/Numbers.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

TEST(DoubleArrayTest, EmptyArrayHasNoSumNormOrExtremes) {
    CDoubleArray empty;
    EXPECT_TRUE(IsNaNDouble(empty.GetSum())) << "the sum of nothing is undefined, not 0";
    EXPECT_TRUE(IsNaNDouble(empty.GetNorm()));
    EXPECT_TRUE(empty.IsAllZero());
    EXPECT_THROW(empty.GetMin(), std::out_of_range);
    EXPECT_THROW(empty.GetMax(), std::out_of_range);
    empty.Normalize();
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(DoubleArrayTest, SumNormExtremesAndNormalize) {
    CDoubleArray v(2);
    v.SetAtIndex(0, -3.0);
    EXPECT_EQ(v.SetAtIndex(1, 4.0), 1);
    EXPECT_DOUBLE_EQ(v.GetSum(), 1.0);
    EXPECT_DOUBLE_EQ(v.GetNorm(), 5.0);
    EXPECT_DOUBLE_EQ(v.GetMin(), -3.0);
    EXPECT_DOUBLE_EQ(v.GetMax(), 4.0);

    v.Normalize();
    // The norm of (-3, 4) is 5, so the elements become -3 / 5 and 4 / 5.
    EXPECT_DOUBLE_EQ(v[0], -0.6);
    EXPECT_DOUBLE_EQ(v[1], 0.8);
    EXPECT_THROW(v.SetAtIndex(2, 1.0), std::out_of_range);
}

TEST(DoubleArrayTest, ZeroVectorStaysAsItIs) {
    CDoubleArray v(3);
    v.SetAtIndex(1, 1e-9); // zero as measured values compare
    EXPECT_TRUE(v.IsAllZero());
    v.Normalize();
    EXPECT_DOUBLE_EQ(v[1], 1e-9) << "no division by a zero norm";

    v.SetAtIndex(2, 0.5);
    EXPECT_FALSE(v.IsAllZero());
}

TEST(DoubleArrayTest, ResizingZeroesAndCopyCopies) {
    CDoubleArray v;
    // The 7 is there to be lost: a resize that zeroed only the new elements would keep it.
    v.Add(7.0);
    v.SetSizeZero(3);
    ASSERT_EQ(v.GetSize(), 3);
    EXPECT_TRUE(v.IsAllZero()) << "old elements are zeroed too";

    v.SetAtIndex(2, 2.5);
    CDoubleArray copy;
    copy.Add(1.0);
    copy.Copy(v);
    EXPECT_EQ(copy.GetSize(), 3);
    EXPECT_DOUBLE_EQ(copy[2], 2.5);
    // Copying an array onto itself must not empty it before it is read.
    copy.Copy(copy);
    EXPECT_EQ(copy.GetSize(), 3);

    EXPECT_EQ(v.SetAllZero(), 3);
    EXPECT_TRUE(v.IsAllZero());
}

} // namespace
