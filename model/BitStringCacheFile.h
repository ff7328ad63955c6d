#pragma once

// The binary form of the category cards of attributes, as the cache files of the local data cache hold them:
// 32-bit little-endian integers, no header. The file gives the number of attribute blocks; each block gives the
// attribute's ID, its change stamp, the row count, the card count c and a mode chosen by c: up to 8 cards each
// card whole (its category ID, then the card's own form), beyond that the c category IDs and one entry per row
// of 1, 2 or 4 bytes naming the first card that holds the row (1-based, 0 for none).

#include "model/BitStringRowIndex.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

class CKartaVlastnosti;

// One attribute's cards. The cards are in the attribute's order with the X-category last.
struct SBitStringCacheBlock {
    std::int32_t nAttributeID = 0;
    std::int32_t nStamp = 0;
    std::int32_t nRows = 0;
    std::vector<std::int32_t> categoryIDs;
    // Parallel to the IDs. Written: borrowed. Read: new cards that the reader's caller owns.
    std::vector<CKartaVlastnosti*> cards;
    // Read in a row-index mode for a shape that keeps the index: the checked index, and no cards.
    std::shared_ptr<const CBitStringRowIndex> pRowIndex;
};

// What a file must hold to be taken: one block of this attribute, for the row count of its table and its
// categories, their IDs in the attribute's order; new cards start as row lists with bListForm. With
// bKeepRowIndex a file in a row-index mode gives its checked index in place of the cards.
struct SBitStringCacheShape {
    std::int32_t nAttributeID = 0;
    std::int32_t nRows = 0;
    std::vector<std::int32_t> categoryIDs;
    bool bListForm = false;
    bool bKeepRowIndex = false;
};

enum EBitStringCacheMode {
    CacheModeWholeCards = 0,
    CacheModeRowIndex8 = 10,
    CacheModeRowIndex16 = 11,
    CacheModeRowIndex32 = 12,
};

EBitStringCacheMode BitStringCacheModeFor(int nCards);

// Writes the blocks; false on a write error, or in the whole-card mode at a category without a card.
bool WriteBitStringCache(std::FILE* pFile, const std::vector<SBitStringCacheBlock>& blocks);
// Reads a file that holds exactly one block of the shape, to its last byte. Every count and size is checked
// against the shape and against what is left of the file before anything is allocated or read, so a damaged,
// truncated or foreign file is refused and never read past its end. The block's stamp is as the file gives it.
// On false the block holds no cards and no index.
bool ReadBitStringCache(std::FILE* pFile, const SBitStringCacheShape& shape, SBitStringCacheBlock& block);
