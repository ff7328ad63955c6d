/*
 * Checks the bit card against a plain model, a vector of bools with one flag per record: the same
 * random set goes into both, and the results of combining or counting must match. The
 * parameterized tests repeat this on the word-loop code paths the processor can run. The others
 * fix the card's shape, its switch from list to bit form and the bytes of its file form. The code
 * path and the list threshold are process-wide, so tests that change them put the old value back.
 */
#include "kernel/KartaVlastnostiBit.h"

#include "kernel/CardWordLoops.h"
#include "kernel/KartaFull.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using RowSet = std::vector<bool>;

// Sizes around the 32-bit word, the 64-bit word and the 64-byte block, and a few blocks long.
constexpr int kSizes[] = {0, 1, 31, 32, 33, 63, 64, 65, 511, 512, 513, 1000, 4099};

// The generator comes by reference, so calls in a row give different sets, while the fixed seeds
// of the callers make a failure repeatable.
RowSet RandomSet(int nRecords, double density, std::mt19937 &random) {
    std::bernoulli_distribution inSet(density);
    RowSet set(static_cast<std::size_t>(nRecords));
    for (int i = 0; i < nRecords; ++i)
        set[static_cast<std::size_t>(i)] = inSet(random);
    return set;
}

// A card of the set; in list form while the set fits the list.
std::unique_ptr<CKartaVlastnostiBit> CardOf(const RowSet &set, bool bListForm) {
    // Starting in list form is not enough to stay there: Add moves the card to bit form once the
    // set outgrows the threshold, so a caller that needs a listed card checks the count first.
    auto card = std::make_unique<CKartaVlastnostiBit>(static_cast<int>(set.size()), bListForm);
    for (std::size_t i = 0; i < set.size(); ++i)
        if (set[i])
            card->Add(static_cast<int>(i));
    return card;
}

int CountOf(const RowSet &set) { return static_cast<int>(std::count(set.begin(), set.end(), true)); }

