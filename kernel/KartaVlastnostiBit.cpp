/*
 * Stores a set of records in one of two forms, a sorted list of record numbers or an array of
 * bits, and moves from list to bits when the list is full or a set operation needs words. The word
 * loops run over whole padded buffers, so bits beyond the last record must stay zero; operations
 * that could set them end in ClearBeyondEnd. The count of a bit array is cached, and code that
 * changes bits has to invalidate it. Bit cards of equal record count have equal buffer lengths,
 * which lets two buffers be walked with one length. The row index functions translate between many
 * cards and one array with an entry per record.
 */
#include "kernel/KartaVlastnostiBit.h"

#include "base/AppLog.h"
#include "base/MessageBoxes.h"
#include "kernel/CardWordLoops.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>
#include <stdexcept>
#include <vector>

// The file form is little-endian 32-bit words, and the buffer holds them two to a 64-bit word, the
// lower-numbered one in the low half: on a little-endian machine its bytes are the file's bytes.
static_assert(std::endian::native == std::endian::little, "the card buffer doubles as the file form");

namespace {

// Doubles as the alignment of the buffer, so allocation and deletion must both pass this value.
constexpr std::size_t kBlockBytes = kCardBlockWords * sizeof(std::uint64_t);

// 32-bit words of a card of n records.
int WordsFor(int nRecords) {
    return (nRecords >> 5) + ((nRecords & 31) != 0 ? 1 : 0);
}

// Two 32-bit words share a 64-bit word, and the result is rounded up to whole blocks: 3 words use
// 2 buffer words before rounding. Even a card of 0 records gets one block.
std::size_t BufferWordsFor(int nWords) {
    const std::size_t used = (static_cast<std::size_t>(nWords) + 1) / 2;
    return std::max(kCardBlockWords, (used + kCardBlockWords - 1) / kCardBlockWords * kCardBlockWords);
}

std::uint64_t *AllocateWords(std::size_t nWords) {
    return static_cast<std::uint64_t *>(::operator new[](nWords * sizeof(std::uint64_t), std::align_val_t{kBlockBytes}));
}

// Where record i lives: its 64-bit word and the bit in it.
std::size_t SlotOf(int nRecord) { return static_cast<std::size_t>(nRecord) >> 6; }
// Records run from the high bit of each 32-bit word downwards, while the odd 32-bit words lie in
// the upper half. Record 0 is bit 31, record 31 is bit 0, and record 33 is bit 32 + 31 - 1 = 62.
std::uint64_t BitOf(int nRecord) {
    const unsigned shift = ((static_cast<unsigned>(nRecord) >> 5 & 1U) << 5) + 31U - (static_cast<unsigned>(nRecord) & 31U);
    return std::uint64_t{1} << shift;
}

// GetKind stands in for a type test, and the null result lets callers treat other kinds
// separately.
const CKartaVlastnostiBit *AsBitCard(const CKartaVlastnosti &card) {
    return card.GetKind() == CKartaVlastnosti::kindBit ? static_cast<const CKartaVlastnostiBit *>(&card) : nullptr;
}

bool IsBitForm(const CKartaVlastnosti &card) {
    const CKartaVlastnostiBit *pBit = AsBitCard(card);
    return pBit != nullptr && pBit->HasBitArray();
}

// Sends a temporary card through Release rather than delete, so inside a pool scope its buffer is
// used again, also when an exception ends the computation.
struct SReleaseCard {
    void operator()(CKartaVlastnosti *pCard) const { CKartaVlastnosti::Release(pCard); }
};
using WorkingCard = std::unique_ptr<CKartaVlastnosti, SReleaseCard>;

// Zero bytes count as success without a call, which also covers the data pointer of an empty
// vector, since that may be null.
bool WriteAll(std::FILE *pFile, const void *pData, std::size_t nBytes) {
    return nBytes == 0 || std::fwrite(pData, 1, nBytes, pFile) == nBytes;
}

bool ReadAll(std::FILE *pFile, void *pData, std::size_t nBytes) {
    return nBytes == 0 || std::fread(pData, 1, nBytes, pFile) == nBytes;
}

// Writes the value's bytes as they lie in memory; the static_assert above makes that the
// little-endian file order.
template <class T> bool WriteValue(std::FILE *pFile, T value) { return WriteAll(pFile, &value, sizeof value); }
template <class T> bool ReadValue(std::FILE *pFile, T &value) { return ReadAll(pFile, &value, sizeof value); }

} // namespace

