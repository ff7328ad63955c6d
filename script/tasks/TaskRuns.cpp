#include "script/tasks/TaskRuns.h"

#include "base/ProgressService.h"
#include "base/WritableFiles.h"
#include "binding/OVLuaOV.h"
#include "binding/OVLuaTable.h"
#include "binding/RaiseScriptError.h"
#include "model/OVTask.h"
#include "persist/DBObjectDatabase.h"
#include "persist/SqliteDatabaseFile.h"
#include "persist/data/RecordMessages.h"
#include "persist/tasks/DBTask.h"
#include "script/tasks/PoolerLaunch.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <lua.h>
#include <thread>

namespace {

constexpr int kLogLaunch = 6;
// A run that ended failed or interrupted, or without its pooler, is worth a warning's level; a solved one is
// information.
constexpr int kLogEndedRun = 1;
constexpr int kLogTaskSolved = 2;
// A task that a run passes over is information: a finished one is passed over by design unless the run is forced.
constexpr int kLogNotStarted = 2;
// The longest a wait sleeps without asking for a user break.
constexpr int kBreakSliceMs = 100;

// Sleeps the interval in slices, asking for a user break after each; true on a break.
bool SleepUnlessBreak(int nInterval, const std::function<bool()>& isUserBreak) {
    for (int nSlept = 0; nSlept < nInterval; nSlept += kBreakSliceMs) {
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(kBreakSliceMs, nInterval - nSlept)));
        if (isUserBreak()) {
            return true;
        }
    }
    return false;
}

// How each task that a wait saw in process ended: its state and, when it has any, the messages of its run, so
// that a failed or interrupted run does not pass for a solved one. Solved runs are information; the others warn.
void LogTaskEnds(const TaskList& tasks) {
    for (const COVTask* pTask : tasks) {
        const CDBTask& record = *pTask->GetRecord();
        if (IsTaskInProcess(*pTask)) {
            continue;
        }
        std::string strText =
            FormatRecordMessage("Task (%d, %s): %s", pTask->GetID(), pTask->GetName().c_str(),
                                CDBTask::GetGenerationStatusName(record.m_nTaskGenerationStatus).c_str());
        if (!record.m_strGenerationMsg.empty()) {
            strText += " - " + record.m_strGenerationMsg;
        }
        COVLuaOV::Get().Log(strText, record.IsGenerationSolved() ? kLogTaskSolved : kLogEndedRun);
    }
}

TaskList TasksInProcess(const TaskList& tasks) {
    TaskList inProcess;
    std::copy_if(tasks.begin(), tasks.end(), std::back_inserter(inProcess),
                 [](const COVTask* pTask) { return IsTaskInProcess(*pTask); });
    return inProcess;
}

} // namespace

bool IsTaskInProcess(const COVTask& task) {
    const CDBTask& record = *task.GetRecord();
    return record.IsGenerationPending() || record.IsGridProcessing();
}

bool IsTaskFinished(const COVTask& task) {
    const CDBTask& record = *task.GetRecord();
    return record.IsGenerationSolved() || record.IsGenerationInterrupted() || record.IsGenerationFailed();
}

bool IsTaskStartable(const COVTask& task, bool bForceRunFinished) {
    return !IsTaskInProcess(task) && (bForceRunFinished || !IsTaskFinished(task));
}

int PollInterval(int nSleepTime) {
    if (nSleepTime < 1) {
        return 500;
    }
    return std::max(nSleepTime, 50);
}

LaunchResult LaunchTask(COVTask& task, int nTargetPlatform) {
    COVLuaOV::Get().Log(FormatRecordMessage("Starting Pooler for TaskPlatformType: %d (%d, '%s')", nTargetPlatform,
                                            task.GetID(), task.GetName().c_str()),
                        kLogLaunch);
    return LaunchPooler(&task, nTargetPlatform);
}

