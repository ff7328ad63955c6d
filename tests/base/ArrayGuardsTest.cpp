/*
 * Checks the scope guards around the object arrays: a temporary grow step, the deletion of one
 * object at scope end, and counted membership in a sorted array. The fixture zeroes the live count
 * of CCountedItem before each test and expects zero again afterwards, so every test also checks
 * ownership.
 */
#include "base/ArrayGuards.h"

#include "tests/base/CountedItem.h"

#include <gtest/gtest.h>

namespace {

class ArrayGuardsTest : public ::testing::Test {
protected:
    void SetUp() override { CCountedItem::s_nLive = 0; }
    // Runs after the test body has returned, when its local arrays and items are already
    // destroyed. A positive count means a leak, a negative one a double delete.
    void TearDown() override { EXPECT_EQ(CCountedItem::s_nLive, 0) << "a test leaked or over-deleted items"; }
};

TEST_F(ArrayGuardsTest, BatchSizeGuardLendsItsStepForTheScope) {
    // A step of -1 leaves the array's own step of 8 in force; 250 replaces it until the guard
    // ends.
    const struct {
        const char *what;
        int nStep;
        int nStepInside;
    } cases[] = {{"own step", 250, 250}, {"keeps the step", -1, 8}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        CCountedItemArray array;
        array.SetSize(0, 8);
        array.Add(new CCountedItem(1));
        {
            CBatchSizeGrowArray<CSortObArray> guard(&array, 100, c.nStep);
            EXPECT_EQ(array.GetGrowBy(), c.nStepInside);
            array.AddSorted(new CCountedItem(2));
        }
        EXPECT_EQ(array.GetGrowBy(), 8);
        EXPECT_EQ(array.GetSize(), 2);
    }
}

TEST_F(ArrayGuardsTest, BatchGuardsAcceptANullArray) {
    CBatchGrowObArray grow(nullptr, 10);
    CBatchSizeGrowArray<CExtObArray> size(nullptr, 10, 250);
}

TEST_F(ArrayGuardsTest, ObjDelWrapperDeletesItsObjectAtScopeEnd) {
    {
        CObjDelWrapper wrapper(new CCountedItem(1));
        CObjDelWrapper empty(nullptr);
        EXPECT_EQ(CCountedItem::s_nLive, 1);
    }
    EXPECT_EQ(CCountedItem::s_nLive, 0);
}

TEST_F(ArrayGuardsTest, MultiRefGuardKeepsAnObjectUntilItsLastRelease) {
    CCountedItemArray guarded;
    guarded.SetOwning(false); // the objects live on this stack
    CMultiRefGuard guard(guarded);
    CCountedItem low(1);
    CCountedItem high(5);
    CCountedItem absent(3);

    // AddRef and Release answer the element's index, not its count: high stands at 0 until low is
    // inserted before it, then at 1. An object that is not in the array gives -1.
    EXPECT_EQ(guard.AddRef(&high), 0);
    EXPECT_EQ(guard.AddRef(&low), 0) << "inserted at its sorted place";
    EXPECT_EQ(guard.AddRef(&high), 1);
    EXPECT_EQ(guard.Release(&absent), -1);

    // Two references are held on high, so the first release keeps it and the second removes it,
    // still answering the index where it stood.
    EXPECT_EQ(guard.Release(&high), 1);
    ASSERT_EQ(guarded.GetSize(), 2);
    EXPECT_EQ(guarded[1], &high);

    EXPECT_EQ(guard.Release(&high), 1);
    EXPECT_EQ(guarded.Find(&high), -1);
    EXPECT_EQ(CCountedItem::s_nLive, 3) << "a removed object is not deleted";

    // A count stays with its element when another is inserted before it.
    EXPECT_EQ(guard.AddRef(&low), 0);
    // By now low has two references, and lowest moves it from index 0 to 1. If the counts did not
    // move along, low would be dropped at its first release.
    CCountedItem lowest(0);
    EXPECT_EQ(guard.AddRef(&lowest), 0);
    EXPECT_EQ(guard.Release(&low), 1);
    EXPECT_EQ(guarded.Find(&low), 1) << "one reference is left";
    EXPECT_EQ(guard.Release(&lowest), 0);
    EXPECT_EQ(guard.Release(&low), 0);
    EXPECT_TRUE(guarded.IsEmpty());
}

} // namespace
