#pragma once

// The stored tables of the contingency-table procedures: a KL hypothesis keeps one contingency table of a row
// and a column attribute ("tiHypothesisKL" with its cells "tiKLFrequencyI"), an SDKL hypothesis one per
// compared set ("tiHypothesisDK", "tiDKFrequencyI"); a CF hypothesis keeps the histogram of one attribute
// ("tiHypothesisCF", "tiCFFrequencyI"), an SDCF hypothesis one per set ("tiHypothesisDC", "tiDCFrequencyI").
// A detail row holds the shape of its tables, the literal settings they were computed from and the update
// versions of their attributes; each frequency row holds one cell.

#include "persist/codes/CodeTableClasses.h"
#include "persist/data/SortDBRecordArray.h"
#include "persist/tasks/DBCFSettings.h"
#include "persist/tasks/DBKLSettings.h"
#include "persist/tasks/DBResultOf.h"

#include <cstdint>
#include <span>

class CDBCFFrequencyI;
class CDBDCFrequencyI;
class CDBDKFrequencyI;
class CDBKLFrequencyI;

// The cells of the two compared sets: a cell of the cedent type 6 is of the second set, any other of the first.
template <class Frequency> struct CSetFrequencyLists {
    CSortDBChildArray<Frequency>& GetFrequencyArray(const CDBCedentType* pCedentType) {
        return pCedentType != nullptr && pCedentType->GetID() == kSecondSet ? m_secondSet : m_firstSet;
    }

    static constexpr long kSecondSet = 6;
    CSortDBChildArray<Frequency> m_firstSet;
    CSortDBChildArray<Frequency> m_secondSet;
};

// The detail of a KL or SDKL hypothesis: a Rows x Cols table of the row attribute's and the column attribute's
// literal settings.
template <class Record> class CDBContingencyDetailOf : public CDBHypothesisDetailOf<Record> {
public:
    static std::span<const DBColumnDef> Columns() { return kColumns; }

    std::int32_t m_nRows = 0;
    std::int32_t m_nCols = 0;
    CDBKLLiteralSettings* m_pRowLiteral = nullptr;
    CDBKLLiteralSettings* m_pColLiteral = nullptr;
    std::int32_t m_nQuantityRowUpdateVer = 0;
    std::int32_t m_nQuantityColUpdateVer = 0;

private:
    using D = CDBContingencyDetailOf;
    static constexpr DBColumnDef kColumns[] = {
        RefColumn<"tiHypothesis">("HypothesisID", DBMember<&D::m_pHypothesis>),
        {"Rows", kDBKindInteger, DBMember<&D::m_nRows>},
        {"Cols", kDBKindInteger, DBMember<&D::m_nCols>},
        RefColumn<"tdKLLiteralD">("KLLiteralDRowID", DBMember<&D::m_pRowLiteral>),
        RefColumn<"tdKLLiteralD">("KLLiteralDColID", DBMember<&D::m_pColLiteral>),
        {"QuantityRowUpdateVer", kDBKindInteger, DBMember<&D::m_nQuantityRowUpdateVer>},
        {"QuantityColUpdateVer", kDBKindInteger, DBMember<&D::m_nQuantityColUpdateVer>},
        ResultTaskColumn<Record>(),
    };
};

// The detail of a CF or SDCF hypothesis: a histogram of Cols cells of the attribute's literal settings.
template <class Record> class CDBHistogramDetailOf : public CDBHypothesisDetailOf<Record> {
public:
    static std::span<const DBColumnDef> Columns() { return kColumns; }

    std::int32_t m_nCols = 0;
    CDBCFLiteralSettings* m_pLiteral = nullptr;
    std::int32_t m_nQuantityUpdateVer = 0;

private:
    using D = CDBHistogramDetailOf;
    static constexpr DBColumnDef kColumns[] = {
        RefColumn<"tiHypothesis">("HypothesisID", DBMember<&D::m_pHypothesis>),
        {"Cols", kDBKindInteger, DBMember<&D::m_nCols>},
        RefColumn<"tdCFLiteralD">("CFLiteralDID", DBMember<&D::m_pLiteral>),
        {"QuantityUpdateVer", kDBKindInteger, DBMember<&D::m_nQuantityUpdateVer>},
        ResultTaskColumn<Record>(),
    };
};

class CDBHypothesisKL : public CDBContingencyDetailOf<CDBHypothesisKL> {
public:
    static constexpr const char* kTableName = "tiHypothesisKL";
    static constexpr const char* kIDColumn = "HypothesisKLID";
    static constexpr int kObjectType = 520;
    static constexpr int kDataGroup = 3;
    static constexpr CDBHypothesisKL* CDBHypothesis::*kHeaderLink = &CDBHypothesis::m_pHypothesisKL;

    CSortDBChildArray<CDBKLFrequencyI> m_frequencies;
};

class CDBHypothesisDK : public CDBContingencyDetailOf<CDBHypothesisDK> {
public:
    static constexpr const char* kTableName = "tiHypothesisDK";
    static constexpr const char* kIDColumn = "HypothesisDKID";
    static constexpr int kObjectType = 540;
    static constexpr int kDataGroup = 3;
    static constexpr CDBHypothesisDK* CDBHypothesis::*kHeaderLink = &CDBHypothesis::m_pHypothesisDK;

    CSetFrequencyLists<CDBDKFrequencyI> m_frequencies;
};

