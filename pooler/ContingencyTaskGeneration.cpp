#include "pooler/ContingencyTaskGeneration.h"

#include "model/OVAttribute.h"
#include "model/tasks/OVTaskKL.h"
#include "persist/data/DBAttribute.h"
#include "persist/data/RecordMessages.h"
#include "persist/tasks/DBHypothesis.h"
#include "persist/tasks/DBHypothesisKL.h"
#include "persist/tasks/DBTask.h"
#include "persist/tasks/DBTaskKL.h"
#include "pooler/TableQuantifiers.h"

namespace {

constexpr long kCondition = 4;
constexpr long kCount = 1;

} // namespace

ContingencyTaskGeneration::ContingencyTaskGeneration(COVTask& task) : ProcedureGenerationOf(task) {}

bool ContingencyTaskGeneration::AddKLAttributes(const CSortOVSettingsOrderArray& cedents,
                                                std::vector<TableAttribute>& attributes,
                                                std::vector<CDBKLLiteralSettings*>& literals, std::string& strError) {
    for (int c = 0; c < cedents.GetSize(); ++c) {
        const auto* pCedent = static_cast<const COVKLCedentSettings*>(cedents.GetAt(c));
        for (int l = 0; l < pCedent->GetLiterals().GetSize(); ++l) {
            const COVKLLiteralSettings* pLiteral = pCedent->GetLiteralAt(l);
            if (pLiteral->GetAttribute() == nullptr) {
                strError = FormatRecordMessage("A literal of '%s' has no attribute",
                                               pCedent->GetRecord()->m_strName.c_str());
                return false;
            }
            const int nAttribute = AttributeIndex(pLiteral->GetAttribute(), strError);
            if (nAttribute < 0) {
                return false;
            }
            attributes.push_back({nAttribute, pLiteral->GetRecord()->GetID()});
            literals.push_back(pLiteral->GetRecord());
        }
    }
    return true;
}

bool ContingencyTaskGeneration::PrepareProcedure(std::string& strError) {
    auto* pTask = dynamic_cast<COVTaskKL*>(&GetTask());
    const CDBTaskKL* pProcedure = pTask != nullptr ? pTask->GetProcedureRecord() : nullptr;
    if (pProcedure == nullptr) {
        strError = FormatRecordMessage("The task '%s' has no KL parameters", GetTask().GetRecord()->m_strName.c_str());
        return false;
    }
    if (TableQuantifiers::RowID(pProcedure->m_pAggregateType) != kCount) {
        strError = FormatRecordMessage("The task '%s' aggregates an attribute; the pooler counts rows only",
                                       GetTask().GetRecord()->m_strName.c_str());
        return false;
    }
    if (!AddFTCedent(kCondition, m_generation.condition, strError) ||
        !AddKLAttributes(pTask->GetKLRowCedents(), m_generation.rowAttributes, m_rowLiterals, strError) ||
        !AddKLAttributes(pTask->GetKLColCedents(), m_generation.colAttributes, m_colLiterals, strError)) {
        return false;
    }
    const CSortOVKLQuantifierSettingsOrderArray& quantifiers = pTask->GetKLQuantifiers();
    for (int q = 0; q < quantifiers.GetSize(); ++q) {
        m_quantifiers.push_back(quantifiers.GetQuantifierAt(q));
    }
    m_generation.nLeastConditionRows = TableQuantifiers::LeastRows(
        m_quantifiers, [](const CDBKLQuantifierSettings& record) {
            return TableQuantifiers::RowID(record.m_pKLTableValueType);
        },
        GetRecordCount());
    GetRanges().Reset(m_quantifiers.size());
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
    auto* pDetail = new CDBHypothesisKL;
    pDetail->SetID(CDBHypothesisKL::NewID());
    pDetail->m_pHypothesis = &header;
    pDetail->m_nRows = found.table.GetRowCount();
    pDetail->m_nCols = found.table.GetColCount();
    pDetail->m_pRowLiteral = m_rowLiterals.at(found.nRow);
    pDetail->m_pColLiteral = m_colLiterals.at(found.nCol);
    pDetail->m_nQuantityRowUpdateVer =
        GetAttribute(m_generation.rowAttributes[found.nRow].nAttribute)->GetRecord()->m_nUpdateVer;
    pDetail->m_nQuantityColUpdateVer =
        GetAttribute(m_generation.colAttributes[found.nCol].nAttribute)->GetRecord()->m_nUpdateVer;
    if (!insert(pDetail)) {
        return false;
    }
    for (int r = 0; r < found.table.GetRowCount(); ++r) {
        for (int c = 0; c < found.table.GetColCount(); ++c) {
            if (!insert(new CDBKLFrequencyI(pDetail, r, c, static_cast<long>(found.table.GetAt(r, c))))) {
                return false;
            }
        }
    }
    return true;
}

bool ContingencyTaskGeneration::StoreRanges() {
    return TableQuantifiers::StoreRanges(GetRanges(), m_quantifiers);
}
