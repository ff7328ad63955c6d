#include "script/tasks/OVLuaTaskGroup.h"

#include "binding/OVLuaMembers.h"
#include "binding/OVLuaTable.h"
#include "binding/RaiseScriptError.h"
#include "model/OVMetabase.h"
#include "model/OVTaskGroup.h"
#include "persist/data/RecordMessages.h"
#include "script/data/OVLuaLookup.h"
#include "script/tasks/OVLuaTask.h"
#include "script/tasks/TaskRuns.h"

#include <lua.h>

namespace {

constexpr const char* kClass = COVLuaTaskGroup::kClassName;

using W = COVLuaTaskGroup;

const COVLuaBind::SMethodRefType kMethods[] = {
    {"prepareTaskArray", LuaMember(&W::PrepareTaskArray), kClass, "luaTable", "optional", "luaTable", nullptr,
     "Returns an array of the tasks of the group (pDataTable, nTaskSubTypeCode)"},
    {"findTask", LuaMember(&W::FindTask), kClass, "luaTable", nullptr, "Task", "or nil",
     "Looks up a task of the group by one unique property (nID, name)"},
    {"runAllAndWaitForResults", LuaMember(&W::RunAllAndWaitForResults), kClass, "luaTable", nullptr, "integer", nullptr,
     "Starts the tasks of the group that can be started and waits until no task of the metabase is in process; "
     "returns the number of tasks started (nTargetPlatform, bForceRunFinished, nSleepTime)"},
    {"runAllAsync", LuaMember(&W::RunAllAsync), kClass, "luaTable", nullptr, "integer", nullptr,
     "Starts the tasks of the group that are not in process, and the finished ones when forced; returns the number "
     "of tasks started (nTargetPlatform, bForceRunFinished)"},
    {"queryTaskGenerationStatusAll", LuaMember(&W::QueryTaskGenerationStatusAll), kClass, nullptr, nullptr, "integer",
     nullptr,
     "Rereads the state of the tasks of the metabase in process, failing those whose pooler died; returns how many "
     "have finished since"},
    {"waitForResultsAll", LuaMember(&W::WaitForResultsAll), kClass, "luaTable", nullptr, "integer", nullptr,
     "Waits until no task of the metabase is in process (nSleepTime)"},
};

} // namespace

std::span<const COVLuaBind::SMethodRefType> COVLuaTaskGroup::OwnMethods() {
    return kMethods;
}

// @@luafnc: new
// @@luaname: name;string;name of the new group, made unique among the groups
COVLuaTaskGroup::COVLuaTaskGroup(lua_State* L) : COVLuaOVWrapName(L) {
    std::string strName;
    OVLuaTable::findKeyString(L, "name", strName);
    if (strName.empty())
        RaiseScriptError(L, "COVLuaTaskGroup::new - no name specified");
    const CSortOVTaskGroupNameArray& groups = g_OVMetabase.GetTaskGroups();
    if (groups.FindName(strName)) {
        strName = groups.MakeUniqueName(strName);
        WarnNameChanged(L, kClassName, strName);
    }
    Attach(new COVTaskGroup(strName));
}

COVLuaTaskGroup::COVLuaTaskGroup(lua_State* L, COVTaskGroup* pGroup) : COVLuaOVWrapName(L) {
    Attach(pGroup);
}

COVTaskGroup* COVLuaTaskGroup::GetGroup() const {
    return static_cast<COVTaskGroup*>(m_pObject);
}

// @@luafnc: prepareTaskArray
// @@luaname: pDataTable;DataTable;only the tasks of this data table;nil
// @@luaname: nTaskSubTypeCode;integer;only the tasks of this type;nil
int COVLuaTaskGroup::PrepareTaskArray(lua_State* L) {
    CWrapMethodCall call(L, *this, "prepareTaskArray", kLevelCallLookup);
    // Called as a field without arguments it lists every task; anything but a table on the stack is refused,
    // also the group itself when called as a method without a table.
    const bool bFiltered = lua_gettop(L) > 0;
    if (bFiltered)
        CheckParamsTable(L, -1, "COVLuaTaskGroup::PrepareTaskArray");
    return COVLuaTask::PushTaskArray(*this, L, GetGroup()->GetTasks(), bFiltered);
}

