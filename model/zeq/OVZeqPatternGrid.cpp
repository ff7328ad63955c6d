/*
 * Links the rows, columns and cells of a pattern's grid to the pattern's arrays and to the
 * attribute groups of the model. Rows and columns share one template, in which the record type
 * alone selects the array a line lives in. Objects built from a record find their groups through
 * g_OVMetabase, so the attribute groups must be there before the grid is loaded. A cell also lists
 * its questions, and Delete releases these before the cell's own record goes.
 */
#include "model/zeq/OVZeqPatternGrid.h"

#include "model/OVAttributeGroup.h"
#include "model/OVMetabase.h"
#include "model/zeq/OVZeq.h"
#include "model/zeq/OVZeqPattern.h"
#include "persist/data/DBAttribute.h"
#include "persist/data/DBZeq.h"
#include "persist/data/DBZeqPattern.h"

namespace {

COVAttributeGroup* AttributeGroupWrapping(const CDBObject* pRecord) {
    return static_cast<COVAttributeGroup*>(FindWrapByDBObject(g_OVMetabase.GetAttributeGroups(), pRecord));
}

// The second parameter is never read; its type picks the overload, so the template's methods can
// pass "this" and get the rows or the columns.
CSortOVZeqPatternGridRowOrderArray& LinesOf(COVZeqPattern& pattern, const COVZeqPatternGridRow*) {
    return pattern.GetGridRows();
}

CSortOVZeqPatternGridColOrderArray& LinesOf(COVZeqPattern& pattern, const COVZeqPatternGridCol*) {
    return pattern.GetGridCols();
}

} // namespace

// The caller supplies the group, so no lookup is made, but both pointers are dereferenced for
// their records and must not be null.
template <class Record>
COVZeqPatternGridLineOf<Record>::COVZeqPatternGridLineOf(COVZeqPattern* pPattern, COVAttributeGroup* pGroup, long nOrd)
    : CDBWrap(new Record(Record::NewID(), pPattern->GetRecord(), pGroup->GetRecord(), nOrd)), m_pPattern(pPattern),
      m_pAttributeGroup(pGroup) {}

template <class Record>
COVZeqPatternGridLineOf<Record>::COVZeqPatternGridLineOf(COVZeqPattern* pPattern, Record* pRecord)
    : CDBWrap(pRecord), m_pPattern(pPattern), m_pAttributeGroup(AttributeGroupWrapping(pRecord->m_pItem)) {}

template <class Record> bool COVZeqPatternGridLineOf<Record>::IsValid() const {
    return IsInModelArray(LinesOf(*m_pPattern, this), this);
}

template <class Record> void COVZeqPatternGridLineOf<Record>::Attach() {
    AddToModelArray(LinesOf(*m_pPattern, this), this);
}

template <class Record> void COVZeqPatternGridLineOf<Record>::Detach() {
    RemoveFromModelArray(LinesOf(*m_pPattern, this), this);
}

template <class Record>
COVZeqPatternGridLineOf<Record>* COVZeqPatternGridLineOf<Record>::CreateCopy(COVZeqPattern* pTarget) const {
    return new COVZeqPatternGridLineOf(pTarget, m_pAttributeGroup, GetRecord()->m_nOrd);
}

template class COVZeqPatternGridLineOf<CDBZeqPatternGridRow>;
template class COVZeqPatternGridLineOf<CDBZeqPatternGridCol>;

template <class Line>
int CSortOVZeqPatternGridLineOrderArray<Line>::Compare(const CObject* pElement, const CObject* pSought) const {
    const auto& first = *static_cast<const Line*>(pElement);
    const auto& second = *static_cast<const Line*>(pSought);
    return CompareByNumbers({{first.GetRecord()->m_nOrd, second.GetRecord()->m_nOrd}}, first, second);
}

template class CSortOVZeqPatternGridLineOrderArray<COVZeqPatternGridRow>;
template class CSortOVZeqPatternGridLineOrderArray<COVZeqPatternGridCol>;

COVZeqPatternGridItem::COVZeqPatternGridItem(COVZeqPattern* pPattern, CDBZeqPatternGridItem* pRecord)
    : CDBWrap(pRecord), m_pPattern(pPattern), m_pRowGroup(AttributeGroupWrapping(pRecord->m_pRowGroup)),
      m_pColGroup(AttributeGroupWrapping(pRecord->m_pColGroup)) {
    // The cell only refers to its questions; an owning array would free them along with the cell.
    m_questions.SetOwning(false);
}

bool COVZeqPatternGridItem::Delete() {
    // The loop ends only if SetGridItem(nullptr) takes the question out of m_questions, so a
    // change there must keep that. Taking the last entry each time means no index shifts under the
    // loop. When an update fails, the questions already released stay released and the cell's
    // record is kept.
    while (m_questions.GetSize() > 0) {
        COVZeq* pZeq = m_questions.GetAt(m_questions.GetSize() - 1);
        pZeq->SetGridItem(nullptr);
        // A stored question that still named the deleted cell would stop the next load of the metabase.
        if (!pZeq->Update()) {
            return false;
        }
    }
    return CDBWrap::Delete();
}

bool COVZeqPatternGridItem::IsValid() const {
    return IsInModelArray(m_pPattern->GetGridItems(), this);
}

void COVZeqPatternGridItem::Attach() {
    AddToModelArray(m_pPattern->GetGridItems(), this);
}

void COVZeqPatternGridItem::Detach() {
    RemoveFromModelArray(m_pPattern->GetGridItems(), this);
}

CDBZeqPatternGridItem* COVZeqPatternGridItem::GetRecord() const {
    return static_cast<CDBZeqPatternGridItem*>(GetDBObject());
}

void COVZeqPatternGridItem::AddQuestion(COVZeq* pZeq) {
    AddToModelArray(m_questions, pZeq);
}

void COVZeqPatternGridItem::RemoveQuestion(const COVZeq* pZeq) {
    RemoveFromModelArray(m_questions, pZeq);
}

COVZeqPatternGridItem* COVZeqPatternGridItem::CloneFor(COVZeqPattern* pPattern, COVAttributeGroup* pRowGroup) const {
    // A null row group gives a record without one, while the column group is taken over from this
    // cell's record. The constructor then looks up both wraps from the new record.
    CDBZeqPatternGridItem* pRecord = GetRecord()->CreateCopy(
        pPattern->GetRecord(), pRowGroup != nullptr ? pRowGroup->GetRecord() : nullptr, GetRecord()->m_pColGroup);
    return new COVZeqPatternGridItem(pPattern, pRecord);
}