void CKartaVlastnostiBit::SAlignedDelete::operator()(std::uint64_t *pWords) const {
    ::operator delete[](pWords, std::align_val_t{kBlockBytes});
}

// The card starts as an empty list; a bit array is allocated at once only when the list form was
// not asked for.
CKartaVlastnostiBit::CKartaVlastnostiBit(int nRecords, bool bListForm) {
    SetShape(nRecords);
    FreeList();
    if (!bListForm)
        PrepareBitArray();
}

// CopyFrom returns early for a record-list card, so the empty list is set up before it runs.
CKartaVlastnostiBit::CKartaVlastnostiBit(const CKartaVlastnosti &source) {
    FreeList();
    CopyFrom(source);
}

// Memory of one card in bit form, padding and object included; a negative record count is taken as
// 0.
std::size_t CKartaVlastnostiBit::GetBitFormBytes(int nRecords) {
    return BufferWordsFor(WordsFor(std::max(nRecords, 0))) * sizeof(std::uint64_t) + sizeof(CKartaVlastnostiBit);
}

void CKartaVlastnostiBit::SetShape(int nRecords) {
    if (nRecords < 0)
        throw std::invalid_argument("a card of " + std::to_string(nRecords) + " records");
    m_nRecords = nRecords;
    m_nWords = WordsFor(nRecords);
    // The mask has the used bits of the last word at its high end: 70 records leave 6 in the last
    // word, giving 0xFC000000. A full last word is marked by 0, which also avoids a shift by 32,
    // undefined for this type.
    m_nLastWordMask = (nRecords & 31) != 0 ? ~std::uint32_t{0} << (32 - (nRecords & 31)) : 0;
}

// Works only within one word count, such as 65 to 96 records with 3 words, so the buffer can stay.
void CKartaVlastnostiBit::SetRecordCount(int nRecords) {
    const int nWords = m_nWords;
    SetShape(nRecords);
    if (m_nWords != nWords)
        throw std::invalid_argument("a card of " + std::to_string(nWords) + " words cannot take " +
                                    std::to_string(nRecords) + " records");
    if (HasBitArray()) {
        // Going from 90 to 70 records would otherwise leave records 70 to 89 set beyond the new
        // end.
        ClearBeyondEnd();
        m_bCountValid = false;
    }
}

void CKartaVlastnostiBit::FreeList() {
    m_records = CLongArray();
    m_records.SetSize(0, std::max(g_nAttributeBitStringValueArrayFrequencyMax, 50));
}

// The new words are uninitialised: a caller must clear or overwrite all of them. The old buffer is
// replaced only after the allocation succeeded, so a failure leaves the card as it was, and the
// exception is passed on after the message.
void CKartaVlastnostiBit::AllocateBits(const char *pszFailure, bool bShowBox) {
    const std::size_t nBufferWords = BufferWordsFor(m_nWords);
    try {
        m_pBits.reset(AllocateWords(nBufferWords));
    } catch (const std::bad_alloc &) {
        if (bShowBox)
            ReportErrorMessage(pszFailure);
        else
            WriteAppLog(pszFailure);
        throw;
    }
    m_nBufferWords = nBufferWords;
}

// Leaves an empty set in bit form. A buffer of the right size is kept, which is what saves the
// allocation when a pooled card is refilled. The list is not touched, so callers drop it
// themselves.
void CKartaVlastnostiBit::PrepareBitArray() {
    if (!m_pBits || m_nBufferWords != BufferWordsFor(m_nWords))
        AllocateBits("CKartaVlastnostiBit::PrepareBitArray - out of memory", true);
    ClearWords();
}

void CKartaVlastnostiBit::ConvertToBitArray() {
    if (HasBitArray())
        return;
    // Allocation comes before anything else changes, so if it throws the card is still a complete
    // list.
    AllocateBits("CKartaVlastnostiBit::ConvertToBitArray - out of memory", false);
    ClearWords();
    for (int i = 0; i < m_records.GetSize(); ++i)
        SetBit(static_cast<int>(m_records[i]));
    // ClearWords has just declared the count to be a valid 0, and SetBit does not correct it.
    m_bCountValid = false;
    FreeList();
}

