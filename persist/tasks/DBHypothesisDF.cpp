/*
 * Builds the column lists of the two tables that store a pair of four-fold tables and hands them
 * out as spans. One template fills both lists, because the two record classes inherit the same
 * eight cell members and differ only in their column names. The lists are constants with static
 * storage, so a returned span stays valid for the whole run.
 */
#include "persist/tasks/DBHypothesisDF.h"

#include <array>

namespace {

// The columns of both tables: the first table's cells, then the second's, each under the table's own names.
template <class Record> constexpr std::array<DBColumnDef, 10> FourFoldPairColumns(const char* const (&names)[8]) {
    using D = CDBFourFoldPairDetailOf<Record>;
    // Names and members are paired by position alone: names[4] goes with m_nSecondA, although that
    // member lies right after m_nFirstA in memory.
    return {{
        RefColumn<"tiHypothesis">("HypothesisID", DBMember<&D::m_pHypothesis>),
        {names[0], kDBKindInteger, DBMember<&D::m_nFirstA>},
        {names[1], kDBKindInteger, DBMember<&D::m_nFirstB>},
        {names[2], kDBKindInteger, DBMember<&D::m_nFirstC>},
        {names[3], kDBKindInteger, DBMember<&D::m_nFirstD>},
        {names[4], kDBKindInteger, DBMember<&D::m_nSecondA>},
        {names[5], kDBKindInteger, DBMember<&D::m_nSecondB>},
        {names[6], kDBKindInteger, DBMember<&D::m_nSecondC>},
        {names[7], kDBKindInteger, DBMember<&D::m_nSecondD>},
        ResultTaskColumn<Record>(),
    }};
}

// The order must stay A to D of the first table, then A to D of the second; a swapped name would
// still compile but bind a column to another cell.
constexpr const char* kDFNames[8] = {"FirstFreqA",  "FirstFreqB",  "FirstFreqC",  "FirstFreqD",
                                     "SecondFreqA", "SecondFreqB", "SecondFreqC", "SecondFreqD"};
constexpr const char* kAFNames[8] = {"BeforeFreqA", "BeforeFreqB", "BeforeFreqC", "BeforeFreqD",
                                     "AfterFreqA",  "AfterFreqB",  "AfterFreqC",  "AfterFreqD"};
constexpr auto kDFColumns = FourFoldPairColumns<CDBHypothesisDF>(kDFNames);
constexpr auto kAFColumns = FourFoldPairColumns<CDBHypothesisAF>(kAFNames);

} // namespace

std::span<const DBColumnDef> CDBHypothesisDF::Columns() {
    return kDFColumns;
}

std::span<const DBColumnDef> CDBHypothesisAF::Columns() {
    return kAFColumns;
}
