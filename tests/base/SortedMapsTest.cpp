/*
 * Exercises maps keyed by address, long or text. Most lookups return whether the key is present
 * and hand the value out through a reference, while CPtrLongMap returns the value itself and holds
 * it back until the map is marked ready. Where a key is set twice, the first value stays.
 */
#include "base/SortedMaps.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace {

TEST(SortedMapsTest, SetAtKeepsTheValueOfAPresentKey) {
    CPtrPtrMap map("OVObjectOVLuaMap");
    int first = 0;
    int second = 0;
    EXPECT_TRUE(map.SetAt(0x1000, &first));
    // Answers true although the new value is dropped, so the result does not tell whether it was
    // stored.
    EXPECT_TRUE(map.SetAt(0x1000, &second));
    void *pValue = nullptr;
    ASSERT_TRUE(map.Lookup(0x1000, pValue));
    EXPECT_EQ(pValue, &first);
    EXPECT_EQ(map.GetCount(), 1);
}

TEST(SortedMapsTest, KeysAcrossTheWholeAddressRangeStayApart) {
    // Addresses in the upper half turn negative as longs; they must still be found.
    const std::uintptr_t keys[] = {UINTPTR_MAX - 7, 0x10, UINTPTR_MAX / 2 + 1, 0x7fff'0000'1000, 0};
    CPtrPtrMap map("keys");
    for (std::uintptr_t key : keys)
        map.SetAt(key, reinterpret_cast<void *>(key ^ 1));
    for (std::uintptr_t key : keys) {
        SCOPED_TRACE(key);
        void *pValue = nullptr;
        ASSERT_TRUE(map.Lookup(key, pValue));
        EXPECT_EQ(pValue, reinterpret_cast<void *>(key ^ 1));
    }

    EXPECT_TRUE(map.RemoveKey(UINTPTR_MAX - 7));
    EXPECT_FALSE(map.RemoveKey(UINTPTR_MAX - 7));
    void *pValue = nullptr;
    EXPECT_FALSE(map.Lookup(UINTPTR_MAX - 7, pValue));
    EXPECT_TRUE(map.Lookup(0x10, pValue));
}

TEST(SortedMapsTest, PtrLongMapAnswersZeroUntilReady) {
    CPtrLongMap map("offsets");
    map.SetAt(0x20, 17);
    // The value is stored but withheld. Zero is also the answer for a missing key, as with 0x30
    // below.
    EXPECT_EQ(map.Lookup(0x20), 0);
    map.SetReady(true);
    EXPECT_EQ(map.Lookup(0x20), 17);
    EXPECT_EQ(map.Lookup(0x30), 0);

    // Emptying the map also takes back its ready state.
    map.RemoveAll();
    EXPECT_FALSE(map.IsReady());
    EXPECT_EQ(map.GetCount(), 0);
}

TEST(SortedMapsTest, LongPtrMapTakesNegativeKeys) {
    CLongPtrMap map("ids");
    int a = 0;
    int b = 0;
    map.SetAt(5, &a);
    map.SetAt(-5, &b);
    void *pValue = nullptr;
    ASSERT_TRUE(map.Lookup(-5, pValue));
    EXPECT_EQ(pValue, &b);
    EXPECT_FALSE(map.Lookup(0, pValue));
}

TEST(TextLongReverseMapTest, LooksUpTextsWithoutRegardToCaseAndLongsBack) {
    CTextLongReverseMap map("columns");
    map.SetAt("tmMatrix", 100);
    map.SetAt("tmQuantity", 200);
    map.SetAt("TMMATRIX", 300);

    long nValue = 0;
    ASSERT_TRUE(map.Lookup("TmMatrix", nValue));
    EXPECT_EQ(nValue, 100) << "the first text keeps its value";
    EXPECT_FALSE(map.Lookup("tmCategory", nValue));

    std::string text;
    // The L suffix picks the lookup from number to text.
    ASSERT_TRUE(map.Lookup(200L, text));
    EXPECT_EQ(text, "tmQuantity");
    EXPECT_FALSE(map.Lookup(7L, text));

    map.RemoveAll();
    EXPECT_FALSE(map.Lookup("tmMatrix", nValue));
}

} // namespace
