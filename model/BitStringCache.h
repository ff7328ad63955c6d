#pragma once

// A holder of category cards by category ID, with the attributes they belong to and the change stamps the
// attributes had when their cards were taken. A short-lived one writes or reads one attribute's cache file; the
// one global carry-over cache keeps the cards of prepared attributes while the model is emptied and built again
// (a reload, or the end and start of a script run), so that an unchanged attribute gets them back without a
// pass over the data.

#include "base/Object.h"
#include "model/BitStringRowIndex.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CKartaVlastnosti;
class COVAttribute;
class COVCategory;
class CSortOVAttributeNameArray;

class CBitStringCache : public CObject {
public:
    CBitStringCache() = default;
    // Deletes the cards still held.
    ~CBitStringCache() override;
    CBitStringCache(const CBitStringCache&) = delete;
    CBitStringCache& operator=(const CBitStringCache&) = delete;

    // Writes the cards of the cache's attributes; false when the file cannot be made or written, or a card is
    // missing where the file needs it.
    bool SaveDataBin(const std::string& strPath) const;
    // Reads the cache file of the attribute into the empty cache, when it holds the attribute's cards for the
    // row count of its table and its categories as they are now; false for any other file. A file in a
    // row-index mode leaves its checked index (TakeRowIndex) in place of the cards.
    bool LoadDataBin(const std::string& strPath, const COVAttribute& attribute);

    // Borrows the current cards of the attribute's categories for writing (see DetachCards).
    void AddAttribute(COVAttribute* pAttribute);
    // Takes over the category's card: the category forgets it, and its attribute is no longer prepared.
    void AddCategoryCard(COVCategory* pCategory, CKartaVlastnosti* pCard);
    CKartaVlastnosti* GetCard(const COVCategory& category) const;
    // Hands the held card to the category; false when none is held for it.
    bool TakeCard(COVCategory& category);
    bool IsStampCurrent(const COVAttribute& attribute) const;
    // Forgets the borrowed cards without deleting them.
    void DetachCards();
    void Clear();
    bool IsHolding() const { return m_bHolding; }
    // The row index that LoadDataBin kept in place of the cards, if it kept one.
    std::shared_ptr<const CBitStringRowIndex> TakeRowIndex() { return std::move(m_pRowIndex); }

    // The carry-over: the cards of every prepared attribute, taken from the model about to be emptied of the
    // open metabase.
    bool CollectFromAttributes(const CSortOVAttributeNameArray& attributes);
    // Gives each attribute of the newly built model its cards back when it is the same attribute of the same
    // metabase, its stamp unchanged and its cards of its table's row count; every other held card of it is
    // dropped.
    bool DistributeToAttributes(const CSortOVAttributeNameArray& attributes);

private:
    struct SHeldCard {
        std::int32_t nCategoryID;
        std::int32_t nAttributeID;
        CKartaVlastnosti* pCard;
    };
    struct SKnownAttribute {
        std::int32_t nAttributeID;
        std::int32_t nStamp;
    };

    // The place of the ID in the sorted list, and whether it is there.
    std::vector<SHeldCard>::iterator FindCard(std::int32_t nCategoryID);
    std::vector<SHeldCard>::const_iterator FindCard(std::int32_t nCategoryID) const;
    std::vector<SKnownAttribute>::const_iterator FindAttribute(std::int32_t nAttributeID) const;
    void Know(const COVAttribute& attribute);
    void Hold(std::int32_t nCategoryID, std::int32_t nAttributeID, CKartaVlastnosti* pCard);
    void DropCardsOf(std::int32_t nAttributeID);
    bool CardsHaveRows(std::int32_t nAttributeID, int nRows) const;

    // Sorted by category ID, no duplicates.
    std::vector<SHeldCard> m_cards;
    // The attributes to write, sorted by ID.
    std::vector<COVAttribute*> m_attributes;
    // Sorted by ID.
    std::vector<SKnownAttribute> m_known;
    std::shared_ptr<const CBitStringRowIndex> m_pRowIndex;
    // The connection of the metabase whose cards are held.
    std::string m_strMetabase;
    bool m_bHolding = false;
};

// The carry-over cache of the run.
CBitStringCache& GetCarryOverBitStringCache();
