#include "pooler/PoolerRun.h"

#include "base/AppLog.h"
#include "base/QuietMode.h"
#include "base/TickDoba.h"
#include "base/TimeLog.h"
#include "model/OVMetabase.h"
#include "model/OVTask.h"
#include "model/OVValidator.h"
#include "persist/DBMetabase.h"
#include "persist/MetabaseLoadOptions.h"
#include "persist/SortDBParamsMBArray.h"
#include "persist/data/RecordMessages.h"
#include "persist/tasks/DBTask.h"
#include "platform/odbc/OdbcConnectionString.h"
#include "pooler/FTTaskGeneration.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

constexpr long kFourFoldTaskType = 1;
constexpr auto kLockRetryInterval = std::chrono::milliseconds(250);

// The command line carries the password masked; the launcher hands it over in the environment.
std::string ConnectWithPassword(const std::string& strConnect) {
    const char* pszPassword = std::getenv(kPoolerPasswordVariable);
    return pszPassword != nullptr ? ReplacePasswordValues(strConnect, pszPassword) : strConnect;
}

bool OpenMetabase(const PoolerOptions& options) {
    CDBMetabase& metabase = GetMainMetabase();
    const std::string strConnect = ConnectWithPassword(options.strConnect);
    metabase.SetUseConnectionString(options.bConnectionString);
    metabase.SetConnectionString(options.bConnectionString ? strConnect : std::string());
    metabase.SetConnect(options.bConnectionString ? std::string() : strConnect);
    if (!metabase.DBInit()) {
        return false;
    }
    g_LoadOptions.LoadSource = true;
    g_LoadOptions.LoadMain = true;
    g_LoadOptions.LoadTaskDescription = true;
    return g_OVMetabase.LoadData();
}

COVTask* FindTask(long nTaskID) {
    CSortOVTaskNameArray& tasks = g_OVMetabase.GetAllTasks();
    for (int i = 0; i < tasks.GetSize(); ++i) {
        if (tasks.GetAt(i)->GetID() == nTaskID) {
            return tasks.GetAt(i);
        }
    }
    return nullptr;
}

// The message joins the task's messages, the task is stored as failed and the lock goes.
int Fail(COVTask& task, const std::string& strMessage) {
    task.AddGenerationMsg(strMessage);
    task.SetGenerationFailed();
    task.UpdateAndUnlock();
    return 1;
}

void TimePart(const char* pszName, CTickDoba& stopwatch) {
    stopwatch.Stop();
    TimeLogElapsed(pszName, stopwatch);
    stopwatch.Start();
}

// Only a task that waits for a pooler is taken, or one stored as running whose pooler is gone (its lock went
// stale, or this pooler could not have taken it); one already run is left as it is.
bool IsWaitingForAPooler(const CDBTask& record) {
    return record.IsGenerationRequested() || record.IsGenerationWaiting() || record.IsGenerationRunning();
}

// The lock is taken quietly before the run bracket takes it again (it is this program's then): a pooler that
// loses the race leaves the task alone instead of storing its own, stale view of it. One generation runs in a
// metabase at a time, so a pooler started for another task than the running one waits for the lock as long as its
// task waits for a pooler.
bool TakeTask(COVTask& task) {
    CSortDBParamsMBArray& params = GetMainMetabase().GetParams();
    while (!params.LockTaskGeneration(task.GetID())) {
        task.RefreshGenerationState();
        if (params.ReadTaskGenLock()->m_nLongValue == task.GetID() || !IsWaitingForAPooler(*task.GetRecord())) {
            WriteAppLog(FormatRecordMessage("Task %d is being run by another program", task.GetID()));
            return false;
        }
        std::this_thread::sleep_for(kLockRetryInterval);
    }
    task.RefreshGenerationState();
    if (!IsWaitingForAPooler(*task.GetRecord())) {
        params.UnlockTaskGeneration();
        WriteAppLog(FormatRecordMessage("Task %d is not waiting for a pooler", task.GetID()));
        return false;
    }
    return true;
}

int RunTask(COVTask& task, int nPlatformType) {
    CDBTask& record = *task.GetRecord();
    if (!TakeTask(task)) {
        return 1;
    }
    // A refusal (a disabled task, a limit too high) is among the task's messages already.
    COVValidator validator;
    validator.m_bInteractive = false;
    if (!task.CheckGenerovani(validator)) {
        task.SetGenerationFailed();
        task.UpdateAndUnlock();
        return 1;
    }
    if (!task.InitGenerovani(nPlatformType)) {
        return 1;
    }
    const long nType = record.m_pTaskSubType != nullptr ? record.m_pTaskSubType->GetID() : 0;
    if (nType != kFourFoldTaskType) {
        return Fail(task, FormatRecordMessage(
                              "Background generation of %s tasks is not supported yet!",
                              record.m_pTaskSubType != nullptr ? record.m_pTaskSubType->m_strName.c_str() : "unknown"));
    }
    CTickDoba stopwatch;
    FTTaskGeneration generation(task);
    std::string strError;
    if (!generation.Prepare(strError)) {
        return Fail(task, strError);
    }
    TimePart("Cards", stopwatch);
    // Keeping the lock fresh also tells whether it is still ours.
    const FTGenerationResult result = generation.Run([&task] { return task.UpdateGenerationTotalTime(); });
    TimePart("Generation", stopwatch);
    if (result.bStopped) {
        return Fail(task, "The generation lock was lost to another program");
    }
    task.UpdateGenerationTotalTime();
    // A task that keeps its hypotheses out of the metabase loses its former ones and stores only the number.
    const bool bInMetabase = !record.m_bHypothesesInTxtFlag;
    if (!generation.Store(result, bInMetabase)) {
        return Fail(task,
                    FormatRecordMessage("The hypotheses of task '%s' could not be stored", record.m_strName.c_str()));
    }
    // After the store, whose removal of the former results clears the counts.
    if (!bInMetabase) {
        record.m_nHypothesesInTxtCount = static_cast<std::int32_t>(result.hypotheses.size());
    }
    record.m_nGenerationNrOfTests = static_cast<std::int32_t>(result.nVerifications & 0x7FFFFFFF);
    record.m_nGenerationNrOfTestsHi = static_cast<std::int32_t>(result.nVerifications >> 31);
    TimePart("Writing", stopwatch);
    WriteAppLog(FormatRecordMessage("Task '%s': %d hypotheses, %lld tables verified%s", record.m_strName.c_str(),
                                    static_cast<int>(result.hypotheses.size()), result.nVerifications,
                                    result.bLimitReached ? " (hypothesis limit reached)" : ""));
    task.DoneGenerovani();
    return 0;
}

} // namespace

int RunPooler(const PoolerOptions& options, int nPlatformType) {
    // The pooler has no window: every message goes to the log.
    g_bQuietMode = true;
    if (options.nTaskID < 0) {
        // Without a task there is nothing to run, and a pooler ends when it has nothing to run.
        return 0;
    }
    CTickDoba stopwatch;
    if (!OpenMetabase(options)) {
        WriteAppLog("The metabase could not be opened");
        return 1;
    }
    TimePart("Open", stopwatch);
    COVTask* pTask = FindTask(options.nTaskID);
    if (pTask == nullptr) {
        WriteAppLog(FormatRecordMessage("No task %d in the metabase", static_cast<int>(options.nTaskID)));
        return 1;
    }
    const int nStatus = RunTask(*pTask, nPlatformType);
    g_OVMetabase.Clear();
    g_OVMetabase.CloseDatabases();
    return nStatus;
}
