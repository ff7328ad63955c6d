#include "model/hypotheses/OVHypothesisHistogram.h"

#include "model/OVAttribute.h"
#include "model/hypotheses/OVHypothesisCF.h"
#include "model/hypotheses/OVHypothesisDC.h"
#include "model/tasks/OVTaskCF.h"
#include "persist/data/DBAttribute.h"
#include "persist/data/RecordTransaction.h"

template <class DetailRecord>
COVHypothesisHistogramOf<DetailRecord>::COVHypothesisHistogramOf(COVTaskTop* pTask, CDBHypothesis* pRecord)
    : COVHypothesis(pTask, pRecord) {
    if (const Detail* pDetail = GetDetail()) {
        m_pLiteral = FindLiteralSettingsByRecord<COVCFCedentSettings>(GetCFTask().GetCFCedents(), pDetail->m_pLiteral);
    }
}

template <class DetailRecord> const COVTaskCF& COVHypothesisHistogramOf<DetailRecord>::GetCFTask() const {
    return static_cast<const COVTaskCF&>(*GetTask());
}

template <class DetailRecord> COVAttribute* COVHypothesisHistogramOf<DetailRecord>::GetHistogramAttribute() const {
    return m_pLiteral != nullptr ? m_pLiteral->GetAttribute() : nullptr;
}

template <class DetailRecord> std::string COVHypothesisHistogramOf<DetailRecord>::GetHistogramAttributeName() const {
    const COVAttribute* pAttribute = GetHistogramAttribute();
    return pAttribute != nullptr ? pAttribute->GetLiteralName() : std::string("?");
}

template <class DetailRecord> bool COVHypothesisHistogramOf<DetailRecord>::IsAttributeUnchanged() const {
    const COVAttribute* pAttribute = GetHistogramAttribute();
    const Detail* pDetail = GetDetail();
    return pAttribute != nullptr && pDetail != nullptr &&
           pDetail->m_nQuantityUpdateVer == pAttribute->GetRecord()->m_nUpdateVer;
}

template <class DetailRecord> bool COVHypothesisHistogramOf<DetailRecord>::Insert() {
    if (!COVHypothesis::Insert()) {
        return false;
    }
    Detail* pDetail = GetDetail();
    const bool bNew = pDetail == nullptr;
    if (bNew) {
        pDetail = new Detail;
        pDetail->SetID(Detail::NewID());
        pDetail->m_pHypothesis = GetRecord();
        pDetail->m_nCols = GetColumnCount();
        pDetail->m_pLiteral = m_pLiteral != nullptr ? m_pLiteral->GetRecord() : nullptr;
        const COVAttribute* pAttribute = GetHistogramAttribute();
        pDetail->m_nQuantityUpdateVer = pAttribute != nullptr ? pAttribute->GetRecord()->m_nUpdateVer : 0;
    }
    if (!pDetail->DBInsert()) {
        // The row is forgotten: one made here was never in its table, a loaded one leaves it.
        if (bNew) {
            delete pDetail;
        } else {
            pDetail->DBDelete();
            CRecordTransaction::Dispose(pDetail);
        }
        return false;
    }
    return InsertCells(*pDetail);
}

template <class DetailRecord> bool COVHypothesisHistogramOf<DetailRecord>::Update() {
    if (!COVHypothesis::Update()) {
        return false;
    }
    if (Detail* pDetail = GetDetail()) {
        pDetail->DBUpdate();
    }
    return true;
}

template <class DetailRecord> bool COVHypothesisHistogramOf<DetailRecord>::Delete() {
    if (Detail* pDetail = GetDetail()) {
        if (!DeleteCells(*pDetail) || !pDetail->DBDelete()) {
            return false;
        }
        CRecordTransaction::Dispose(pDetail);
    }
    return COVHypothesis::Delete();
}

template <class DetailRecord> bool COVHypothesisHistogramOf<DetailRecord>::CanDelete(bool bReport) {
    Detail* pDetail = GetDetail();
    return COVHypothesis::CanDelete(bReport) && (pDetail == nullptr || pDetail->CanDelete(bReport));
}

template <class DetailRecord>
int COVHypothesisHistogramOf<DetailRecord>::CompareDetail(const COVHypothesis& other) const {
    const auto* pOther = dynamic_cast<const COVHypothesisHistogramOf*>(&other);
    const long nThis = m_pLiteral != nullptr ? m_pLiteral->GetOrder() : 0;
    const long nOther = pOther != nullptr && pOther->m_pLiteral != nullptr ? pOther->m_pLiteral->GetOrder() : 0;
    return nThis < nOther ? -1 : (nThis > nOther ? 1 : 0);
}

template <class DetailRecord>
void COVHypothesisHistogramOf<DetailRecord>::CollectDataColumns(CSortObArray& columns) const {
    COVHypothesis::CollectDataColumns(columns);
    if (const COVAttribute* pAttribute = GetHistogramAttribute()) {
        if (COVDataColumn* pColumn = pAttribute->GetDataColumn()) {
            columns.AddIfAbsent(pColumn);
        }
    }
}

template class COVHypothesisHistogramOf<CDBHypothesisCF>;
template class COVHypothesisHistogramOf<CDBHypothesisDC>;
