/*
 * Turns a loaded task into the description a generation runs on, and each hypothesis found back
 * into records. PrepareProcedure reads the parameters, cells, cedents and histogram attributes,
 * then lists the quantifiers and installs the test that the run calls on each table. InsertFound
 * writes one hypothesis: its literals, a detail row, then the cell rows. The index nHistogram ties
 * the phases together, as it picks both the histogram's attribute and its CF literal, so those two
 * lists must keep the same order.
 */
#include "pooler/HistogramTaskGeneration.h"

#include "model/OVAttribute.h"
#include "model/tasks/OVTaskCF.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/data/DBAttribute.h"
#include "persist/data/RecordMessages.h"
#include "persist/tasks/DBHypothesis.h"
#include "persist/tasks/DBHypothesisKL.h"
#include "persist/tasks/DBTask.h"
#include "persist/tasks/DBTaskCF.h"
#include "pooler/TableAttributes.h"
#include "pooler/TableQuantifiers.h"

namespace {

// The same id reads the condition's settings and later stores the literals found for it.
constexpr long kCondition = 4;
// Stored with each SDCF cell row to tell the two histograms apart: 5 for the first, 6 for the
// second.
enum SetCedentTypeID { kFirstSet = 5, kSecondSet = 6 };

// The attributes of the task's CF literals.
bool AddCFAttributes(const COVTaskCF& task, const AttributeIndexer& attributeIndex,
                     std::vector<TableAttribute>& attributes, std::vector<CDBCFLiteralSettings*>& literals,
                     std::string& strError) {
    return AddTableAttributes<COVCFCedentSettings>(task.GetCFCedents(), attributeIndex, attributes, literals, strError);
}

// A new detail row of the hypothesis for the histogram of the attribute's literal.
template <class Detail>
Detail* NewHistogramDetail(CDBHypothesis& header, int nCols, CDBCFLiteralSettings* pLiteral,
                           const COVAttribute& attribute) {
    auto* pDetail = new Detail;
    pDetail->SetID(Detail::NewID());
    pDetail->m_pHypothesis = &header;
    pDetail->m_nCols = nCols;
    pDetail->m_pLiteral = pLiteral;
    pDetail->m_nQuantityUpdateVer = attribute.GetRecord()->m_nUpdateVer;
    return pDetail;
}

} // namespace

HistogramTaskGeneration::HistogramTaskGeneration(COVTask& task) : ProcedureGenerationOf(task) {}

bool HistogramTaskGeneration::PrepareProcedure(std::string& strError) {
    COVTaskCF* pTask = nullptr;
    // FindParameters also sets pTask, which is used only after the null check.
    const CDBTaskCF* pProcedure = FindParameters(pTask, &COVTaskCF::GetProcedureRecord, "CF", strError);
    if (pProcedure == nullptr) {
        return false;
    }
    // The steps run in this order and the first to fail ends the preparation, leaving the later
    // ones undone.
    if (!PrepareCells(pProcedure->m_pAggregateType, pTask->GetAggregateAttribute(), m_generation.cells, strError) ||
        !AddFTCedent(kCondition, m_generation.condition, strError) ||
        !AddCFAttributes(*pTask, GetAttributeIndexer(), m_generation.histogramAttributes, m_literals, strError)) {
        return false;
    }
    TableQuantifiers::List(pTask->GetCFQuantifiers(), m_quantifiers);
    // Needs the quantifiers listed above: the least number of rows is derived from them and later
    // handed to the walk of conditions.
    m_generation.nLeastConditionRows = TableQuantifiers::LeastRows(
        m_quantifiers, [](const auto& quantifier) { return TableQuantifiers::OwnType(quantifier); },
        [](const CDBCFQuantifierSettings& record) { return TableQuantifiers::RowID(record.m_pHistogramValueType); },
        GetRecordCount());
    // The least rows bind counts only: a few rows may hold any sum, least or greatest value.
    if (!m_generation.cells.Counts()) {
        m_generation.nLeastConditionRows = 0;
    }
    GetRanges().Reset(m_quantifiers.size());
    // The test holds this and reads m_quantifiers and the ranges at each call, so the object must
    // stay in place until the run is over.
    m_generation.quantifiersHold = [this](const CCFCetnost& histogram, std::size_t nHistogram) {
        // Two steps lead to the attribute: with nHistogram 1 and histogramAttributes[1].nAttribute
        // 7, GetAttribute is asked for 7, not 1.
        const COVAttribute* pAttribute = GetAttribute(m_generation.histogramAttributes[nHistogram].nAttribute);
        return TableQuantifiers::AllHold(GetRanges(), m_quantifiers, [&](const COVCFQuantifierSettings& quantifier) {
            return quantifier.GetValue(histogram, pAttribute);
        });
    };
    return true;
}

