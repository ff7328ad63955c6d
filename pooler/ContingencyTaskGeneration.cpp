/*
 * Turns a KL or SDKL task into the description that a contingency generation runs on, and each
 * hypothesis the run finds into database rows. PrepareProcedure fills m_generation, m_literals and
 * m_quantifiers. InsertFound later resolves a hypothesis's nRow and nCol through the first two, so
 * it needs a successful preparation and lists left unchanged since. The quantifier test stored in
 * m_generation captures this and reads the same members during the run. Both classes share the
 * helpers for attributes, detail rows and cell rows; they differ in their cedents and in testing
 * one table or a pair.
 */
#include "pooler/ContingencyTaskGeneration.h"

#include "model/OVAttribute.h"
#include "model/tasks/OVTaskKL.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/data/DBAttribute.h"
#include "persist/data/RecordMessages.h"
#include "persist/tasks/DBHypothesis.h"
#include "persist/tasks/DBHypothesisKL.h"
#include "persist/tasks/DBTask.h"
#include "persist/tasks/DBTaskKL.h"
#include "pooler/TableAttributes.h"
#include "pooler/TableQuantifiers.h"

namespace {

// PrepareProcedure reads the condition's settings by this ID and InsertFound stores its literals
// under it, so the two must keep using the same one.
constexpr long kCondition = 4;
enum SetCedentTypeID { kFirstSet = 5, kSecondSet = 6 };

// The SDKL types whose statistics are the KL types' sum, least, greatest and average frequency have IDs of their
// own.
long KLTypeOf(long nSDKLType) {
    // A type without an entry yields 0: 5 gives 3, while 2 gives 0.
    constexpr struct {
        long nSDKL;
        long nKL;
    } kFrequencyTypes[] = {{1, 1}, {4, 2}, {5, 3}, {6, 4}};
    for (const auto& row : kFrequencyTypes) {
        if (row.nSDKL == nSDKLType) {
            return row.nKL;
        }
    }
    return 0;
}

// The row and the column attributes of the task, Description being the generation's description.
template <class Description>
bool AddRowsAndCols(const COVTaskKL& task, const AttributeIndexer& attributeIndex, Description& generation,
                    ContingencyLiterals& literals, std::string& strError) {
    // Each call is given an attribute list and a literal list to fill side by side, since
    // InsertFound looks up both with one index. When the rows fail, the columns are not tried and
    // strError stays as the rows left it.
    return AddTableAttributes<COVKLCedentSettings>(task.GetKLRowCedents(), attributeIndex, generation.rowAttributes,
                                                   literals.rows, strError) &&
           AddTableAttributes<COVKLCedentSettings>(task.GetKLColCedents(), attributeIndex, generation.colAttributes,
                                                   literals.cols, strError);
}

// A new detail row of the hypothesis for the table of the row and the column attribute's literals.
template <class Detail>
Detail* NewTableDetail(CDBHypothesis& header, const CKLCetnost& table, CDBKLLiteralSettings* pRowLiteral,
                       CDBKLLiteralSettings* pColLiteral, const COVAttribute& row, const COVAttribute& col) {
    auto* pDetail = new Detail;
    pDetail->SetID(Detail::NewID());
    pDetail->m_pHypothesis = &header;
    pDetail->m_nRows = table.GetRowCount();
    pDetail->m_nCols = table.GetColCount();
    pDetail->m_pRowLiteral = pRowLiteral;
    pDetail->m_pColLiteral = pColLiteral;
    // The update versions are those of the attributes' records at the moment the hypothesis is
    // inserted.
    pDetail->m_nQuantityRowUpdateVer = row.GetRecord()->m_nUpdateVer;
    pDetail->m_nQuantityColUpdateVer = col.GetRecord()->m_nUpdateVer;
    return pDetail;
}

// One cell row per cell of the table, row by row, each made by newCell(row, column, frequency).
template <class NewCell, class Insert>
bool InsertCells(const CKLCetnost& table, const NewCell& newCell, const Insert& insert) {
    // A 2 by 3 table gives (0,0), (0,1), (0,2), (1,0), (1,1), (1,2). The first failed insert ends
    // both loops, with the earlier cells already handed over.
    for (int r = 0; r < table.GetRowCount(); ++r) {
        for (int c = 0; c < table.GetColCount(); ++c) {
            if (!insert(newCell(r, c, static_cast<long>(table.GetAt(r, c))))) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

ContingencyTaskGeneration::ContingencyTaskGeneration(COVTask& task) : ProcedureGenerationOf(task) {}

bool ContingencyTaskGeneration::PrepareProcedure(std::string& strError) {
    COVTaskKL* pTask = nullptr;
    // FindParameters also sets pTask, which is therefore used only after the null check below.
    const CDBTaskKL* pProcedure = FindParameters(pTask, &COVTaskKL::GetProcedureRecord, "KL", strError);
    if (pProcedure == nullptr) {
        return false;
    }
    // The first step that fails ends the chain and leaves its message in strError. The cells must
    // be prepared before Counts() is asked further down.
    if (!PrepareCells(pProcedure->m_pAggregateType, pTask->GetAggregateAttribute(), m_generation.cells, strError) ||
        !AddFTCedent(kCondition, m_generation.condition, strError) ||
        !AddRowsAndCols(*pTask, GetAttributeIndexer(), m_generation, m_literals, strError)) {
        return false;
    }
    TableQuantifiers::List(pTask->GetKLQuantifiers(), m_quantifiers);
    // The bound is worked out from m_quantifiers, so the list has to be filled first.
    // GetRecordCount() supplies the number of rows in the data.
    m_generation.nLeastConditionRows = TableQuantifiers::LeastRows(
        m_quantifiers, [](const auto& quantifier) { return TableQuantifiers::OwnType(quantifier); },
        [](const CDBKLQuantifierSettings& record) { return TableQuantifiers::RowID(record.m_pKLTableValueType); },
        GetRecordCount());
    // The least rows bind counts only: a few rows may hold any sum, least or greatest value.
    if (!m_generation.cells.Counts()) {
        m_generation.nLeastConditionRows = 0;
    }
    // Reset takes the size of the finished list; StoreRanges later pairs the ranges with the same
    // m_quantifiers.
    GetRanges().Reset(m_quantifiers.size());
    // nRow and nCol are positions in rowAttributes and colAttributes, not attribute indices; the
    // entry there holds the index that GetAttribute takes. Since the lambda captures this, the
    // object has to live as long as the generation may call it.
    m_generation.quantifiersHold = [this](const CKLCetnost& table, std::size_t nRow, std::size_t nCol) {
        const COVAttribute* pRow = GetAttribute(m_generation.rowAttributes[nRow].nAttribute);
        const COVAttribute* pCol = GetAttribute(m_generation.colAttributes[nCol].nAttribute);
        return TableQuantifiers::AllHold(GetRanges(), m_quantifiers, [&](const COVKLQuantifierSettings& quantifier) {
            return quantifier.GetValue(table, pRow, pCol);
        });
    };
    return true;
}

bool ContingencyTaskGeneration::InsertFound(long nFound, CDBHypothesis& header, const RecordInsert& insert) {
    const ContingencyHypothesis& found = m_result.hypotheses.at(nFound);
    if (!InsertFTLiterals(header, kCondition, found.condition, insert)) {
        return false;
    }
    // found.nRow picks the literal from m_literals.rows and the attribute from rowAttributes, and
    // found.nCol does the same for columns, which is right only while the paired lists are in the
    // same order.
    auto* pDetail = NewTableDetail<CDBHypothesisKL>(header, found.table, m_literals.rows.at(found.nRow),
                                                    m_literals.cols.at(found.nCol),
                                                    *GetAttribute(m_generation.rowAttributes[found.nRow].nAttribute),
                                                    *GetAttribute(m_generation.colAttributes[found.nCol].nAttribute));
    // The detail row goes in before its cells, because each cell row is made with a pointer to it.
    // If it fails, no cell is made.
    return insert(pDetail) &&
           InsertCells(
               found.table,
               [pDetail](int r, int c, long nFrequency) { return new CDBKLFrequencyI(pDetail, r, c, nFrequency); },
               insert);
}

bool ContingencyTaskGeneration::StoreRanges() {
    return TableQuantifiers::StoreRanges(GetRanges(), m_quantifiers);
}

ContingencyPairTaskGeneration::ContingencyPairTaskGeneration(COVTask& task) : ProcedureGenerationOf(task) {}

bool ContingencyPairTaskGeneration::PrepareProcedure(std::string& strError) {
    COVTaskDK* pTask = nullptr;
    const CDBTaskDK* pProcedure = FindParameters(pTask, &COVTaskDK::GetDKProcedureRecord, "SDKL", strError);
    if (pProcedure == nullptr) {
        return false;
    }
    // The two sets' cedents take the place of the KL condition, built by the task's construction
    // type and strict disjunction flag.
    if (!PrepareCells(pProcedure->m_pAggregateType, pTask->GetAggregateAttribute(), m_generation.cells, strError) ||
        !AddSetPairCedents(m_generation, pProcedure->m_pSDConstructionType, pProcedure->m_bStrictDisjunction,
                           strError) ||
        !AddRowsAndCols(*pTask, GetAttributeIndexer(), m_generation, m_literals, strError)) {
        return false;
    }
    TableQuantifiers::List(pTask->GetDKQuantifiers(), m_quantifiers);
    // As for KL, least rows are derived for counts only; with other cells both bounds keep the
    // values m_generation already had. KLTypeOf lets the SDKL quantifiers be judged by their KL
    // types.
    if (m_generation.cells.Counts()) {
        TableQuantifiers::LeastSetRows(m_quantifiers, KLTypeOf, GetRecordCount(), m_generation.nLeastFirstSetRows,
                                       m_generation.nLeastSecondSetRows);
    }
    GetRanges().Reset(m_quantifiers.size());
    // The positions of the row and column attributes are ignored, as these quantifiers take their
    // value from the pair alone.
    m_generation.quantifiersHold = [this](const CDKCetnost& pair, std::size_t, std::size_t) {
        return TableQuantifiers::AllHold(GetRanges(), m_quantifiers, [&](const COVDKQuantifierSettings& quantifier) {
            return quantifier.GetValue(pair);
        });
    };
    return true;
}

bool ContingencyPairTaskGeneration::InsertFound(long nFound, CDBHypothesis& header, const RecordInsert& insert) {
    const ContingencyPairHypothesis& found = m_result.hypotheses.at(nFound);
    if (!InsertSetPairLiterals(header, found.literals, insert)) {
        return false;
    }
    // One detail row serves both sets, with its dimensions taken from the first set's table.
    auto* pDetail = NewTableDetail<CDBHypothesisDK>(header, found.pair.GetFirst(), m_literals.rows.at(found.nRow),
                                                    m_literals.cols.at(found.nCol),
                                                    *GetAttribute(m_generation.rowAttributes[found.nRow].nAttribute),
                                                    *GetAttribute(m_generation.colAttributes[found.nCol].nAttribute));
    if (!insert(pDetail)) {
        return false;
    }
    // The first set's cells all go in before the second's, told apart by their cedent type: a pair
    // of 2 by 3 tables makes 12 cell rows.
    for (const bool bSecond : {false, true}) {
        CDBCedentType* pCedentType = FindDBCedentType(bSecond ? kSecondSet : kFirstSet);
        const auto newCell = [pDetail, pCedentType](int r, int c, long nFrequency) {
            return new CDBDKFrequencyI(pDetail, pCedentType, r, c, nFrequency);
        };
        if (!InsertCells(bSecond ? found.pair.GetSecond() : found.pair.GetFirst(), newCell, insert)) {
            return false;
        }
    }
    return true;
}
