/*
 * Keeps a set of record objects in an owned array sorted by record number; adding, removing,
 * testing and range counting all rest on the position that FindRecord yields.
 */
#include "kernel/KartaRecord.h"

#include <algorithm>

int CSortOVRecordArray::Compare(const CObject *pElement, const CObject *pSought) const {
    const int a = static_cast<const COVRecord *>(pElement)->m_nRecord;
    const int b = static_cast<const COVRecord *>(pSought)->m_nRecord;
    return a < b ? -1 : (a > b ? 1 : 0);
}

bool CSortOVRecordArray::FindRecord(int nRecord, int &nIndex) const {
    // Compare reads the record number alone, so the key's value 0 has no effect.
    const COVRecord key(nRecord, 0);
    return FindPosition(&key, nIndex);
}

void CKartaRecord::Add(int nRecord) {
    m_bCountValid = false;
    int nIndex = 0;
    if (m_records.FindRecord(nRecord, nIndex))
        return;
    m_records.InsertAt(nIndex, new COVRecord(nRecord, 0));
}

int CKartaRecord::Remove(int nRecord) {
    m_bCountValid = false;
    int nIndex = 0;
    if (!m_records.FindRecord(nRecord, nIndex))
        return -1;
    CObject *pRecord = m_records[nIndex];
    m_records.RemoveAt(nIndex);
    delete pRecord;
    return nIndex;
}

bool CKartaRecord::Contains(int nRecord) const {
    int nIndex = 0;
    return m_records.FindRecord(nRecord, nIndex);
}

int CKartaRecord::GetCountInRange(int nFirst, int nLast) const {
    int nBegin = 0;
    int nEnd = 0;
    // Of records 2, 5 and 9, the range 3 to 9 gives nBegin 1 and, after the increment, nEnd 3: two
    // records.
    m_records.FindRecord(nFirst, nBegin);
    if (m_records.FindRecord(nLast, nEnd))
        ++nEnd;
    // A reversed range can give a negative difference, which counts as 0.
    return std::max(nEnd - nBegin, 0);
}

void CKartaRecord::Clear() {
    m_bCountValid = false;
    m_records.DeleteAll();
}
