/*
 * Checks the binary cache of an attribute's category cards by writing a block, comparing the file
 * with bytes put together by hand, and reading it back. The hand-made bytes pin the format itself,
 * so a change shows even where writer and reader still agree with each other. The tests cover
 * cards stored whole, cards merged into one index of rows, and files or shapes that must be
 * refused. Cards built by a test stay with the test, while those that come from a read or from a
 * row index are deleted by it.
 */
#include "model/BitStringCacheFile.h"

#include "kernel/KartaVlastnostiBit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// The bytes of a little-endian 32-bit integer.
void Put(std::vector<std::uint8_t>& bytes, std::uint32_t nValue) {
    // Lowest byte first, whatever the byte order of the machine: 0x01020304 becomes 04 03 02 01.
    for (int i = 0; i < 4; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(nValue >> (8 * i)));
    }
}

// Cards that the test owns; row r goes to card r % count, and the last row to no card when bLeaveLast.
struct Cards {
    Cards(int nRows, int nCount, bool bLeaveLast) {
        for (int c = 0; c < nCount; ++c) {
            owned.emplace_back(new CKartaVlastnostiBit(nRows, false));
        }
        // With 300 rows, 8 cards and bLeaveLast, rows 0 to 298 are dealt out and row 299 stays
        // without a card.
        for (int r = 0; r < nRows - (bLeaveLast ? 1 : 0); ++r) {
            owned[static_cast<std::size_t>(r % nCount)]->Add(r);
        }
    }
    // The block borrows the cards as raw pointers, so it must not outlive this object or be passed
    // to Free, which would delete them a second time. The categories are numbered from 100 in the
    // order of the cards.
    SBitStringCacheBlock Block(int nRows) const {
        SBitStringCacheBlock block{7, 3, nRows, {}, {}, nullptr};
        for (std::size_t c = 0; c < owned.size(); ++c) {
            block.categoryIDs.push_back(static_cast<std::int32_t>(100 + c));
            block.cards.push_back(owned[c].get());
        }
        return block;
    }
    std::vector<std::unique_ptr<CKartaVlastnostiBit>> owned;
};

// An anonymous temporary file, which the system removes when it is closed.
struct TempFile {
    TempFile() : pFile(std::tmpfile()) {}
    ~TempFile() { std::fclose(pFile); }
    std::vector<std::uint8_t> Bytes() const {
        // A stream that was just written has to be repositioned before it can be read. The loop
        // then leaves the position at the end of the file, and the tests go on to call
        // ReadBitStringCache from there, so that function has to find the start itself.
        std::rewind(pFile);
        std::vector<std::uint8_t> bytes;
        for (int c = std::fgetc(pFile); c != EOF; c = std::fgetc(pFile)) {
            bytes.push_back(static_cast<std::uint8_t>(c));
        }
        return bytes;
    }
    void Replace(const std::vector<std::uint8_t>& bytes) {
        // A new file rather than an overwrite, since writing shorter content over the old file
        // would leave its tail and undo a truncation. Copies of the old pFile are invalid
        // afterwards.
        std::fclose(pFile);
        pFile = std::tmpfile();
        std::fwrite(bytes.data(), 1, bytes.size(), pFile);
        std::fflush(pFile);
    }
    std::FILE* pFile;
};

// What a matching read expects of the file. The stamp is not part of it: a read reports the stamp
// instead of checking it against the shape.
SBitStringCacheShape ShapeOf(const SBitStringCacheBlock& block, bool bKeepRowIndex = false) {
    return {block.nAttributeID, block.nRows, block.categoryIDs, false, bKeepRowIndex};
}

void Free(SBitStringCacheBlock& block) {
    for (CKartaVlastnosti* pCard : block.cards) {
        delete pCard;
    }
    // Cleared so that the same block can take another read without keeping dangling pointers.
    block.cards.clear();
}

