#pragma once

#include "base/LongArray.h"
#include "kernel/CardWordLoops.h"
#include "kernel/KartaVlastnosti.h"

#include <cstddef>
#include <cstdint>
#include <memory>

// The working card of the kernel: the records of a matrix of n records, held while the set is small as a
// sorted list of record numbers and otherwise as one bit per record. Record i is bit
// 0x80000000 >> (i % 32) of 32-bit word i / 32; bits beyond n are always 0. The words are stored in a
// 64-byte aligned buffer padded with zero words to whole 64-byte blocks, so the set operations and
// counts run over whole machine words or vectors (kernel/CardWordLoops.h).

// The largest number of records that a bit card keeps in list form; start-up sets it from the
// program's settings.
inline int g_nAttributeBitStringValueArrayFrequencyMax = 20;

class CKartaVlastnostiBit : public CKartaVlastnosti {
public:
    // An empty card: in list form, or in bit form with every word clear.
    CKartaVlastnostiBit(int nRecords, bool bListForm);
    // A card holding the records of the source (see CopyFrom).
    explicit CKartaVlastnostiBit(const CKartaVlastnosti &source);
    CKartaVlastnostiBit(const CKartaVlastnostiBit &source)
        : CKartaVlastnostiBit(static_cast<const CKartaVlastnosti &>(source)) {}
    CKartaVlastnostiBit &operator=(const CKartaVlastnostiBit &) = delete;

    bool IsEqual(const CKartaVlastnosti &other) const override;
    // Throws std::out_of_range for a record outside 0 to n-1.
    void Add(int nRecord) override;
    int Remove(int nRecord) override;
    bool Contains(int nRecord) const override;
    bool IsEmpty() const override;
    int GetCountInRange(int nFirst, int nLast) const override;
    int GetCount() const override;
    void Clear() override;
    // With another bit card these throw std::invalid_argument when its record count differs.
    void Or(const CKartaVlastnosti &other) override;
    void And(const CKartaVlastnosti &other) override;
    void OrNot(const CKartaVlastnosti &other) override;
    void AndNot(const CKartaVlastnosti &other) override;
    void Not() override;
    void CopyFrom(const CKartaVlastnosti &other) override;
    // "(count): " and one digit per record, "1" when it is in the set.
    std::string GetText() const override;
    bool ReadBin(std::FILE *pFile, int nFormCode) override;
    // False when the file does not take every byte.
    bool WriteBin(std::FILE *pFile) const override;
    int GetKind() const override { return kindBit; }

    // The bit array, allocated and cleared; logs and throws std::bad_alloc when it cannot be allocated.
    void PrepareBitArray();
    void ConvertToBitArray();
    // Every record set.
    void SetAll();

    // For a card taken from the pool for another matrix of the same word count: the new record count
    // and its last-word mask.
    void SetRecordCount(int nRecords);

    // The memory a card of n records takes in bit form, its buffer and itself, for reckoning before cards are made.
    static std::size_t GetBitFormBytes(int nRecords);

    int GetRecordCount() const { return m_nRecords; }
    // Words of 32 records: n / 32 rounded up.
    int GetWordCount() const { return m_nWords; }
    // The valid bits of the last word, most significant first; 0 when the last word is used whole.
    std::uint32_t GetLastWordMask() const { return m_nLastWordMask; }
    bool HasBitArray() const { return m_pBits != nullptr; }

    // Counts of combined cards without making the combination, in one pass over the words where every
    // card is a bit card in bit form. Cards of other forms count as And and AndNot would combine them.
    static int CountAnd(const CKartaVlastnosti &a, const CKartaVlastnosti &b);
    // The records in a, b and c, and the records in a and c but not in b.
    static void CountAndAndNot(const CKartaVlastnosti &a, const CKartaVlastnosti &b, const CKartaVlastnosti &c,
                               int &nWithB, int &nWithoutB);

    // A row index of a matrix of n records: entry r is 1 + the position of the card that holds record r, 0
    // when none does. FillRowIndex writes it from the cards (n entries; the first card that holds a record
    // wins; cards of another record count are passed over). DistributeRowIndex puts every record into the card
    // its entry names, all cards of n records and turned into bit form first; it answers false at an entry
    // above the card count, the cards then filled as far as it came.
    template <class Entry>
    static void FillRowIndex(Entry *pEntries, int nRecords, const CKartaVlastnosti *const *ppCards, int nCards);
    template <class Entry>
    static bool DistributeRowIndex(const Entry *pEntries, int nRecords, CKartaVlastnostiBit *const *ppCards, int nCards);

private:
    struct SAlignedDelete {
        void operator()(std::uint64_t *pWords) const;
    };

    using WordLoop = decltype(&SCardWordLoops::pAnd);

    // A set operation with another card: this card in bit form, then a bit card's words combined by the
    // loop or its listed records by the list step; cards of other kinds change nothing.
    void Combine(const CKartaVlastnosti &other, WordLoop loop, void (CKartaVlastnostiBit::*listStep)(const CLongArray &));
    void OrListed(const CLongArray &records);
    void AndListed(const CLongArray &records);
    void OrNotListed(const CLongArray &records);
    void AndNotListed(const CLongArray &records);
    void SetShape(int nRecords);
    // A buffer for the word count, its words undefined. When it cannot be allocated the message goes to
    // the log (and to the error box unless quiet, with bShowBox) and the out-of-memory exception goes on.
    void AllocateBits(const char *pszFailure, bool bShowBox);
    void FreeList();
    void SetBit(int nRecord);
    void ClearBit(int nRecord);
    bool TestBit(int nRecord) const;
    std::uint32_t Word32(int nWord) const;
    // Clears the bits beyond n and the padding words, after an operation that may have set them.
    void ClearBeyondEnd();
    void ClearWords();
    void RequireSameRecordCount(const CKartaVlastnostiBit &other) const;
    // Whether the records of a list are a valid set of this card: ascending, inside 0 to n-1.
    bool IsValidList() const;

    int m_nRecords = 0;
    int m_nWords = 0;
    std::uint32_t m_nLastWordMask = 0;
    // 64-bit words of the buffer: the W 32-bit words, two to a word, padded to whole blocks.
    std::size_t m_nBufferWords = 0;
    std::unique_ptr<std::uint64_t[], SAlignedDelete> m_pBits;
    CLongArray m_records;
};
