#include "pooler/HistogramTaskGeneration.h"

#include "model/OVAttribute.h"
#include "model/tasks/OVTaskCF.h"
#include "persist/data/DBAttribute.h"
#include "persist/data/RecordMessages.h"
#include "persist/tasks/DBHypothesis.h"
#include "persist/tasks/DBHypothesisKL.h"
#include "persist/tasks/DBTask.h"
#include "persist/tasks/DBTaskCF.h"
#include "pooler/TableQuantifiers.h"

namespace {

constexpr long kCondition = 4;
constexpr long kCount = 1;

} // namespace

HistogramTaskGeneration::HistogramTaskGeneration(COVTask& task) : ProcedureGenerationOf(task) {}

bool HistogramTaskGeneration::PrepareProcedure(std::string& strError) {
    auto* pTask = dynamic_cast<COVTaskCF*>(&GetTask());
    const CDBTaskCF* pProcedure = pTask != nullptr ? pTask->GetProcedureRecord() : nullptr;
    if (pProcedure == nullptr) {
        strError = FormatRecordMessage("The task '%s' has no CF parameters", GetTask().GetRecord()->m_strName.c_str());
        return false;
    }
    if (TableQuantifiers::RowID(pProcedure->m_pAggregateType) != kCount) {
        strError = FormatRecordMessage("The task '%s' aggregates an attribute; the pooler counts rows only",
                                       GetTask().GetRecord()->m_strName.c_str());
        return false;
    }
    if (!AddFTCedent(kCondition, m_generation.condition, strError)) {
        return false;
    }
    const CSortOVSettingsOrderArray& cedents = pTask->GetCFCedents();
    for (int c = 0; c < cedents.GetSize(); ++c) {
        const auto* pCedent = static_cast<const COVCFCedentSettings*>(cedents.GetAt(c));
        for (int l = 0; l < pCedent->GetLiterals().GetSize(); ++l) {
            const COVCFLiteralSettings* pLiteral = pCedent->GetLiteralAt(l);
            if (pLiteral->GetAttribute() == nullptr) {
                strError = FormatRecordMessage("A literal of '%s' has no attribute", pCedent->GetRecord()->m_strName.c_str());
                return false;
            }
            const int nAttribute = AttributeIndex(pLiteral->GetAttribute(), strError);
            if (nAttribute < 0) {
                return false;
            }
            m_generation.histogramAttributes.push_back({nAttribute, pLiteral->GetRecord()->GetID()});
            m_literals.push_back(pLiteral->GetRecord());
        }
    }
    const CSortOVCFQuantifierSettingsOrderArray& quantifiers = pTask->GetCFQuantifiers();
    for (int q = 0; q < quantifiers.GetSize(); ++q) {
        m_quantifiers.push_back(quantifiers.GetQuantifierAt(q));
    }
    m_generation.nLeastConditionRows = TableQuantifiers::LeastRows(
        m_quantifiers, [](const CDBCFQuantifierSettings& record) {
            return TableQuantifiers::RowID(record.m_pHistogramValueType);
        },
        GetRecordCount());
    GetRanges().Reset(m_quantifiers.size());
    m_generation.quantifiersHold = [this](const CCFCetnost& histogram, std::size_t nHistogram) {
        const COVAttribute* pAttribute = GetAttribute(m_generation.histogramAttributes[nHistogram].nAttribute);
        return TableQuantifiers::AllHold(GetRanges(), m_quantifiers,
                                         [&](const COVCFQuantifierSettings& quantifier) {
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
    auto* pDetail = new CDBHypothesisCF;
    pDetail->SetID(CDBHypothesisCF::NewID());
    pDetail->m_pHypothesis = &header;
    pDetail->m_nCols = found.histogram.GetSize();
    pDetail->m_pLiteral = m_literals.at(found.nHistogram);
    pDetail->m_nQuantityUpdateVer =
        GetAttribute(m_generation.histogramAttributes[found.nHistogram].nAttribute)->GetRecord()->m_nUpdateVer;
    if (!insert(pDetail)) {
        return false;
    }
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
