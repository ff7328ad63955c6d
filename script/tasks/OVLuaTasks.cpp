/*
 * Gives scripts the functions that act on the metabase's tasks as a whole: listing and finding
 * tasks and groups, starting tasks in a pooler, following their state and controlling the poolers.
 * Each member takes its argument from the top of the Lua stack, leaves the actual work to the
 * metabase or to the free functions for launching and polling, and pushes the result. Running is
 * split in two, a start that returns at once and a wait that polls until nothing is in process,
 * and runAllAndWaitForResults chains them. The object holds no task state of its own; the task
 * list is fetched from the metabase anew by each call.
 */
#include "script/tasks/OVLuaTasks.h"

#include "binding/LuaCallLogScope.h"
#include "binding/OVLuaMembers.h"
#include "binding/OVLuaOV.h"
#include "binding/OVLuaTable.h"
#include "binding/RaiseScriptError.h"
#include "model/OVMetabase.h"
#include "model/OVTask.h"
#include "model/OVTaskGroup.h"
#include "persist/data/RecordMessages.h"
#include "script/data/OVLuaDataTable.h"
#include "script/data/OVLuaLookup.h"
#include "script/tasks/OVLuaTask.h"
#include "script/tasks/OVLuaTaskGroup.h"
#include "script/tasks/PoolerLaunch.h"
#include "script/tasks/TaskRuns.h"

#include <chrono>
#include <cmath>
#include <lauxlib.h>
#include <lua.h>
#include <thread>