namespace {

// Why a run passes over a task that is not startable, after "not started: ".
std::string WhyPassedOver(const COVTask& task) {
    const CDBTask& record = *task.GetRecord();
    const std::string strState = CDBTask::GetGenerationStatusName(record.m_nTaskGenerationStatus);
    if (record.IsGridProcessing()) {
        return "its grid project is in progress";
    }
    if (record.IsGenerationPending()) {
        return "its run (" + strState + ") is under way: its pooler was not found gone";
    }
    return "it has ended (" + strState + ") and the run is not forced";
}

void LogNotStarted(const COVTask& task, const std::string& strWhy) {
    COVLuaOV::Get().Log(
        FormatRecordMessage("Task (%d, %s) not started: %s", task.GetID(), task.GetName().c_str(), strWhy.c_str()),
        kLogNotStarted);
}

} // namespace

LaunchResult LaunchIfStartable(COVTask& task, int nTargetPlatform, bool bForceRunFinished) {
    if (!IsTaskStartable(task, bForceRunFinished)) {
        LogNotStarted(task, WhyPassedOver(task));
        return LaunchResult::Skipped;
    }
    const LaunchResult result = LaunchTask(task, nTargetPlatform);
    if (result == LaunchResult::Skipped) {
        LogNotStarted(task, "another program requested it since this program read its state");
    }
    return result;
}

