/*
 * Hands out cards and takes them back. While a pool scope is open, Release parks bit cards that
 * have a bit array in one free list, and Create looks there for a bit card of the same word count
 * before it allocates. A parked card keeps its former bits, so each path that takes one clears,
 * fills or overwrites it before handing it on. PoolEnter and PoolLeave must pair up, because the
 * outermost leave deletes whatever is parked.
 */
#include "kernel/KartaVlastnosti.h"

#include "base/MessageBoxes.h"
#include "kernel/KartaFull.h"
#include "kernel/KartaRecord.h"
#include "kernel/KartaVlastnostiBit.h"

#include <memory>
#include <new>

namespace {

// The pool. Every card lives on the one GUI thread, so there is a single free list and no lock.
struct SCardPool {
    bool bOn = false;
    unsigned short nDepth = 0;
    CKartaVlastnostiArray freeCards;
};

SCardPool &Pool() {
    static SCardPool pool;
    return pool;
}

// 64 records give 2 words and 70 give 2 + 1 = 3. The result must agree with the bit card's own
// word count, or SetRecordCount throws on the card found.
int WordCountOf(int nRecords) { return (nRecords >> 5) + ((nRecords & 31) != 0 ? 1 : 0); }

// The most recently parked bit card of that word count, taken out of the free list; null when none.
CKartaVlastnostiBit *TakeFreeCard(int nWords) {
    CKartaVlastnostiArray &freeCards = Pool().freeCards;
    // Release appends, so the search from the end meets the latest card first.
    for (int i = freeCards.GetUpperBound(); i >= 0; --i) {
        auto *pCard = static_cast<CKartaVlastnosti *>(freeCards[i]);
        if (pCard->GetKind() == CKartaVlastnosti::kindBit &&
            static_cast<CKartaVlastnostiBit *>(pCard)->GetWordCount() == nWords) {
            freeCards.RemoveAt(i);
            return static_cast<CKartaVlastnostiBit *>(pCard);
        }
    }
    return nullptr;
}

CKartaVlastnostiBit *TakeFreeCardFor(int nRecords) {
    if (!Pool().bOn)
        return nullptr;
    CKartaVlastnostiBit *pCard = TakeFreeCard(WordCountOf(nRecords));
    // A parked card still has the record count and last-word mask of its former matrix.
    if (pCard != nullptr)
        pCard->SetRecordCount(nRecords);
    return pCard;
}

// A new card object; the allocation failure is reported here, that of a bit array by the bit card.
template <class Card, class... Args> Card *NewCard(Args &&...args) {
    Card *pCard = new (std::nothrow) Card(std::forward<Args>(args)...);
    if (pCard == nullptr) {
        ReportErrorMessage("CKartaVlastnosti::Create - out of memory");
        throw std::bad_alloc();
    }
    return pCard;
}

CKartaVlastnostiBit *CreateAllRecords(int nRecords) {
    CKartaVlastnostiBit *pCard = TakeFreeCardFor(nRecords);
    if (pCard == nullptr)
        pCard = NewCard<CKartaVlastnostiBit>(nRecords, true);
    // SetAll may have to allocate the bit array and can throw; until release the guard owns the
    // card.
    std::unique_ptr<CKartaVlastnostiBit> guard(pCard);
    pCard->SetAll();
    return guard.release();
}

} // namespace

bool CKartaVlastnosti::IsEqual(const CKartaVlastnosti &) const { return false; }

std::string CKartaVlastnosti::GetText() const { return "(" + std::to_string(GetCount()) + ")"; }

bool CKartaVlastnosti::ReadBin(std::FILE *, int) { return false; }

bool CKartaVlastnosti::WriteBin(std::FILE *) const { return true; }

CKartaVlastnosti *CKartaVlastnosti::Create(const CKartaVlastnosti *pCard) {
    if (pCard == nullptr)
        return nullptr;
    switch (pCard->GetKind()) {
    case kindBit: {
        const auto &source = static_cast<const CKartaVlastnostiBit &>(*pCard);
        // Matching the word count is enough here, since CopyFrom takes over the source's record
        // count and mask.
        if (CKartaVlastnostiBit *pFree = Pool().bOn ? TakeFreeCard(source.GetWordCount()) : nullptr) {
            std::unique_ptr<CKartaVlastnostiBit> guard(pFree);
            pFree->CopyFrom(source);
            return guard.release();
        }
        // Zero records in list form keep the constructor from allocating a bit array; CopyFrom
        // then sets the shape and allocates the right size once.
        std::unique_ptr<CKartaVlastnostiBit> pCopy(NewCard<CKartaVlastnostiBit>(0, true));
        pCopy->CopyFrom(source);
        return pCopy.release();
    }
    case kindRecord:
        return NewCard<CKartaRecord>();
    case kindFull:
        return CreateAllRecords(pCard->GetCount());
    default:
        return nullptr;
    }
}

CKartaVlastnosti *CKartaVlastnosti::Create(int nKind, int nRecords, bool bListForm) {
    switch (nKind) {
    case kindBit:
        if (CKartaVlastnostiBit *pFree = TakeFreeCardFor(nRecords)) {
            pFree->Clear();
            return pFree;
        }
        return NewCard<CKartaVlastnostiBit>(nRecords, bListForm);
    case kindRecord:
        return NewCard<CKartaRecord>();
    case kindFull:
        return CreateAllRecords(nRecords);
    default:
        return nullptr;
    }
}

void CKartaVlastnosti::Release(CKartaVlastnosti *pCard) {
    if (pCard == nullptr)
        return;
    // A card in list form has no buffer worth keeping, so it is deleted even inside a scope.
    if (Pool().bOn && pCard->GetKind() == kindBit && static_cast<CKartaVlastnostiBit *>(pCard)->HasBitArray()) {
        Pool().freeCards.Add(pCard);
        return;
    }
    delete pCard;
}

void CKartaVlastnosti::PoolEnter() {
    SCardPool &pool = Pool();
    ++pool.nDepth;
    pool.bOn = true;
}

void CKartaVlastnosti::PoolLeave() {
    SCardPool &pool = Pool();
    // Inner scopes only count down, so cards parked by a nested computation stay available to the
    // outer one. A leave at depth 0 also takes the path below and ends with the pool off and
    // empty.
    if (pool.nDepth > 1) {
        --pool.nDepth;
        return;
    }
    pool.nDepth = 0;
    pool.bOn = false;
    pool.freeCards.DeleteAll();
}

CKartaVlastnosti *CKartaVlastnosti::CreateFromFile(std::FILE *pFile, int nRecords) {
    std::int32_t nFormCode = -1;
    // The form code is consumed here because ReadBin expects the file to stand just after it: 0
    // announces bit words, 1 a list of records.
    if (nRecords < 0 || std::fread(&nFormCode, sizeof nFormCode, 1, pFile) != 1 || (nFormCode != 0 && nFormCode != 1))
        return nullptr;
    std::unique_ptr<CKartaVlastnostiBit> pCard(NewCard<CKartaVlastnostiBit>(nRecords, true));
    if (!pCard->ReadBin(pFile, nFormCode))
        return nullptr;
    return pCard.release();
}
