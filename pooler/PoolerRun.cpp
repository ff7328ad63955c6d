#include "pooler/PoolerRun.h"

#include "base/AppLog.h"
#include "base/WritableFiles.h"
#include "base/QuietMode.h"
#include "base/TickDoba.h"
#include "base/TimeLog.h"
#include "model/OVAttribute.h"
#include "model/OVDataColumn.h"
#include "model/OVMetabase.h"
#include "model/OVTask.h"
#include "model/OVValidator.h"
#include "persist/DBMetabase.h"
#include "persist/MetabaseLoadOptions.h"
#include "persist/SqliteDatabaseFile.h"
#include "persist/SortDBParamsMBArray.h"
#include "persist/TaskPoolerClaim.h"
#include "persist/data/RecordMessages.h"
#include "persist/tasks/DBTask.h"
#include "platform/odbc/OdbcConnectionString.h"
#include "platform/process/ProcessHolder.h"
#include "pooler/GenerationSignal.h"
#include "pooler/GenerationWatch.h"
#include "pooler/ProcedureGenerations.h"
#include "pooler/SettingsOutOfRange.h"
#include "pooler/StopSignals.h"
#include "pooler/UnsupportedSettings.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <thread>

namespace {

constexpr auto kLockRetryInterval = std::chrono::milliseconds(250);
// How often a pooler that waits for the lock shows other programs, by its claim on the task, that it lives.
constexpr int kClaimRefreshLooks = 8;

// The command line carries the password masked; the launcher hands it over in the environment.
std::string ConnectWithPassword(const std::string& strConnect) {
    const char* pszPassword = std::getenv(kPoolerPasswordVariable);
    return pszPassword != nullptr ? ReplacePasswordValues(strConnect, pszPassword) : strConnect;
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

// Whether an attribute of the task stands on a column made from a hypothesis.
bool UsesHypothesisColumns(const COVTask& task) {
    const CSortOVAttributeNameArray& attributes = task.GetAttributesUsed();
    for (int i = 0; i < attributes.GetSize(); ++i) {
        const COVDataColumn* pColumn = attributes.GetAt(i)->GetDataColumn();
        if (pColumn != nullptr && pColumn->IsHypothesisDerived()) {
            return true;
        }
    }
    return false;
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
    // The results stay in the store unless the task needs them: a column made from a hypothesis gets its values
    // from the hypothesis, and its model object its kind from the hypothesis's task, so both are made anew over
    // the results.
    g_LoadOptions.LoadSource = true;
    g_LoadOptions.LoadMain = true;
    g_LoadOptions.LoadTaskDescription = true;
    if (!g_OVMetabase.LoadData()) {
        return false;
    }
    const COVTask* pTask = FindTask(options.nTaskID);
    if (pTask == nullptr || !UsesHypothesisColumns(*pTask)) {
        return true;
    }
    g_OVMetabase.Clear();
    SetStartupLoadOptions(g_LoadOptions);
    return g_OVMetabase.LoadData();
}

// Whether the connection to the metabase is lost; if so the run ends here, logged, with only its unfinished files
// removed: nothing can be stored any more. The task stays as stored, and the programs that judge runs whose
// pooler is gone fail it once this pooler has ended.
bool EndOnLostConnection(COVTask& task) {
    const CDBMetabase& metabase = GetMainMetabase();
    if (!metabase.IsConnectionLost()) {
        return false;
    }
    task.DiscardRunFiles();
    WriteAppLog(FormatRecordMessage("Task %d: the run ends unstored. ", task.GetID()) +
                metabase.GetConnectionLostMessage());
    return true;
}

// A failed end that the metabase would not take whole (a full disk): the log says what is left, as the task's
// messages may not. The lock is freed as far as the metabase lets; one still held goes stale, and the programs
// that wait judge the run then.
void ReportUnstoredEnd(COVTask& task, const std::string& strDriverText) {
    const std::optional<long> holder = GetMainMetabase().GetParams().ReadTaskGenLockHolder();
    const char* pszLock = !holder                    ? "the generation lock could not be read"
                          : *holder == task.GetID() ? "the generation lock could not be freed and goes stale"
                                                     : "the generation lock is freed";
    WriteAppLog(FormatRecordMessage("Task %d: its failed run could not be stored whole (", task.GetID()) +
                strDriverText + "); " + pszLock);
}

// The run's unfinished files go, the task is stored as failed and the lock goes. The results of an earlier run go
// too, as they would pass for this run's; they go before the state is set, since their removal puts a finished task
// back to not generated.
int EndFailed(COVTask& task) {
    if (EndOnLostConnection(task)) {
        return 1;
    }
    task.DiscardRunFiles();
    const CDBMetabase& metabase = GetMainMetabase();
    const long nFailures = metabase.GetFailureCount();
    task.RemoveEarlierResults();
    task.SetGenerationFailed();
    task.UpdateAndUnlock();
    if (const std::string strDriverText = metabase.GetFailureSince(nFailures); !strDriverText.empty()) {
        ReportUnstoredEnd(task, strDriverText);
    }
    return 1;
}

// The message joins the task's messages and the run ends failed.
int Fail(COVTask& task, const std::string& strMessage) {
    task.AddGenerationMsg(strMessage);
    return EndFailed(task);
}

void TimePart(const char* pszName, CTickDoba& stopwatch) {
    stopwatch.Stop();
    TimeLogElapsed(pszName, stopwatch);
    stopwatch.Start();
}

// Only a task that waits for a pooler is taken, or one stored as running whose pooler is gone (its lock went
// stale, or this pooler could not have taken it); one already run is left as it is.
bool IsWaitingForAPooler(const CDBTask& record) {
    return record.IsGenerationPending();
}

// The lock is taken quietly before the run bracket takes it again (it is this program's then): a pooler that
// loses the race leaves the task alone instead of storing its own, stale view of it. One generation runs in a
// metabase at a time, so a pooler started for another task than the running one waits for the lock as long as its
// task waits for a pooler; the wait is logged when it starts and when it ends, not at every look. A write refused
// because the metabase's file or folder may only be read is no lock held by another task: asking again would wait
// for good, so the pooler ends, and the programs that wait judge the task as one whose pooler is gone. A write that
// failed otherwise (another program held the store longer than the retries wait) is tried again at the next look.
bool TakeTask(COVTask& task) {
    CDBMetabase& metabase = GetMainMetabase();
    CSortDBParamsMBArray& params = metabase.GetParams();
    const std::string strSelf = GetOwnProcessIdentity();
    long nFailures = metabase.GetFailureCount();
    long nWaitedFor = -1;
    for (int nLook = 0; !params.TryLockTaskGeneration(task.GetID()); ++nLook) {
        if (const std::string strDriverText = metabase.GetFailureSince(nFailures); !strDriverText.empty()) {
            if (EndOnLostConnection(task)) {
                return false;
            }
            const std::string strReadOnly = DatabaseNotWritableMessage(SqliteDatabaseFile(metabase.GetOpenText()));
            if (!strReadOnly.empty()) {
                WriteAppLog(FormatRecordMessage("Task %d: the pooler ends, as the metabase refused to store its "
                                                "generation lock or its claim on the task: ",
                                                task.GetID()) +
                            strReadOnly + " (" + strDriverText + ")");
                return false;
            }
            nFailures = metabase.GetFailureCount();
        }
        if (nLook % kClaimRefreshLooks == 0) {
            RefreshTaskPoolerClaim(GetMainMetabase(), task.GetID(), strSelf);
        }
        // Only what was read judges the task: a lost connection is nobody's claim on it.
        const CDBParams* pLock = params.ReadTaskGenLock();
        if (pLock == nullptr || !task.RefreshGenerationState()) {
            if (!EndOnLostConnection(task)) {
                WriteAppLog(FormatRecordMessage("Task %d: the generation lock or the task's state could not be read",
                                                task.GetID()));
            }
            return false;
        }
        const long nHolder = pLock->m_nLongValue;
        if (nHolder == task.GetID() || !IsWaitingForAPooler(*task.GetRecord())) {
            WriteAppLog(FormatRecordMessage("Task %d is being run by another program", task.GetID()));
            return false;
        }
        if (IsStopRequested()) {
            // Nobody else will take the request of this pooler's task.
            Fail(task, "The pooler was stopped while the task waited for the generation lock");
            return false;
        }
        if (nWaitedFor == -1) {
            nWaitedFor = nHolder;
            WriteAppLog(FormatRecordMessage("Task %d waits for the generation of task %d", task.GetID(), nHolder));
        }
        std::this_thread::sleep_for(kLockRetryInterval);
    }
    if (nWaitedFor != -1) {
        WriteAppLog(FormatRecordMessage("Task %d has the generation lock", task.GetID()));
    }
    if (!task.RefreshGenerationState()) {
        return Fail(task, FormatRecordMessage("The state of task %d could not be read", task.GetID()));
    }
    if (!IsWaitingForAPooler(*task.GetRecord())) {
        params.UnlockTaskGeneration();
        WriteAppLog(FormatRecordMessage("Task %d is not waiting for a pooler", task.GetID()));
        return false;
    }
    return true;
}

// A run whose lock another program took over: when that program runs this very task, the task is its to
// finish and is left alone, but for this run's unfinished files; otherwise it is failed (the lock, not this
// program's, stays where it is).
int LoseLock(COVTask& task) {
    if (EndOnLostConnection(task)) {
        return 1;
    }
    const std::string strLost = "The generation lock was lost to another program";
    if (GetMainMetabase().GetParams().ReadTaskGenLockHolder() == task.GetID()) {
        task.DiscardRunFiles();
        WriteAppLog(FormatRecordMessage("Task %d: %s, which runs it now", task.GetID(), strLost.c_str()));
        return 1;
    }
    return Fail(task, strLost);
}

// Why a run ended before it had tried everything: the reason joins the task's messages and the task ends
// interrupted, with the hypotheses found until then.
void NoteInterruption(COVTask& task, const std::string& strReason) {
    task.GetRecord()->m_bGenerationInterrupted = true;
    task.NoteGenerationMsg(strReason);
}

// An allocation that failed, named for the log and the task's message.
std::string OutOfMemoryText(const std::bad_alloc& error, const std::string& strDoing) {
    return FormatRecordMessage("The pooler ran out of memory (%s) while %s", error.what(), strDoing.c_str());
}

// A run whose hypotheses go to its file alone, which could not be written (the write's reason is among the task's
// messages): nothing it found is kept, and it counts none.
int FailFileLost(COVTask& task) {
    CDBTask& record = *task.GetRecord();
    record.m_nHypothesesInTxtCount = 0;
    return Fail(task, FormatRecordMessage("The hypotheses of task '%s' go to its file alone, which could not be "
                                          "written: nothing found is kept",
                                          record.m_strName.c_str()));
}

// The generation of a taken task, its results stored and written, and the run's end.
int RunGeneration(COVTask& task, TaskGeneration& generation);

int RunTask(COVTask& task, int nPlatformType) {
    CDBTask& record = *task.GetRecord();
    if (!TakeTask(task)) {
        return 1;
    }
    // A setting the pooler would not carry out fails the task before anything is run or stored.
    if (const std::string strUnsupported = FindUnsupportedSetting(record); !strUnsupported.empty()) {
        return Fail(task, strUnsupported);
    }
    if (const std::string strOutOfRange = FindSettingOutOfRange(task); !strOutOfRange.empty()) {
        return Fail(task, strOutOfRange);
    }
    // A refusal (a disabled task, a limit too high) is among the task's messages already.
    COVValidator validator;
    validator.m_bInteractive = false;
    if (!task.CheckGenerovani(validator)) {
        return EndFailed(task);
    }
    // A start refused for want of the hypothesis file has failed the run; one refused the lock has not.
    if (!task.InitGenerovani(nPlatformType)) {
        return record.IsGenerationFailed() ? EndFailed(task) : 1;
    }
    const long nType = record.m_pTaskSubType != nullptr ? record.m_pTaskSubType->GetID() : 0;
    std::unique_ptr<TaskGeneration> generation = MakeTaskGeneration(nType, task);
    if (generation == nullptr) {
        return Fail(task, FormatRecordMessage(
                              "Background generation of %s tasks is not supported yet!",
                              record.m_pTaskSubType != nullptr ? record.m_pTaskSubType->m_strName.c_str() : "unknown"));
    }
    try {
        return RunGeneration(task, *generation);
    } catch (const std::bad_alloc& error) {
        // What the run held goes first: the failure is stored with the memory it frees.
        generation.reset();
        return Fail(task, OutOfMemoryText(error, FormatRecordMessage("running task '%s'; nothing it found is kept",
                                                                     record.m_strName.c_str())));
    }
}

int RunGeneration(COVTask& task, TaskGeneration& generation) {
    CDBTask& record = *task.GetRecord();
    CTickDoba stopwatch;
    GenerationWatch watch(task);
    std::string strError;
    GenerationOutcome result;
    if (generation.Prepare(strError)) {
        TimePart("Cards", stopwatch);
        GenerationSignal signal;
        result = generation.Run([&watch, &signal] {
            signal.Raise();
            return watch.KeepGoing();
        });
        TimePart("Generation", stopwatch);
    } else if (!IsStopRequested() && !watch.IsLockLost()) {
        return Fail(task, strError);
    }
    if (watch.IsLockLost()) {
        return LoseLock(task);
    }
    if (generation.IsFileLost()) {
        return FailFileLost(task);
    }
    if (IsStopRequested()) {
        NoteInterruption(task, "The pooler was stopped; the generation stopped there");
    } else if (result.bMemoryFull) {
        NoteInterruption(task, FormatRecordMessage("The hypotheses found filled the memory the pooler may hold (%s); "
                                                   "the generation stopped there, with %ld hypotheses found",
                                                   result.strMemoryBudget.c_str(), result.nHypotheses));
    } else if (result.bLimitReached) {
        NoteInterruption(task,
                         FormatRecordMessage("The hypothesis limit (%d) was reached; the generation stopped there",
                                             static_cast<int>(record.m_nHypothesesCountMax)));
    }
    if (!result.strCutShort.empty()) {
        NoteInterruption(task, result.strCutShort);
    }
    // The store is one transaction, which other programs see only at its end: the lock is rewritten right before.
    if (!task.UpdateGenerationTotalTime()) {
        return LoseLock(task);
    }
    // A task that keeps its hypotheses out of the metabase loses its former ones and stores only the number.
    const bool bInMetabase = !record.m_bHypothesesInTxtFlag;
    const long nFailures = GetMainMetabase().GetFailureCount();
    if (!generation.Store(bInMetabase, [&watch] { return watch.KeepLock(); })) {
        if (watch.IsLockLost()) {
            return LoseLock(task);
        }
        std::string strMessage =
            FormatRecordMessage("The hypotheses of task '%s' could not be stored", record.m_strName.c_str());
        if (const std::string strDriverText = GetMainMetabase().GetFailureSince(nFailures); !strDriverText.empty()) {
            strMessage += ": " + strDriverText;
        }
        return Fail(task, strMessage);
    }
    if (!generation.WriteHypothesisFile()) {
        return Fail(task, FormatRecordMessage("The hypotheses of task '%s' could not be written to its file",
                                              record.m_strName.c_str()));
    }
    if (generation.IsFileLost()) {
        return FailFileLost(task);
    }
    // After the store, whose removal of the former results clears the counts: the number found, which a
    // finished file holds too.
    if (!bInMetabase) {
        record.m_nHypothesesInTxtCount = static_cast<std::int32_t>(result.nHypotheses);
    }
    record.m_nGenerationNrOfTests = static_cast<std::int32_t>(result.nVerifications & 0x7FFFFFFF);
    record.m_nGenerationNrOfTestsHi = static_cast<std::int32_t>(result.nVerifications >> 31);
    TimePart("Writing", stopwatch);
    WriteAppLog(FormatRecordMessage("Task '%s': %d hypotheses, %lld tables verified%s", record.m_strName.c_str(),
                                    static_cast<int>(result.nHypotheses), result.nVerifications,
                                    result.bLimitReached ? " (hypothesis limit reached)"
                                    : result.bMemoryFull ? " (memory full)"
                                                         : ""));
    // A file that could not be finished fails a run whose hypotheses are stored nowhere else.
    task.DoneGenerovani();
    return record.IsGenerationFailed() ? 1 : 0;
}

// Opens the metabase and runs the task; the exit status.
int OpenAndRun(const PoolerOptions& options, int nPlatformType) {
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
    // The run has ended, whichever way: this pooler no longer claims the task (over a lost connection its end
    // says so).
    if (!GetMainMetabase().IsConnectionLost()) {
        RemoveTaskPoolerClaim(GetMainMetabase(), options.nTaskID, GetOwnProcessIdentity());
    }
    return nStatus;
}

} // namespace

int RunPooler(const PoolerOptions& options, int nPlatformType) {
    // The pooler has no window: every message goes to the log.
    g_bQuietMode = true;
    if (options.nTaskID < 0) {
        // Without a task there is nothing to run, and a pooler ends when it has nothing to run.
        return 0;
    }
    int nStatus = 1;
    try {
        nStatus = OpenAndRun(options, nPlatformType);
    } catch (const std::bad_alloc& error) {
        // Before a task was taken, or while its failure was being stored: the log is all that can say so.
        WriteAppLog(OutOfMemoryText(error, "opening the metabase or ending the run"));
    }
    // The model points into the metabase's records, which the program's end frees: it goes first, whichever way
    // the run ended.
    g_OVMetabase.Clear();
    g_OVMetabase.CloseDatabases();
    return nStatus;
}