// @@luafnc: findTask
// @@luaname: nID;integer;identifier of the task, tried first;none: name decides
// @@luaname: name;string;name of the task (without regard to case);none: nID decides
int COVLuaTaskGroup::FindTask(lua_State* L) {
    CWrapMethodCall call(L, *this, "findTask", kLevelCallLookup);
    CheckParamsTable(L, -1, "COVLuaTaskGroup::FindTask");
    COVTask* pTask = FindByIDOrName(L, GetGroup()->GetTasks());
    if (!pTask)
        return 0;
    COVLuaTask::Push(L, pTask);
    return 1;
}

// @@luafnc: runAllAndWaitForResults
// @@luaname: nTargetPlatform;integer;pooler to run the tasks in: 2 task pooler, 3 process pooler, 4 grid pooler, 5 same-machine pooler;5
// @@luaname: bForceRunFinished;boolean;also start the tasks that have finished already;false
// @@luaname: nSleepTime;integer;milliseconds between two looks at the tasks' state (at least 50);500
int COVLuaTaskGroup::RunAllAndWaitForResults(lua_State* L) {
    CWrapMethodCall call(L, *this, "runAllAndWaitForResults", kLevelCallChange);
    CheckParamsTable(L, -1, "COVLuaTaskGroup::RunAllAndWaitForResults");
    return RunThenWait(
        L, [this](lua_State* S) { return RunAllAsync(S); }, [this](lua_State* S) { return WaitForResultsAll(S); });
}

// @@luafnc: runAllAsync
// @@luaname: nTargetPlatform;integer;pooler to run the tasks in: 2 task pooler, 3 process pooler, 4 grid pooler, 5 same-machine pooler;5
// @@luaname: bForceRunFinished;boolean;also start the tasks that have finished already;false
int COVLuaTaskGroup::RunAllAsync(lua_State* L) {
    CWrapMethodCall call(L, *this, "runAllAsync", kLevelCallChange);
    CheckParamsTable(L, -1, "COVLuaTaskGroup::RunAllAsync");
    const SRunArguments arguments = ReadRunArguments(L);
    CLuaCallLogScope starting(L, "Starting all tasks", kLevelCallLookup);
    int nLaunched = 0;
    if (COVTask* pFailed = LaunchStartableTasks(TasksOf(GetGroup()->GetTasks()), arguments.nTargetPlatform,
                                                arguments.bForceRunFinished, nLaunched))
        RaiseError(L, FormatRecordMessage("\tCOVLuaTaskGroup::RunAsyncAll - error launching task (%ld, %s)",
                                          pFailed->GetID(), pFailed->GetName().c_str()));
    lua_pushinteger(L, nLaunched);
    return 1;
}

int COVLuaTaskGroup::QueryTaskGenerationStatusAll(lua_State* L) {
    CWrapMethodCall call(L, *this, "queryTaskGenerationStatusAll", kLevelCallLookup);
    lua_pushinteger(L, QueryTasksInProcess(L, TasksOf(g_OVMetabase.GetAllTasks()),
                                            "COVLuaTaskGroup::QueryTaskGenerationStatusAll"));
    return 1;
}

// @@luafnc: waitForResultsAll
// @@luaname: nSleepTime;integer;milliseconds between two looks at the tasks' state (at least 50);500
int COVLuaTaskGroup::WaitForResultsAll(lua_State* L) {
    CWrapMethodCall call(L, *this, "waitForResultsAll", kLevelCallChange);
    CheckParamsTable(L, -1, "COVLuaTaskGroup::WaitForResultsAll");
    int nSleepTime = 0;
    OVLuaTable::findKeyLong(L, "nSleepTime", nSleepTime);
    std::string strDied;
    switch (WaitForTasksInProgress(TasksOf(g_OVMetabase.GetAllTasks()), PollInterval(nSleepTime), strDied)) {
    case WaitEnd::Done:
        break;
    case WaitEnd::UserBreak:
        RaiseScriptError(L, "COVLuaTaskGroup::WaitForResultsAll - user break");
    case WaitEnd::PoolerDied:
    case WaitEnd::ReadFailed:
        RaiseError(L, "COVLuaTaskGroup::WaitForResultsAll - " + strDied);
    }
    lua_pushinteger(L, 0);
    return 1;
}
