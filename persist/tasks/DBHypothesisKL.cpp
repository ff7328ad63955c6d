/*
 * Describes the stored frequency cells of four kinds of hypothesis detail and constructs new cells
 * for them. KL and DK cells have a row and a column, CF and DC cells only a column. DK and DC
 * cells also name a cedent type, which tells apart cells at the same position. The constructors
 * set the cell's own position and leave the common part to StartCell.
 */
#include "persist/tasks/DBHypothesisKL.h"

namespace {

constexpr DBColumnDef kKLFrequencyColumns[] = {
    RefColumn<"tiHypothesisKL">("HypothesisKLID", DBMember<&CDBKLFrequencyI::m_pOwner>),
    {"Row", kDBKindInteger, DBMember<&CDBKLFrequencyI::m_nRow>},
    {"Col", kDBKindInteger, DBMember<&CDBKLFrequencyI::m_nCol>},
    {"Frequency", kDBKindInteger, DBMember<&CDBKLFrequencyI::m_nFrequency>},
    ResultTaskColumn<CDBKLFrequencyI>(),
};

// The cedent type belongs to a cell's identity here: row 2, column 3 may occur under one cedent
// type and again under another.
constexpr DBColumnDef kDKFrequencyColumns[] = {
    RefColumn<"tiHypothesisDK">("HypothesisDKID", DBMember<&CDBDKFrequencyI::m_pOwner>),
    RefColumn<"tsCedentType">("CedentTypeID", DBMember<&CDBDKFrequencyI::m_pCedentType>),
    {"Row", kDBKindInteger, DBMember<&CDBDKFrequencyI::m_nRow>},
    {"Col", kDBKindInteger, DBMember<&CDBDKFrequencyI::m_nCol>},
    {"Frequency", kDBKindInteger, DBMember<&CDBDKFrequencyI::m_nFrequency>},
    ResultTaskColumn<CDBDKFrequencyI>(),
};

constexpr DBColumnDef kCFFrequencyColumns[] = {
    RefColumn<"tiHypothesisCF">("HypothesisCFID", DBMember<&CDBCFFrequencyI::m_pOwner>),
    {"Col", kDBKindInteger, DBMember<&CDBCFFrequencyI::m_nCol>},
    {"Frequency", kDBKindInteger, DBMember<&CDBCFFrequencyI::m_nFrequency>},
    ResultTaskColumn<CDBCFFrequencyI>(),
};

constexpr DBColumnDef kDCFrequencyColumns[] = {
    RefColumn<"tiHypothesisDC">("HypothesisDCID", DBMember<&CDBDCFrequencyI::m_pOwner>),
    RefColumn<"tsCedentType">("CedentTypeID", DBMember<&CDBDCFrequencyI::m_pCedentType>),
    {"Col", kDBKindInteger, DBMember<&CDBDCFrequencyI::m_nCol>},
    {"Frequency", kDBKindInteger, DBMember<&CDBDCFrequencyI::m_nFrequency>},
    ResultTaskColumn<CDBDCFrequencyI>(),
};

// A new cell: no ID until it is stored.
template <class Cell, class Detail> void StartCell(Cell& cell, Detail* pDetail, long nFrequency) {
    // Shared by the four constructors, since each cell type has these members under the same
    // names.
    cell.SetID(-1);
    cell.m_pOwner = pDetail;
    // Counts arrive as long but are held in 32 bits, so a caller must pass at most 2147483647.
    cell.m_nFrequency = static_cast<std::int32_t>(nFrequency);
}

} // namespace

std::span<const DBColumnDef> CDBKLFrequencyI::Columns() {
    return kKLFrequencyColumns;
}

// With row 2, column 3 and frequency 17 the cell holds exactly these numbers, with no shift of the
// indexes, and the ID -1.
CDBKLFrequencyI::CDBKLFrequencyI(CDBHypothesisKL* pDetail, long nRow, long nCol, long nFrequency)
    : m_nRow(static_cast<std::int32_t>(nRow)), m_nCol(static_cast<std::int32_t>(nCol)) {
    StartCell(*this, pDetail, nFrequency);
}

std::span<const DBColumnDef> CDBDKFrequencyI::Columns() {
    return kDKFrequencyColumns;
}

// The cedent type is kept as the pointer passed in, so that record must outlive the cell. Row
// comes before column, and both are long, so swapped arguments would go unnoticed.
CDBDKFrequencyI::CDBDKFrequencyI(CDBHypothesisDK* pDetail, CDBCedentType* pCedentType, long nRow, long nCol,
                                 long nFrequency)
    : m_pCedentType(pCedentType), m_nRow(static_cast<std::int32_t>(nRow)), m_nCol(static_cast<std::int32_t>(nCol)) {
    StartCell(*this, pDetail, nFrequency);
}

std::span<const DBColumnDef> CDBCFFrequencyI::Columns() {
    return kCFFrequencyColumns;
}

CDBCFFrequencyI::CDBCFFrequencyI(CDBHypothesisCF* pDetail, long nCol, long nFrequency)
    : m_nCol(static_cast<std::int32_t>(nCol)) {
    StartCell(*this, pDetail, nFrequency);
}

std::span<const DBColumnDef> CDBDCFrequencyI::Columns() {
    return kDCFrequencyColumns;
}

// The last two arguments are the column and then the frequency; there is no row to pass, unlike
// for a DK cell.
CDBDCFrequencyI::CDBDCFrequencyI(CDBHypothesisDC* pDetail, CDBCedentType* pCedentType, long nCol, long nFrequency)
    : m_pCedentType(pCedentType), m_nCol(static_cast<std::int32_t>(nCol)) {
    StartCell(*this, pDetail, nFrequency);
}
