/*
 * Checks a card that lists record numbers in order without duplicates, and pins down the
 * operations that leave it unchanged.
 */
#include "kernel/KartaRecord.h"

#include <gtest/gtest.h>

namespace {

TEST(RecordCardTest, KeepsOneSortedElementPerRecord) {
    CKartaRecord card;
    for (const int r : {9, 2, 5, 5})
        card.Add(r);
    EXPECT_EQ(card.GetCount(), 3);
    EXPECT_TRUE(card.Contains(5));
    EXPECT_FALSE(card.Contains(4));

    const struct {
        int nFirst;
        int nLast;
        int nExpected;
    } ranges[] = {{3, 9, 2}, {10, 20, 0}, {0, 1, 0}, {2, 2, 1}, {0, 100, 3}, {6, 4, 0}};
    // The card holds 2, 5 and 9: 3..9 takes in 5 and 9, both ends included, while 6..4 runs
    // backwards and counts 0.
    for (const auto &r : ranges)
        EXPECT_EQ(card.GetCountInRange(r.nFirst, r.nLast), r.nExpected) << r.nFirst << ".." << r.nLast;

    EXPECT_EQ(card.Remove(4), -1);
    EXPECT_EQ(card.Remove(5), 1);
    EXPECT_EQ(card.GetText(), "(2)");
    card.Clear();
    EXPECT_TRUE(card.IsEmpty());
}

TEST(RecordCardTest, SetOperationsAndTheFileLeaveItAsItIs) {
    CKartaRecord card;
    card.Add(1);
    CKartaRecord other;
    other.Add(2);
    card.Or(other);
    card.Not();
    EXPECT_EQ(card.GetCount(), 1);
    // The card does not equal even itself, so IsEqual cannot tell whether two such cards hold the
    // same records.
    EXPECT_FALSE(card.IsEqual(card));
    EXPECT_FALSE(card.ReadBin(nullptr, 0));
    EXPECT_TRUE(card.WriteBin(nullptr));
}

} // namespace