// The last check probes the first record past the end. A failing ASSERT_ leaves just this
// function, so the caller carries on with its next case.
void ExpectHolds(const CKartaVlastnosti &card, const RowSet &expected) {
    ASSERT_EQ(card.GetCount(), CountOf(expected));
    for (std::size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(card.Contains(static_cast<int>(i)), expected[i]) << "record " << i;
    EXPECT_FALSE(card.Contains(static_cast<int>(expected.size())));
}

// Every test of the word loops runs once per code path this processor can run.
class BitCardPathTest : public testing::TestWithParam<CardCodePath> {
protected:
    void SetUp() override {
        if (!SelectCardCodePath(GetParam()))
            GTEST_SKIP() << GetCardCodePathName(GetParam()) << " does not run on this processor";
    }
    void TearDown() override { SelectCardCodePath(m_chosen); }

private:
    // Read when the fixture is constructed, before SetUp switches the path, so TearDown can
    // restore what was in force.
    CardCodePath m_chosen = GetCardCodePath();
};

TEST_P(BitCardPathTest, SetOperationsMatchSetsOfRows) {
    std::mt19937 random(20260124);
    struct SOperation {
        const char *name;
        void (CKartaVlastnosti::*apply)(const CKartaVlastnosti &);
        bool (*rule)(bool, bool);
    } const operations[] = {
        {"And", &CKartaVlastnosti::And, [](bool a, bool b) { return a && b; }},
        {"Or", &CKartaVlastnosti::Or, [](bool a, bool b) { return a || b; }},
        {"AndNot", &CKartaVlastnosti::AndNot, [](bool a, bool b) { return a && !b; }},
        {"OrNot", &CKartaVlastnosti::OrNot, [](bool a, bool b) { return a || !b; }},
    };
    for (const int n : kSizes) {
        for (const double density : {0.02, 0.5, 0.97}) {
            const RowSet a = RandomSet(n, density, random);
            // The densities mirror each other: a sparse a at 0.02 meets a dense b at 0.98, and a
            // dense a at 0.97 meets a sparse b at 0.03.
            const RowSet b = RandomSet(n, 1.0 - density, random);
            // The other card in bit form, and (when small enough to be listed) in list form.
            for (const bool bOtherListed : {false, true}) {
                // A larger set would have left list form inside CardOf and would just repeat the
                // bit-form case.
                if (bOtherListed && CountOf(b) > g_nAttributeBitStringValueArrayFrequencyMax)
                    continue;
                const auto other = CardOf(b, bOtherListed);
                for (const SOperation &operation : operations) {
                    SCOPED_TRACE(std::string(operation.name) + " n=" + std::to_string(n) +
                                 " density=" + std::to_string(density) + (bOtherListed ? " listed" : ""));
                    RowSet expected(a.size());
                    for (std::size_t i = 0; i < a.size(); ++i)
                        expected[i] = operation.rule(a[i], b[i]);
                    const auto card = CardOf(a, false);
                    card->GetCount(); // a cached count must not survive the change
                    ((*card).*operation.apply)(*other);
                    ExpectHolds(*card, expected);
                }
            }
            SCOPED_TRACE("Not n=" + std::to_string(n));
            const auto card = CardOf(a, false);
            // Not must leave the unused bits of the last word clear: with 33 records there are 31
            // of them, and flipping those would raise the count.
            card->Not();
            RowSet expected(a.size());
            for (std::size_t i = 0; i < a.size(); ++i)
                expected[i] = !a[i];
            ExpectHolds(*card, expected);
            card->Not();
            ExpectHolds(*card, a);
        }
    }
}

TEST_P(BitCardPathTest, FusedCountsMatchSetsOfRows) {
    std::mt19937 random(7);
    for (const int n : kSizes) {
        SCOPED_TRACE("n=" + std::to_string(n));
        const RowSet a = RandomSet(n, 0.6, random);
        const RowSet b = RandomSet(n, 0.5, random);
        const RowSet c = RandomSet(n, 0.7, random);
        int nAB = 0;
        int nABC = 0;
        int nANotBC = 0;
        for (std::size_t i = 0; i < a.size(); ++i) {
            nAB += a[i] && b[i];
            nABC += a[i] && b[i] && c[i];
            nANotBC += a[i] && !b[i] && c[i];
        }
        const auto cardA = CardOf(a, false);
        const auto cardB = CardOf(b, false);
        const auto cardC = CardOf(c, false);
        EXPECT_EQ(CKartaVlastnostiBit::CountAnd(*cardA, *cardB), nAB);
        // No count can be -1, so an output that the call fails to set shows up.
        int nWithB = -1;
        int nWithoutB = -1;
        // The split is by the second card: a record in both A and C goes to the first result if B
        // holds it, else to the second.
        CKartaVlastnostiBit::CountAndAndNot(*cardA, *cardB, *cardC, nWithB, nWithoutB);
        EXPECT_EQ(nWithB, nABC);
        EXPECT_EQ(nWithoutB, nANotBC);

        // Cards of other forms count as And and AndNot would combine them.
        const CKartaFull full(n);
        EXPECT_EQ(CKartaVlastnostiBit::CountAnd(*cardA, full), CountOf(a));
        EXPECT_EQ(CKartaVlastnostiBit::CountAnd(full, *cardB), CountOf(b));
        CKartaVlastnostiBit::CountAndAndNot(full, *cardB, *cardC, nWithB, nWithoutB);
        int nBC = 0;
        for (std::size_t i = 0; i < b.size(); ++i)
            nBC += b[i] && c[i];
        EXPECT_EQ(nWithB, nBC);
        EXPECT_EQ(nWithoutB, CountOf(c) - nBC);
    }
}

TEST_P(BitCardPathTest, CountsInRangesMatchSetsOfRows) {
    std::mt19937 random(11);
    for (const int n : {1, 40, 64, 300}) {
        const RowSet set = RandomSet(n, 0.5, random);
        const auto card = CardOf(set, false);
        // Ranges start before record 0 and end past the last one, and last = first - 1 gives an
        // empty range. The model clamps the ends: with n = 40, the range -2..2 counts records 0 to
        // 2.
        for (int first = -2; first <= n + 1; first += 3) {
            for (int last = first - 1; last <= n + 2; last += 5) {
                int expected = 0;
                for (int i = std::max(first, 0); i <= std::min(last, n - 1); ++i)
                    expected += set[static_cast<std::size_t>(i)];
                ASSERT_EQ(card->GetCountInRange(first, last), expected) << n << ": " << first << ".." << last;
            }
        }
    }
}

std::string PathName(const testing::TestParamInfo<CardCodePath> &info) {
    switch (info.param) {
    case CardCodePath::Avx512:
        return "Avx512";
    case CardCodePath::Avx2:
        return "Avx2";
    case CardCodePath::Baseline:
        break;
    }
    return "Baseline";
}

INSTANTIATE_TEST_SUITE_P(EveryCodePath, BitCardPathTest,
                         testing::Values(CardCodePath::Baseline, CardCodePath::Avx2, CardCodePath::Avx512), PathName);

TEST(BitCardTest, ShapeFollowsRecordCount) {
    // A word holds 32 records, the first in its top bit, and the mask marks the used bits of a
    // partly filled last word. 40 records need two words with 40 - 32 = 8 bits used in the second,
    // hence 0xFF000000; 64 fill two words exactly, and the mask is then 0, not all ones.
    const struct {
        int nRecords;
        int nWords;
        std::uint32_t nMask;
    } cases[] = {{0, 0, 0}, {1, 1, 0x80000000U}, {32, 1, 0}, {33, 2, 0x80000000U}, {40, 2, 0xFF000000U}, {64, 2, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nRecords);
        CKartaVlastnostiBit card(c.nRecords, false);
        EXPECT_EQ(card.GetWordCount(), c.nWords);
        EXPECT_EQ(card.GetLastWordMask(), c.nMask);
        card.Not();
        EXPECT_EQ(card.GetCount(), c.nRecords);
    }
    EXPECT_THROW(CKartaVlastnostiBit(-1, true), std::invalid_argument);
}

TEST(BitCardTest, SmallSetsStayListedUpToTheThreshold) {
    // The threshold is a global that other tests read as well. The checks below are EXPECT_, which
    // do not return, so the line that restores it is reached; a failing ASSERT_ would skip it.
    const int nSaved = g_nAttributeBitStringValueArrayFrequencyMax;
    for (const int nThreshold : {0, 20}) {
        SCOPED_TRACE(nThreshold);
        g_nAttributeBitStringValueArrayFrequencyMax = nThreshold;
        CKartaVlastnostiBit card(100, true);
        // With 20 the list gets 0, 3 and so on up to 57 and is exactly full; with 0 nothing is
        // added, and the first Add already goes to bits.
        for (int i = 0; i < nThreshold; ++i)
            card.Add(i * 3);
        EXPECT_FALSE(card.HasBitArray());
        if (nThreshold > 0) {
            card.Add(0); // already listed
            EXPECT_FALSE(card.HasBitArray());
        }
        card.Add(99);
        EXPECT_TRUE(card.HasBitArray());
        EXPECT_EQ(card.GetCount(), nThreshold + 1);
        EXPECT_TRUE(card.Contains(99));
        EXPECT_EQ(card.GetCountInRange(0, 98), nThreshold);
    }
    g_nAttributeBitStringValueArrayFrequencyMax = nSaved;
}

TEST(BitCardTest, ListAndBitFormsAgree) {
    CKartaVlastnostiBit listed(64, true);
    CKartaVlastnostiBit bits(64, false);
    for (const int r : {1, 5}) {
        listed.Add(r);
        bits.Add(r);
    }
    EXPECT_TRUE(listed.IsEqual(bits));
    EXPECT_TRUE(bits.IsEqual(listed));
    bits.Add(7);
    EXPECT_FALSE(listed.IsEqual(bits));
    EXPECT_FALSE(bits.IsEqual(CKartaFull(64)));

    CKartaVlastnostiBit range(41, true);
    for (const int r : {2, 3, 17, 40})
        range.Add(r);
    EXPECT_EQ(range.GetCountInRange(3, 40), 3);
    CKartaVlastnostiBit all(64, false);
    all.SetAll();
    // Both ends count: 40 - 3 + 1 = 38, made up of 29 records in the first word (3 to 31) and 9 in
    // the second (32 to 40).
    EXPECT_EQ(all.GetCountInRange(3, 40), 38);

    CKartaVlastnostiBit three(3, true);
    three.Add(0);
    three.Add(2);
    EXPECT_EQ(three.GetText(), "(2): 101");
    EXPECT_EQ(three.Remove(1), -1);
    EXPECT_EQ(three.Remove(2), 1);

    // A copy ends in bit form holding the same records, from either form.
    const CKartaVlastnostiBit copy(range);
    EXPECT_TRUE(copy.HasBitArray());
    EXPECT_TRUE(copy.IsEqual(range));
}

TEST(BitCardTest, FullCardActsAsEveryRecord) {
    const CKartaFull full(40);
    // The card holds records 0 and 39 before the call. And keeps these 2, OrNot adds the
    // complement of a full card, which is nothing, and AndNot takes everything away.
    const struct {
        const char *what;
        void (CKartaVlastnosti::*apply)(const CKartaVlastnosti &);
        int nExpected;
    } cases[] = {
        {"Or", &CKartaVlastnosti::Or, 40},
        {"And", &CKartaVlastnosti::And, 2},
        {"OrNot", &CKartaVlastnosti::OrNot, 2},
        {"AndNot", &CKartaVlastnosti::AndNot, 0},
        {"CopyFrom", &CKartaVlastnosti::CopyFrom, 40},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool bListForm : {true, false}) {
            CKartaVlastnostiBit card(40, bListForm);
            card.Add(0);
            card.Add(39);
            (card.*c.apply)(full);
            EXPECT_EQ(card.GetCount(), c.nExpected);
        }
    }
}

