/*
 * Keeps every row and column of a grid linked in two places at once: the sorted list of its group
 * and the background list of the attribute it stands for. One template serves both kinds of line,
 * and the overloads of LinesOf choose the group's list from the type of the line. A group
 * registers itself before it builds its lines from its record, and deletes its lines before
 * itself.
 */
#include "model/background/OVMutualDepGrid.h"

#include "model/OVMetabase.h"
#include "persist/data/DBAttribute.h"
#include "persist/data/DBBKRule.h"
#include "persist/data/DBMutualDep.h"

namespace {

// The second parameter is never read. Its type alone selects the overload, so passing this from
// the template yields the rows for a row and the columns for a column.
CSortOVMutualDepGridRowOrderArray& LinesOf(COVMutualDepGridGroup& group, const COVMutualDepGridRow*) {
    return group.GetRows();
}

CSortOVMutualDepGridColOrderArray& LinesOf(COVMutualDepGridGroup& group, const COVMutualDepGridCol*) {
    return group.GetCols();
}

} // namespace

// The record must not be null, since its m_pItem is read here. The attribute may be missing, which
// is why Attach and Detach test it before using it.
template <class Record, COVAttribute::EBackgroundList AttributeList>
COVMutualDepGridLineOf<Record, AttributeList>::COVMutualDepGridLineOf(COVMutualDepGridGroup* pGroup, Record* pRecord)
    : CDBWrap(pRecord), m_pGroup(pGroup),
      m_pAttribute(static_cast<COVAttribute*>(FindWrapByDBObject(g_OVMetabase.GetAttributes(), pRecord->m_pItem))) {}

template <class Record, COVAttribute::EBackgroundList AttributeList>
void COVMutualDepGridLineOf<Record, AttributeList>::Attach() {
    AddToModelArray(LinesOf(*m_pGroup, this), this);
    if (m_pAttribute != nullptr) {
        m_pAttribute->AddBackground(AttributeList, this);
    }
}

template <class Record, COVAttribute::EBackgroundList AttributeList>
void COVMutualDepGridLineOf<Record, AttributeList>::Detach() {
    RemoveFromModelArray(LinesOf(*m_pGroup, this), this);
    if (m_pAttribute != nullptr) {
        m_pAttribute->RemoveBackground(AttributeList, this);
    }
}

template <class Record, COVAttribute::EBackgroundList AttributeList>
bool COVMutualDepGridLineOf<Record, AttributeList>::IsValid() const {
    // The group is tested first because LinesOf dereferences it.
    return m_pGroup != nullptr && IsInModelArray(LinesOf(*m_pGroup, this), this);
}

// The member bodies are in this source, so other sources can link only with the two kinds of line
// instantiated here.
template class COVMutualDepGridLineOf<CDBMutualInfluenceGridRow, COVAttribute::GridRows>;
template class COVMutualDepGridLineOf<CDBMutualInfluenceGridCol, COVAttribute::GridColumns>;

template <class Line>
int CSortOVMutualDepGridLineOrderArray<Line>::Compare(const CObject* pElement, const CObject* pSought) const {
    const auto& first = *static_cast<const Line*>(pElement);
    const auto& second = *static_cast<const Line*>(pSought);
    // Order numbers 2 and 5 put the first line ahead; with 3 and 3 the lines themselves decide, by
    // identifier.
    return CompareByNumbers({{first.GetRecord()->m_nOrd, second.GetRecord()->m_nOrd}}, first, second);
}

template class CSortOVMutualDepGridLineOrderArray<COVMutualDepGridRow>;
template class CSortOVMutualDepGridLineOrderArray<COVMutualDepGridCol>;

COVMutualDepGridGroup::COVMutualDepGridGroup(CDBMutualInfluenceGridGroup* pRecord) : COVRootMember(pRecord) {}

bool COVMutualDepGridGroup::Delete() {
    // The chain stops at the first refusal, so the group's own record goes only after both lists
    // could be deleted.
    return DeleteObjectArray(m_rows) && DeleteObjectArray(m_cols) && COVRootMember::Delete();
}

bool COVMutualDepGridGroup::InitFromDB() {
    Attach();
    return InitModelObjects<COVMutualDepGridRow>(this, GetRecord()->m_rows) &&
           InitModelObjects<COVMutualDepGridCol>(this, GetRecord()->m_cols);
}

CDBMutualInfluenceGridGroup* COVMutualDepGridGroup::GetRecord() const {
    return static_cast<CDBMutualInfluenceGridGroup*>(GetDBObject());
}

CSortObArray& COVMutualDepGridGroup::RootArray() const {
    return g_OVMetabase.GetMutualDepGridGroups();
}