void CKartaVlastnostiBit::SetAll() {
    if (!HasBitArray())
        PrepareBitArray();
    // Fills the padding too, which ClearBeyondEnd then trims; the count is known without counting.
    std::fill_n(m_pBits.get(), m_nBufferWords, ~std::uint64_t{0});
    ClearBeyondEnd();
    FreeList();
    m_nCount = m_nRecords;
    m_bCountValid = true;
}

// Marks the count 0 as valid, so code that sets bits afterwards must invalidate it.
void CKartaVlastnostiBit::ClearWords() {
    std::fill_n(m_pBits.get(), m_nBufferWords, std::uint64_t{0});
    m_nCount = 0;
    m_bCountValid = true;
}

// Restores the rule that everything after the last record is zero. For 70 records the third 32-bit
// word is the low half of buffer word 1: its low 26 bits go first, then the upper half, then the
// rest of the block. A card of 0 records has mask 0 and an even word count, so nothing is indexed
// at nUsed - 1.
void CKartaVlastnostiBit::ClearBeyondEnd() {
    const std::size_t nUsed = (static_cast<std::size_t>(m_nWords) + 1) / 2;
    if (m_nLastWordMask != 0) {
        const unsigned shift = static_cast<unsigned>((m_nWords - 1) & 1) * 32;
        m_pBits[nUsed - 1] &= ~(std::uint64_t{static_cast<std::uint32_t>(~m_nLastWordMask)} << shift);
    }
    if ((m_nWords & 1) != 0)
        m_pBits[nUsed - 1] &= 0xFFFFFFFFULL;
    std::fill(m_pBits.get() + nUsed, m_pBits.get() + m_nBufferWords, std::uint64_t{0});
}

// The three bit helpers check no range and leave the cached count alone; both are up to the
// caller, and the card must be in bit form.
void CKartaVlastnostiBit::SetBit(int nRecord) { m_pBits[SlotOf(nRecord)] |= BitOf(nRecord); }
void CKartaVlastnostiBit::ClearBit(int nRecord) { m_pBits[SlotOf(nRecord)] &= ~BitOf(nRecord); }
bool CKartaVlastnostiBit::TestBit(int nRecord) const { return (m_pBits[SlotOf(nRecord)] & BitOf(nRecord)) != 0; }

// An even word number is the low half of its 64-bit word, an odd one the high half.
std::uint32_t CKartaVlastnostiBit::Word32(int nWord) const {
    return static_cast<std::uint32_t>(m_pBits[static_cast<std::size_t>(nWord) >> 1] >> ((nWord & 1) * 32));
}

// Equal record counts also mean equal buffer lengths, so after this check a word loop can use this
// card's length for both buffers, and listed records of the other card fit in this one.
void CKartaVlastnostiBit::RequireSameRecordCount(const CKartaVlastnostiBit &other) const {
    if (other.m_nRecords != m_nRecords)
        throw std::invalid_argument("a card of " + std::to_string(m_nRecords) + " records combined with one of " +
                                    std::to_string(other.m_nRecords));
}

bool CKartaVlastnostiBit::IsEqual(const CKartaVlastnosti &other) const {
    const CKartaVlastnostiBit *pOther = AsBitCard(other);
    if (pOther == nullptr)
        return false;
    // Whole buffers can be compared because the padding is zero in both.
    if (HasBitArray() && pOther->HasBitArray())
        return m_nWords == pOther->m_nWords && std::equal(m_pBits.get(), m_pBits.get() + m_nBufferWords, pOther->m_pBits.get());
    if (!HasBitArray() && !pOther->HasBitArray()) {
        if (m_records.GetSize() != pOther->m_records.GetSize())
            return false;
        for (int i = 0; i < m_records.GetSize(); ++i)
            if (m_records[i] != pOther->m_records[i])
                return false;
        return true;
    }
    // One card is a list and the other is bits. A list has no duplicates, so with equal counts it
    // is enough that every listed record is set in the bits.
    const CKartaVlastnostiBit &list = HasBitArray() ? *pOther : *this;
    const CKartaVlastnostiBit &bits = HasBitArray() ? *this : *pOther;
    if (list.m_records.GetSize() != bits.GetCount())
        return false;
    for (int i = 0; i < list.m_records.GetSize(); ++i)
        if (!bits.Contains(static_cast<int>(list.m_records[i])))
            return false;
    return true;
}