TEST(BitCardTest, RefusesRecordsOutsideItsMatrix) {
    CKartaVlastnostiBit card(40, false);
    // Record 40 would still fit the storage, as 40 records take two words or 64 bits, so the limit
    // must go by the record count. Add throws, while Remove and Contains answer that the record is
    // not there.
    EXPECT_THROW(card.Add(40), std::out_of_range);
    EXPECT_THROW(card.Add(-1), std::out_of_range);
    EXPECT_EQ(card.Remove(40), -1);
    EXPECT_FALSE(card.Contains(-1));

    const CKartaVlastnostiBit longer(70, false);
    EXPECT_THROW(card.And(longer), std::invalid_argument);
    EXPECT_THROW(CKartaVlastnostiBit::CountAnd(card, longer), std::invalid_argument);
}

// The bytes of a file, from its start.
std::vector<unsigned char> BytesOf(std::FILE *pFile) {
    // C requires a repositioning between writing to a stream and reading from it, so the rewind
    // does more than return to the start.
    std::rewind(pFile);
    std::vector<unsigned char> bytes;
    // c stays an int until EOF is ruled out, or the byte 0xFF could be taken for the end.
    for (int c = std::fgetc(pFile); c != EOF; c = std::fgetc(pFile))
        bytes.push_back(static_cast<unsigned char>(c));
    return bytes;
}

