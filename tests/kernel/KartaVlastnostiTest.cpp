/*
 * Checks how cards are created and released, and the pool that keeps released bit cards for reuse
 * while it is open. A later Create for the same number of words hands out the parked object,
 * emptied or refilled and with the mask of its new record count. PoolEnter and PoolLeave nest, and
 * CardPoolScope opens the pool for the length of a test. Reuse is shown by comparing pointers, so
 * a parked pointer serves just as an address until Create returns it again.
 */
#include "kernel/KartaVlastnosti.h"

#include "kernel/KartaFull.h"
#include "kernel/KartaRecord.h"
#include "kernel/KartaVlastnostiBit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace {

// The static_cast checks nothing itself, so the kind is tested before it. EXPECT_ is used because
// ASSERT_ cannot stand in a function that returns a value.
CKartaVlastnostiBit *BitCard(CKartaVlastnosti *pCard) {
    EXPECT_NE(pCard, nullptr);
    EXPECT_EQ(pCard->GetKind(), CKartaVlastnosti::kindBit);
    return static_cast<CKartaVlastnostiBit *>(pCard);
}

// A bit card of 50 records, all set, parked in the open pool.
CKartaVlastnosti *ParkFullCardOf50() {
    // 50 records take two words, as do 40 and 64, so the parked card fits requests of those sizes.
    // With no pool open, Release would free it and leave the returned pointer dangling.
    CKartaVlastnosti *pCard = CKartaVlastnosti::Create(CKartaVlastnosti::kindFull, 50, false);
    CKartaVlastnosti::Release(pCard);
    return pCard;
}

TEST(CardPoolTest, AReleasedBitCardIsHandedOutAgainForItsWordCount) {
    const CardPoolScope scope;
    CKartaVlastnosti *pParked = CKartaVlastnosti::Create(64, false);
    pParked->Add(5);
    CKartaVlastnosti::Release(pParked);

    // 200 records need 7 words, so the parked card of 2 stays where it is. The next request asks
    // for list form and still gets the parked bit card.
    CKartaVlastnosti *pOtherSize = CKartaVlastnosti::Create(200, false);
    EXPECT_NE(pOtherSize, pParked);
    CKartaVlastnosti *pReused = CKartaVlastnosti::Create(64, true);
    EXPECT_EQ(pReused, pParked);
    EXPECT_TRUE(pReused->IsEmpty());
    CKartaVlastnosti::Release(pReused);
    CKartaVlastnosti::Release(pOtherSize);
}

TEST(CardPoolTest, ListFormAndOtherKindsAreNotParked) {
    const CardPoolScope scope;
    // Freed on release; the sanitizer's leak check sees any that is not.
    CKartaVlastnosti::Release(CKartaVlastnosti::Create(64, true));
    CKartaVlastnosti::Release(CKartaVlastnosti::Create(CKartaVlastnosti::kindRecord, 64, false));
    CKartaVlastnosti::Release(new CKartaFull(64));
    CKartaVlastnosti::Release(nullptr);
    CKartaVlastnosti *pCard = CKartaVlastnosti::Create(64, true);
    EXPECT_FALSE(BitCard(pCard)->HasBitArray());
    CKartaVlastnosti::Release(pCard);
}

TEST(CardPoolTest, OnlyTheOutermostLeaveEmptiesThePool) {
    CKartaVlastnosti::PoolEnter();
    CKartaVlastnosti::PoolEnter();
    CKartaVlastnosti *pParked = ParkFullCardOf50();
    CKartaVlastnosti::PoolLeave();
    CKartaVlastnosti *pReused = CKartaVlastnosti::Create(50, false);
    EXPECT_EQ(pReused, pParked);
    CKartaVlastnosti::Release(pReused);
    CKartaVlastnosti::PoolLeave();
    // The pool is off: the parked card was freed, and a released card is freed at once.
    CKartaVlastnosti::Release(CKartaVlastnosti::Create(50, false));
    // This is the third leave after two enters: one too many must do no harm.
    CKartaVlastnosti::PoolLeave();
}

TEST(CardPoolTest, AReusedCardTakesTheMaskOfItsNewRecordCount) {
    const struct {
        const char *what;
        CKartaVlastnosti *(*create)();
        int nCountAfterNot;
    } cases[] = {
        {"an empty card", [] { return CKartaVlastnosti::Create(40, false); }, 40},
        {"a full card", [] { return CKartaVlastnosti::Create(CKartaVlastnosti::kindFull, 40, false); }, 0},
        {"a copy",
         [] {
             const CKartaFull full(40);
             return CKartaVlastnosti::Create(&full);
         },
         0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const CardPoolScope scope;
        // The parked card uses 50 - 32 = 18 bits of its last word, the new one uses 8. A mask left
        // over from before would let Not bring in records 40 to 49.
        CKartaVlastnosti *pParked = ParkFullCardOf50();
        CKartaVlastnostiBit *pCard = BitCard(c.create());
        EXPECT_EQ(pCard, pParked);
        EXPECT_EQ(pCard->GetRecordCount(), 40);
        EXPECT_EQ(pCard->GetLastWordMask(), 0xFF000000U);
        EXPECT_EQ(pCard->GetCount(), 40 - c.nCountAfterNot);
        EXPECT_FALSE(pCard->Contains(45));
        pCard->Not();
        EXPECT_EQ(pCard->GetCount(), c.nCountAfterNot);
        EXPECT_EQ(pCard->GetCountInRange(0, 63), c.nCountAfterNot);
        CKartaVlastnosti::Release(pCard);
    }
}

TEST(CardPoolTest, CreateByKind) {
    const CKartaFull full(40);
    const std::unique_ptr<CKartaVlastnosti> fromFull(CKartaVlastnosti::Create(&full));
    EXPECT_EQ(fromFull->GetKind(), CKartaVlastnosti::kindBit);
    EXPECT_EQ(fromFull->GetCount(), 40);

    CKartaRecord records;
    records.Add(3);
    // A record card as the source gives just its kind: the new card starts empty, although the
    // source holds record 3.
    const std::unique_ptr<CKartaVlastnosti> fromRecords(CKartaVlastnosti::Create(&records));
    EXPECT_EQ(fromRecords->GetKind(), CKartaVlastnosti::kindRecord);
    EXPECT_TRUE(fromRecords->IsEmpty());

    CKartaVlastnostiBit listed(40, true);
    listed.Add(7);
    const std::unique_ptr<CKartaVlastnosti> fromListed(CKartaVlastnosti::Create(&listed));
    EXPECT_TRUE(fromListed->IsEqual(listed));

    const std::unique_ptr<CKartaVlastnosti> newListed(CKartaVlastnosti::Create(40, true));
    EXPECT_FALSE(BitCard(newListed.get())->HasBitArray());

    EXPECT_EQ(CKartaVlastnosti::Create(nullptr), nullptr);
    EXPECT_EQ(CKartaVlastnosti::Create(5, 40, false), nullptr);
    EXPECT_EQ(CKartaVlastnosti::Create(1, 40, false), nullptr);
}

} // namespace