bool HistogramTaskGeneration::InsertFound(long nFound, CDBHypothesis& header, const RecordInsert& insert) {
    const HistogramHypothesis& found = m_result.hypotheses.at(nFound);
    if (!InsertFTLiterals(header, kCondition, found.condition, insert)) {
        return false;
    }
    auto* pDetail = NewHistogramDetail<CDBHypothesisCF>(
        header, found.histogram.GetSize(), m_literals.at(found.nHistogram),
        *GetAttribute(m_generation.histogramAttributes[found.nHistogram].nAttribute));
    // The detail row goes in before its cells, which point to it; an insert that fails ends the
    // storing of this hypothesis.
    if (!insert(pDetail)) {
        return false;
    }
    // An attribute of three categories gives rows 0, 1 and 2; a cell of zero gets its row too.
    for (int c = 0; c < found.histogram.GetSize(); ++c) {
        if (!insert(new CDBCFFrequencyI(pDetail, c, static_cast<long>(found.histogram.GetAt(c))))) {
            return false;
        }
    }
    return true;
}

bool HistogramTaskGeneration::StoreRanges() {
    return TableQuantifiers::StoreRanges(GetRanges(), m_quantifiers);
}

HistogramPairTaskGeneration::HistogramPairTaskGeneration(COVTask& task) : ProcedureGenerationOf(task) {}

bool HistogramPairTaskGeneration::PrepareProcedure(std::string& strError) {
    COVTaskDC* pTask = nullptr;
    const CDBTaskDC* pProcedure = FindParameters(pTask, &COVTaskDC::GetDCProcedureRecord, "SDCF", strError);
    if (pProcedure == nullptr) {
        return false;
    }
    if (!PrepareCells(pProcedure->m_pAggregateType, pTask->GetAggregateAttribute(), m_generation.cells, strError) ||
        !AddSetPairCedents(m_generation, pProcedure->m_pSDConstructionType, pProcedure->m_bStrictDisjunction,
                           strError) ||
        !AddCFAttributes(*pTask, GetAttributeIndexer(), m_generation.histogramAttributes, m_literals, strError)) {
        return false;
    }
    TableQuantifiers::List(pTask->GetDCQuantifiers(), m_quantifiers);
    // The SDCF types 1 to 18 are those of CF.
    if (m_generation.cells.Counts()) {
        // Each set has its own least number of rows; with an aggregate in the cells both keep the
        // values they had.
        TableQuantifiers::LeastSetRows(
            m_quantifiers, [](long nType) { return nType; }, GetRecordCount(), m_generation.nLeastFirstSetRows,
            m_generation.nLeastSecondSetRows);
    }
    GetRanges().Reset(m_quantifiers.size());
    m_generation.quantifiersHold = [this](const CDCCetnost& pair, std::size_t nHistogram) {
        // Both histograms are of the same attribute, so one lookup serves the pair.
        const COVAttribute* pAttribute = GetAttribute(m_generation.histogramAttributes[nHistogram].nAttribute);
        return TableQuantifiers::AllHold(GetRanges(), m_quantifiers, [&](const COVDCQuantifierSettings& quantifier) {
            return quantifier.GetValue(pair, pAttribute);
        });
    };
    return true;
}

bool HistogramPairTaskGeneration::InsertFound(long nFound, CDBHypothesis& header, const RecordInsert& insert) {
    const HistogramPairHypothesis& found = m_result.hypotheses.at(nFound);
    if (!InsertSetPairLiterals(header, found.literals, insert)) {
        return false;
    }
    // One detail row serves both histograms, its column count being the categories of one, not of
    // both together.
    auto* pDetail = NewHistogramDetail<CDBHypothesisDC>(
        header, found.pair.GetSize(), m_literals.at(found.nHistogram),
        *GetAttribute(m_generation.histogramAttributes[found.nHistogram].nAttribute));
    if (!insert(pDetail)) {
        return false;
    }
    // With three categories this writes six rows: 0 to 2 for the first set, then 0 to 2 for the
    // second.
    for (const bool bSecond : {false, true}) {
        const CCFCetnost& histogram = bSecond ? found.pair.GetSecond() : found.pair.GetFirst();
        CDBCedentType* pCedentType = FindDBCedentType(bSecond ? kSecondSet : kFirstSet);
        for (int c = 0; c < histogram.GetSize(); ++c) {
            if (!insert(new CDBDCFrequencyI(pDetail, pCedentType, c, static_cast<long>(histogram.GetAt(c))))) {
                return false;
            }
        }
    }
    return true;
}