TEST(BitStringCacheFileTest, WholeCardsKeepTheirWordsAndMask) {
    // 64 rows fill two words exactly; 70 rows need a third word of which the top six bits are rows.
    const struct {
        int nRows;
        std::uint32_t nWords;
        // The rows' bits in a partly used last word: 70 - 64 = 6 rows give the top six bits,
        // 0xFC000000. With 64 rows no word is partly used, and the mask is 0.
        std::uint32_t nMask;
    } cases[] = {{64, 2, 0}, {70, 3, 0xFC000000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nRows);
        CKartaVlastnostiBit first(c.nRows, false);
        first.Add(0);
        first.Add(c.nRows - 1);
        CKartaVlastnostiBit second(c.nRows, true);
        second.Add(33);
        const SBitStringCacheBlock block{7, 3, c.nRows, {41, 42}, {&first, &second}, nullptr};
        TempFile file;
        ASSERT_TRUE(WriteBitStringCache(file.pFile, {block}));

        std::vector<std::uint8_t> expected;
        // The file's head: one block, attribute 7, stamp 3, the row count, two cards, and mode 0
        // for cards stored whole.
        for (const std::uint32_t n : {1u, 7u, 3u, static_cast<std::uint32_t>(c.nRows), 2u, 0u}) {
            Put(expected, n);
        }
        // Category 41 as a bit array: row 0 is the top bit of word 0, the last row a bit of the last word.
        for (const std::uint32_t n : {41u, 0u, c.nWords, c.nMask}) {
            Put(expected, n);
        }
        for (std::uint32_t w = 0; w < c.nWords; ++w) {
            std::uint32_t nWord = w == 0 ? 0x80000000u : 0;
            // Row r is bit r % 32 from the top of word r / 32. For 70 rows the last row, 69, is in
            // word 2 at bit 5, which gives 0x04000000; for 64 rows, row 63 is the lowest bit of
            // word 1.
            if (w == static_cast<std::uint32_t>((c.nRows - 1) / 32)) {
                nWord |= 0x80000000u >> ((c.nRows - 1) % 32);
            }
            Put(expected, nWord);
        }
        // Category 42 as a list of one row.
        for (const std::uint32_t n : {42u, 1u, c.nWords, c.nMask, 1u, 33u}) {
            // The word count and mask are written for a list too, though no words follow: form 1,
            // then the number of rows, 1, and the row itself, 33.
            Put(expected, n);
        }
        EXPECT_EQ(file.Bytes(), expected);

        SBitStringCacheBlock read;
        ASSERT_TRUE(ReadBitStringCache(file.pFile, ShapeOf(block), read));
        EXPECT_EQ(read.nStamp, 3);
        ASSERT_EQ(read.cards.size(), 2u);
        EXPECT_TRUE(read.cards[0]->IsEqual(first));
        EXPECT_TRUE(read.cards[1]->IsEqual(second));
        Free(read);
    }
}

TEST(BitStringCacheFileTest, ManyCardsBecomeARowIndexOfTheModesWidth) {
    // Eight cards are still stored whole; from nine on there is one entry per row. Entry 0 means
    // no card and cards count from 1, so one byte reaches 255 cards, and 256 need two bytes.
    const struct {
        int nCards;
        std::uint32_t nMode;
        int nWidth;
    } cases[] = {{8, 0, 0}, {9, 10, 1}, {255, 10, 1}, {256, 11, 2}};
    // More rows than the largest number of cards, so every card gets at least one row even with
    // the last row left out.
    const int nRows = 300;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nCards);
        const Cards cards(nRows, c.nCards, true);
        const SBitStringCacheBlock block = cards.Block(nRows);
        TempFile file;
        ASSERT_TRUE(WriteBitStringCache(file.pFile, {block}));
        const std::vector<std::uint8_t> bytes = file.Bytes();
        std::vector<std::uint8_t> head;
        for (const std::uint32_t n : {1u, 7u, 3u, static_cast<std::uint32_t>(nRows),
                                      static_cast<std::uint32_t>(c.nCards), c.nMode}) {
            Put(head, n);
        }
        ASSERT_GE(bytes.size(), head.size());
        EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 24), head);
        if (c.nWidth > 0) {
            // Six head words make 24 bytes, then come four bytes per category ID and the entries.
            // Nine cards take 24 + 36 + 300 = 360 bytes, 256 cards 24 + 1024 + 600 = 1648.
            ASSERT_EQ(bytes.size(), 24u + 4u * c.nCards + static_cast<std::size_t>(c.nWidth) * nRows);
            const std::size_t nEntries = 24u + 4u * c.nCards;
            // Row r names card r % count, 1-based; the last row is in no card.
            for (const int r : {0, 1, c.nCards - 1, nRows - 2, nRows - 1}) {
                std::uint32_t nEntry = 0;
                for (int b = 0; b < c.nWidth; ++b) {
                    // Entries are little-endian as well: with 256 cards, row 255 has entry 256,
                    // stored as the bytes 0 and 1.
                    nEntry |= static_cast<std::uint32_t>(bytes[nEntries + r * c.nWidth + b]) << (8 * b);
                }
                EXPECT_EQ(nEntry, r == nRows - 1 ? 0u : static_cast<std::uint32_t>(r % c.nCards + 1)) << r;
            }
        }
        SBitStringCacheBlock read;
        ASSERT_TRUE(ReadBitStringCache(file.pFile, ShapeOf(block), read));
        for (int i = 0; i < c.nCards; ++i) {
            EXPECT_TRUE(read.cards[static_cast<std::size_t>(i)]->IsEqual(*cards.owned[static_cast<std::size_t>(i)]));
        }
        // Row 299 would have gone to this card had it been dealt out; with nine cards that is card
        // 2. An entry of 0 must not put it there.
        EXPECT_FALSE(read.cards[static_cast<std::size_t>((nRows - 1) % c.nCards)]->Contains(nRows - 1));
        Free(read);

        // Kept as the index, the cards are made from it later, the same cards.
        ASSERT_TRUE(ReadBitStringCache(file.pFile, ShapeOf(block, true), read));
        // Cards stored whole have no row index to keep, so the read returns the cards themselves
        // despite the flag.
        if (c.nWidth == 0) {
            EXPECT_EQ(read.pRowIndex, nullptr);
            Free(read);
            continue;
        }
        ASSERT_NE(read.pRowIndex, nullptr);
        EXPECT_TRUE(read.cards.empty());
        const std::vector<CKartaVlastnosti*> made = read.pRowIndex->MakeCards(false);
        ASSERT_EQ(made.size(), static_cast<std::size_t>(c.nCards));
        for (std::size_t i = 0; i < made.size(); ++i) {
            EXPECT_TRUE(made[i]->IsEqual(*cards.owned[i])) << i;
            // MakeCards hands over new cards, in the order of the categories, and the caller
            // deletes them.
            delete made[i];
        }
    }
}