void CKartaVlastnostiBit::Add(int nRecord) {
    if (nRecord < 0 || nRecord >= m_nRecords)
        throw std::out_of_range("record " + std::to_string(nRecord) + " outside a card of " +
                                std::to_string(m_nRecords) + " records");
    if (!HasBitArray()) {
        int nIndex = 0;
        // A record already listed returns before the size is looked at, so adding it again does
        // not turn a full list into bits.
        if (m_records.FindPosition(nRecord, nIndex))
            return;
        if (m_records.GetSize() < g_nAttributeBitStringValueArrayFrequencyMax) {
            m_records.InsertAt(nIndex, nRecord);
            return;
        }
        // The list has reached its limit, so this record is the first to go in as a bit.
        ConvertToBitArray();
    }
    SetBit(nRecord);
    m_bCountValid = false;
}

// The position returned depends on the form: the index in the list, or the record number itself in
// the bit array.
int CKartaVlastnostiBit::Remove(int nRecord) {
    if (nRecord < 0 || nRecord >= m_nRecords)
        return -1;
    if (!HasBitArray()) {
        int nIndex = 0;
        if (!m_records.FindPosition(nRecord, nIndex))
            return -1;
        m_records.RemoveAt(nIndex);
        return nIndex;
    }
    const bool bWasSet = TestBit(nRecord);
    ClearBit(nRecord);
    m_bCountValid = false;
    return bWasSet ? nRecord : -1;
}

bool CKartaVlastnostiBit::Contains(int nRecord) const {
    if (nRecord < 0 || nRecord >= m_nRecords)
        return false;
    if (!HasBitArray()) {
        int nIndex = 0;
        return m_records.FindPosition(nRecord, nIndex);
    }
    return TestBit(nRecord);
}

bool CKartaVlastnostiBit::IsEmpty() const {
    if (!HasBitArray())
        return m_records.IsEmpty();
    if (m_bCountValid)
        return m_nCount == 0;
    // With no valid count a scan is cheaper than counting, since it stops at the first word that
    // is not zero.
    return std::all_of(m_pBits.get(), m_pBits.get() + m_nBufferWords, [](std::uint64_t w) { return w == 0; });
}

int CKartaVlastnostiBit::GetCount() const {
    if (!HasBitArray())
        return m_records.GetSize();
    if (!m_bCountValid) {
        // The count is taken over the padded buffer, which is right only while the padding is
        // zero. It is kept until the next change, so a const call may write the cached members.
        m_nCount = static_cast<int>(GetCardWordLoops().pCount(m_pBits.get(), m_nBufferWords));
        m_bCountValid = true;
    }
    return m_nCount;
}

int CKartaVlastnostiBit::GetCountInRange(int nFirst, int nLast) const {
    nFirst = std::max(nFirst, 0);
    nLast = std::min(nLast, m_nRecords - 1);
    if (nFirst > nLast)
        return 0;
    if (!HasBitArray()) {
        int nBegin = 0;
        int nEnd = 0;
        // The positions bracket the range even when its ends are not listed: for records 2, 5 and
        // 9 and the range 3 to 6, nBegin is 1 and nEnd is 2, so one record is counted.
        m_records.FindPosition(nFirst, nBegin);
        if (m_records.FindPosition(nLast, nEnd))
            ++nEnd;
        return nEnd - nBegin;
    }
    const int nFirstWord = nFirst >> 5;
    const int nLastWord = nLast >> 5;
    // The first mask drops the records before nFirst, the last one those after nLast. For 35 to
    // 40, both in word 1, they are 0x1FFFFFFF and 0xFF800000, which together leave 6 bits.
    const std::uint32_t firstMask = ~std::uint32_t{0} >> (nFirst & 31);
    const std::uint32_t lastMask = ~std::uint32_t{0} << (31 - (nLast & 31));
    if (nFirstWord == nLastWord)
        return std::popcount(Word32(nFirstWord) & firstMask & lastMask);
    // The two end words are masked and the words between them count in full.
    int nCount = std::popcount(Word32(nFirstWord) & firstMask) + std::popcount(Word32(nLastWord) & lastMask);
    for (int nWord = nFirstWord + 1; nWord < nLastWord; ++nWord)
        nCount += std::popcount(Word32(nWord));
    return nCount;
}

