#pragma once

#include "kernel/KartaVlastnosti.h"

// The card of every record of a matrix, stored as nothing but the record count: what a cedent without
// parts denotes. Given to a bit card's set operations or to Create it acts as the set of all records.
class CKartaFull : public CKartaVlastnosti {
public:
    explicit CKartaFull(int nRecords) : m_nRecords(nRecords) {}

    void Add(int) override {}
    int Remove(int) override { return -1; }
    bool Contains(int) const override { return true; }
    bool IsEmpty() const override { return false; }
    // The records of the range that lie inside the matrix.
    int GetCountInRange(int nFirst, int nLast) const override;
    int GetCount() const override { return m_nRecords; }
    void Clear() override {}
    void Or(const CKartaVlastnosti &) override {}
    void And(const CKartaVlastnosti &) override {}
    void OrNot(const CKartaVlastnosti &) override {}
    void AndNot(const CKartaVlastnosti &) override {}
    void Not() override {}
    void CopyFrom(const CKartaVlastnosti &) override {}
    int GetKind() const override { return kindFull; }

private:
    int m_nRecords;
};
