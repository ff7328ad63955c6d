/*
 * Moves category cards between the model, a sorted in-memory store and one file per attribute.
 * Cards are found by binary search on category ID, and beside them stands the stamp each attribute
 * had when its cards were taken or written; a differing stamp makes the cards unusable. For the
 * carry-over, collecting empties the categories into the store and distributing gives the cards
 * back after the checks. The COVAttribute methods build a short-lived cache around a single file
 * instead: saving borrows the cards and has to detach them before the cache is destroyed, while
 * loading moves them out to the categories or leaves a row index pending.
 */
#include "model/BitStringCache.h"

#include "base/AppLog.h"
#include "base/Folders.h"
#include "base/TimeLog.h"
#include "kernel/KartaVlastnostiBit.h"
#include "model/BitStringCacheFile.h"
#include "model/OVAttribute.h"
#include "model/OVDataColumn.h"
#include "model/OVDataTable.h"
#include "persist/DBMetabase.h"
#include "persist/data/DBAttribute.h"
#include "persist/data/DBDataTable.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <memory>

namespace {

struct SCloseFile {
    // unique_ptr calls its deleter only for a non-null pointer, so a failed fopen does not reach
    // fclose.
    void operator()(std::FILE* pFile) const { std::fclose(pFile); }
};
using OpenFile = std::unique_ptr<std::FILE, SCloseFile>;

// An attribute without a table counts as having 0 rows. Saving and loading both take the row count
// from here, so they compare like with like.
int RowsOf(const COVAttribute& attribute) {
    const COVDataTable* pTable = attribute.GetDataTable();
    return pTable != nullptr ? pTable->GetRecordCount() : 0;
}

bool KeepsLocalDataCache(const COVAttribute& attribute) {
    const COVDataTable* pTable = attribute.GetDataTable();
    return pTable != nullptr && pTable->GetRecord()->m_bLocalDataCache;
}

// The stamp is the update version in the attribute's record. It is compared only for equality, so
// a lower number counts as a change just as a higher one does.
std::int32_t StampOf(const COVAttribute& attribute) {
    return attribute.GetRecord()->m_nUpdateVer;
}

// The categories in order with the X-category last: the order of the cards in a file.
std::vector<COVCategory*> CardOrder(const COVAttribute& attribute) {
    // Saving, loading, collecting and distributing all go through this one order. The file reader
    // compares category IDs position by position, so a changed order here makes existing files
    // unreadable.
    COVCategoryArray categories;
    attribute.GetCategoriesWithMissing(categories);
    std::vector<COVCategory*> order;
    for (int i = 0; i < categories.GetSize(); ++i) {
        order.push_back(categories.GetAt(i));
    }
    return order;
}

// What tells one metabase from another: its connection (which stays in memory, as it may hold a password).
std::string MetabaseIdentity() {
    const CDBMetabase& metabase = GetMainMetabase();
    return metabase.UsesConnectionString() ? metabase.GetConnectionString() : metabase.GetConnect();
}

} // namespace

// Whatever is still in m_cards is deleted here, so a cache that only borrowed its cards through
// AddAttribute must have had DetachCards called before it goes out of scope.
CBitStringCache::~CBitStringCache() {
    Clear();
}

bool CBitStringCache::SaveDataBin(const std::string& strPath) const {
    CTimeLogScope timeLog("CBitStringCache::SaveDataBin - " + strPath, true);
    std::vector<SBitStringCacheBlock> blocks;
    for (const COVAttribute* pAttribute : m_attributes) {
        SBitStringCacheBlock& block = blocks.emplace_back();
        block.nAttributeID = pAttribute->GetID();
        block.nStamp = StampOf(*pAttribute);
        block.nRows = RowsOf(*pAttribute);
        const std::vector<COVCategory*> categories = CardOrder(*pAttribute);
        for (int i = 0; i < static_cast<int>(categories.size()); ++i) {
            block.categoryIDs.push_back(categories[i]->GetID());
            // GetCard gives null for a category without a held card. The null is stored all the
            // same, so that cards and categoryIDs keep the same length and position i means the
            // same category in both.
            block.cards.push_back(GetCard(*categories[i]));
        }
    }
    OpenFile pFile(std::fopen(strPath.c_str(), "wb"));
    if (pFile == nullptr) {
        return false;
    }
    // On failure the partly written file stays on disk, closed by pFile; removing it is left to
    // the caller.
    if (!WriteBitStringCache(pFile.get(), blocks)) {
        WriteAppLog("CBitStringCache::SaveDataBinary - error writing data (" + strPath + ")");
        return false;
    }
    // release() takes the file away from the smart pointer so that it is closed once, here, where
    // the result of fclose can still turn a late write error into false.
    return std::fclose(pFile.release()) == 0;
}

