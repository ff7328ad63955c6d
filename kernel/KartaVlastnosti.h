#pragma once

#include "base/ExtObArray.h"

#include <cstdio>
#include <string>

// The card of a property: the set of data rows (records 0 to n-1 of a data matrix) that have it, such
// as a category, a literal or a cedent. Every frequency of the kernel is the count of a card or of a
// combination of cards. Working copies are made by Create and freed by Release; inside a pool scope
// released bit cards are parked and handed out again, so a counting loop allocates no bit array after
// its first pass.

class CKartaVlastnosti : public CObject {
public:
    // The kinds that GetKind answers.
    enum { kindBit = 0, kindRecord = 2, kindFull = 3 };

    // Operations on two cards expect the other card to describe a matrix of the same record count.
    virtual bool IsEqual(const CKartaVlastnosti &other) const;
    virtual void Add(int nRecord) = 0;
    // The former position of the record in the card's storage, or -1 when it was not in the set.
    virtual int Remove(int nRecord) = 0;
    virtual bool Contains(int nRecord) const = 0;
    virtual bool IsEmpty() const = 0;
    // Records r of the set with nFirst <= r <= nLast.
    virtual int GetCountInRange(int nFirst, int nLast) const = 0;
    virtual int GetCount() const = 0;
    virtual void Clear() = 0;
    virtual void Or(const CKartaVlastnosti &other) = 0;
    virtual void And(const CKartaVlastnosti &other) = 0;
    // this := this + (all records - other)
    virtual void OrNot(const CKartaVlastnosti &other) = 0;
    virtual void AndNot(const CKartaVlastnosti &other) = 0;
    virtual void Not() = 0;
    virtual void CopyFrom(const CKartaVlastnosti &other) = 0;
    // "(count)", for tracing.
    virtual std::string GetText() const;
    // The content in the file form of the category-card cache, after its form code has been read.
    virtual bool ReadBin(std::FILE *pFile, int nFormCode);
    virtual bool WriteBin(std::FILE *pFile) const;
    virtual int GetKind() const = 0;

    // A new card holding the given card's records: a bit card for a bit card or a full card, an empty
    // record-list card for a record-list card; null for a null card.
    static CKartaVlastnosti *Create(const CKartaVlastnosti *pCard);
    // A new empty card of the kind over nRecords records (a full kind gives a bit card with every
    // record set); null for an unknown kind. listForm asks a newly allocated bit card for the list form.
    static CKartaVlastnosti *Create(int nKind, int nRecords, bool bListForm);
    static CKartaVlastnosti *Create(int nRecords, bool bListForm) { return Create(kindBit, nRecords, bListForm); }
    // Frees the card, or parks it in the pool while a pool scope is open; nothing for null.
    static void Release(CKartaVlastnosti *pCard);
    static void PoolEnter();
    static void PoolLeave();
    // One card in the file form, read from an open file for a matrix of nRecords records; null when the
    // file does not hold a card of that size or ends early.
    static CKartaVlastnosti *CreateFromFile(std::FILE *pFile, int nRecords);

protected:
    mutable bool m_bCountValid = false;
    mutable int m_nCount = -1;
};

// An owning array of cards; it also serves as the pool's free list.
class CKartaVlastnostiArray : public CExtObArray {};

// Keeps a pool scope open for its lifetime, so an exception that leaves the computation also leaves the
// scope.
class CardPoolScope {
public:
    CardPoolScope() { CKartaVlastnosti::PoolEnter(); }
    ~CardPoolScope() { CKartaVlastnosti::PoolLeave(); }
    CardPoolScope(const CardPoolScope &) = delete;
    CardPoolScope &operator=(const CardPoolScope &) = delete;
};
