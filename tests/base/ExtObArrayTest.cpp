/*
 * Checks who deletes the objects in a pointer array, and which indices it accepts. The items count
 * their live instances in a static counter, which the fixture zeroes before each test and expects
 * back at zero afterwards. A test therefore has to delete by hand whatever it detaches from an
 * array, and must leave to an owning array what is still inside.
 */
#include "base/ExtObArray.h"

#include "tests/base/CountedItem.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

class ExtObArrayTest : public ::testing::Test {
protected:
    void SetUp() override { CCountedItem::s_nLive = 0; }
    void TearDown() override { EXPECT_EQ(CCountedItem::s_nLive, 0) << "a test leaked or over-deleted items"; }
};

TEST_F(ExtObArrayTest, DestructorDeletesOnlyWhileOwning) {
    for (const bool bOwning : {true, false}) {
        SCOPED_TRACE(bOwning ? "owning" : "referring");
        auto *pFirst = new CCountedItem(1);
        auto *pSecond = new CCountedItem(2);
        {
            CExtObArray array;
            array.SetOwning(bOwning);
            array.Add(pFirst);
            array.Add(nullptr);
            array.Add(pSecond);
        }
        // An owning array deletes both items and passes over the null entry. A referring one
        // leaves both alive, so the test deletes them itself.
        EXPECT_EQ(CCountedItem::s_nLive, bOwning ? 0 : 2);
        if (!bOwning) {
            delete pFirst;
            delete pSecond;
        }
    }
}

TEST_F(ExtObArrayTest, DeleteAllIgnoresOwningFlagAndKeepsGrowBy) {
    CExtObArray array;
    // With owning off, the destructor would delete nothing, so a zero count below can only come
    // from DeleteAll.
    array.SetOwning(false);
    array.SetSize(0, 16);
    array.Add(new CCountedItem(1));
    array.Add(nullptr);
    array.Add(new CCountedItem(2));

    array.DeleteAll();

    EXPECT_EQ(CCountedItem::s_nLive, 0);
    EXPECT_TRUE(array.IsEmpty());
    EXPECT_EQ(array.GetGrowBy(), 16);
}

TEST_F(ExtObArrayTest, FindMatchesThePointerNotAnEqualObject) {
    CExtObArray array;
    auto *pFirst = new CCountedItem(7);
    auto *pTwin = new CCountedItem(7);
    array.Add(pFirst);
    array.Add(pTwin);
    // This item lives on the stack and was never added. It has the same value as the other two, so
    // a search by value would wrongly find it.
    CCountedItem stranger(7);

    EXPECT_EQ(array.Find(pFirst), 0);
    EXPECT_EQ(array.Find(pTwin), 1);
    EXPECT_EQ(array.Find(&stranger), -1);
}

TEST_F(ExtObArrayTest, InsertRemoveAndResizeDetachWithoutDeleting) {
    CExtObArray array;
    auto *a = new CCountedItem(1);
    auto *b = new CCountedItem(2);
    auto *c = new CCountedItem(3);
    array.Add(a);
    array.InsertAt(1, c); // at the count: appends
    array.InsertAt(1, b);
    ASSERT_EQ(array.GetSize(), 3);
    EXPECT_EQ(array[0], a);
    EXPECT_EQ(array[1], b);
    EXPECT_EQ(array[2], c);

    // Removes two elements starting at index 0, a and b. All three objects stay alive, c is still
    // the array's to delete, and a and b are deleted at the end of the test.
    array.RemoveAt(0, 2);
    EXPECT_EQ(CCountedItem::s_nLive, 3);
    EXPECT_EQ(array.GetUpperBound(), 0);
    EXPECT_EQ(array[0], c);

    // Growing keeps c in place and fills the new slots with null.
    array.SetSize(3);
    EXPECT_EQ(array.GetAt(0), c);
    EXPECT_EQ(array.GetAt(2), nullptr);
    delete a;
    delete b;
}

TEST_F(ExtObArrayTest, ReserveChangesOnlyAGivenStep) {
    CExtObArray array;
    array.Add(new CCountedItem(1));
    array.Reserve(100, 25);
    EXPECT_EQ(array.GetGrowBy(), 25);
    // A step of -1 means the current one is kept, so 25 survives both calls.
    array.Reserve(200, -1);
    array.ReserveMore(50);
    EXPECT_EQ(array.GetGrowBy(), 25);
    EXPECT_EQ(array.GetSize(), 1);
}

TEST_F(ExtObArrayTest, AccessOutsideTheArrayThrows) {
    CExtObArray array;
    array.Add(new CCountedItem(1));
    array.Add(new CCountedItem(2));
    // With two items, index 2 is the first invalid one for access, but InsertAt accepts it as an
    // append and fails only from 3. RemoveAt(1, 2) starts inside the array and would reach past
    // its end.
    const struct {
        const char *what;
        std::function<void()> access;
    } cases[] = {
        {"GetAt(-1)", [&] { array.GetAt(-1); }},
        {"GetAt(count)", [&] { array.GetAt(2); }},
        {"operator[](count)", [&] { array[2]; }},
        {"SetAt(count)", [&] { array.SetAt(2, nullptr); }},
        {"InsertAt(count + 1)", [&] { array.InsertAt(3, nullptr); }},
        {"RemoveAt(-1)", [&] { array.RemoveAt(-1); }},
        {"RemoveAt past the end", [&] { array.RemoveAt(1, 2); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(c.access(), std::out_of_range);
        // A rejected call must leave the array as it was.
        EXPECT_EQ(array.GetSize(), 2);
    }
    EXPECT_THROW(array.SetSize(-1), std::invalid_argument);
}

} // namespace
