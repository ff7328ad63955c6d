/*
 * Fixes how a card that stands for a whole matrix behaves: removing or clearing takes nothing out,
 * and ranges are cut to the matrix, so 30..60 counts 10.
 */
#include "kernel/KartaFull.h"

#include <gtest/gtest.h>

namespace {

TEST(FullCardTest, HoldsEveryRecordOfItsMatrix) {
    CKartaFull card(40);
    card.Remove(3);
    card.Clear();
    EXPECT_EQ(card.GetCount(), 40);
    EXPECT_TRUE(card.Contains(3));
    EXPECT_EQ(card.GetCountInRange(10, 19), 10);
    EXPECT_EQ(card.GetCountInRange(30, 60), 10);
    EXPECT_EQ(card.GetText(), "(40)");

    const CKartaFull empty(0);
    EXPECT_EQ(empty.GetCount(), 0);
    EXPECT_FALSE(empty.IsEmpty());
    EXPECT_TRUE(empty.Contains(7));
}

} // namespace
