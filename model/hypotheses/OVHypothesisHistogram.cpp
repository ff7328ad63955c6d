/*
 * Ties a histogram hypothesis to the task's literal that its detail row names, and records the
 * attribute's version in new detail rows so that a later redefinition can be noticed.
 */
#include "model/hypotheses/OVHypothesisHistogram.h"

#include "model/tasks/OVTaskCF.h"

template <class DetailRecord>
COVHypothesisHistogramOf<DetailRecord>::COVHypothesisHistogramOf(COVTaskTop* pTask, CDBHypothesis* pRecord)
    : COVHypothesisDetailOf<DetailRecord, COVCFLiteralSettings, 1>(pTask, pRecord) {
    // Without a detail row no literal is set here.
    if (const Detail* pDetail = this->GetDetail()) {
        this->SetLiteral(
            0, FindLiteralSettingsByRecord<COVCFCedentSettings>(GetCFTask().GetCFCedents(), pDetail->m_pLiteral));
    }
}

template <class DetailRecord> const COVTaskCF& COVHypothesisHistogramOf<DetailRecord>::GetCFTask() const {
    // The cast is unchecked: the task must be a COVTaskCF.
    return static_cast<const COVTaskCF&>(*this->GetTask());
}

template <class DetailRecord> bool COVHypothesisHistogramOf<DetailRecord>::IsAttributeUnchanged() const {
    const Detail* pDetail = this->GetDetail();
    // A hypothesis without a detail row counts as changed.
    return pDetail != nullptr && this->IsUnchanged(0, pDetail->m_nQuantityUpdateVer);
}

template <class DetailRecord> void COVHypothesisHistogramOf<DetailRecord>::FillNewDetail(Detail& detail) const {
    detail.m_nCols = GetColumnCount();
    detail.m_pLiteral = this->GetLiteralRecord(0);
    detail.m_nQuantityUpdateVer = this->GetCurrentVersion(0);
}

// The member definitions live in this source file, so each further record type needs its own
// instantiation here.
template class COVHypothesisHistogramOf<CDBHypothesisCF>;
template class COVHypothesisHistogramOf<CDBHypothesisDC>;
