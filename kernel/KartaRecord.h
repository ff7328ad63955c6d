#pragma once

#include "base/SortObArray.h"
#include "kernel/KartaVlastnosti.h"

// The record-list card: its records as a sorted array of record objects, each with a value. The set
// operations leave it as it is: no computation of the system combines record-list cards.

class COVRecord : public CObject {
public:
    COVRecord(int nRecord, int nValue) : m_nRecord(nRecord), m_nValue(nValue) {}

    int m_nRecord;
    int m_nValue;
};

// Owning, sorted by record number, one element per record number.
class CSortOVRecordArray : public CSortObArray {
public:
    int Compare(const CObject *pElement, const CObject *pSought) const override;
    // True and the index of the record, or false and the index where it would be inserted.
    bool FindRecord(int nRecord, int &nIndex) const;
};

class CKartaRecord : public CKartaVlastnosti {
public:
    void Add(int nRecord) override;
    int Remove(int nRecord) override;
    bool Contains(int nRecord) const override;
    bool IsEmpty() const override { return m_records.IsEmpty(); }
    int GetCountInRange(int nFirst, int nLast) const override;
    int GetCount() const override { return m_records.GetSize(); }
    void Clear() override;
    void Or(const CKartaVlastnosti &) override { m_bCountValid = false; }
    void And(const CKartaVlastnosti &) override { m_bCountValid = false; }
    void OrNot(const CKartaVlastnosti &) override { m_bCountValid = false; }
    void AndNot(const CKartaVlastnosti &) override { m_bCountValid = false; }
    void Not() override { m_bCountValid = false; }
    void CopyFrom(const CKartaVlastnosti &) override { m_bCountValid = false; }
    int GetKind() const override { return kindRecord; }

private:
    CSortOVRecordArray m_records;
};
