/*
 * Ties a hypothesis to its detail row and cells through insert, update, delete and load. The base
 * class acts first when storing and loading, and last when deleting, so the detail row never
 * outlives the hypothesis it hangs on. The procedure's class supplies FillNewDetail, LoadCells and
 * InsertCells, which are called from here at the right moment. The literal settings lead to the
 * attributes, from which names, versions and data columns are taken.
 */
#include "model/hypotheses/OVHypothesisDetail.h"

#include "model/OVAttribute.h"
#include "model/hypotheses/HypothesisDetailRow.h"
#include "model/tasks/OVCFCedentSettings.h"
#include "model/tasks/OVKLCedentSettings.h"
#include "persist/data/DBAttribute.h"
#include "persist/data/RecordTransaction.h"

namespace {

// Deletes the cells of the list, first to last, each freed; false when one could not be deleted.
template <class Cell> bool DeleteCellList(CSortDBChildArray<Cell>& cells) {
    return DeleteChildRows(cells);
}

// The overload for procedures with two sets of rows lets Delete() treat both cell layouts alike. A
// failure in the first set leaves the second untouched.
template <class Cell> bool DeleteCellList(CSetFrequencyLists<Cell>& cells) {
    return DeleteChildRows(cells.m_firstSet) && DeleteChildRows(cells.m_secondSet);
}

} // namespace

template <class D, class L, std::size_t N>
COVAttribute* COVHypothesisDetailOf<D, L, N>::GetLiteralAttribute(std::size_t nIndex) const {
    return m_literals[nIndex] != nullptr ? m_literals[nIndex]->GetAttribute() : nullptr;
}

template <class D, class L, std::size_t N>
std::string COVHypothesisDetailOf<D, L, N>::GetLiteralAttributeName(std::size_t nIndex) const {
    const COVAttribute* pAttribute = GetLiteralAttribute(nIndex);
    return pAttribute != nullptr ? pAttribute->GetLiteralName() : std::string("?");
}

template <class D, class L, std::size_t N>
std::int32_t COVHypothesisDetailOf<D, L, N>::GetCurrentVersion(std::size_t nIndex) const {
    const COVAttribute* pAttribute = GetLiteralAttribute(nIndex);
    return pAttribute != nullptr ? pAttribute->GetRecord()->m_nUpdateVer : 0;
}

template <class D, class L, std::size_t N>
bool COVHypothesisDetailOf<D, L, N>::IsUnchanged(std::size_t nIndex, std::int32_t nStoredVersion) const {
    // The attribute is tested by itself because GetCurrentVersion gives 0 without one, and a
    // stored version of 0 would otherwise pass as unchanged.
    return GetLiteralAttribute(nIndex) != nullptr && nStoredVersion == GetCurrentVersion(nIndex);
}

template <class D, class L, std::size_t N> bool COVHypothesisDetailOf<D, L, N>::Insert() {
    if (!COVHypothesis::Insert()) {
        return false;
    }
    bool bNew = false;
    Detail* pDetail = DetailRowOf<Detail>(GetRecord(), bNew);
    // Only a row made just now is filled; an existing one keeps the shape, literals and versions
    // it has.
    if (bNew) {
        FillNewDetail(*pDetail);
    }
    // The cells come second because they refer to the detail row, and they are not tried when that
    // row fails.
    return InsertDetailRow(pDetail, bNew) && InsertCells(*pDetail);
}

template <class D, class L, std::size_t N> bool COVHypothesisDetailOf<D, L, N>::Update() {
    if (!COVHypothesis::Update()) {
        return false;
    }
    if (Detail* pDetail = GetDetail()) {
        pDetail->DBUpdate();
    }
    return true;
}

template <class D, class L, std::size_t N> bool COVHypothesisDetailOf<D, L, N>::Delete() {
    if (Detail* pDetail = GetDetail()) {
        // Cells go before the row that owns them. If either step fails, the detail object and the
        // hypothesis both stay.
        if (!DeleteCellList(pDetail->m_frequencies) || !pDetail->DBDelete()) {
            return false;
        }
        CRecordTransaction::Dispose(pDetail);
    }
    return COVHypothesis::Delete();
}

template <class D, class L, std::size_t N> bool COVHypothesisDetailOf<D, L, N>::CanDelete(bool bReport) {
    Detail* pDetail = GetDetail();
    return COVHypothesis::CanDelete(bReport) && (pDetail == nullptr || pDetail->CanDelete(bReport));
}

template <class D, class L, std::size_t N> bool COVHypothesisDetailOf<D, L, N>::InitFromDB() {
    if (!COVHypothesis::InitFromDB()) {
        return false;
    }
    // Without a detail row the load still succeeds and LoadCells is not called.
    if (const Detail* pDetail = GetDetail()) {
        LoadCells(*pDetail);
    }
    return true;
}

template <class D, class L, std::size_t N>
int COVHypothesisDetailOf<D, L, N>::CompareDetail(const COVHypothesis& other) const {
    // A hypothesis of another kind gives null here and then counts as having order 0 for each
    // literal, just like a missing literal.
    const auto* pOther = dynamic_cast<const COVHypothesisDetailOf*>(&other);
    for (std::size_t i = 0; i < N; ++i) {
        const long nThis = m_literals[i] != nullptr ? m_literals[i]->GetOrder() : 0;
        const long nOther =
            pOther != nullptr && pOther->m_literals[i] != nullptr ? pOther->m_literals[i]->GetOrder() : 0;
        // The first difference decides: orders (2, 5) against (2, 3) are equal in the first place
        // and give 1 in the second.
        if (nThis != nOther) {
            return nThis < nOther ? -1 : 1;
        }
    }
    return 0;
}

template <class D, class L, std::size_t N>
void COVHypothesisDetailOf<D, L, N>::CollectDataColumns(CSortObArray& columns) const {
    COVHypothesis::CollectDataColumns(columns);
    for (std::size_t i = 0; i < N; ++i) {
        const COVAttribute* pAttribute = GetLiteralAttribute(i);
        if (COVDataColumn* pColumn = pAttribute != nullptr ? pAttribute->GetDataColumn() : nullptr) {
            // Two literals may use attributes of the same column, which must be listed once.
            columns.AddIfAbsent(pColumn);
        }
    }
}

// The method bodies are in this source file, so each combination in use has to be instantiated
// here; a new procedure needs a line of its own or it will not link.
template class COVHypothesisDetailOf<CDBHypothesisCF, COVCFLiteralSettings, 1>;
template class COVHypothesisDetailOf<CDBHypothesisDC, COVCFLiteralSettings, 1>;
template class COVHypothesisDetailOf<CDBHypothesisKL, COVKLLiteralSettings, 2>;
template class COVHypothesisDetailOf<CDBHypothesisDK, COVKLLiteralSettings, 2>;
