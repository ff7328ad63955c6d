/*
 * Keeps the entries in whichever of three widths they came and turns them into cards on request.
 * The constructor checks nothing: IsValid compares the largest entry with the number of
 * categories, and MakeCards finds a bad entry on its own while filling. The width is resolved once
 * per call by std::visit, so the loops run over plain arrays.
 */
#include "model/BitStringRowIndex.h"

#include "kernel/KartaVlastnostiBit.h"

#include <algorithm>
#include <memory>

namespace {

struct SReleaseCard {
    void operator()(CKartaVlastnosti* pCard) const { CKartaVlastnosti::Release(pCard); }
};
using OwnedCard = std::unique_ptr<CKartaVlastnosti, SReleaseCard>;

// The largest entry. Blocks of a fixed length let the compiler use vector instructions for the inner loop at the
// usual optimisation level, which leaves loops of an open length scalar; the check then costs about as much as
// the read of the entries.
template <class Entry> Entry LargestEntry(const std::vector<Entry>& entries) {
    constexpr std::size_t kBlock = 64;
    const Entry* pEntries = entries.data();
    const std::size_t nEntries = entries.size();
    Entry nLargest = 0;
    std::size_t i = 0;
    // With 150 entries two blocks cover the first 128 and the loop below takes the other 22. No
    // entries give 0, which suits any number of cards.
    for (; i + kBlock <= nEntries; i += kBlock) {
        Entry nBlockLargest = 0;
        for (std::size_t j = 0; j < kBlock; ++j) {
            nBlockLargest = std::max(nBlockLargest, pEntries[i + j]);
        }
        nLargest = std::max(nLargest, nBlockLargest);
    }
    for (; i < nEntries; ++i) {
        nLargest = std::max(nLargest, pEntries[i]);
    }
    return nLargest;
}

template <class Entry> bool FillCards(const std::vector<Entry>& entries, std::vector<OwnedCard>& cards, bool bListForm) {
    const int nRows = static_cast<int>(entries.size());
    const int nCards = static_cast<int>(cards.size());
    if (!bListForm) {
        std::vector<CKartaVlastnostiBit*> bitCards;
        for (const OwnedCard& pCard : cards) {
            // The cast is unchecked, so bListForm must be the flag the cards were created with.
            bitCards.push_back(static_cast<CKartaVlastnostiBit*>(pCard.get()));
        }
        return CKartaVlastnostiBit::DistributeRowIndex(entries.data(), nRows, bitCards.data(), nCards);
    }
    for (int r = 0; r < nRows; ++r) {
        const std::size_t entry = entries[static_cast<std::size_t>(r)];
        // With 3 cards entry 3 goes to cards[2] and entry 4 is refused. Rows before the bad one
        // are already added by then, so the caller must drop the cards.
        if (entry > static_cast<std::size_t>(nCards)) {
            return false;
        }
        if (entry != 0) {
            cards[entry - 1]->Add(r);
        }
    }
    return true;
}

} // namespace

CBitStringRowIndex::CBitStringRowIndex(Entries entries, std::vector<std::int32_t> categoryIDs)
    : m_entries(std::move(entries)), m_categoryIDs(std::move(categoryIDs)) {}

int CBitStringRowIndex::GetRowCount() const {
    return std::visit([](const auto& entries) { return static_cast<int>(entries.size()); }, m_entries);
}

bool CBitStringRowIndex::IsValid() const {
    const std::size_t nCards = m_categoryIDs.size();
    return std::visit([nCards](const auto& entries) { return LargestEntry(entries) <= nCards; }, m_entries);
}

std::vector<CKartaVlastnosti*> CBitStringRowIndex::MakeCards(bool bListForm) const {
    const int nRows = GetRowCount();
    std::vector<OwnedCard> cards;
    for (std::size_t i = 0; i < m_categoryIDs.size(); ++i) {
        cards.emplace_back(CKartaVlastnosti::Create(nRows, bListForm));
    }
    const bool bFilled =
        std::visit([&cards, bListForm](const auto& entries) { return FillCards(entries, cards, bListForm); }, m_entries);
    // The owners in the vector release the partly filled cards. An index without categories also
    // gives an empty result.
    if (!bFilled) {
        return {};
    }
    std::vector<CKartaVlastnosti*> made;
    for (OwnedCard& pCard : cards) {
        made.push_back(pCard.release());
    }
    return made;
}