struct SFileCloser {
    void operator()(std::FILE *pFile) const { std::fclose(pFile); }
};
using File = std::unique_ptr<std::FILE, SFileCloser>;

File FileOf(const std::vector<unsigned char> &bytes) {
    File file(std::tmpfile());
    std::fwrite(bytes.data(), 1, bytes.size(), file.get());
    std::rewind(file.get());
    return file;
}

TEST(BitCardFileTest, WritesTheGoldenBytesAndReadsThemBack) {
    // Numbers take 4 bytes, lowest byte first: form code, word count, last word mask. Bit form
    // goes on with the words: record 0 is 0x80000000, and record 39, the eighth of the second
    // word, is 0x01000000. List form goes on with the length 2 and the records 0 and 39.
    const struct {
        bool bListForm;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {false, {0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0xFF, 0, 0, 0, 0x80, 0, 0, 0, 0x01}},
        {true, {1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0xFF, 2, 0, 0, 0, 0, 0, 0, 0, 39, 0, 0, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bListForm ? "list form" : "bit form");
        CKartaVlastnostiBit card(40, c.bListForm);
        card.Add(0);
        card.Add(39);
        File file(std::tmpfile());
        ASSERT_TRUE(card.WriteBin(file.get()));
        EXPECT_EQ(BytesOf(file.get()), c.bytes);

        std::rewind(file.get());
        // The record count comes from the caller, as the file holds just the word count and the
        // mask to check it against.
        const std::unique_ptr<CKartaVlastnosti> read(CKartaVlastnosti::CreateFromFile(file.get(), 40));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(static_cast<const CKartaVlastnostiBit &>(*read).HasBitArray(), !c.bListForm);
        EXPECT_TRUE(read->IsEqual(card));
        EXPECT_EQ(read->GetText(), "(2): 1" + std::string(38, '0') + "1");
    }
}

TEST(BitCardFileTest, EmptyCardsRoundTrip) {
    for (const auto &[nRecords, bListForm] : {std::pair{0, false}, std::pair{0, true}, std::pair{50, true}}) {
        SCOPED_TRACE(nRecords);
        const CKartaVlastnostiBit card(nRecords, bListForm);
        File file(std::tmpfile());
        ASSERT_TRUE(card.WriteBin(file.get()));
        std::rewind(file.get());
        const std::unique_ptr<CKartaVlastnosti> read(CKartaVlastnosti::CreateFromFile(file.get(), nRecords));
        ASSERT_NE(read, nullptr);
        EXPECT_TRUE(read->IsEmpty());
    }
}

TEST(BitCardFileTest, RejectsCardsThatDoNotFitTheMatrix) {
    // A 40-record matrix needs word count 2 and mask 0xFF000000. Mask 0xFE000000 would fit 39
    // records, a length of four 0xFF bytes reads as -1, and 40 is one past the last record.
    const struct {
        const char *what;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"no form code", {0, 0}},
        {"unknown form code", {2, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0xFF}},
        {"word count of another matrix", {0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"mask of another matrix", {0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0xFE, 0, 0, 0, 0x80, 0, 0, 0, 0x01}},
        {"words cut short", {0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0xFF, 0, 0, 0, 0x80, 0, 0}},
        {"list cut short", {1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0xFF, 2, 0, 0, 0, 0, 0, 0, 0}},
        {"negative list length", {1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"list out of order", {1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0xFF, 2, 0, 0, 0, 39, 0, 0, 0, 0, 0, 0, 0}},
        {"listed record beyond the end", {1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0xFF, 1, 0, 0, 0, 40, 0, 0, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const File file = FileOf(c.bytes);
        EXPECT_EQ(CKartaVlastnosti::CreateFromFile(file.get(), 40), nullptr);
    }
}

TEST(BitCardFileTest, BitsBeyondTheEndAreNotRead) {
    // The last word of a 40-record card with every bit set, the 24 beyond the end included.
    const File file = FileOf({0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF});
    const std::unique_ptr<CKartaVlastnosti> read(CKartaVlastnosti::CreateFromFile(file.get(), 40));
    ASSERT_NE(read, nullptr);
    // The second word holds records 32 to 39, so 8 of its 32 set bits count; stray bits kept on
    // reading would make this 32. Not then leaves the 32 records of the first word.
    EXPECT_EQ(read->GetCount(), 8);
    read->Not();
    EXPECT_EQ(read->GetCount(), 32);
}

TEST(BitCardFileTest, AFailedWriteIsReported) {
    CKartaVlastnostiBit card(40, false);
    card.Add(3);
    // A stream opened for reading refuses writes, so WriteBin fails without needing a full disk.
    const File readOnly(std::fopen("/dev/null", "r"));
    ASSERT_NE(readOnly, nullptr);
    EXPECT_FALSE(card.WriteBin(readOnly.get()));
}

} // namespace
