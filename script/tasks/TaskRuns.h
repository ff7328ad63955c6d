#pragma once

#include "script/tasks/PoolerLaunch.h"

#include <functional>
#include <string>
#include <vector>

struct lua_State;
class COVTask;
class CSortOVTaskNameArray;

using TaskList = std::vector<COVTask*>;

// The rules that the task classes and the tasks namespace share for starting tasks in a pooler and waiting for
// them: which task a run-all starts, how long a poll sleeps, and how a wait notices its end, a user break or a
// pooler that died.

// The pooler the script functions start by default: the same-machine one.
constexpr int kDefaultTargetPlatform = 5;

// Whether a run starts the task: never while it is in process or on the grid, a finished one only when forced.
bool IsTaskStartable(const COVTask& task, bool bForceRunFinished);
// Whether the task is requested, waiting or running, or its grid project is under way.
bool IsTaskInProcess(const COVTask& task);
// Whether the task is solved, interrupted or failed.
bool IsTaskFinished(const COVTask& task);

// The poll interval of the waits in milliseconds from the script's nSleepTime: absent or below 1 gives 500, 1 to
// 50 give 50, larger values stay.
int PollInterval(int nSleepTime);

// Logs "Starting Pooler for TaskPlatformType: ..." and launches the task.
LaunchResult LaunchTask(COVTask& task, int nTargetPlatform);

// Launches the task when it is startable; a task that the run passes over, also one that another program requested
// meanwhile, gets the log line "Task (id, name) not started: <why>" and the answer Skipped.
LaunchResult LaunchIfStartable(COVTask& task, int nTargetPlatform, bool bForceRunFinished);

// Launches the startable tasks of the list in order, pausing 100 ms after the first of the list so that its pooler
// gets a moment to start; counts the launched ones in nLaunched. Stops at the first launch that fails and answers
// that task, else null.
COVTask* LaunchStartableTasks(const TaskList& tasks, int nTargetPlatform, bool bForceRunFinished, int& nLaunched);

// The tasks of a model list, in its order.
TaskList TasksOf(const CSortOVTaskNameArray& tasks);

// Every reading of the tasks' state: the tasks in process are re-read, and those whose pooler is gone end failed:
// the program or pooler that claims the task is gone (a pooler this program started has ended, while the task is
// still its run), or the task is stored as running while no program holds the generation lock for it
// (COVTask::EndAbandonedRun), with the reason in their GenerationMsg. A task's run that has ended is judged: this
// program forgets the pooler it started for it. The number of the tasks that were in process and are now
// finished; the reasons of the dead poolers, joined by "; ", in strDied (empty when none died). A state that could
// not be read judges nothing: the answer is kTaskStateUnread, with why in strDied (the lost connection to the
// metabase, or the task whose state could not be read); so is a judgement whose writes the metabase refused.
int RefreshTasksInProcess(const TaskList& tasks, std::string& strDied);
inline constexpr int kTaskStateUnread = -1;
// The same where a dead pooler is no error but a line of the log, as is a state that could not be read: before a
// run decides on the tasks (so that a forced run may start them again).
int RefreshTasksInProcess(const TaskList& tasks);
// The same for a script's query of the tasks' state or its start of a run: a state that could not be read raises
// its reason as the error of the script's call strCall.
int QueryTasksInProcess(lua_State* L, const TaskList& tasks, const std::string& strCall);

// How a wait ended.
enum class WaitEnd { Done, UserBreak, PoolerDied, ReadFailed };

// Rereads the tasks until none is in process, sleeping the poll interval between passes; asks the user-break
// check before every pass and at least every 100 ms of a sleep. Tasks whose pooler died end the wait with their
// reason in `strDied`; a state that could not be read (a lost connection) ends it with that reason there.
WaitEnd WaitForTasks(const TaskList& tasks, int nInterval, const std::function<bool()>& isUserBreak,
                     std::string& strDied);

// The wait under the progress scope "Waiting for results", whose window answers the user-break question.
WaitEnd WaitForTasksInProgress(const TaskList& tasks, int nInterval, std::string& strDied);

// A run's optional nTargetPlatform (default the same-machine pooler) and bForceRunFinished (default false), read
// from the argument table on the top of the script stack.
struct SRunArguments {
    int nTargetPlatform = kDefaultTargetPlatform;
    bool bForceRunFinished = false;
};
SRunArguments ReadRunArguments(lua_State* L);

// The run-and-wait script functions: the run, then the wait with the same argument table; pushes the run's result.
int RunThenWait(lua_State* L, const std::function<int(lua_State*)>& run, const std::function<int(lua_State*)>& wait);