// Keeps the form: a bit card retains its buffer, and a list card gets an empty list.
void CKartaVlastnostiBit::Clear() {
    if (HasBitArray())
        ClearWords();
    else
        FreeList();
}

void CKartaVlastnostiBit::Combine(const CKartaVlastnosti &other, WordLoop loop,
                                  void (CKartaVlastnostiBit::*listStep)(const CLongArray &)) {
    // This card is converted first, whatever the other one is. It also means that a card combined
    // with itself is seen in bit form below, after its own list has been emptied.
    ConvertToBitArray();
    if (const CKartaVlastnostiBit *pOther = AsBitCard(other)) {
        RequireSameRecordCount(*pOther);
        if (pOther->HasBitArray()) {
            (GetCardWordLoops().*loop)(m_pBits.get(), pOther->m_pBits.get(), m_nBufferWords);
            // A loop that complements the other card's words turns its zero padding into ones, so
            // the end is cleared again.
            ClearBeyondEnd();
        } else {
            (this->*listStep)(pOther->m_records);
        }
    }
    m_bCountValid = false;
}

void CKartaVlastnostiBit::OrListed(const CLongArray &records) {
    for (int i = 0; i < records.GetSize(); ++i)
        SetBit(static_cast<int>(records[i]));
}

void CKartaVlastnostiBit::AndListed(const CLongArray &records) {
    // Only listed records can stay: keep those this card has, clear the rest at once.
    std::vector<int> kept;
    for (int i = 0; i < records.GetSize(); ++i)
        if (TestBit(static_cast<int>(records[i])))
            kept.push_back(static_cast<int>(records[i]));
    // The kept records must be collected before this wipes the card. With records 1, 4 and 9 here
    // and 4 and 7 listed, only 4 is set again.
    ClearWords();
    for (const int nRecord : kept)
        SetBit(nRecord);
}

void CKartaVlastnostiBit::OrNotListed(const CLongArray &records) {
    // Every record but the listed ones this card lacks.
    std::vector<int> missing;
    for (int i = 0; i < records.GetSize(); ++i)
        if (!TestBit(static_cast<int>(records[i])))
            missing.push_back(static_cast<int>(records[i]));
    // SetAll erases which listed records this card had, so the missing ones are gathered first.
    // With record 4 here and 4 and 7 listed, the result is every record but 7.
    SetAll();
    for (const int nRecord : missing)
        ClearBit(nRecord);
}

void CKartaVlastnostiBit::AndNotListed(const CLongArray &records) {
    for (int i = 0; i < records.GetSize(); ++i)
        ClearBit(static_cast<int>(records[i]));
}

// A full card has no words to combine with, so the four operations handle it by its meaning; here
// the union is every record of this card's own matrix.
void CKartaVlastnostiBit::Or(const CKartaVlastnosti &other) {
    if (other.GetKind() == kindFull)
        SetAll();
    else
        Combine(other, &SCardWordLoops::pOr, &CKartaVlastnostiBit::OrListed);
    m_bCountValid = false;
}

// Intersecting with all records changes nothing, so a list card even stays a list.
void CKartaVlastnostiBit::And(const CKartaVlastnosti &other) {
    if (other.GetKind() != kindFull)
        Combine(other, &SCardWordLoops::pAnd, &CKartaVlastnostiBit::AndListed);
    m_bCountValid = false;
}

// The complement of a full card is empty, and adding it changes nothing.
void CKartaVlastnostiBit::OrNot(const CKartaVlastnosti &other) {
    if (other.GetKind() != kindFull)
        Combine(other, &SCardWordLoops::pOrNot, &CKartaVlastnostiBit::OrNotListed);
    m_bCountValid = false;
}

// Taking away all records leaves the empty set, reached without converting a list to bits.
void CKartaVlastnostiBit::AndNot(const CKartaVlastnosti &other) {
    if (other.GetKind() == kindFull)
        Clear();
    else
        Combine(other, &SCardWordLoops::pAndNot, &CKartaVlastnostiBit::AndNotListed);
    m_bCountValid = false;
}

void CKartaVlastnostiBit::Not() {
    ConvertToBitArray();
    GetCardWordLoops().pNot(m_pBits.get(), m_nBufferWords);
    // The inversion has turned the zero padding into ones.
    ClearBeyondEnd();
    m_bCountValid = false;
}

