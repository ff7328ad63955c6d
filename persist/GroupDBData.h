#pragma once

#include "base/ExtObArray.h"

#include <string>

class CSortDBObjectArray;

// One pending bulk delete: the rows of a table whose key column holds a value (the results of one task), removed
// by one DELETE instead of one per record.
class CGroupDBData : public CObject {
public:
    CGroupDBData(CSortDBObjectArray* pArray, std::string strColumn, long nValue)
        : m_pArray(pArray), m_strColumn(std::move(strColumn)), m_nValue(nValue) {}

    CSortDBObjectArray* GetArray() const { return m_pArray; }
    const std::string& GetColumn() const { return m_strColumn; }
    long GetValue() const { return m_nValue; }

private:
    CSortDBObjectArray* m_pArray; // not owned
    std::string m_strColumn;
    long m_nValue;
};

// The bulk deletes an object database collects while many result records are deleted at once: the records
// delete no rows of their own meanwhile, and ExecuteDeletes then runs one DELETE per entry.
class CGroupDBDataArray : public CExtObArray {
public:
    CGroupDBData* GetAt(int nIndex) const { return static_cast<CGroupDBData*>(CExtObArray::GetAt(nIndex)); }

    // "DELETE ... WHERE column = value" per entry in order, each tried even after one failed (each reports its own
    // failure); then the entries are deleted and the collection is empty. True when every delete succeeded, so
    // that a caller running them in a transaction knows whether to keep it.
    bool ExecuteDeletes();
};