namespace {

constexpr const char* kPath = "ov.tasks";
// Log levels: the functions that start tasks or wait for them log at kLevelCall, while look-ups,
// status queries, pooler shutdowns and the nested steps log at kLevelInnerCall.
constexpr int kLevelCall = 4;
constexpr int kLevelInnerCall = 5;
constexpr int kLevelNote = 4;
// In seconds and inclusive. The help text of setPoolerShutdownDelay repeats the range, so both
// have to change together.
constexpr int kMaxShutdownDelay = 3600;

// The first string of each entry is the name scripts call, so changing it breaks existing scripts,
// even for a spelling such as setPoolerShowProgresFlag.
const COVLuaBind::SMethodRefType kMethods[] = {
    {"prepareTaskArray", LuaMember(&COVLuaTasks::PrepareTaskArray), kPath, "luaTable", nullptr, "luaTable", nullptr,
     "Returns an array of the tasks of the metabase (pDataTable, nTaskSubTypeCode)"},
    {"findTask", LuaMember(&COVLuaTasks::FindTask), kPath, "luaTable", nullptr, "Task", "or nil",
     "Looks up a task by its nID, or by its name within the optional pDataTable"},
    {"prepareTaskGroupArray", LuaMember(&COVLuaTasks::PrepareTaskGroupArray), kPath, nullptr, nullptr, "luaTable",
     nullptr, "Returns an array of all task groups"},
    {"findTaskGroup", LuaMember(&COVLuaTasks::FindTaskGroup), kPath, "luaTable", nullptr, "TaskGroup", "or nil",
     "Looks up a task group by one unique property (nID, name)"},
    {"runAllAndWaitForResults", LuaMember(&COVLuaTasks::RunAllAndWaitForResults), kPath, "luaTable", nullptr, "integer",
     nullptr,
     "Starts every task that can be started and waits until no task of the metabase is in process; returns the "
     "number of tasks started (nTargetPlatform, bForceRunFinished, nSleepTime)"},
    {"runAllAsync", LuaMember(&COVLuaTasks::RunAllAsync), kPath, "luaTable", nullptr, "integer", nullptr,
     "Starts every task that is not in process, and the finished ones when forced, in a pooler; returns the number "
     "of tasks started (nTargetPlatform, bForceRunFinished)"},
    {"queryTaskGenerationStatusAll", LuaMember(&COVLuaTasks::QueryTaskGenerationStatusAll), kPath, nullptr, nullptr,
     "integer", nullptr,
     "Rereads the state of the tasks in process, failing those whose pooler died; returns how many of them have "
     "finished since"},
    {"waitForResultsAll", LuaMember(&COVLuaTasks::WaitForResultsAll), kPath, "luaTable", nullptr, "integer", nullptr,
     "Waits until no task of the metabase is in process (nSleepTime)"},
    {"setPoolerShutdownDelay", LuaMember(&COVLuaTasks::SetPoolerShutdownDelay), kPath, "integer", nullptr, nullptr,
     nullptr, "Sets how many seconds (0 to 3600) a pooler stays open after its last task"},
    {"getPoolerShutdownDelay", LuaMember(&COVLuaTasks::GetPoolerShutdownDelay), kPath, nullptr, nullptr, "integer",
     nullptr, "Returns how many seconds a pooler stays open after its last task"},
    {"setPoolerShowProgresFlag", LuaMember(&COVLuaTasks::SetPoolerShowProgresFlag), kPath, "boolean", nullptr, nullptr,
     nullptr, "Sets whether the poolers started from now on show their progress window"},
    {"isPoolerShowProgressFlag", LuaMember(&COVLuaTasks::IsPoolerShowProgressFlag), kPath, nullptr, nullptr, "boolean",
     nullptr, "Returns whether the poolers show their progress window"},
    {"shutdownPoolerOnIdle", LuaMember(&COVLuaTasks::ShutdownPoolerOnIdle), kPath, nullptr, nullptr, nullptr, nullptr,
     "Tells every pooler started by this program to end as soon as it has no task"},
    {"shutdownRireVizodiOnIdle", LuaMember(&COVLuaTasks::ShutdownRireVizodiOnIdle), kPath, nullptr, nullptr, "integer",
     nullptr, "Tells the task pooler to end as soon as it has no task; 1 when the command went out"},
    {"shutdownSamePoolerOnIdle", LuaMember(&COVLuaTasks::ShutdownSamePoolerOnIdle), kPath, nullptr, nullptr, "integer",
     nullptr, "Tells the same-machine pooler to end as soon as it has no task; 1 when the command went out"},
    {"shutdownDoreVovazuOnIdle", LuaMember(&COVLuaTasks::ShutdownDoreVovazuOnIdle), kPath, nullptr, nullptr, "integer",
     nullptr, "Tells the process pooler to end as soon as it has no task; 1 when the command went out"},
    {"shutdownRaveDorivaOnIdle", LuaMember(&COVLuaTasks::ShutdownRaveDorivaOnIdle), kPath, nullptr, nullptr, "integer",
     nullptr, "Tells the grid pooler to end as soon as it has no task; 1 when the command went out"},
};

// Builds the full script name for the log: "findTask" becomes "ov.tasks.findTask".
std::string CallName(const char* method) {
    return std::string(kPath) + "." + method;
}

// Returns the metabase's own list by reference, not a copy, so each call sees the tasks as they
// are at that moment.
CSortOVTaskNameArray& AllTasks() {
    return g_OVMetabase.GetAllTasks();
}

// Pushes an integer, not a boolean. In Lua the number 0 counts as true, so a script has to compare
// the result with 1 instead of testing it directly.
int PushFlag(lua_State* L, bool bValue) {
    lua_pushinteger(L, bValue ? 1 : 0);
    return 1;
}

} // namespace

COVLuaTasks& COVLuaTasks::Get() {
    // A function-local static is built on the first call, so the constructor does not depend on
    // the order in which globals of other files are initialised.
    static COVLuaTasks instance;
    return instance;
}

// The empty braces are the property list: this namespace offers functions only.
COVLuaTasks::COVLuaTasks() : COVLuaOVNamespace(kPath, "Analytical tasks related classes and functions", {}, kMethods) {}

