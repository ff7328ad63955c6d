/*
 * Tests a sorted array of object pointers: where an insertion lands, when an equal element is
 * refused, replaced or joined, and who deletes what. The fixture sets the count of live items to
 * zero before each test and demands zero after it, so an ownership mistake fails a test whose own
 * expectations all hold. Tests therefore delete by hand whatever an array refused, and switch
 * owning off for arrays that hold objects on the stack.
 */
#include "base/SortObArray.h"

#include "tests/base/CountedItem.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

class SortObArrayTest : public ::testing::Test {
protected:
    // The counter is static and outlives a test, so without the reset one test's leak would be
    // blamed on the next as well.
    void SetUp() override { CCountedItem::s_nLive = 0; }
    // Runs after the test body, when its local arrays are already destroyed and have deleted what
    // they own.
    void TearDown() override { EXPECT_EQ(CCountedItem::s_nLive, 0) << "a test leaked or over-deleted items"; }

    // The new items belong to the array unless a test switches owning off. Callers pass the keys
    // in ascending order.
    static void Fill(CCountedItemArray &array, const std::vector<int> &keys) {
        for (const int nKey : keys)
            array.Add(new CCountedItem(nKey));
    }

    static std::vector<int> Keys(const CCountedItemArray &array) {
        std::vector<int> keys;
        for (int i = 0; i < array.GetSize(); ++i)
            keys.push_back(array[i]->m_nKey);
        return keys;
    }
};

// One insertion into a sorted array: the answer, and where the new object ends up.
struct InsertCase {
    const char *what;
    bool bDuplicates;
    std::vector<int> initial;
    int nNewKey;
    // Index of the new object, or -1 when it is refused.
    int nExpected;
};