bool CBitStringCache::LoadDataBin(const std::string& strPath, const COVAttribute& attribute) {
    CTimeLogScope timeLog("CBitStringCache::LoadDataBin - " + strPath, true);
    OpenFile pFile(std::fopen(strPath.c_str(), "rb"));
    if (pFile == nullptr) {
        return false;
    }
    // The shape says what the file must contain to be accepted: this attribute, the present row
    // count and the present categories in card order. The stamp is not part of it, so a file with
    // an old stamp still loads and the caller has to ask IsStampCurrent afterwards.
    SBitStringCacheShape shape;
    shape.nAttributeID = attribute.GetID();
    shape.nRows = RowsOf(attribute);
    shape.bListForm = attribute.IsBitStringSizeOverThreshold();
    shape.bKeepRowIndex = true;
    const std::vector<COVCategory*> categories = CardOrder(attribute);
    for (int i = 0; i < static_cast<int>(categories.size()); ++i) {
        shape.categoryIDs.push_back(categories[i]->GetID());
    }
    SBitStringCacheBlock block;
    if (!ReadBitStringCache(pFile.get(), shape, block)) {
        return false;
    }
    // The stamp recorded is the one read from the file, not the attribute's present one. Using
    // Know here would store the present stamp and IsStampCurrent would then be true for any file.
    m_known.insert(std::lower_bound(m_known.begin(), m_known.end(), block.nAttributeID,
                                    [](const SKnownAttribute& known, std::int32_t nID) {
                                        return known.nAttributeID < nID;
                                    }),
                   {block.nAttributeID, block.nStamp});
    // The loop runs over the cards and not the category IDs, because a file read as a row index
    // fills categoryIDs but leaves cards empty. From here on the cache owns the cards.
    for (std::size_t i = 0; i < block.cards.size(); ++i) {
        Hold(block.categoryIDs[i], block.nAttributeID, block.cards[i]);
    }
    m_pRowIndex = std::move(block.pRowIndex);
    m_bHolding = true;
    return true;
}

// Gives the first card whose category ID is not below the one asked for, which is also where a new
// card belongs. With IDs 3 and 8 held, asking for 5 gives the card of 8, so callers must check
// both for the end and for an equal ID.
std::vector<CBitStringCache::SHeldCard>::iterator CBitStringCache::FindCard(std::int32_t nCategoryID) {
    return std::lower_bound(m_cards.begin(), m_cards.end(), nCategoryID,
                            [](const SHeldCard& held, std::int32_t nID) { return held.nCategoryID < nID; });
}

std::vector<CBitStringCache::SHeldCard>::const_iterator CBitStringCache::FindCard(std::int32_t nCategoryID) const {
    return std::lower_bound(m_cards.begin(), m_cards.end(), nCategoryID,
                            [](const SHeldCard& held, std::int32_t nID) { return held.nCategoryID < nID; });
}

// Unlike FindCard this gives the end when the ID is absent, so its result cannot serve as an
// insertion place; Know searches again for that.
std::vector<CBitStringCache::SKnownAttribute>::const_iterator
CBitStringCache::FindAttribute(std::int32_t nAttributeID) const {
    const auto it = std::lower_bound(
        m_known.begin(), m_known.end(), nAttributeID,
        [](const SKnownAttribute& known, std::int32_t nID) { return known.nAttributeID < nID; });
    return it != m_known.end() && it->nAttributeID == nAttributeID ? it : m_known.end();
}

// The first stamp recorded for an attribute stands: later calls, such as those AddCategoryCard
// makes for each further category, change nothing until the entry is dropped or the cache is
// cleared.
void CBitStringCache::Know(const COVAttribute& attribute) {
    if (FindAttribute(attribute.GetID()) != m_known.end()) {
        return;
    }
    const SKnownAttribute known{attribute.GetID(), StampOf(attribute)};
    m_known.insert(std::lower_bound(m_known.begin(), m_known.end(), known.nAttributeID,
                                    [](const SKnownAttribute& other, std::int32_t nID) {
                                        return other.nAttributeID < nID;
                                    }),
                   known);
}

