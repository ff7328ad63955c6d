/*
 * Keeps an analytic question in step with its stored record and with the pattern grid cell it may
 * belong to. The constructor looks the cell up among the patterns already loaded, so patterns have
 * to be in the model before the questions that refer to them. Insert works in stages: row,
 * mappings from the cell's pattern, missing roles, and last the texts built from those mappings.
 */
#include "model/zeq/OVZeq.h"

#include "model/OVMetabase.h"
#include "model/zeq/OVZeqPattern.h"
#include "model/zeq/OVZeqPatternGrid.h"
#include "persist/data/DBZeq.h"
#include "persist/data/DBZeqPattern.h"

namespace {

COVZeqPatternGridItem* GridItemWrapping(const CDBZeqPatternGridItem* pRecord) {
    if (pRecord == nullptr) {
        return nullptr;
    }
    // With the pattern not loaded the result is null, and the question then behaves like one
    // without a cell.
    auto* pPattern =
        static_cast<COVZeqPattern*>(FindWrapByDBObject(g_OVMetabase.GetZeqPatterns(), pRecord->m_pPattern));
    return pPattern != nullptr
               ? static_cast<COVZeqPatternGridItem*>(FindWrapByDBObject(pPattern->GetGridItems(), pRecord))
               : nullptr;
}

} // namespace

COVZeq::COVZeq(CDBZeq* pRecord) : COVZeqBaseOf(pRecord), m_pGridItem(GridItemWrapping(pRecord->m_pGridItem)) {}

bool COVZeq::Insert() {
    if (!COVZeqBaseOf::Insert()) {
        return false;
    }
    if (m_pGridItem != nullptr) {
        const CSortOVZeqPatternMapOrderArray& patternMaps = m_pGridItem->GetPattern()->GetMaps();
        for (int i = 0; i < patternMaps.GetSize(); ++i) {
            if (InsertOrFree(new COVZeqMap(this, *patternMaps.GetAt(i), *m_pGridItem)) == nullptr) {
                return false;
            }
        }
    }
    // Runs after the pattern's mappings, so that only roles the pattern did not supply are added.
    if (!InsertMissingMaps({ZeqMapAntecedent, ZeqMapSuccedent, ZeqMapQuantifier})) {
        return false;
    }
    // The texts need the mappings, hence the second write of the row. An unresolved tag does not
    // fail the insert; its error line becomes the mapped text.
    UpdateTexts();
    return Update();
}

bool COVZeq::Delete() {
    return DeleteLastFirst(GetMaps()) && COVZeqBaseOf::Delete();
}

void COVZeq::Attach() {
    COVZeqBaseOf::Attach();
    if (m_pGridItem != nullptr) {
        m_pGridItem->AddQuestion(this);
    }
}

void COVZeq::Detach() {
    if (m_pGridItem != nullptr) {
        m_pGridItem->RemoveQuestion(this);
    }
    COVZeqBaseOf::Detach();
}

bool COVZeq::InitFromDB() {
    Attach();
    return LoadMaps();
}

COVZeq* COVZeq::Clone() {
    CDBZeq* pRecord =
        InsertRecordCopy(GetRecord()->CreateCopy(), [this](CDBZeq& copy) { return copy.CopyMapsFrom(*GetRecord()); });
    if (pRecord == nullptr) {
        return nullptr;
    }
    auto* pClone = new COVZeq(pRecord);
    return InitModelObject(pClone) ? pClone : nullptr;
}

void COVZeq::SetGridItem(COVZeqPatternGridItem* pGridItem) {
    if (pGridItem == m_pGridItem) {
        return;
    }
    // Must precede the assignment, since Detach takes the question out of whatever cell
    // m_pGridItem still names.
    Detach();
    m_pGridItem = pGridItem;
    GetRecord()->SetGridItem(pGridItem != nullptr ? pGridItem->GetRecord() : nullptr);
    Attach();
}

CSortObArray& COVZeq::RootArray() const {
    return g_OVMetabase.GetZeqs();
}
