/*
 * Writes attribute blocks of category cards to a binary file and reads one block back, refusing a
 * file that differs from what the caller expects. A file is a block count followed by the blocks;
 * a block is five integers (attribute, stamp, rows, cards, mode) and then either whole cards or
 * the category IDs with one entry per row. The number of cards alone decides the mode, on both
 * sides. While reading, cards stay in owning pointers and pass to the caller only after the last
 * byte is accounted for, so a refusal at any point releases them.
 */
#include "model/BitStringCacheFile.h"

#include "base/ProgressService.h"
#include "kernel/KartaVlastnostiBit.h"
#include "model/BitStringRowIndex.h"

#include <algorithm>
#include <bit>
#include <memory>

static_assert(std::endian::native == std::endian::little, "the cache file's integers are written as they lie");

namespace {

bool WriteBytes(std::FILE* pFile, const void* pData, std::size_t nBytes) {
    // The zero case covers an empty vector, whose data() may be null. With an element size of 1
    // fwrite returns bytes, so a partial write is noticed.
    return nBytes == 0 || std::fwrite(pData, 1, nBytes, pFile) == nBytes;
}

bool WriteInt(std::FILE* pFile, std::int32_t nValue) {
    return WriteBytes(pFile, &nValue, sizeof nValue);
}

// Entry must be wide enough for the number of cards, which WriteBlock ensures by choosing it from
// the mode. 1000 rows and 20 cards take 1000 bytes of entries, against 20 times 128 bytes if each
// card were stored as a full bit string.
template <class Entry> bool WriteRowIndex(std::FILE* pFile, const SBitStringCacheBlock& block) {
    std::vector<Entry> entries(static_cast<std::size_t>(block.nRows));
    CKartaVlastnostiBit::FillRowIndex(entries.data(), block.nRows, block.cards.data(),
                                      static_cast<int>(block.cards.size()));
    return WriteBytes(pFile, entries.data(), entries.size() * sizeof(Entry));
}

bool WriteBlock(std::FILE* pFile, const SBitStringCacheBlock& block) {
    const int nCards = static_cast<int>(block.cards.size());
    const EBitStringCacheMode mode = BitStringCacheModeFor(nCards);
    // ReadBlock expects these five integers in exactly this order, so a change here must be made
    // there too.
    if (!WriteInt(pFile, block.nAttributeID) || !WriteInt(pFile, block.nStamp) || !WriteInt(pFile, block.nRows) ||
        !WriteInt(pFile, nCards) || !WriteInt(pFile, mode)) {
        return false;
    }
    if (mode == CacheModeWholeCards) {
        for (int i = 0; i < nCards; ++i) {
            if (block.cards[i] == nullptr || !WriteInt(pFile, block.categoryIDs[i]) ||
                !block.cards[i]->WriteBin(pFile)) {
                return false;
            }
        }
        return true;
    }
    if (!WriteBytes(pFile, block.categoryIDs.data(), block.categoryIDs.size() * sizeof(std::int32_t))) {
        return false;
    }
    switch (mode) {
    case CacheModeRowIndex8: return WriteRowIndex<std::uint8_t>(pFile, block);
    case CacheModeRowIndex16: return WriteRowIndex<std::uint16_t>(pFile, block);
    default: return WriteRowIndex<std::uint32_t>(pFile, block);
    }
}

// Reads a file of known size, refusing any read that would pass its end.
class CacheFileReader {
public:
    // The size is measured once, by seeking to the end. If the seek or ftell fails the size stays
    // 0, and the first read is then refused.
    explicit CacheFileReader(std::FILE* pFile) : m_pFile(pFile) {
        if (std::fseek(pFile, 0, SEEK_END) == 0) {
            m_nSize = std::max(0L, std::ftell(pFile));
        }
        std::rewind(pFile);
        m_nLeft = m_nSize;
    }

