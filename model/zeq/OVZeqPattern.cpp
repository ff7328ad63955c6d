/*
 * Creates, loads, copies and deletes a pattern together with its mappings and grid. Insert, Delete
 * and Clone go through these parts in a fixed order and stop at the first failure, so the order
 * decides what is left behind.
 */
#include "model/zeq/OVZeqPattern.h"

#include "model/OVMetabase.h"
#include "persist/data/DBZeq.h"
#include "persist/data/DBZeqPattern.h"

namespace {

// Stores a copy of each line for the target; false at the first that cannot be stored.
template <class Lines> bool InsertLineCopies(const Lines& lines, COVZeqPattern* pTarget) {
    for (int i = 0; i < lines.GetSize(); ++i) {
        if (InsertOrFree(lines.GetAt(i)->CreateCopy(pTarget)) == nullptr) {
            return false;
        }
    }
    return true;
}

} // namespace

COVZeqPattern::COVZeqPattern(CDBZeqPattern* pRecord) : COVZeqBaseOf(pRecord) {}

bool COVZeqPattern::Insert() {
    // The pattern's own record goes first because the mappings and grid lines are built on it.
    if (!COVZeqBaseOf::Insert() ||
        !InsertMissingMaps({ZeqMapAntecedent, ZeqMapSuccedent, ZeqMapCondition, ZeqMapQuantifier})) {
        return false;
    }
    const CSortOVAttributeGroupNameArray& groups = g_OVMetabase.GetAttributeGroups();
    for (int i = 0; i < groups.GetSize(); ++i) {
        // The loop index is the position of both lines, so three groups give rows 0, 1, 2 and
        // columns 0, 1, 2.
        if (InsertOrFree(new COVZeqPatternGridRow(this, groups.GetAt(i), i)) == nullptr ||
            InsertOrFree(new COVZeqPatternGridCol(this, groups.GetAt(i), i)) == nullptr) {
            return false;
        }
    }
    // The texts draw on the mappings, which exist only now, so the record inserted above has to be
    // stored a second time.
    UpdateTexts();
    return Update();
}

bool COVZeqPattern::Delete() {
    // The parts go before the pattern's row that they refer to, and a failure among them keeps
    // that row.
    return DeleteObjectArray(m_gridItems) && DeleteObjectArray(m_gridRows) && DeleteObjectArray(m_gridCols) &&
           DeleteObjectArray(GetMaps()) && COVZeqBaseOf::Delete();
}

bool COVZeqPattern::InitFromDB() {
    Attach();
    const CDBZeqPattern& record = *GetRecord();
    return LoadMaps() && InitModelObjects<COVZeqPatternGridRow>(this, record.m_gridRows) &&
           InitModelObjects<COVZeqPatternGridCol>(this, record.m_gridCols) &&
           InitModelObjects<COVZeqPatternGridItem>(this, record.m_gridItems);
}

COVZeqPattern* COVZeqPattern::Clone() {
    // The callback copies the mappings at record level; the grid lines are copied below from the
    // model, once the clone exists to receive them.
    CDBZeqPattern* pRecord = InsertRecordCopy(GetRecord()->CreateCopy(),
                                              [this](CDBZeqPattern& copy) { return copy.CopyMapsFrom(*GetRecord()); });
    if (pRecord == nullptr) {
        return nullptr;
    }
    auto* pClone = new COVZeqPattern(pRecord);
    if (!InitModelObject(pClone) || !InsertLineCopies(m_gridRows, pClone) || !InsertLineCopies(m_gridCols, pClone)) {
        return nullptr;
    }
    return pClone;
}

CSortObArray& COVZeqPattern::RootArray() const {
    return g_OVMetabase.GetZeqPatterns();
}