TEST(BitStringCacheFileTest, RefusesFilesThatDoNotFitTheAttribute) {
    const int nRows = 70;
    const struct {
        const char* pszName;
        int nCards;
        // Changes the written bytes, the expected shape or both. The offsets follow from the
        // layout: byte 20 starts the mode, and byte 28 the form of the first whole card, after the
        // 24 bytes of the head and its category ID.
        void (*damage)(std::vector<std::uint8_t>&, SBitStringCacheShape&);
    } cases[] = {
        {"truncated card", 2, [](auto& bytes, auto&) { bytes.resize(bytes.size() - 3); }},
        {"truncated row index", 9, [](auto& bytes, auto&) { bytes.resize(bytes.size() - 1); }},
        {"trailing bytes", 2, [](auto& bytes, auto&) { bytes.push_back(0); }},
        {"two blocks", 2, [](auto& bytes, auto&) { bytes[0] = 2; }},
        {"another attribute", 2, [](auto&, auto& shape) { shape.nAttributeID = 8; }},
        {"another row count", 2, [](auto&, auto& shape) { shape.nRows = 71; }},
        {"another category", 2, [](auto&, auto& shape) { shape.categoryIDs[1] = 5; }},
        {"one category fewer", 9, [](auto&, auto& shape) { shape.categoryIDs.pop_back(); }},
        {"a row count past the file", 9, [](auto& bytes, auto& shape) {
             // File and shape agree on the huge count, bytes 12 to 15 being the row count in the
             // head, so the mismatch of counts cannot be what refuses it.
             shape.nRows = 0x7FFFFFFF;
             bytes[12] = bytes[13] = bytes[14] = 0xFF;
             bytes[15] = 0x7F;
         }},
        {"a mode of another width", 9, [](auto& bytes, auto&) { bytes[20] = 11; }},
        {"an entry past the cards", 9, [](auto& bytes, auto&) { bytes.back() = 10; }},
        {"a listed row past the end", 2, [](auto& bytes, auto&) { bytes[bytes.size() - 4] = 80; }},
        {"an unknown form", 2, [](auto& bytes, auto&) { bytes[28] = 2; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        Cards cards(nRows, c.nCards, false);
        // The second card as a short list, so that its last bytes are a row number.
        cards.owned[1].reset(new CKartaVlastnostiBit(nRows, true));
        // With two cards the file ends in this row as 05 00 00 00; the case of a listed row past
        // the end turns it into row 80 of 70.
        cards.owned[1]->Add(5);
        // Taken only after the second card was replaced, because the block copies the pointers and
        // would otherwise hold the deleted card.
        const SBitStringCacheBlock block = cards.Block(nRows);
        TempFile file;
        ASSERT_TRUE(WriteBitStringCache(file.pFile, {block}));
        std::vector<std::uint8_t> bytes = file.Bytes();
        SBitStringCacheShape shape = ShapeOf(block);
        c.damage(bytes, shape);
        file.Replace(bytes);
        // Also where the row index is kept for later: every entry is checked at the read.
        for (const bool bKeepRowIndex : {false, true}) {
            shape.bKeepRowIndex = bKeepRowIndex;
            SBitStringCacheBlock read;
            EXPECT_FALSE(ReadBitStringCache(file.pFile, shape, read)) << bKeepRowIndex;
            // A refused read leaves neither cards nor an index behind, so there is nothing to free
            // here.
            EXPECT_TRUE(read.cards.empty());
            EXPECT_EQ(read.pRowIndex, nullptr);
        }
    }
}

} // namespace