// A second card of one category replaces the first.
void CBitStringCache::Hold(std::int32_t nCategoryID, std::int32_t nAttributeID, CKartaVlastnosti* pCard) {
    const auto it = FindCard(nCategoryID);
    if (it != m_cards.end() && it->nCategoryID == nCategoryID) {
        // Holding the same card again must not delete it, or the entry would be left pointing at
        // freed memory.
        if (it->pCard != pCard) {
            delete it->pCard;
        }
        *it = {nCategoryID, nAttributeID, pCard};
        return;
    }
    // FindCard's result is the sorted place for the new entry, so inserting there keeps the order
    // that the binary searches rely on.
    m_cards.insert(it, {nCategoryID, nAttributeID, pCard});
}

// The categories keep their pointers, so each card is then known to both sides and the cache must
// not delete it. Adding an attribute whose ID is already listed does nothing, even if its cards
// have changed since.
void CBitStringCache::AddAttribute(COVAttribute* pAttribute) {
    const auto it = std::lower_bound(m_attributes.begin(), m_attributes.end(), pAttribute,
                                     [](const COVAttribute* pA, const COVAttribute* pB) { return pA->GetID() < pB->GetID(); });
    if (it != m_attributes.end() && (*it)->GetID() == pAttribute->GetID()) {
        return;
    }
    m_attributes.insert(it, pAttribute);
    Know(*pAttribute);
    const std::vector<COVCategory*> categories = CardOrder(*pAttribute);
    for (int i = 0; i < static_cast<int>(categories.size()); ++i) {
        if (CKartaVlastnosti* pCard = categories[i]->GetKarta()) {
            Hold(categories[i]->GetID(), pAttribute->GetID(), pCard);
        }
    }
}

void CBitStringCache::AddCategoryCard(COVCategory* pCategory, CKartaVlastnosti* pCard) {
    // The attribute is recorded even when the card is null, so its stamp is known although one of
    // its categories has nothing to hold.
    Know(*pCategory->GetAttribute());
    if (pCard != nullptr) {
        Hold(pCategory->GetID(), pCategory->GetAttribute()->GetID(), pCard);
    }
    // Comes after Hold, so that the card already has its new owner when the category lets go of
    // it.
    pCategory->DropKarta();
}

CKartaVlastnosti* CBitStringCache::GetCard(const COVCategory& category) const {
    const auto it = FindCard(category.GetID());
    return it != m_cards.end() && it->nCategoryID == category.GetID() ? it->pCard : nullptr;
}

bool CBitStringCache::TakeCard(COVCategory& category) {
    const auto it = FindCard(category.GetID());
    if (it == m_cards.end() || it->nCategoryID != category.GetID()) {
        return false;
    }
    CKartaVlastnosti* pCard = it->pCard;
    // The entry goes before the category receives the card, so that Clear cannot delete a card
    // that now belongs to the category.
    m_cards.erase(it);
    category.SetKarta(pCard);
    return true;
}

// An attribute the cache does not know counts as not current, the same as one whose stamp differs.
bool CBitStringCache::IsStampCurrent(const COVAttribute& attribute) const {
    const auto it = FindAttribute(attribute.GetID());
    return it != m_known.end() && it->nStamp == StampOf(attribute);
}

// Only the list of cards is emptied; the attributes and their stamps stay until Clear or
// destruction.
void CBitStringCache::DetachCards() {
    m_cards.clear();
}

void CBitStringCache::Clear() {
    for (const SHeldCard& held : m_cards) {
        delete held.pCard;
    }
    m_cards.clear();
    m_attributes.clear();
    m_known.clear();
    m_pRowIndex.reset();
    m_strMetabase.clear();
    m_bHolding = false;
}

// The table's row count may have changed since the cards were made.
bool CBitStringCache::CardsHaveRows(std::int32_t nAttributeID, int nRows) const {
    return std::all_of(m_cards.begin(), m_cards.end(), [nAttributeID, nRows](const SHeldCard& held) {
        if (held.nAttributeID != nAttributeID) {
            return true;
        }
        const auto* pBits = held.pCard->GetKind() == CKartaVlastnosti::kindBit
                                ? static_cast<const CKartaVlastnostiBit*>(held.pCard)
                                : nullptr;
        return pBits != nullptr && pBits->GetRecordCount() == nRows;
    });
}

