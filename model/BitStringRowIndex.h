#pragma once

// The cards of an attribute as a row index holds them: one entry per row naming the card that holds the row
// (1 + its position, 0 for none), as the cache file keeps them. A loaded attribute keeps the index and makes
// its cards from it when one is first asked for, so that loading costs about the read of the file.

#include <cstdint>
#include <variant>
#include <vector>

class CKartaVlastnosti;

class CBitStringRowIndex {
public:
    // Entries of 1, 2 or 4 bytes, by the file's mode.
    using Entries = std::variant<std::vector<std::uint8_t>, std::vector<std::uint16_t>, std::vector<std::uint32_t>>;

    // The index of the cards of the categories of these IDs, in order.
    CBitStringRowIndex(Entries entries, std::vector<std::int32_t> categoryIDs);

    int GetRowCount() const;
    const std::vector<std::int32_t>& GetCategoryIDs() const { return m_categoryIDs; }
    // Every entry names one of the cards or none.
    bool IsValid() const;
    // New cards, one per category in order, each holding the rows its entries name; row lists with bListForm.
    // The caller owns them. Empty when the index is not valid.
    std::vector<CKartaVlastnosti*> MakeCards(bool bListForm) const;

private:
    Entries m_entries;
    std::vector<std::int32_t> m_categoryIDs;
};
