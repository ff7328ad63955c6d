/*
 * Holds the table as one vector of longs per row, with the row and column counts beside it. Reads
 * and writes pass the same bounds check against those counts before they index, so the counts must
 * agree with the vectors.
 */
#include "base/GridTabLong.h"

#include <stdexcept>
#include <string>

void CGridTabLong::Allocate(int nRows, int nCols) {
    // Checked before the release, so a refused size leaves the old table and its values untouched.
    if (nRows < 0 || nCols < 0)
        throw std::invalid_argument("negative table size " + std::to_string(nRows) + " x " + std::to_string(nCols));
    Release();
    m_rows.assign(static_cast<std::size_t>(nRows), std::vector<long>(static_cast<std::size_t>(nCols), kDefaultValue));
    // Set only after the cells exist: if the allocation throws, the table stays in its released
    // state.
    m_nRows = nRows;
    m_nCols = nCols;
    m_bAllocated = true;
}

void CGridTabLong::Release() {
    m_rows = {};
    m_nRows = -1;
    m_nCols = -1;
    m_bAllocated = false;
}

long CGridTabLong::GetAt(int nRow, int nCol) const {
    CheckCell(nRow, nCol);
    return m_rows[static_cast<std::size_t>(nRow)][static_cast<std::size_t>(nCol)];
}

void CGridTabLong::SetAt(int nRow, int nCol, long nValue) {
    CheckCell(nRow, nCol);
    m_rows[static_cast<std::size_t>(nRow)][static_cast<std::size_t>(nCol)] = nValue;
}

void CGridTabLong::CheckCell(int nRow, int nCol) const {
    // With nothing allocated both counts are -1, so a row of 0 or more already fails against
    // m_nRows.
    if (nRow < 0 || nRow >= m_nRows || nCol < 0 || nCol >= m_nCols)
        throw std::out_of_range("cell " + std::to_string(nRow) + ", " + std::to_string(nCol) + " outside a table of " +
                                std::to_string(m_nRows) + " x " + std::to_string(m_nCols));
}