// The cards are sorted by category and not by attribute, so the whole list is walked. The stamp
// goes too, after which IsStampCurrent is false for this attribute.
void CBitStringCache::DropCardsOf(std::int32_t nAttributeID) {
    for (auto it = m_cards.begin(); it != m_cards.end();) {
        if (it->nAttributeID == nAttributeID) {
            delete it->pCard;
            it = m_cards.erase(it);
        } else {
            ++it;
        }
    }
    const auto known = FindAttribute(nAttributeID);
    if (known != m_known.end()) {
        m_known.erase(known);
    }
}

bool CBitStringCache::CollectFromAttributes(const CSortOVAttributeNameArray& attributes) {
    // Cards left from an earlier collection are deleted first. The identity has to be set after
    // this, as Clear empties it.
    Clear();
    m_strMetabase = MetabaseIdentity();
    for (int i = 0; i < attributes.GetSize(); ++i) {
        COVAttribute* pAttribute = attributes.GetAt(i);
        // Tested once, before any card is taken, because giving up a card ends the attribute's
        // prepared state.
        if (!pAttribute->IsPrepared()) {
            continue;
        }
        const std::vector<COVCategory*> categories = CardOrder(*pAttribute);
        for (int j = 0; j < static_cast<int>(categories.size()); ++j) {
            AddCategoryCard(categories[j], categories[j]->GetKarta());
        }
    }
    m_bHolding = true;
    return true;
}

bool CBitStringCache::DistributeToAttributes(const CSortOVAttributeNameArray& attributes) {
    // Identifiers and stamps are only unique within one metabase.
    if (m_strMetabase != MetabaseIdentity()) {
        // Another metabase being open is no failure: the cards are merely of no use there and are
        // deleted.
        Clear();
        return true;
    }
    for (int i = 0; i < attributes.GetSize(); ++i) {
        COVAttribute* pAttribute = attributes.GetAt(i);
        const auto known = FindAttribute(pAttribute->GetID());
        if (known == m_known.end()) {
            continue;
        }
        // Both tests come before any card is handed out, so outdated cards are deleted while the
        // cache still owns all of them.
        if (known->nStamp != StampOf(*pAttribute) || !CardsHaveRows(pAttribute->GetID(), RowsOf(*pAttribute))) {
            DropCardsOf(pAttribute->GetID());
            continue;
        }
        const std::vector<COVCategory*> categories = CardOrder(*pAttribute);
        bool bAll = true;
        // Stops at the first category without a held card, for instance one added since the
        // collection. The attribute is then not marked as prepared.
        for (int j = 0; bAll && j < static_cast<int>(categories.size()); ++j) {
            bAll = TakeCard(*categories[j]);
        }
        if (bAll) {
            pAttribute->SetPrepared(true);
        }
    }
    m_bHolding = false;
    return true;
}

CBitStringCache& GetCarryOverBitStringCache() {
    static CBitStringCache s_cache;
    return s_cache;
}

std::string COVAttribute::GetBitStringCachePath() const {
    char name[48];
    // The ID is padded to four digits but not cut: 7 gives BitStringCache.0007.bin and 12345 gives
    // BitStringCache.12345.bin. The longest 32-bit ID needs 31 characters with the terminator, so
    // 48 is enough.
    std::snprintf(name, sizeof name, "BitStringCache.%04d.bin", GetID());
    return GetMainMetabase().GetLocalDataCachePath() + "/" + name;
}

bool COVAttribute::SaveKartaKategorieLocalDataCache() {
    // Opening a file for writing does not create its folder, so the folder has to exist before
    // SaveDataBin.
    CreateFolderPath(GetMainMetabase().GetLocalDataCachePath());
    CTimeLogScope timeLog("COVAttribute::SaveKartaKategorieLocalDataCache " + GetName(), true);
    CBitStringCache cache;
    cache.AddAttribute(this);
    const bool bSaved = cache.SaveDataBin(GetBitStringCachePath());
    // The cards stay with the categories.
    cache.DetachCards();
    return bSaved;
}

bool COVAttribute::LoadKartaKategorieLocalDataCache() {
    const std::string strPath = GetBitStringCachePath();
    if (!KeepsLocalDataCache(*this) || !FileExists(strPath)) {
        return false;
    }
    CTimeLogScope timeLog("COVAttribute::LoadKartaKategorieLocalDataCache " + GetName(), true);
    switch (LoadKartaKategorieFromFile(strPath)) {
    case ECacheFileFit::Taken:
        return true;
    case ECacheFileFit::Stale:
        // A stale file would fail in the same way at each load, so it is deleted. An unreadable
        // one is left in place; that result also covers a read broken off by the user, which says
        // nothing about the file.
        RemoveLocalDataCache();
        return false;
    case ECacheFileFit::Unreadable:
        break;
    }
    return false;
}

