/*
 * Loads, copies and deletes cases and steers their generation state, which lives in the record and
 * is stored through Update. StartGeneration takes the lock for case generation and EndGeneration
 * gives it back, with the status setters used in between. Loading a case registers it and then
 * builds its parts, while the best cases of its presets are resolved in a separate step, because a
 * preset may need a case that is loaded later.
 */
#include "model/contravo/OVCTCase.h"

#include "base/ClockSource.h"
#include "base/MessageBoxes.h"
#include "base/QuietMode.h"
#include "model/OVDataTable.h"
#include "model/OVMetabase.h"
#include "model/OVUser.h"
#include "persist/DBMetabase.h"
#include "persist/data/DBContravo.h"
#include "persist/data/DBDataTable.h"
#include "persist/data/DBUser.h"

namespace {

CSortDBParamsMBArray& Params() {
    return GetMainMetabase().GetParams();
}

} // namespace

COVCTCase::COVCTCase(CDBCTCase* pRecord)
    : COVRootMember(pRecord),
      m_pDataTable(static_cast<COVDataTable*>(FindWrapByDBObject(g_OVMetabase.GetDataTables(), pRecord->m_pDataTable))),
      m_pUser(static_cast<COVUser*>(FindWrapByDBObject(g_OVMetabase.GetUsers(), pRecord->m_pUser))) {}

bool COVCTCase::Delete() {
    // The stamp goes first: a store that refuses it has been told of no change, and the case stays whole.
    if (!SetLastMetaCTCaseChangeNow() || !DeleteLastFirst(m_charibs) || !DeleteLastFirst(m_tasksInCase) ||
        !DeleteLastFirst(m_dataPresets) || !COVRootMember::Delete()) {
        return false;
    }
    return true;
}

bool COVCTCase::InitFromDB() {
    Attach();
    return COVCTCharib::LoadAllOfCase(this) && COVCTTaskInCase::LoadAllOfCase(this) &&
           COVCTDataPreset::LoadAllOfCase(this);
}

COVCTCase* COVCTCase::Clone() {
    // The copy is stored as records first and then turned into an object the way a loaded case is,
    // so both go through the same initialisation.
    CDBCTCase* pRecord = InsertRecordCopy(GetRecord()->CreateCopy(),
                                          [this](CDBCTCase& copy) { return copy.CopyChildren(*GetRecord()); });
    if (pRecord == nullptr) {
        return nullptr;
    }
    auto* pClone = new COVCTCase(pRecord);
    // The presets of the copy are resolved here because InitFromDB only loads them.
    if (!InitModelObject(pClone) || !COVCTDataPreset::ResolveBestCases(pClone->m_dataPresets)) {
        return nullptr;
    }
    return pClone;
}

bool COVCTCase::IsDataTableValid() {
    return m_pDataTable != nullptr && m_pDataTable->CheckInitialised();
}

bool COVCTCase::CanStartGeneration() const {
    const std::int32_t nStatus = GetRecord()->m_nCaseGenerationStatus;
    // The test relies on Waiting to Interrupted being the unbroken range 1 to 4: status 0 may
    // start, 1, 2, 3 and 4 may not, and a number outside the enumeration, such as 5, may.
    return nStatus < Waiting || nStatus > Interrupted;
}

bool COVCTCase::DiscardResults() {
    // Tested before the question, so that the user is not asked to confirm a change that would be
    // refused anyway.
    if (IsGenerationPending()) {
        ReportErrorMessage("No change is allowed while the CTCase is running!");
        return false;
    }
    // Both No and Cancel keep the results; in quiet mode the question is skipped and counts as
    // agreed.
    if (!g_bQuietMode && AskYesNoCancel("Do you really want to discard results of previous evolution?") != IDYES) {
        return false;
    }
    COVCTTaskInCase::ResetResults(m_tasksInCase);
    return SetGenerationStatus(NotGenerated);
}

bool COVCTCase::IsGenerationPending() const {
    const std::int32_t nStatus = GetRecord()->m_nCaseGenerationStatus;
    return nStatus == Waiting || nStatus == Running;
}

bool COVCTCase::CanLockGeneration() {
    // This is the very call with which StartGeneration takes the lock, not a separate query.
    return Params().LockCTCaseGeneration(GetID());
}

bool COVCTCase::StartGeneration() {
    if (!Params().LockCTCaseGeneration(GetID())) {
        return false;
    }
    Params().RefreshCTCaseGenLock(GetID());
    CDBCTCase& record = *GetRecord();
    // The three old values are kept so that a refused Update can put the record in memory back in
    // step with the store.
    const std::int32_t nStatus = record.m_nCaseGenerationStatus;
    const SDateTime startTime = record.m_GenerationStartTime;
    const std::int32_t nTotalTime = record.m_nGenerationTotalTime;
    record.m_nCaseGenerationStatus = Waiting;
    record.m_GenerationStartTime = GetClockDateTime();
    record.m_nGenerationTotalTime = 0;
    // A start that was not stored would hold the lock for a case that nobody generates.
    if (!Update()) {
        record.m_nCaseGenerationStatus = nStatus;
        record.m_GenerationStartTime = startTime;
        record.m_nGenerationTotalTime = nTotalTime;
        Params().UnlockCTCaseGeneration();
        return false;
    }
    return true;
}

// Stores whatever status the record holds at this moment, so the final status has to be set
// beforehand. The lock is released last and whatever the two steps before it answer, so a refused
// store does not keep other cases from generating.
void COVCTCase::EndGeneration() {
    Update();
    SetLastMetaCTCaseChangeNow();
    Params().UnlockCTCaseGeneration();
}

bool COVCTCase::SetGenerationRunning() {
    // The change stamp is renewed only once the status is stored. Going to waiting or back to not
    // generated does not renew it here.
    return SetGenerationStatus(Running) && SetLastMetaCTCaseChangeNow();
}

bool COVCTCase::SetGenerationWaiting() {
    return SetGenerationStatus(Waiting);
}

bool COVCTCase::ResetGenerationStatus() {
    return SetGenerationStatus(NotGenerated);
}

CDBCTCase* COVCTCase::GetRecord() const {
    return static_cast<CDBCTCase*>(GetDBObject());
}

// With no cases loaded the answer is true.
bool COVCTCase::ResolveAllDataPresets() {
    const CSortOVCTCaseNameArray& cases = g_OVMetabase.GetCTCases();
    for (int i = 0; i < cases.GetSize(); ++i) {
        if (!COVCTDataPreset::ResolveBestCases(cases.GetAt(i)->m_dataPresets)) {
            return false;
        }
    }
    return true;
}

CSortObArray& COVCTCase::RootArray() const {
    return g_OVMetabase.GetCTCases();
}

bool COVCTCase::SetGenerationStatus(EGenerationStatus status) {
    // The record keeps the new status even when Update refuses it; only StartGeneration restores
    // the old one.
    GetRecord()->m_nCaseGenerationStatus = status;
    return Update();
}
