/*
 * Counts a range by clamping both ends to the matrix.
 */
#include "kernel/KartaFull.h"

#include <algorithm>

int CKartaFull::GetCountInRange(int nFirst, int nLast) const {
    return std::max(std::min(nLast, m_nRecords - 1) - std::max(nFirst, 0) + 1, 0);
}