// @@luafnc: prepareTaskArray
// @@luaname: pDataTable;DataTable;only the tasks of this data table;nil
// @@luaname: nTaskSubTypeCode;integer;only the tasks of this type;nil
int COVLuaTasks::PrepareTaskArray(lua_State* L) {
    CLuaCallLogScope scope(L, CallName("prepareTaskArray"), kLevelInnerCall);
    CheckParamsTable(L, -1, "COVLuaTasks::PrepareTaskArray");
    // The two filters are not read here. The argument table is still on the stack when
    // PushTaskArray gets the state, and it is checked first so that the filters are looked up in a
    // real table.
    return COVLuaTask::PushTaskArray(*this, L, AllTasks(), true);
}

// @@luafnc: findTask
// @@luaname: nID;integer;identifier of the task, tried first;none: name decides
// @@luaname: name;string;name of the task (without regard to case);none: nID decides
// @@luaname: pDataTable;DataTable;the data table of the task looked up by name;nil
int COVLuaTasks::FindTask(lua_State* L) {
    CLuaCallLogScope scope(L, CallName("findTask"), kLevelInnerCall);
    CheckParamsTable(L, -1, "COVLuaTasks::FindTask");
    COVTask* pTask = nullptr;
    int nID = 0;
    // The ID is looked up among all tasks; pDataTable does not narrow it.
    if (OVLuaTable::findKeyLong(L, "nID", nID))
        pTask = static_cast<COVTask*>(AllTasks().FindID(nID));
    std::string strName;
    // The name is used also when an nID was given but matched nothing: {nID=99, name="Test"} finds
    // the task Test if there is no task 99. When the ID matches, the name is not even read.
    if (!pTask && OVLuaTable::findKeyString(L, "name", strName)) {
        COVLuaDataTable* pTableWrap = nullptr;
        OVLuaTable::findKeyPtr(L, "pDataTable", pTableWrap);
        // Without a pDataTable the wrapper pointer stays null, and a null table is passed on
        // instead of calling GetTable on it.
        pTask = AllTasks().FindNameInDataTable(strName, pTableWrap ? pTableWrap->GetTable() : nullptr);
    }
    // Returning 0 means no Lua results, which a script sees as nil when it assigns the call's
    // value; an unknown task is not an error.
    if (!pTask)
        return 0;
    COVLuaTask::Push(L, pTask);
    return 1;
}

int COVLuaTasks::PrepareTaskGroupArray(lua_State* L) {
    CLuaCallLogScope scope(L, CallName("prepareTaskGroupArray"), kLevelInnerCall);
    // Takes no arguments, so unlike prepareTaskArray it checks for no table.
    return PushObjectArray<COVLuaTaskGroup>(*this, L, g_OVMetabase.GetTaskGroups());
}

// @@luafnc: findTaskGroup
// @@luaname: nID;integer;identifier of the group, tried first;none: name decides
// @@luaname: name;string;name of the group (without regard to case);none: nID decides
int COVLuaTasks::FindTaskGroup(lua_State* L) {
    CLuaCallLogScope scope(L, CallName("findTaskGroup"), kLevelInnerCall);
    CheckParamsTable(L, -1, "COVLuaTasks::FindTaskGroup");
    // Both keys are read from the argument table inside this call, so the table check has to come
    // before it.
    COVTaskGroup* pGroup = FindByIDOrName(L, g_OVMetabase.GetTaskGroups());
    if (!pGroup)
        return 0;
    OVLuaClass<COVLuaTaskGroup>::Push(L, pGroup);
    return 1;
}

// @@luafnc: runAllAndWaitForResults
// @@luaname: nTargetPlatform;integer;pooler to run the tasks in: 2 task pooler, 3 process pooler, 4 grid pooler, 5 same-machine pooler;5
// @@luaname: bForceRunFinished;boolean;also start the tasks that have finished already;false
// @@luaname: nSleepTime;integer;milliseconds between two looks at the tasks' state (at least 50);500
int COVLuaTasks::RunAllAndWaitForResults(lua_State* L) {
    CLuaCallLogScope scope(L, CallName("runAllAndWaitForResults"), kLevelCall);
    // Each step is a complete script function that expects the argument table on top of the stack
    // and pushes one integer. The wait pushes 0, so the number of tasks started can come only from
    // the first step.
    return RunThenWait(
        L, [this](lua_State* S) { return RunAllAsync(S); }, [this](lua_State* S) { return WaitForResultsAll(S); });
}