    long long Left() const { return m_nLeft; }
    bool Has(long long nBytes) const { return nBytes >= 0 && nBytes <= m_nLeft; }
    bool Read(void* pData, long long nBytes) {
        if (!Has(nBytes)) {
            return false;
        }
        m_nLeft -= nBytes;
        return nBytes == 0 || std::fread(pData, 1, static_cast<std::size_t>(nBytes), m_pFile) ==
                                  static_cast<std::size_t>(nBytes);
    }
    bool ReadInt(std::int32_t& nValue) { return Read(&nValue, sizeof nValue); }
    // After the file was read by someone else (a card reading itself).
    void Resync() {
        const long nPosition = std::ftell(m_pFile);
        // A failed ftell or a position beyond the measured size sets -1, after which Has refuses
        // every request, even one for 0 bytes.
        m_nLeft = nPosition >= 0 && nPosition <= m_nSize ? m_nSize - nPosition : -1;
    }

private:
    std::FILE* m_pFile;
    long long m_nSize = 0;
    long long m_nLeft = 0;
};

struct SReleaseCard {
    void operator()(CKartaVlastnosti* pCard) const { CKartaVlastnosti::Release(pCard); }
};
using OwnedCard = std::unique_ptr<CKartaVlastnosti, SReleaseCard>;

bool ReadWholeCards(CacheFileReader& reader, std::FILE* pFile, int nRows, const SBitStringCacheShape& shape,
                    std::vector<OwnedCard>& cards) {
    // Bytes of a full bit string, rounded up to whole 32-bit words: 1000 rows give 1031 / 32 = 32
    // words, or 128 bytes.
    const long long nWordBytes = 4LL * ((nRows + 31) / 32);
    for (std::size_t i = 0; i < shape.categoryIDs.size(); ++i) {
        std::int32_t nCategoryID = 0;
        std::int32_t nForm = -1;
        // The ID must match at the same position, not merely occur somewhere in the list. A user
        // break is looked for once per card and ends the reading just as a wrong file does.
        if (!reader.ReadInt(nCategoryID) || nCategoryID != shape.categoryIDs[i] || CheckUserBreak() ||
            !reader.ReadInt(nForm)) {
            return false;
        }
        // The word count and mask, then the words or the number of listed rows.
        if ((nForm != 0 && nForm != 1) || !reader.Has(nForm == 0 ? 8 + nWordBytes : 12)) {
            return false;
        }
        OwnedCard pCard(CKartaVlastnosti::Create(nRows, true));
        if (pCard == nullptr || !pCard->ReadBin(pFile, nForm)) {
            return false;
        }
        // ReadBin reads from the FILE directly, so the reader's count of bytes left is out of date
        // until it is taken again from the file position.
        reader.Resync();
        if (reader.Left() < 0) {
            return false;
        }
        cards.push_back(std::move(pCard));
    }
    return true;
}

template <class Entry>
bool ReadRowIndex(CacheFileReader& reader, int nRows, const SBitStringCacheShape& shape, SBitStringCacheBlock& block,
                  std::vector<OwnedCard>& cards) {
    // Checked before the vector is allocated, so a file cut short is refused without reserving
    // memory for all the rows.
    if (!reader.Has(static_cast<long long>(nRows) * static_cast<long long>(sizeof(Entry)))) {
        return false;
    }
    std::vector<Entry> entries(static_cast<std::size_t>(nRows));
    if (!reader.Read(entries.data(), static_cast<long long>(entries.size() * sizeof(Entry)))) {
        return false;
    }
    auto pIndex = std::make_shared<const CBitStringRowIndex>(std::move(entries), shape.categoryIDs);
    if (!pIndex->IsValid()) {
        return false;
    }
    // With bKeepRowIndex the cards are not built here at all; block.cards stays empty and the
    // index is the whole result.
    if (shape.bKeepRowIndex) {
        block.pRowIndex = std::move(pIndex);
        return true;
    }
    for (CKartaVlastnosti* pCard : pIndex->MakeCards(shape.bListForm)) {
        cards.emplace_back(pCard);
    }
    // This mode is used only from nine cards up, so an empty list means that no cards were made
    // and not that there were none to make.
    return !cards.empty();
}

bool ReadBlock(CacheFileReader& reader, std::FILE* pFile, const SBitStringCacheShape& shape,
               SBitStringCacheBlock& block, std::vector<OwnedCard>& cards) {
    std::int32_t nCards = 0;
    std::int32_t nMode = -1;
    // The fields are read and compared one at a time, and the first mismatch ends the reading. The
    // stamp is read but not judged, as only the caller can tell whether it is still current. The
    // stored mode must equal the one computed from the card count.
    if (!reader.ReadInt(block.nAttributeID) || block.nAttributeID != shape.nAttributeID ||
        !reader.ReadInt(block.nStamp) || !reader.ReadInt(block.nRows) || block.nRows != shape.nRows ||
        !reader.ReadInt(nCards) || nCards != static_cast<std::int32_t>(shape.categoryIDs.size()) ||
        !reader.ReadInt(nMode) || nMode != BitStringCacheModeFor(nCards)) {
        return false;
    }
    if (nMode == CacheModeWholeCards) {
        return ReadWholeCards(reader, pFile, block.nRows, shape, cards);
    }
    std::vector<std::int32_t> categoryIDs(static_cast<std::size_t>(nCards));
    // Order matters as well as content, because the expected IDs are used with the entries from
    // here on: the same categories in another order are refused.
    if (!reader.Read(categoryIDs.data(), 4LL * nCards) || categoryIDs != shape.categoryIDs) {
        return false;
    }
    switch (nMode) {
    case CacheModeRowIndex8: return ReadRowIndex<std::uint8_t>(reader, block.nRows, shape, block, cards);
    case CacheModeRowIndex16: return ReadRowIndex<std::uint16_t>(reader, block.nRows, shape, block, cards);
    default: return ReadRowIndex<std::uint32_t>(reader, block.nRows, shape, block, cards);
    }
}

} // namespace