COVTask* LaunchStartableTasks(const TaskList& tasks, int nTargetPlatform, bool bForceRunFinished, int& nLaunched) {
    nLaunched = 0;
    RefreshTasksInProcess(tasks);
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        COVTask& task = *tasks[i];
        const LaunchResult result = LaunchIfStartable(task, nTargetPlatform, bForceRunFinished);
        if (result == LaunchResult::Failed) {
            return &task;
        }
        if (result == LaunchResult::Skipped) {
            continue;
        }
        ++nLaunched;
        if (i == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    return nullptr;
}

TaskList TasksOf(const CSortOVTaskNameArray& tasks) {
    TaskList list;
    for (int i = 0; i < tasks.GetSize(); ++i) {
        list.push_back(tasks.GetAt(i));
    }
    return list;
}

namespace {

// Rereads the tasks up to the first whose state could not be read; empty when all were read, else why not: the lost
// connection to the metabase, or the task whose state could not be read.
std::string RereadTasks(const TaskList& tasks) {
    for (COVTask* pTask : tasks) {
        if (pTask->RefreshGenerationState()) {
            continue;
        }
        const CDBObjectDatabase* pDatabase = pTask->GetRecord()->GetDatabase();
        if (pDatabase != nullptr && pDatabase->IsConnectionLost()) {
            return pDatabase->GetConnectionLostMessage();
        }
        return FormatRecordMessage("The state of task (%d, %s) could not be read", pTask->GetID(),
                                   pTask->GetName().c_str());
    }
    return {};
}

} // namespace

int RefreshTasksInProcess(const TaskList& tasks, std::string& strDied) {
    const TaskList inProcess = TasksInProcess(tasks);
    // A state that could not be read says nothing of the run: no task is judged on it.
    strDied = RereadTasks(inProcess);
    if (!strDied.empty()) {
        return kTaskStateUnread;
    }
    int nFinished = 0;
    for (COVTask* pTask : inProcess) {
        // Whether this program's pooler ended (it may have left the task to another pooler, or another program
        // may have requested the task again since) or another program's pooler stopped keeping its lock, only what
        // the metabase says now counts.
        if (IsTaskInProcess(*pTask)) {
            std::string strFailure;
            const std::string strReason = pTask->EndAbandonedRun(GetClaimOfEndedPooler(pTask->GetID()), strFailure);
            // A judgement the metabase refuses to store would be tried again at every look, for good.
            if (!strFailure.empty()) {
                strDied = strFailure;
                return kTaskStateUnread;
            }
            if (!strReason.empty()) {
                // A pooler that found the metabase read-only could say so in its own log alone.
                const CDBObjectDatabase* pDatabase = pTask->GetRecord()->GetDatabase();
                strDied += (strDied.empty() ? "" : "; ") +
                           (pDatabase != nullptr
                                ? WithNotWritableReason(strReason, SqliteDatabaseFile(pDatabase->GetOpenText()))
                                : strReason);
            }
        }
        if (!IsTaskInProcess(*pTask)) {
            ForgetLaunchedPooler(pTask->GetID());
            nFinished += IsTaskFinished(*pTask) ? 1 : 0;
        }
    }
    return nFinished;
}

int RefreshTasksInProcess(const TaskList& tasks) {
    std::string strDied;
    const int nFinished = RefreshTasksInProcess(tasks, strDied);
    if (!strDied.empty()) {
        COVLuaOV::Get().Log(strDied, kLogEndedRun);
    }
    return nFinished;
}

int QueryTasksInProcess(lua_State* L, const TaskList& tasks, const std::string& strCall) {
    std::string strDied;
    const int nFinished = RefreshTasksInProcess(tasks, strDied);
    if (nFinished == kTaskStateUnread) {
        RaiseScriptError(L, strCall + " - " + strDied);
    }
    if (!strDied.empty()) {
        COVLuaOV::Get().Log(strDied, kLogEndedRun);
    }
    return nFinished;
}

WaitEnd WaitForTasks(const TaskList& tasks, int nInterval, const std::function<bool()>& isUserBreak,
                     std::string& strDied) {
    const TaskList waitedFor = TasksInProcess(tasks);
    while (!isUserBreak()) {
        if (RefreshTasksInProcess(tasks, strDied) == kTaskStateUnread) {
            return WaitEnd::ReadFailed;
        }
        if (!strDied.empty()) {
            LogTaskEnds(waitedFor);
            return WaitEnd::PoolerDied;
        }
        if (std::none_of(tasks.begin(), tasks.end(), [](const COVTask* pTask) { return IsTaskInProcess(*pTask); })) {
            LogTaskEnds(waitedFor);
            return WaitEnd::Done;
        }
        if (SleepUnlessBreak(nInterval, isUserBreak)) {
            break;
        }
    }
    return WaitEnd::UserBreak;
}

WaitEnd WaitForTasksInProgress(const TaskList& tasks, int nInterval, std::string& strDied) {
    const TaskList waitedFor = TasksInProcess(tasks);
    const int nTotal = static_cast<int>(waitedFor.size());
    // One step per task that ends; the information lines say how many have ended and which one is waited for.
    CProgressLevel progress("Waiting for results", nTotal);
    std::string strShown;
    const auto show = [&] {
        const auto inProcess = [](const COVTask* pTask) { return IsTaskInProcess(*pTask); };
        const auto running = std::find_if(waitedFor.begin(), waitedFor.end(), inProcess);
        const int nEnded = nTotal - static_cast<int>(std::count_if(waitedFor.begin(), waitedFor.end(), inProcess));
        const std::string strLine1 = "Tasks ended: " + std::to_string(nEnded) + " of " + std::to_string(nTotal);
        const std::string strLine2 =
            running == waitedFor.end()
                ? std::string("-")
                : "'" + (*running)->GetName() +
                      "': " + CDBTask::GetGenerationStatusName((*running)->GetRecord()->m_nTaskGenerationStatus);
        // Every change of the window pumps its messages: it changes only when the tasks do.
        if (strLine1 + "\n" + strLine2 == strShown)
            return;
        strShown = strLine1 + "\n" + strLine2;
        progress.SetPosition(nEnded);
        GetProgressService().SetInfoLines(strLine1, strLine2);
    };
    const WaitEnd end = WaitForTasks(
        tasks, nInterval,
        [&] {
            show();
            return progress.IsUserBreak();
        },
        strDied);
    show();
    return end;
}

SRunArguments ReadRunArguments(lua_State* L) {
    SRunArguments arguments;
    OVLuaTable::findKeyLong(L, "nTargetPlatform", arguments.nTargetPlatform);
    OVLuaTable::findKeyBool(L, "bForceRunFinished", arguments.bForceRunFinished);
    return arguments;
}

int RunThenWait(lua_State* L, const std::function<int(lua_State*)>& run, const std::function<int(lua_State*)>& wait) {
    run(L);
    const lua_Integer nResult = lua_tointeger(L, -1);
    lua_pop(L, 1);
    wait(L);
    lua_pop(L, 1);
    lua_pushinteger(L, nResult);
    return 1;
}