// Ends in bit form for a bit or full source, and leaves the card unchanged for a record-list
// source. A full source fills this card over its own record count, without taking over the
// source's.
void CKartaVlastnostiBit::CopyFrom(const CKartaVlastnosti &other) {
    if (&other == this) {
        // Copying onto itself must stop here, because PrepareBitArray below would wipe the source.
        ConvertToBitArray();
        return;
    }
    if (other.GetKind() == kindFull) {
        SetAll();
        return;
    }
    const CKartaVlastnostiBit *pSource = AsBitCard(other);
    if (pSource == nullptr)
        return;
    // A buffer of another word count is replaced by PrepareBitArray.
    SetShape(pSource->m_nRecords);
    // Must follow SetShape, as the buffer size comes from the new word count. It also clears the
    // words, which the list branch relies on when it sets single bits.
    PrepareBitArray();
    if (pSource->HasBitArray()) {
        std::copy_n(pSource->m_pBits.get(), m_nBufferWords, m_pBits.get());
        // A count the source already knows is taken over, so the copy need not count again.
        m_bCountValid = pSource->m_bCountValid;
        m_nCount = pSource->m_nCount;
    } else {
        for (int i = 0; i < pSource->m_records.GetSize(); ++i)
            SetBit(static_cast<int>(pSource->m_records[i]));
        m_bCountValid = false;
    }
    FreeList();
}

// Records 0 and 2 in a card of 4 give "(2): 1010".
std::string CKartaVlastnostiBit::GetText() const {
    std::string text = "(" + std::to_string(GetCount()) + "): ";
    text.reserve(text.size() + static_cast<std::size_t>(m_nRecords));
    for (int nRecord = 0; nRecord < m_nRecords; ++nRecord)
        text += Contains(nRecord) ? '1' : '0';
    return text;
}

