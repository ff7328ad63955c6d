#pragma once

#include "base/Object.h"

#include <vector>

// A rectangular table of longs that the task code allocates and fills; every cell holds the
// default value until it is set.
class CGridTabLong : public CObject {
public:
    static constexpr long kDefaultValue = -99;

    bool IsAllocated() const { return m_bAllocated; }
    // -1 while nothing is allocated.
    int GetRowCount() const { return m_nRows; }
    int GetColCount() const { return m_nCols; }

    // Frees what was there and allocates nRows x nCols cells holding the default value; a
    // negative size throws std::invalid_argument.
    void Allocate(int nRows, int nCols);
    void Release();

    // A cell outside the table throws std::out_of_range.
    long GetAt(int nRow, int nCol) const;
    void SetAt(int nRow, int nCol, long nValue);

private:
    void CheckCell(int nRow, int nCol) const;

    std::vector<std::vector<long>> m_rows;
    int m_nRows = -1;
    int m_nCols = -1;
    bool m_bAllocated = false;
};