COVAttribute::ECacheFileFit COVAttribute::LoadKartaKategorieFromFile(const std::string& strPath) {
    CBitStringCache cache;
    if (!cache.LoadDataBin(strPath, *this)) {
        return ECacheFileFit::Unreadable;
    }
    // Must come before the index or any card is taken, since nothing after this point looks at the
    // stamp.
    if (!cache.IsStampCurrent(*this)) {
        return ECacheFileFit::Stale;
    }
    // A row index stays as it is until a card is asked for; the cards held so far go now.
    if (std::shared_ptr<const CBitStringRowIndex> pIndex = cache.TakeRowIndex()) {
        ReleaseKartaKategorie();
        m_pPendingCards = std::move(pIndex);
        SetPrepared(true);
        return ECacheFileFit::Taken;
    }
    const std::vector<COVCategory*> categories = CardOrder(*this);
    for (int i = 0; i < static_cast<int>(categories.size()); ++i) {
        if (!cache.TakeCard(*categories[i])) {
            // Drops the cards that earlier rounds of the loop already gave to categories, so that
            // the attribute is not left partly filled.
            ReleaseKartaKategorie();
            return ECacheFileFit::Stale;
        }
    }
    SetPrepared(true);
    return ECacheFileFit::Taken;
}

bool COVAttribute::HandOverKartaKategorie() {
    const std::string strPath = GetBitStringCachePath();
    const bool bKeepsCache = KeepsLocalDataCache(*this);
    // A file left by an earlier hand-over goes first: what this program holds is newer.
    if (!bKeepsCache && FileExists(strPath) && !RemoveFile(strPath)) {
        return false;
    }
    const COVDataColumn* pColumn = GetDataColumn();
    // An unprepared attribute whose column holds no value index has nothing to hand over, which
    // counts as success without a file.
    if (!IsPrepared() && (pColumn == nullptr || !pColumn->HoldsValueIndex())) {
        return true;
    }
    if (!IsPrepared() && !FillKartaKategorie(-1)) {
        return false;
    }
    // A table that keeps a cache has its file written with the cards.
    if (bKeepsCache && FileExists(strPath)) {
        return true;
    }
    CreateFolderPath(GetMainMetabase().GetLocalDataCachePath());
    CTimeLogScope timeLog("COVAttribute::HandOverKartaKategorie " + GetName(), true);
    // Written under another name and then renamed, so that a pooler still reading the last one never reads a
    // file half written.
    const std::string strPart = strPath + ".part";
    CBitStringCache cache;
    cache.AddAttribute(this);
    const bool bSaved = cache.SaveDataBin(strPart);
    cache.DetachCards();
    std::error_code error;
    if (bSaved) {
        // Renaming replaces an existing target in one step, and the error_code form reports
        // failure through error instead of throwing.
        std::filesystem::rename(strPart, strPath, error);
    }
    if (bSaved && !error) {
        return true;
    }
    // Reached when either the writing or the renaming failed; in both cases the part file is of no
    // further use.
    RemoveFile(strPart);
    return false;
}

bool COVAttribute::TakeHandedOverKartaKategorie() {
    const std::string strPath = GetBitStringCachePath();
    if (KeepsLocalDataCache(*this) || !FileExists(strPath)) {
        return false;
    }
    CTimeLogScope timeLog("COVAttribute::TakeHandedOverKartaKategorie " + GetName(), true);
    const bool bTaken = LoadKartaKategorieFromFile(strPath) == ECacheFileFit::Taken;
    // The file is good for one take-over only and is removed whatever the outcome. Tables that
    // keep a local cache were turned away above, so their lasting file is not touched here.
    RemoveFile(strPath);
    return bTaken;
}

bool COVAttribute::RemoveLocalDataCache() {
    const std::string strPath = GetBitStringCachePath();
    if (FileExists(strPath) && !RemoveFile(strPath)) {
        return false;
    }
    // Comes only after the file is gone or was absent: if deletion fails, the cards in memory are
    // kept.
    ReleaseKartaKategorie();
    return true;
}

bool COVAttribute::SaveLocalDataCacheIfPrepared() {
    // Having nothing to save counts as success; false means that a save was tried and failed.
    return KeepsLocalDataCache(*this) && IsPrepared() ? SaveKartaKategorieLocalDataCache() : true;
}