class CDBHypothesisCF : public CDBHistogramDetailOf<CDBHypothesisCF> {
public:
    static constexpr const char* kTableName = "tiHypothesisCF";
    static constexpr const char* kIDColumn = "HypothesisCFID";
    static constexpr int kObjectType = 530;
    static constexpr int kDataGroup = 3;
    static constexpr CDBHypothesisCF* CDBHypothesis::*kHeaderLink = &CDBHypothesis::m_pHypothesisCF;

    CSortDBChildArray<CDBCFFrequencyI> m_frequencies;
};

class CDBHypothesisDC : public CDBHistogramDetailOf<CDBHypothesisDC> {
public:
    static constexpr const char* kTableName = "tiHypothesisDC";
    static constexpr const char* kIDColumn = "HypothesisDCID";
    static constexpr int kObjectType = 542;
    static constexpr int kDataGroup = 3;
    static constexpr CDBHypothesisDC* CDBHypothesis::*kHeaderLink = &CDBHypothesis::m_pHypothesisDC;

    CSetFrequencyLists<CDBDCFrequencyI> m_frequencies;
};

// The cells. A new cell has the ID -1 until it is stored, when it takes the next free ID of its table.
class CDBKLFrequencyI : public CDBResultChildOf<CDBKLFrequencyI, CDBHypothesisKL> {
public:
    static constexpr const char* kTableName = "tiKLFrequencyI";
    static constexpr const char* kIDColumn = "KLFrequencyIID";
    static constexpr int kObjectType = 521;
    static constexpr int kDataGroup = 3;
    static constexpr bool kNewIDOnInsert = true;
    static std::span<const DBColumnDef> Columns();
    static auto& OwnerList(CDBHypothesisKL& detail, const CDBKLFrequencyI&) { return detail.m_frequencies; }

    CDBKLFrequencyI() = default;
    CDBKLFrequencyI(CDBHypothesisKL* pDetail, long nRow, long nCol, long nFrequency);

    std::int32_t m_nRow = 0;
    std::int32_t m_nCol = 0;
    std::int32_t m_nFrequency = 0;
};

class CDBDKFrequencyI : public CDBResultChildOf<CDBDKFrequencyI, CDBHypothesisDK> {
public:
    static constexpr const char* kTableName = "tiDKFrequencyI";
    static constexpr const char* kIDColumn = "DKFrequencyIID";
    static constexpr int kObjectType = 541;
    static constexpr int kDataGroup = 3;
    static constexpr bool kNewIDOnInsert = true;
    static std::span<const DBColumnDef> Columns();
    static auto& OwnerList(CDBHypothesisDK& detail, const CDBDKFrequencyI& cell) {
        return detail.m_frequencies.GetFrequencyArray(cell.m_pCedentType);
    }

    CDBDKFrequencyI() = default;
    CDBDKFrequencyI(CDBHypothesisDK* pDetail, CDBCedentType* pCedentType, long nRow, long nCol, long nFrequency);

    CDBCedentType* m_pCedentType = nullptr;
    std::int32_t m_nRow = 0;
    std::int32_t m_nCol = 0;
    std::int32_t m_nFrequency = 0;
};

class CDBCFFrequencyI : public CDBResultChildOf<CDBCFFrequencyI, CDBHypothesisCF> {
public:
    static constexpr const char* kTableName = "tiCFFrequencyI";
    static constexpr const char* kIDColumn = "CFFrequencyIID";
    static constexpr int kObjectType = 531;
    static constexpr int kDataGroup = 3;
    static constexpr bool kNewIDOnInsert = true;
    static std::span<const DBColumnDef> Columns();
    static auto& OwnerList(CDBHypothesisCF& detail, const CDBCFFrequencyI&) { return detail.m_frequencies; }

    CDBCFFrequencyI() = default;
    CDBCFFrequencyI(CDBHypothesisCF* pDetail, long nCol, long nFrequency);

    std::int32_t m_nCol = 0;
    std::int32_t m_nFrequency = 0;
};

class CDBDCFrequencyI : public CDBResultChildOf<CDBDCFrequencyI, CDBHypothesisDC> {
public:
    static constexpr const char* kTableName = "tiDCFrequencyI";
    static constexpr const char* kIDColumn = "DCFrequencyIID";
    static constexpr int kObjectType = 543;
    static constexpr int kDataGroup = 3;
    static constexpr bool kNewIDOnInsert = true;
    static std::span<const DBColumnDef> Columns();
    static auto& OwnerList(CDBHypothesisDC& detail, const CDBDCFrequencyI& cell) {
        return detail.m_frequencies.GetFrequencyArray(cell.m_pCedentType);
    }

    CDBDCFrequencyI() = default;
    CDBDCFrequencyI(CDBHypothesisDC* pDetail, CDBCedentType* pCedentType, long nCol, long nFrequency);

    CDBCedentType* m_pCedentType = nullptr;
    std::int32_t m_nCol = 0;
    std::int32_t m_nFrequency = 0;
};

using CSortDBHypothesisKLArray = CSortDBRecordArray<CDBHypothesisKL>;
using CSortDBKLFrequencyIArray = CSortDBRecordArray<CDBKLFrequencyI>;
using CSortDBHypothesisDKArray = CSortDBRecordArray<CDBHypothesisDK>;
using CSortDBDKFrequencyIArray = CSortDBRecordArray<CDBDKFrequencyI>;
using CSortDBHypothesisCFArray = CSortDBRecordArray<CDBHypothesisCF>;
using CSortDBCFFrequencyIArray = CSortDBRecordArray<CDBCFFrequencyI>;
using CSortDBHypothesisDCArray = CSortDBRecordArray<CDBHypothesisDC>;
using CSortDBDCFrequencyIArray = CSortDBRecordArray<CDBDCFrequencyI>;