// @@luafnc: runAllAsync
// @@luaname: nTargetPlatform;integer;pooler to run the tasks in: 2 task pooler, 3 process pooler, 4 grid pooler, 5 same-machine pooler;5
// @@luaname: bForceRunFinished;boolean;also start the tasks that have finished already;false
int COVLuaTasks::RunAllAsync(lua_State* L) {
    CLuaCallLogScope scope(L, CallName("runAsyncAll"), kLevelCall);
    if (!lua_istable(L, -1))
        RaiseScriptError(L, "COVLuaTasks::RunAllAsync - parameters must be passed as a table");
    // The platform and the force flag are read before the first launch, so a failure while reading
    // them starts no task.
    const SRunArguments arguments = ReadRunArguments(L);

    // A second scope nested in the first; it is destroyed before the outer one, so the log entries
    // close in the right order.
    CLuaCallLogScope starting(L, "Starting all tasks", kLevelInnerCall);
    int nLaunched = 0;
    // A null result means that no launch failed, and nLaunched holds the count. Otherwise the
    // result is the task that could not be launched, and the error names it by ID and name; the
    // count is not returned to the script in that case.
    if (COVTask* pFailed = LaunchStartableTasks(TasksOf(AllTasks()), arguments.nTargetPlatform,
                                                arguments.bForceRunFinished, nLaunched))
        RaiseError(L, FormatRecordMessage("\tCOVLuaTasks::RunAsyncAll - error launching task (%ld, %s)",
                                          pFailed->GetID(), pFailed->GetName().c_str()));
    lua_pushinteger(L, nLaunched);
    return 1;
}

int COVLuaTasks::QueryTaskGenerationStatusAll(lua_State* L) {
    CLuaCallLogScope scope(L, CallName("queryTaskGenerationStatusAll"), kLevelInnerCall);
    // The pushed number is what the query returns, the tasks found to have finished, not those
    // still running. The text passed along names the caller.
    lua_pushinteger(L, QueryTasksInProcess(L, TasksOf(AllTasks()), "COVLuaTasks::QueryTaskGenerationStatusAll"));
    return 1;
}

// @@luafnc: waitForResultsAll
// @@luaname: nSleepTime;integer;milliseconds between two looks at the tasks' state (at least 50);500
int COVLuaTasks::WaitForResultsAll(lua_State* L) {
    CLuaCallLogScope scope(L, CallName("waitForResultsAll"), kLevelCall);
    CheckParamsTable(L, -1, "COVLuaTasks::WaitForResultsAll");
    // Zero stands for a key that is not given; PollInterval turns the number into the interval
    // used for waiting.
    int nSleepTime = 0;
    OVLuaTable::findKeyLong(L, "nSleepTime", nSleepTime);
    CLuaCallLogScope waiting(L, "Waiting for results", kLevelInnerCall);
    std::string strDied;
    // The task list is evaluated once, on entry to the wait. strDied is filled by the wait and
    // describes the failure for the last two cases.
    switch (WaitForTasksInProgress(TasksOf(AllTasks()), PollInterval(nSleepTime), strDied)) {
    case WaitEnd::Done:
        break;
    case WaitEnd::UserBreak:
        // A user break is reported as an error and not as a result, so a script cannot mistake it
        // for a completed wait.
        RaiseError(L, "COVLuaTasks::WaitForResultsAll - user break");
    case WaitEnd::PoolerDied:
    case WaitEnd::ReadFailed:
        RaiseError(L, "COVLuaTasks::WaitForResultsAll - " + strDied);
    }
    // The result is a constant 0 for a completed wait and counts nothing; the other outcomes raise
    // an error above.
    lua_pushinteger(L, 0);
    return 1;
}