TEST_F(SortObArrayTest, AddSortedPlacesOrRefuses) {
    // The place within an equal run depends on whether the run ends the array: a further 5 in {1,
    // 5, 5} goes behind it to index 3, but a further 3 in {1, 3, 3, 5} goes ahead of it to index
    // 1.
    const InsertCase cases[] = {
        {"into an empty array", false, {}, 2, 0},
        {"after the last", false, {1, 3, 5}, 7, 3},
        {"before the first", false, {1, 3, 5}, 0, 0},
        {"between", false, {1, 3, 5}, 4, 2},
        {"equal to the last, no duplicates", false, {1, 3, 5}, 5, -1},
        {"equal in the middle, no duplicates", false, {1, 3, 5}, 3, -1},
        {"equal to the last, duplicates: after the run", true, {1, 5, 5}, 5, 3},
        {"equal in the middle, duplicates: before the run", true, {1, 3, 3, 5}, 3, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        CCountedItemArray array(c.bDuplicates);
        Fill(array, c.initial);
        auto *pNew = new CCountedItem(c.nNewKey);

        const int nIndex = array.AddSorted(pNew);

        EXPECT_EQ(nIndex, c.nExpected);
        if (nIndex < 0) {
            EXPECT_EQ(Keys(array), c.initial);
            // A refused object stays with the caller; without this delete TearDown would report a
            // leak.
            delete pNew;
            continue;
        }
        // Compares pointers, since an equal key in the slot would not show which object is there.
        EXPECT_EQ(array[nIndex], pNew);
        const std::vector<int> keys = Keys(array);
        EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
        EXPECT_EQ(keys.size(), c.initial.size() + 1);
    }
}

TEST_F(SortObArrayTest, AddIfAbsentRefusesEqualElementsEvenWithDuplicates) {
    // The second row is the difference from AddSorted: duplicates are allowed, yet the equal 3 is
    // refused.
    const InsertCase cases[] = {
        {"absent", true, {1, 3, 5}, 4, 2},
        {"equal, duplicates allowed", true, {1, 3, 5}, 3, -1},
        {"equal, no duplicates", false, {1, 3, 5}, 5, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        CCountedItemArray array(c.bDuplicates);
        Fill(array, c.initial);
        auto *pNew = new CCountedItem(c.nNewKey);
        const int nIndex = array.AddIfAbsent(pNew);
        EXPECT_EQ(nIndex, c.nExpected);
        if (nIndex < 0)
            delete pNew;
        else
            EXPECT_EQ(array[nIndex], pNew);
    }
}

TEST_F(SortObArrayTest, AddOrReplaceWithoutDuplicates) {
    CCountedItemArray array;
    Fill(array, {1, 3, 5});
    CCountedItem *pOld = array[1];

    // Without permission to replace, the old element stays and the new object remains the caller's
    // to delete.
    auto *pRefused = new CCountedItem(3);
    EXPECT_EQ(array.AddOrReplace(pRefused, false), -1);
    EXPECT_EQ(array[1], pOld);
    delete pRefused;

    auto *pReplacement = new CCountedItem(3);
    EXPECT_EQ(array.AddOrReplace(pReplacement, true), 1);
    EXPECT_EQ(array[1], pReplacement);
    EXPECT_EQ(array.GetSize(), 3);
    // Four items were alive for a moment: 1, 3, 5 and the replacement. The array deletes the 3 it
    // gave up, which leaves three.
    EXPECT_EQ(CCountedItem::s_nLive, 3) << "the replaced element is deleted";

    // No element equals 6, so this is a plain insertion at the end.
    EXPECT_EQ(array.AddOrReplace(new CCountedItem(6), true), 3);
}

TEST_F(SortObArrayTest, AddOrReplaceWithDuplicatesInsertsBeforeTheEqualRun) {
    CCountedItemArray array(true);
    Fill(array, {1, 3, 3});
    auto *pNew = new CCountedItem(3);
    // When duplicates are allowed, the replace flag removes nothing: the new 3 takes index 1 and
    // both old ones move up, so all four stay alive.
    EXPECT_EQ(array.AddOrReplace(pNew, true), 1);
    EXPECT_EQ(array.GetSize(), 4);
    EXPECT_EQ(CCountedItem::s_nLive, 4);
}

TEST_F(SortObArrayTest, ReplacingNeverDeletesWhatTheArrayMustKeep) {
    // The object itself passed again stays alive in its slot.
    CCountedItemArray owning;
    Fill(owning, {1, 3});
    CCountedItem *pSame = owning[1];
    // Deleting the old element here would leave the slot pointing at a dead object, because old
    // and new are the same.
    EXPECT_EQ(owning.AddOrReplace(pSame, true), 1);
    EXPECT_EQ(owning[1], pSame);
    EXPECT_EQ(pSame->m_nKey, 3);

    // An array that only refers to its elements leaves the replaced one to its owner.
    CCountedItemArray referring;
    // Needed because the array will hold stack objects, which it must not delete.
    referring.SetOwning(false);
    CCountedItem held(3);
    referring.AddSorted(&held);
    CCountedItem replacement(3);
    EXPECT_EQ(referring.AddOrReplace(&replacement, true), 0);
    EXPECT_EQ(referring[0], &replacement);
    // Two items in the owning array plus held and replacement on the stack.
    EXPECT_EQ(CCountedItem::s_nLive, 4);
}

TEST_F(SortObArrayTest, FindPositionGivesLowestIndexOfAnEqualRunOrTheInsertionPoint) {
    CCountedItemArray array(true);
    // The 2s fill indexes 1 to 5, so a search that stopped at the middle, index 3, would find an
    // equal element but not the lowest one.
    Fill(array, {1, 2, 2, 2, 2, 2, 3});
    const struct {
        int nKey;
        bool bFound;
        // For an absent key the index is where it would go: 4 gives 7, one past the last element.
        int nIndex;
    } cases[] = {{2, true, 1}, {1, true, 0}, {3, true, 6}, {0, false, 0}, {4, false, 7}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nKey);
        CCountedItem sought(c.nKey);
        // Starts at a value no case expects, so an index left unset fails.
        int nIndex = -1;
        EXPECT_EQ(array.FindPosition(&sought, nIndex), c.bFound);
        EXPECT_EQ(nIndex, c.nIndex);
    }
}

TEST_F(SortObArrayTest, FindWithoutDuplicatesAcceptsAnyEqualObject) {
    CCountedItemArray array;
    Fill(array, {1, 3, 5});
    // A separate object with the same key: without duplicates, equal order is enough to be found.
    CCountedItem equal(5);
    CCountedItem absent(4);
    EXPECT_EQ(array.Find(&equal), 2);
    EXPECT_EQ(array.Find(&absent), -1);
}

TEST_F(SortObArrayTest, FindWithDuplicatesWantsTheVeryObject) {
    CCountedItemArray array(true);
    Fill(array, {1, 3, 3, 3, 5});
    CCountedItem equal(3);
    // Indexes 1 and 2 hold equal keys too, so the search has to go through the run until the
    // pointer itself matches.
    EXPECT_EQ(array.Find(array[3]), 3);
    EXPECT_EQ(array.Find(array[4]), 4);
    // Its key occurs three times, but this object is not in the array.
    EXPECT_EQ(array.Find(&equal), -1);
}

TEST_F(SortObArrayTest, MergeInsertsAtPlacesAndLeavesTheOtherArrayAlone) {
    for (const bool bDuplicates : {false, true}) {
        SCOPED_TRACE(bDuplicates ? "duplicates" : "no duplicates");
        CCountedItemArray target(bDuplicates);
        Fill(target, {1, 3, 5});
        CCountedItem *pOwnThree = target[1];
        CCountedItemArray other;
        Fill(other, {0, 2, 3, 6});
        // The target takes over the pointers it inserts while this array still lists them; if both
        // owned them, they would be deleted twice.
        other.SetOwning(false);

        target.Merge(other);

        EXPECT_EQ(other.GetSize(), 4);
        if (bDuplicates) {
            // The other array's 3 lands at index 3 and pushes the target's own to index 4.
            EXPECT_EQ(Keys(target), (std::vector<int>{0, 1, 2, 3, 3, 5, 6}));
            EXPECT_EQ(target[3], other[2]) << "a merged equal goes before the target's own";
            EXPECT_EQ(target[4], pOwnThree);
        } else {
            EXPECT_EQ(Keys(target), (std::vector<int>{0, 1, 2, 3, 5, 6}));
            EXPECT_EQ(target[3], pOwnThree);
            delete other[2]; // skipped, so still the other array's alone
        }
    }
}

TEST_F(SortObArrayTest, BaseComparisonOrdersByAddress) {
    // All keys are equal, so they cannot decide the order. Elements of one C array have ascending
    // addresses, which makes the expected order known whatever the order of insertion.
    CCountedItem items[3]{CCountedItem(0), CCountedItem(0), CCountedItem(0)};
    CSortObArray array;
    array.SetOwning(false);
    for (const int i : {2, 0, 1})
        array.AddSorted(&items[i]);
    EXPECT_EQ(array[0], &items[0]);
    EXPECT_EQ(array[1], &items[1]);
    EXPECT_EQ(array[2], &items[2]);
    // The same address counts as an equal element and is refused.
    EXPECT_EQ(array.AddSorted(&items[1]), -1);
}

} // namespace