// Up to 8 cards are written whole; beyond that each row gets one entry of 1, 2 or 4 bytes. 255
// cards still fit the 8-bit form and 256 move to 16 bits. Files written under other limits would
// be refused on reading, since the stored mode is checked against this function.
EBitStringCacheMode BitStringCacheModeFor(int nCards) {
    if (nCards <= 8) {
        return CacheModeWholeCards;
    }
    if (nCards <= 255) {
        return CacheModeRowIndex8;
    }
    return nCards <= 65535 ? CacheModeRowIndex16 : CacheModeRowIndex32;
}

bool WriteBitStringCache(std::FILE* pFile, const std::vector<SBitStringCacheBlock>& blocks) {
    if (!WriteInt(pFile, static_cast<std::int32_t>(blocks.size()))) {
        return false;
    }
    for (const SBitStringCacheBlock& block : blocks) {
        if (!WriteBlock(pFile, block)) {
            return false;
        }
    }
    // Flushing brings out errors of writes that were still buffered, so that they count in the
    // result.
    return std::fflush(pFile) == 0;
}

bool ReadBitStringCache(std::FILE* pFile, const SBitStringCacheShape& shape, SBitStringCacheBlock& block) {
    block.cards.clear();
    block.categoryIDs.clear();
    block.pRowIndex.reset();
    CacheFileReader reader(pFile);
    std::int32_t nBlocks = 0;
    std::vector<OwnedCard> cards;
    // Writing allows several blocks, but reading accepts exactly one, and bytes left over after it
    // make the file invalid.
    if (shape.nRows < 0 || !reader.ReadInt(nBlocks) || nBlocks != 1 || !ReadBlock(reader, pFile, shape, block, cards) ||
        reader.Left() != 0) {
        // The index may already have been set when the leftover bytes are found, so it is dropped
        // again to leave no result behind.
        block.pRowIndex.reset();
        return false;
    }
    block.categoryIDs = shape.categoryIDs;
    for (OwnedCard& pCard : cards) {
        // From here the caller owns the cards; cards[i] belongs to categoryIDs[i].
        block.cards.push_back(pCard.release());
    }
    return true;
}