// Writes the form code, the word count and the last-word mask, then either the 32-bit words or the
// number of listed records and the records themselves. ReadBin reads the same order, starting
// after the form code.
bool CKartaVlastnostiBit::WriteBin(std::FILE *pFile) const {
    const std::int32_t nFormCode = HasBitArray() ? 0 : 1;
    if (!WriteValue(pFile, nFormCode) || !WriteValue(pFile, std::int32_t{m_nWords}) ||
        !WriteValue(pFile, m_nLastWordMask))
        return false;
    // Only the used 32-bit words go out, without the padding, so the file does not depend on the
    // block size.
    if (HasBitArray())
        return WriteAll(pFile, m_pBits.get(), static_cast<std::size_t>(m_nWords) * sizeof(std::uint32_t));
    std::vector<std::int32_t> records(static_cast<std::size_t>(m_records.GetSize()));
    for (int i = 0; i < m_records.GetSize(); ++i)
        records[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(m_records[i]);
    return WriteValue(pFile, static_cast<std::int32_t>(records.size())) &&
           WriteAll(pFile, records.data(), records.size() * sizeof(std::int32_t));
}

bool CKartaVlastnostiBit::ReadBin(std::FILE *pFile, int nFormCode) {
    std::int32_t nWords = 0;
    std::uint32_t nMask = 0;
    // Word count and mask together fix the record count: 3 words with mask 0xFC000000 can only be
    // 70 records. A card of another matrix size is thus refused before its content is read.
    if ((nFormCode != 0 && nFormCode != 1) || !ReadValue(pFile, nWords) || nWords != m_nWords ||
        !ReadValue(pFile, nMask) || nMask != m_nLastWordMask)
        return false;
    if (nFormCode == 0) {
        PrepareBitArray();
        if (!ReadAll(pFile, m_pBits.get(), static_cast<std::size_t>(m_nWords) * sizeof(std::uint32_t)))
            return false;
        // A damaged file must not put records beyond the end into the set.
        ClearBeyondEnd();
        m_bCountValid = false;
        FreeList();
        return true;
    }
    std::int32_t nListed = 0;
    // The bound is tested before the vector is sized, so a damaged length cannot ask for more
    // entries than the matrix has records.
    if (!ReadValue(pFile, nListed) || nListed < 0 || nListed > m_nRecords)
        return false;
    // The list is read and checked in a separate vector, so a refused one leaves this card's set
    // unchanged.
    std::vector<std::int32_t> records(static_cast<std::size_t>(nListed));
    if (!ReadAll(pFile, records.data(), records.size() * sizeof(std::int32_t)))
        return false;
    // Only an ascending list of this card's records is a set that the list operations can search.
    for (std::size_t i = 0; i < records.size(); ++i)
        if (records[i] < 0 || records[i] >= m_nRecords || (i > 0 && records[i] <= records[i - 1]))
            return false;
    // Dropping the buffer is what puts the card into list form; the size goes to 0 with it.
    m_pBits.reset();
    m_nBufferWords = 0;
    m_records.SetSize(nListed, 100);
    for (int i = 0; i < nListed; ++i)
        m_records[i] = records[static_cast<std::size_t>(i)];
    return true;
}

// Two bit arrays are counted in one pass, without storing the intersection. Other forms go through
// a working copy of the first card, so neither argument is changed.
int CKartaVlastnostiBit::CountAnd(const CKartaVlastnosti &a, const CKartaVlastnosti &b) {
    if (IsBitForm(a) && IsBitForm(b)) {
        const auto &bitsA = static_cast<const CKartaVlastnostiBit &>(a);
        const auto &bitsB = static_cast<const CKartaVlastnostiBit &>(b);
        bitsA.RequireSameRecordCount(bitsB);
        return static_cast<int>(
            GetCardWordLoops().pCountAnd(bitsA.m_pBits.get(), bitsB.m_pBits.get(), bitsA.m_nBufferWords));
    }
    WorkingCard both(Create(&a));
    if (!both)
        return 0;
    both->And(b);
    return both->GetCount();
}

// Splits the records common to a and c by b: if 10 records are in both and b holds 4 of them, the
// results are 4 and 6. Three bit arrays give both numbers in a single pass.
void CKartaVlastnostiBit::CountAndAndNot(const CKartaVlastnosti &a, const CKartaVlastnosti &b,
                                         const CKartaVlastnosti &c, int &nWithB, int &nWithoutB) {
    if (IsBitForm(a) && IsBitForm(b) && IsBitForm(c)) {
        const auto &bitsA = static_cast<const CKartaVlastnostiBit &>(a);
        const auto &bitsB = static_cast<const CKartaVlastnostiBit &>(b);
        const auto &bitsC = static_cast<const CKartaVlastnostiBit &>(c);
        bitsA.RequireSameRecordCount(bitsB);
        bitsA.RequireSameRecordCount(bitsC);
        std::uint64_t nWith = 0;
        std::uint64_t nWithout = 0;
        GetCardWordLoops().pCountAndAndNot(bitsA.m_pBits.get(), bitsB.m_pBits.get(), bitsC.m_pBits.get(),
                                           bitsA.m_nBufferWords, nWith, nWithout);
        nWithB = static_cast<int>(nWith);
        nWithoutB = static_cast<int>(nWithout);
        return;
    }
    nWithB = nWithoutB = 0;
    WorkingCard withC(Create(&a));
    if (!withC)
        return;
    withC->And(c);
    // This copy must be made before AndNot narrows withC to the records outside b.
    WorkingCard withB(Create(withC.get()));
    withB->And(b);
    nWithB = withB->GetCount();
    withC->AndNot(b);
    nWithoutB = withC->GetCount();
}

template <class Entry>
void CKartaVlastnostiBit::FillRowIndex(Entry *pEntries, int nRecords, const CKartaVlastnosti *const *ppCards, int nCards) {
    // Entry 0 means that no card holds the record; otherwise the entry is the card's index plus 1.
    // The entry type must be able to hold nCards, so with 8-bit entries 255 cards are the limit.
    std::fill_n(pEntries, nRecords, Entry{0});
    // Last card first, so that the first card that holds a record writes its entry last.
    for (int c = nCards - 1; c >= 0; --c) {
        const Entry entry = static_cast<Entry>(c + 1);
        const CKartaVlastnostiBit *pCard = ppCards[c] != nullptr ? AsBitCard(*ppCards[c]) : nullptr;
        if (pCard == nullptr) {
            // Cards of other kinds are asked record by record, and a null card contributes nothing
            // but keeps its number.
            for (int r = 0; ppCards[c] != nullptr && r < nRecords; ++r)
                if (ppCards[c]->Contains(r))
                    pEntries[r] = entry;
            continue;
        }
        // A card of another record count is passed over, since its records could lie outside
        // pEntries.
        if (pCard->m_nRecords != nRecords)
            continue;
        if (!pCard->HasBitArray()) {
            for (int i = 0; i < pCard->m_records.GetSize(); ++i)
                pEntries[pCard->m_records[i]] = entry;
            continue;
        }
        for (int w = 0; w < pCard->m_nWords; ++w) {
            std::uint32_t bits = pCard->Word32(w);
            while (bits != 0) {
                // The number of leading zeros is the record's offset in the word: 0x20000000 in
                // word 1 gives 2, so record 34. Clearing that bit afterwards makes the loop run
                // once per record in the set.
                const int nBit = std::countl_zero(bits);
                pEntries[w * 32 + nBit] = entry;
                bits &= ~(0x80000000U >> nBit);
            }
        }
    }
}

// Does the reverse of FillRowIndex: entry c + 1 puts the row into card c and entry 0 into none, so
// a row ends up in at most one card. The former content of the cards is replaced. The card
// pointers must not be null, and each card must already have nRecords records. Returns false when
// an entry exceeds nCards.
template <class Entry>
bool CKartaVlastnostiBit::DistributeRowIndex(const Entry *pEntries, int nRecords, CKartaVlastnostiBit *const *ppCards,
                                             int nCards) {
    std::vector<std::uint64_t *> words(static_cast<std::size_t>(nCards));
    for (int c = 0; c < nCards; ++c) {
        CKartaVlastnostiBit &card = *ppCards[c];
        if (card.m_nRecords != nRecords)
            throw std::invalid_argument("a row index of another record count");
        // Every word is written below, so the buffer needs no clearing first.
        if (!card.m_pBits || card.m_nBufferWords != BufferWordsFor(card.m_nWords))
            card.AllocateBits("CKartaVlastnostiBit::DistributeRowIndex - out of memory", true);
        card.FreeList();
        card.m_bCountValid = false;
        words[static_cast<std::size_t>(c)] = card.m_pBits.get();
    }
    // 64 rows at a time: their bits gather in one word per card, which then goes out whole, so each card's
    // buffer is written once, in order.
    std::vector<std::uint64_t> gathered(static_cast<std::size_t>(nCards) + 1);
    const std::size_t nUsedWords = (static_cast<std::size_t>(nRecords) + 63) / 64;
    bool bValid = true;
    std::size_t w = 0;
    for (; bValid && w < nUsedWords; ++w) {
        std::fill(gathered.begin(), gathered.end(), std::uint64_t{0});
        const int nFirst = static_cast<int>(w * 64);
        const int nEnd = std::min(nRecords, nFirst + 64);
        for (int r = nFirst; r < nEnd; ++r) {
            const std::size_t entry = pEntries[r];
            // Once an entry is refused the flag stays false, and the remaining rows of this block
            // go to slot 0. The block is still written out, and then the outer loop ends.
            bValid = bValid && entry <= static_cast<std::size_t>(nCards);
            gathered[bValid ? entry : 0] |= BitOf(r);
        }
        for (int c = 0; c < nCards; ++c)
            words[static_cast<std::size_t>(c)][w] = gathered[static_cast<std::size_t>(c) + 1];
    }
    // The padding, and after a refused entry the rest, stays clear.
    for (int c = 0; c < nCards; ++c)
        std::fill(words[static_cast<std::size_t>(c)] + w, words[static_cast<std::size_t>(c)] + ppCards[c]->m_nBufferWords,
                  std::uint64_t{0});
    return bValid;
}

// The template bodies are in this source file, so other sources can link only the entry widths
// instantiated here: 8, 16 and 32 bits.
template void CKartaVlastnostiBit::FillRowIndex(std::uint8_t *, int, const CKartaVlastnosti *const *, int);
template void CKartaVlastnostiBit::FillRowIndex(std::uint16_t *, int, const CKartaVlastnosti *const *, int);
template void CKartaVlastnostiBit::FillRowIndex(std::uint32_t *, int, const CKartaVlastnosti *const *, int);
template bool CKartaVlastnostiBit::DistributeRowIndex(const std::uint8_t *, int, CKartaVlastnostiBit *const *, int);
template bool CKartaVlastnostiBit::DistributeRowIndex(const std::uint16_t *, int, CKartaVlastnostiBit *const *, int);
template bool CKartaVlastnostiBit::DistributeRowIndex(const std::uint32_t *, int, CKartaVlastnostiBit *const *, int);