int COVLuaTasks::SetPoolerShutdownDelay(lua_State* L) {
    const double dValue = luaL_checknumber(L, -1);
    // Fractions are cut off before the range test: 3600.9 becomes 3600 and is accepted, -0.5
    // becomes zero and is accepted, 3601 and -1 are refused.
    const double dSeconds = std::trunc(dValue);
    // Written as a negated condition so that NaN, for which every comparison is false, is refused
    // too. The test must precede the conversion to int, which is undefined for values that do not
    // fit.
    if (!(dSeconds >= 0 && dSeconds <= kMaxShutdownDelay))
        RaiseError(L, "COVLuaTasks::SetPoolerShutdownDelay - number out of range: " +
                          FormatRecordMessage("%.0f", dSeconds));
    ::SetPoolerShutdownDelay(static_cast<int>(dSeconds));
    // Logged after the value is set, as for example "ov.tasks.setPoolerShutdownDelay: 10".
    COVLuaOV::Get().Log(CallName("setPoolerShutdownDelay: ") + std::to_string(static_cast<int>(dSeconds)), kLevelNote);
    return 0;
}

int COVLuaTasks::GetPoolerShutdownDelay(lua_State* L) {
    // The leading :: is needed because the member has the same name and hides the free function.
    lua_pushinteger(L, ::GetPoolerShutdownDelay());
    return 1;
}

int COVLuaTasks::SetPoolerShowProgresFlag(lua_State* L) {
    // Lua's rule applies: only nil and false turn the window off, so the number 0 turns it on. The
    // free function needs no :: here, as its name differs from the member's by one letter.
    SetPoolerShowProgressFlag(lua_toboolean(L, -1) != 0);
    return 0;
}

int COVLuaTasks::IsPoolerShowProgressFlag(lua_State* L) {
    // Pushes a real boolean, so scripts can test it directly, unlike the integer flags of the
    // single-pooler shutdowns.
    lua_pushboolean(L, GetPoolerShowProgressFlag());
    return 1;
}

int COVLuaTasks::ShutdownPoolerOnIdle(lua_State* L) {
    CLuaCallLogScope scope(L, CallName("shutdownPoolerOnIdle"), kLevelInnerCall);
    // Covers all poolers this program started and reports nothing back; the functions below
    // address one pooler each and return whether the command went out.
    ShutdownStartedPoolersOnIdle();
    return 0;
}

int COVLuaTasks::ShutdownRireVizodiOnIdle(lua_State* L) {
    CLuaCallLogScope scope(L, CallName("shutdownRireVizodiOnIdle"), kLevelInnerCall);
    // PushFlag's return value of 1 is the number of Lua results and is unrelated to the flag,
    // which may be 0 or 1.
    return PushFlag(L, ::ShutdownRireVizodiOnIdle());
}

int COVLuaTasks::ShutdownSamePoolerOnIdle(lua_State* L) {
    CLuaCallLogScope scope(L, CallName("shutdownSamePoolerOnIdle"), kLevelInnerCall);
    // A result of 1 says that the command went out, not that the pooler has ended; it ends only
    // once it is idle.
    return PushFlag(L, ::ShutdownSamePoolerOnIdle());
}

int COVLuaTasks::ShutdownDoreVovazuOnIdle(lua_State* L) {
    CLuaCallLogScope scope(L, CallName("shutdownDoreVovazuOnIdle"), kLevelInnerCall);
    // Without the :: the call would find this member, which takes a Lua state, and would not
    // compile.
    return PushFlag(L, ::ShutdownDoreVovazuOnIdle());
}

int COVLuaTasks::ShutdownRaveDorivaOnIdle(lua_State* L) {
    CLuaCallLogScope scope(L, CallName("shutdownRaveDorivaOnIdle"), kLevelInnerCall);
    // The free function runs while the log scope is open, so what it logs falls within this call's
    // entry.
    return PushFlag(L, ::ShutdownRaveDorivaOnIdle());
}
