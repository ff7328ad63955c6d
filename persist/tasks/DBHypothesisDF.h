#pragma once

// The details of RI4vi ("tiHypothesisDF") and Ra4ze ("tiHypothesisAF") hypotheses: the eight cells of the two
// four-fold tables they compare, the first set's and the second's (the states before and after the action). In
// memory the cells are held pairwise, a of the first table, a of the second, b of the first, and so on, so that
// the odd members make the first table and the even ones the second; the columns list the first table before
// the second.

#include "persist/data/SortDBRecordArray.h"
#include "persist/tasks/DBResultOf.h"

#include <cstdint>
#include <span>

template <class Record> class CDBFourFoldPairDetailOf : public CDBHypothesisDetailOf<Record> {
public:
    std::int32_t m_nFirstA = 0;
    std::int32_t m_nSecondA = 0;
    std::int32_t m_nFirstB = 0;
    std::int32_t m_nSecondB = 0;
    std::int32_t m_nFirstC = 0;
    std::int32_t m_nSecondC = 0;
    std::int32_t m_nFirstD = 0;
    std::int32_t m_nSecondD = 0;
};

class CDBHypothesisDF : public CDBFourFoldPairDetailOf<CDBHypothesisDF> {
public:
    static constexpr const char* kTableName = "tiHypothesisDF";
    static constexpr const char* kIDColumn = "HypothesisDFID";
    static constexpr int kObjectType = 550;
    static constexpr int kDataGroup = 3;
    static constexpr CDBHypothesisDF* CDBHypothesis::*kHeaderLink = &CDBHypothesis::m_pHypothesisDF;
    static std::span<const DBColumnDef> Columns();
};

class CDBHypothesisAF : public CDBFourFoldPairDetailOf<CDBHypothesisAF> {
public:
    static constexpr const char* kTableName = "tiHypothesisAF";
    static constexpr const char* kIDColumn = "HypothesisAFID";
    static constexpr int kObjectType = 560;
    static constexpr int kDataGroup = 3;
    static constexpr CDBHypothesisAF* CDBHypothesis::*kHeaderLink = &CDBHypothesis::m_pHypothesisAF;
    static std::span<const DBColumnDef> Columns();
};

using CSortDBHypothesisDFArray = CSortDBRecordArray<CDBHypothesisDF>;
using CSortDBHypothesisAFArray = CSortDBRecordArray<CDBHypothesisAF>;
