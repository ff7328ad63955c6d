/*
 * Implements once the tasks of two procedures that differ only in their traits: storing, loading,
 * deleting and answering named parameters and arrays. Insert stores the task, its parameter row,
 * the default cedents and one quantifier per table, and marks the task valid last. InitFromDB goes
 * the other way and wraps the quantifiers held by the row. The row is reached through a member
 * pointer into the task record, which also tells the destructor whether the row was stored.
 */
#include "model/tasks/OVTaskFourFoldPair.h"

#include "base/AutoGuards.h"
#include "model/TagOVObjectMap.h"
#include "model/tasks/OVTaskAF.h"
#include "model/tasks/OVTaskDF.h"
#include "persist/codes/CodeTableLookups.h"

namespace {

// The code rows of the default quantifiers.
constexpr long kAFrequency = 20;
constexpr long kCompareAtLeast = 5;
constexpr long kAbsoluteNumber = 4;
constexpr double kDefaultThreshold = 20.0;
constexpr long kFirstTable = 1;
constexpr long kSecondTable = 2;

} // namespace

template <class Traits>
COVTaskFourFoldPairOf<Traits>::COVTaskFourFoldPairOf(const std::string& strName, COVTaskGroup* pTaskGroup,
                                                     COVDataTable* pDataTable)
    : COVTaskTop(strName, FindDBTaskSubType(Traits::kTaskSubType), pTaskGroup, pDataTable),
      m_pProcedure(new Procedure(Procedure::NewID(), GetRecord())) {}

// kTaskLink is a pointer to the record's member that holds this procedure's row, so the same code
// serves both procedures.
template <class Traits>
COVTaskFourFoldPairOf<Traits>::COVTaskFourFoldPairOf(CDBTask* pRecord)
    : COVTaskTop(pRecord), m_pProcedure(pRecord->*Procedure::kTaskLink) {}

template <class Traits> COVTaskFourFoldPairOf<Traits>::~COVTaskFourFoldPairOf() {
    // A stored row belongs to its table; one that never got there is the task's.
    if (m_pProcedure != nullptr && GetRecord() != nullptr && GetRecord()->*Procedure::kTaskLink != m_pProcedure) {
        delete m_pProcedure;
    }
}

template <class Traits> bool COVTaskFourFoldPairOf<Traits>::Insert() {
    const CTaskCreationScope creation;
    if (!COVTaskTop::Insert()) {
        return false;
    }
    if (!InsertProcedureRow(m_pProcedure)) {
        return false;
    }
    // Opened only now, so the log is not silenced here for the inserts of the task and its row,
    // only for those of the defaults.
    const CAutoOnOff quiet(&g_bActivityLogSuppressed);
    return InsertDefaultCedents(*this, Traits::kDefaultCedents, "Default Partial Cedent") &&
           InsertDefaultQuantifier(kFirstTable) && InsertDefaultQuantifier(kSecondTable) &&
           MarkValidWhenOutermost(*GetRecord());
}

template <class Traits> bool COVTaskFourFoldPairOf<Traits>::InsertDefaultQuantifier(long nSourceType) {
    auto* pQuantifier = new Quantifier(&m_quantifiers, GetRecord(), Traits::FindQuantifierType(kAFrequency),
                                       Traits::FindSourceType(nSourceType), FindDBCompareType(kCompareAtLeast),
                                       Traits::FindValueType(kAbsoluteNumber), 0, 0);
    // Must precede the insert, so that the threshold is stored with the quantifier.
    pQuantifier->GetRecord()->m_dValuePar = kDefaultThreshold;
    return InsertOrDrop(pQuantifier);
}

template <class Traits> bool COVTaskFourFoldPairOf<Traits>::Update() {
    const bool bUpdated = COVTaskTop::Update();
    // A parameter row that cannot be written does not fail the task's update.
    if (bUpdated && m_pProcedure != nullptr) {
        m_pProcedure->DBUpdate();
    }
    return bUpdated;
}

template <class Traits> bool COVTaskFourFoldPairOf<Traits>::Delete() {
    const CAutoOnOff beingDeleted(&GetRecord()->m_bBeingDeleted);
    // The quantifiers hang on the parameter row, so they go before it; a failure here leaves the
    // row and the task in place.
    if (!DeleteLastFirst(m_quantifiers)) {
        return false;
    }
    return DeleteProcedureRow(m_pProcedure) && COVTaskTop::Delete();
}

template <class Traits> bool COVTaskFourFoldPairOf<Traits>::CanDelete(bool bReport) {
    return COVTaskTop::CanDelete(bReport) && (m_pProcedure == nullptr || m_pProcedure->CanDelete(bReport));
}

template <class Traits>
bool COVTaskFourFoldPairOf<Traits>::GetParam(std::string& strText, std::string_view strName) {
    // A name the helper claims is answered with bAnswer, even when that is false; only other names
    // go on to the task base.
    if (bool bAnswer = false; GetProcedureParam(*this, m_pProcedure, strText, strName, bAnswer)) {
        return bAnswer;
    }
    return COVTaskTop::GetParam(strText, strName);
}

template <class Traits>
bool COVTaskFourFoldPairOf<Traits>::GetArray(CExtObArray*& pArray, std::string_view strName) {
    if (COVTaskTop::GetArray(pArray, strName)) {
        return true;
    }
    CTagOVObjectArrayMap arrays(Traits::kArrayTag);
    arrays.AddArray("Quantifier", &m_quantifiers);
    return arrays.FindArray(strName, pArray);
}

template <class Traits> bool COVTaskFourFoldPairOf<Traits>::InitFromDB() {
    // Here a missing parameter row fails the load, though by then the base's part has already been
    // loaded.
    if (!COVTaskTop::InitFromDB() || m_pProcedure == nullptr) {
        return false;
    }
    const auto& records = m_pProcedure->m_quantifiers;
    for (int i = 0; i < records.GetSize(); ++i) {
        if (!InitModelObject(new Quantifier(&m_quantifiers, records.GetAt(i)))) {
            return false;
        }
    }
    return true;
}

template <class Traits> bool COVTaskFourFoldPairOf<Traits>::RenumberSettingsOrder() {
    // Kept in a variable so that the quantifiers are renumbered even when the cedents fail.
    const bool bCedents = COVTaskTop::RenumberSettingsOrder();
    return RenumberSettingsList(m_quantifiers) && bCedents;
}

// The method bodies are visible only in this file, so each traits class needs its explicit
// instantiation here; a further one without it would fail to link.
template class COVTaskFourFoldPairOf<SAFTaskTraits>;
template class COVTaskFourFoldPairOf<SDFTaskTraits>;
