// Feeds cache files of category cards to their reader. Each input is read twice: as a file as it stands, and
// as the recipe of a valid file (its shape and its cards drawn from the input's first bytes) that the rest of
// the input then damages byte by byte and cuts short. A read may fail, but never crash, leak or read past the
// file; a read that succeeds gives cards that write back to the same bytes, and the same cards again when the
// read keeps the row index and the cards are made from it later.

#include "base/AppLog.h"
#include "kernel/KartaVlastnostiBit.h"
#include "model/BitStringCacheFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

struct SCloseFile {
    void operator()(std::FILE* pFile) const { std::fclose(pFile); }
};
using OpenFile = std::unique_ptr<std::FILE, SCloseFile>;

struct Input {
    const std::uint8_t* pData;
    std::size_t nLeft;
    unsigned Take(unsigned nBytes) {
        unsigned nValue = 0;
        for (unsigned i = 0; i < nBytes && nLeft > 0; ++i, ++pData, --nLeft) {
            nValue |= static_cast<unsigned>(*pData) << (8 * i);
        }
        return nValue;
    }
};

std::vector<std::uint8_t> Written(const SBitStringCacheBlock& block) {
    char* pBuffer = nullptr;
    std::size_t nSize = 0;
    std::FILE* pFile = open_memstream(&pBuffer, &nSize);
    if (!WriteBitStringCache(pFile, {block})) {
        std::abort();
    }
    std::fclose(pFile);
    std::vector<std::uint8_t> bytes(pBuffer, pBuffer + nSize);
    std::free(pBuffer);
    return bytes;
}

// Reads the bytes as a file of the shape; a successful read must write back to the same bytes.
void Read(std::vector<std::uint8_t> bytes, const SBitStringCacheShape& shape) {
    bytes.push_back(0);
    OpenFile pFile(fmemopen(bytes.data(), bytes.size() - 1, "rb"));
    if (pFile == nullptr) {
        return;
    }
    SBitStringCacheBlock block;
    if (!ReadBitStringCache(pFile.get(), shape, block)) {
        return;
    }
    bytes.pop_back();
    // The whole-card form keeps each card's own form, which a read may choose otherwise only for the row index.
    if (BitStringCacheModeFor(static_cast<int>(shape.categoryIDs.size())) != CacheModeWholeCards &&
        Written(block) != bytes) {
        std::abort();
    }
    // Kept as the row index, the same file gives the same cards when they are made from it.
    SBitStringCacheShape keeping = shape;
    keeping.bKeepRowIndex = true;
    SBitStringCacheBlock kept;
    std::rewind(pFile.get());
    if (!ReadBitStringCache(pFile.get(), keeping, kept) || (kept.pRowIndex != nullptr) != kept.cards.empty()) {
        std::abort();
    }
    const std::vector<CKartaVlastnosti*> made =
        kept.pRowIndex != nullptr ? kept.pRowIndex->MakeCards(shape.bListForm) : kept.cards;
    if (made.size() != block.cards.size()) {
        std::abort();
    }
    for (std::size_t i = 0; i < made.size(); ++i) {
        if (!made[i]->IsEqual(*block.cards[i])) {
            std::abort();
        }
        delete made[i];
        delete block.cards[i];
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SetAppLogName("/dev/null");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input input{data, size};
    SBitStringCacheShape shape;
    shape.nAttributeID = 7;
    shape.nRows = static_cast<std::int32_t>(input.Take(2) % 2049);
    const unsigned nCards = input.Take(2) % 300 + 1;
    shape.bListForm = (input.Take(1) & 1) != 0;
    for (unsigned c = 0; c < nCards; ++c) {
        shape.categoryIDs.push_back(static_cast<std::int32_t>(100 + c));
    }
    Read(std::vector<std::uint8_t>(input.pData, input.pData + input.nLeft), shape);

    // A valid file of the shape: every row in the card its next byte names (or in none).
    std::vector<std::unique_ptr<CKartaVlastnostiBit>> cards;
    SBitStringCacheBlock block{shape.nAttributeID, 3, shape.nRows, shape.categoryIDs, {}, nullptr};
    for (unsigned c = 0; c < nCards; ++c) {
        cards.emplace_back(new CKartaVlastnostiBit(shape.nRows, shape.bListForm));
        block.cards.push_back(cards.back().get());
    }
    for (int r = 0; r < shape.nRows && input.nLeft > 0; ++r) {
        const unsigned nCard = input.Take(1) % (nCards + 1);
        if (nCard < nCards) {
            cards[nCard]->Add(r);
        }
    }
    std::vector<std::uint8_t> bytes = Written(block);
    // The rest: pairs of a position and a byte written there, then a cut.
    while (input.nLeft >= 3) {
        const unsigned nPosition = input.Take(2);
        const std::uint8_t nByte = static_cast<std::uint8_t>(input.Take(1));
        if (!bytes.empty()) {
            bytes[nPosition % bytes.size()] = nByte;
        }
    }
    if (input.nLeft > 0 && !bytes.empty()) {
        bytes.resize(input.Take(1) % bytes.size());
    }
    Read(bytes, shape);
    return 0;
}
