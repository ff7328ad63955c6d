#include "model/OVTask.h"

#include "base/AppLog.h"
#include "base/Calendar.h"
#include "base/ClockSource.h"
#include "base/MessageBoxes.h"
#include "base/QuietMode.h"
#include "base/Version.h"
#include "model/OVValidator.h"
#include "persist/DBMetabase.h"
#include "persist/data/RecordMessages.h"
#include "persist/tasks/DBTask.h"

// The run bracket: the generic part of checking, starting, finishing and failing a generation of the task. The
// generation lock in the metabase's parameters keeps two programs from generating at once; it is held from a
// successful start until the end of the run.

namespace {

CSortDBParamsMBArray& Params() {
    return GetMainMetabase().GetParams();
}

} // namespace

void COVTask::NoteGenerationMsg(const std::string& strMessage) {
    WriteAppLog(strMessage);
    std::string& strMessages = GetRecord()->m_strGenerationMsg;
    if (!strMessages.empty()) {
        strMessages += "; ";
    }
    strMessages += strMessage;
    Update();
}

void COVTask::AddGenerationMsg(const std::string& strMessage) {
    NoteGenerationMsg(strMessage);
    if (!g_bQuietMode) {
        ShowErrorMessage(strMessage);
    }
}

void COVTask::AddGenerationMsgChecked(const std::string& strMessage, COVValidator& validator) {
    NoteGenerationMsg(strMessage);
    validator.AddError(strMessage);
    if (!g_bQuietMode && !validator.m_bCollecting) {
        ShowErrorMessage(strMessage);
    }
}

std::string COVTask::AlreadyRunningText() const {
    return FormatRecordMessage("The task is already running (%d, %s)", GetID(), GetName().c_str());
}

bool COVTask::CheckGenerovani(COVValidator& validator) {
    GetRecord()->m_strGenerationMsg.clear();
    if (!Params().LockTaskGeneration(GetID())) {
        AddGenerationMsgChecked(AlreadyRunningText(), validator);
        return false;
    }
    if (GetRecord()->m_bDisabledFlag) {
        AddGenerationMsgChecked(FormatRecordMessage("Task '%s' is disabled!", GetName().c_str()), validator);
        // A check that collects goes on over the other tasks; the message is among its errors.
        return validator.m_bCollecting;
    }
    return true;
}

bool COVTask::InitGenerovani(int nPlatformType) {
    if (!Params().LockTaskGeneration(GetID())) {
        AddGenerationMsg(AlreadyRunningText());
        return false;
    }
    Params().RefreshTaskGenLock(GetID());
    m_bGenerating = true;
    CDBTask& task = *GetRecord();
    task.m_nTaskGenerationStatus = TaskGenerationStatus::Running;
    task.m_bHypothesisGenerated = false;
    task.m_bGenerationInterrupted = false;
    task.m_nGenerationPlatformType = nPlatformType;
    task.m_nGridProjectStatus = 1;
    task.m_nGenerationNrOfTests = 0;
    task.m_nGenerationNrOfTestsHi = 0;
    task.m_nGridStreamedResultsCount = 0;
    task.m_GenerationStartTime = GetClockDateTime();
    task.m_nGenerationTotalTime = 0;
    ++task.m_nGenerationIterationIndex;
    // A start that was not stored would leave the pooler's readers believing the task idle, under a lock that
    // nobody releases.
    if (!Update()) {
        m_bGenerating = false;
        Params().UnlockTaskGeneration();
        return false;
    }
    return true;
}

void COVTask::DoneGenerovani() {
    CDBTask& task = *GetRecord();
    task.m_nTaskGenerationStatus =
        task.m_bGenerationInterrupted ? TaskGenerationStatus::Interrupted : TaskGenerationStatus::Solved;
    task.m_bHypothesisGenerated = true;
    m_bGenerating = false;
    task.m_strGenerationVersionTag = kProgramVersionTag;
    task.m_nGridProjectStatus = 3;
    Update();
    SetLastMetaTaskChangeNow();
    SetLastMetaControlPanelChangeNow();
    Params().UnlockTaskGeneration();
}

void COVTask::UpdateAndUnlock() {
    Update();
    Params().UnlockTaskGeneration();
}

bool COVTask::UpdateGenerationTotalTime() {
    if (!Params().LockTaskGeneration(GetID())) {
        return false;
    }
    Params().RefreshTaskGenLock(GetID());
    CDBTask& task = *GetRecord();
    task.m_nGenerationTotalTime =
        static_cast<std::int32_t>(SecondsBetween(task.m_GenerationStartTime, GetClockDateTime()) * 1000);
    return true;
}

void COVTask::SetGenerationWaiting(int nPlatformType) {
    CDBTask& task = *GetRecord();
    task.m_nTaskGenerationStatus = TaskGenerationStatus::Waiting;
    task.m_bHypothesisGenerated = false;
    task.m_bGenerationInterrupted = false;
    task.m_nGenerationPlatformType = nPlatformType;
    Update();
    SetLastMetaTaskChangeNow();
    SetLastMetaControlPanelChangeNow();
}

void COVTask::SetGenerationFailed() {
    CDBTask& task = *GetRecord();
    task.m_nTaskGenerationStatus = TaskGenerationStatus::Failed;
    task.m_bHypothesisGenerated = false;
    task.m_bGenerationInterrupted = false;
    if (task.m_nGridProjectIDNumber >= 0) {
        task.m_nGridProjectStatus = 0;
    }
    Update();
}
