/*
 * Lets scripts create, copy, configure, run and read mining tasks. Push chooses the wrapper class
 * from the task's type, so a script receives the members of the right procedure. A run first
 * refreshes the stored state of the task, then launches it if that state allows, and waiting is a
 * separate step that polls until the task leaves the in-process states. Hypotheses and their
 * groups are reached through TaskTopOf, which gives null for a task that can hold none; the
 * readers then answer with an empty table, 0 or nil instead of an error. Simple getters read the
 * record as it is in memory, so a script that follows a run must have the state reread.
 */
#include "script/tasks/OVLuaTask.h"

#include "base/AutoGuards.h"
#include "binding/OVLuaMembers.h"
#include "binding/OVLuaTable.h"
#include "binding/RaiseScriptError.h"
#include "model/OVMetabase.h"
#include "model/OVTask.h"
#include "model/OVTaskGroup.h"
#include "model/tasks/OVTaskAF.h"
#include "model/tasks/OVTaskCF.h"
#include "model/tasks/OVTaskDF.h"
#include "model/tasks/OVTaskET.h"
#include "model/tasks/OVTaskFT.h"
#include "model/tasks/OVTaskKL.h"
#include "model/tasks/OVTaskMC.h"
#include "model/tasks/OVTaskTop.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/codes/DBCedentType.h"
#include "persist/tasks/DBTask.h"
#include "script/data/OVLuaDataTable.h"
#include "script/data/OVLuaLookup.h"
#include "script/settings/OVLuaFTWholeCedentSetting.h"
#include "script/tasks/OVLuaHypothesis.h"
#include "script/tasks/OVLuaHypothesisGroup.h"
#include "script/tasks/OVLuaTaskAF.h"
#include "script/tasks/OVLuaTaskCF.h"
#include "script/tasks/OVLuaTaskDC.h"
#include "script/tasks/OVLuaTaskDF.h"
#include "script/tasks/OVLuaTaskDK.h"
#include "script/tasks/OVLuaTaskET.h"
#include "script/tasks/OVLuaTaskFT.h"
#include "script/tasks/OVLuaTaskGroup.h"
#include "script/tasks/OVLuaTaskKL.h"
#include "script/tasks/OVLuaTaskMC.h"
#include "script/tasks/PushAsProcedure.h"
#include "script/tasks/TaskRuns.h"

#include <lua.h>

#include <vector>

namespace {

constexpr const char* kClass = COVLuaTask::kClassName;
// These names are arrays, not pointers like kClass, because they serve as template arguments,
// where a pointer to a string literal is not allowed. The two count names differ in one word:
// HypothesesCountMax is the name used with the setting's range, HypothesisCountMax the one scripts
// use.
constexpr char kHypothesesCountMax[] = "HypothesesCountMax";
constexpr char kHypothesisCountMax[] = "HypothesisCountMax";
constexpr char kDisabled[] = "Disabled";
constexpr char kOVTaskGroup[] = "OVTaskGroup";

// Shared by the three getTaskSubType methods, which take the code, the name and the key from the
// same row. The row may be null, a case that Push and PushTaskArray also provide for.
const CDBObjectList* SubTypeRow(const CDBWrap& task) {
    return static_cast<const COVTask&>(task).GetRecord()->m_pTaskSubType;
}

using W = COVLuaTask;
using Wrap = COVLuaOVWrap;
// The pooler reads 0 as no limit; a negative limit means nothing.
constexpr auto kSetHypothesisCountMax =
    &Wrap::SetInteger<&COVTask::SetHypothesesCountMax, kHypothesesCountMax,
                      SettingRangeOf("taTask", "HypothesesCountMax"), kHypothesisCountMax>;

// DataTable, TaskGroup and TaskGenerationStatus have no setter. A task changes its group through
// the setTaskGroup method, and its state changes through runs.
const COVLuaBind::SPropertyRefType kProperties[] = {
    {"DataTable", LuaMember(&W::GetDataTable), nullptr, kClass, "DataTable", "The data table the task is based on"},
    {"TaskGroup", LuaMember(&W::GetTaskGroup), nullptr, kClass, "TaskGroup", "The task group the task belongs to"},
    {"TaskGenerationStatus", LuaMember(&W::GetTaskGenerationStatus), nullptr, kClass, "integer",
     "The generation state of the task (0 not generated, 1 waiting, 2 running, 3 solved, 4 interrupted, 5 failed, "
     "6 request)"},
    {"HypothesisCountMax", LuaMember(&W::GetHypothesisCountMax), LuaMember(kSetHypothesisCountMax), kClass, "integer",
     "The maximal number of hypotheses before the generation is interrupted"},
    {"DisabledFlag", LuaMember(&W::IsDisabledFlag), LuaMember(&Wrap::SetBool<&COVTask::SetDisabled, kDisabled>), kClass,
     "boolean", "The task is disabled and cannot be run"},
    {"Description", LuaMember(&W::GetDescription), LuaMember(&W::SetDescription), kClass, "string",
     "The description of the task"},
    {"Note", LuaMember(&W::GetNote), LuaMember(&W::SetNote), kClass, "string",
     "Text comment to the task (up to 255 characters). Words in it ask a run to store its hypotheses elsewhere "
     "(case counts): <code>Hypo-to-File-JSON</code> writes them into a JSON file, <code>Hypo-to-File-CSV</code> "
     "into a CSV file (a header line, then one line per hypothesis); with both, one file named .csv holds the JSON "
     "text. <code>Hypo-no-DBStore</code> keeps them out of the metabase, so they are in the file alone (and the "
     "maximal number of hypotheses may exceed 50000); a run that cannot open its file then fails. The file goes "
     "into the folder <code>ImEx/Export/</code> of the program's root folder, named "
     "<code>&lt;task name&gt;.&lt;task ID&gt;.Hypotheses.&lt;date and time of the run&gt;.json</code> (or "
     "<code>.csv</code>); an earlier run's file is never written over. The JSON text holds each hypothesis's "
     "literals only, without its frequencies; so with <code>Hypo-no-DBStore</code> only "
     "<code>Hypo-to-File-CSV</code> alone keeps the four-fold tables (its lines hold the frequencies)."},
};

// Where the parameter is a luaTable, the keys it may hold are listed in the luaname lines above
// the member's definition. The setters of HypothesisCountMax and DisabledFlag are the same
// functions as in the property table, so both ways of setting a value apply the same checks.
const COVLuaBind::SMethodRefType kMethods[] = {
    {"clone", LuaMember(&W::Clone), kClass, nullptr, nullptr, "Task", nullptr,
     "Makes a copy of the task with its settings, not generated, under a unique name"},
    {"getFTWholeCedentSettingCount", LuaMember(&W::GetFTWholeCedentSettingCount), kClass, nullptr, nullptr, "integer",
     nullptr, "Returns the number of the task's whole cedents"},
    {"prepareFTWholeCedentSettingArray", LuaMember(&W::PrepareFTWholeCedentSettingArray), kClass, nullptr, nullptr,
     "luaTable", nullptr, "Returns an array of the task's whole cedents"},
    {"findFTWholeCedentSetting", LuaMember(&W::FindFTWholeCedentSetting), kClass, "luaTable", nullptr,
     "<a href=\"FTWholeCedentSetting.html\">FTWholeCedentSetting</a>", nullptr,
     "Returns the task's whole cedent of a Boolean cedent type (nCedentTypeCode), made and stored when the task has "
     "none"},
    {"runAndWaitForResults", LuaMember(&W::RunAndWaitForResults), kClass, "luaTable", nullptr, "integer", nullptr,
     "Starts the task in a pooler and waits until it finishes; 1 when it was started (nTargetPlatform, "
     "bForceRunFinished, nSleepTime)"},
    {"runAsync", LuaMember(&W::RunAsync), kClass, "luaTable", nullptr, "integer", nullptr,
     "Starts the task in a pooler unless it is in process, or finished and not forced; 1 when it was started "
     "(nTargetPlatform, bForceRunFinished)"},
    {"queryTaskGenerationStatus", LuaMember(&W::QueryTaskGenerationStatus), kClass, nullptr, nullptr, "integer",
     nullptr, "Rereads the state of a task in process, failing it when its pooler died; 1 when it has finished since"},
    {"waitForResults", LuaMember(&W::WaitForResults), kClass, "luaTable", nullptr, "integer", nullptr,
     "Waits until the task is no longer in process (nSleepTime)"},
    {"prepareHypothesisArray", LuaMember(&W::PrepareHypothesisArray), kClass, nullptr, nullptr, "luaTable", nullptr,
     "Returns an array of the hypotheses of the task as loaded; the <a href=\"Hypothesis.html#Text\">Text</a> "
     "of a hypothesis is explained on its page"},
    {"findHypothesis", LuaMember(&W::FindHypothesis), kClass, "luaTable", nullptr, "Hypothesis", "or nil",
     "Looks up a hypothesis of the task by its nID"},
    {"getHypothesisCount", LuaMember(&W::GetHypothesisCount), kClass, nullptr, nullptr, "integer", nullptr,
     "Returns the number of the loaded hypotheses of the task"},
    {"prepareHypothesisGroupArray", LuaMember(&W::PrepareHypothesisGroupArray), kClass, nullptr, nullptr, "luaTable",
     nullptr, "Returns an array of the hypothesis groups of the task"},
    {"findHypothesisGroup", LuaMember(&W::FindHypothesisGroup), kClass, "luaTable", nullptr, "HypothesisGroup",
     "or nil", "Looks up a hypothesis group of the task by one unique property (nID, name)"},
    {"getHypothesisGroupCount", LuaMember(&W::GetHypothesisGroupCount), kClass, nullptr, nullptr, "integer", nullptr,
     "Returns the number of the hypothesis groups of the task"},
    {"getTaskSubTypeCode", LuaMember(&Wrap::GetCode<&SubTypeRow, Wrap::CodeID>), kClass, nullptr, nullptr, "integer",
     nullptr, "Returns the code of the type of the task"},
    {"getTaskSubTypeName", LuaMember(&Wrap::GetCode<&SubTypeRow, Wrap::CodeName>), kClass, nullptr, nullptr, "string",
     nullptr, "Returns the name of the type of the task"},
    {"getTaskSubTypeKey", LuaMember(&Wrap::GetCode<&SubTypeRow, Wrap::CodeKey>), kClass, nullptr, nullptr, "string",
     nullptr, "Returns the unique key of the type of the task"},
    {"getDataTable", LuaMember(&W::GetDataTable), kClass, nullptr, nullptr, "DataTable", nullptr,
     "Returns the value of <a href=\"#DataTable\">DataTable</a> property"},
    {"getTaskGroup", LuaMember(&W::GetTaskGroup), kClass, nullptr, nullptr, "TaskGroup", nullptr,
     "Returns the value of <a href=\"#TaskGroup\">TaskGroup</a> property"},
    {"setTaskGroup", LuaMember(&W::SetTaskGroup), kClass, "TaskGroup", nullptr, nullptr, nullptr,
     "Moves the task into another task group"},
    {"getTaskGenerationStatus", LuaMember(&W::GetTaskGenerationStatus), kClass, nullptr, nullptr, "integer", nullptr,
     "Returns the value of <a href=\"#TaskGenerationStatus\">TaskGenerationStatus</a> property"},
    {"getTaskGenerationStatusStr", LuaMember(&W::GetTaskGenerationStatusStr), kClass, nullptr, nullptr, "string",
     nullptr, "Returns the text of the generation state of the task"},
    {"isTaskGenerationStatusInProcess", LuaMember(&W::IsTaskGenerationStatusInProcess), kClass, nullptr, nullptr,
     "boolean", nullptr, "True when the task is requested, waiting or running"},
    {"isTaskGenerationStatusFinished", LuaMember(&W::IsTaskGenerationStatusFinished), kClass, nullptr, nullptr,
     "boolean", nullptr, "True when the task is solved, interrupted or failed"},
    {"getHypothesisCountMax", LuaMember(&W::GetHypothesisCountMax), kClass, nullptr, nullptr, "integer", nullptr,
     "Returns the value of <a href=\"#HypothesisCountMax\">HypothesisCountMax</a> property"},
    {"setHypothesisCountMax", LuaMember(kSetHypothesisCountMax), kClass, "integer", nullptr, nullptr, nullptr,
     "Sets the value of <a href=\"#HypothesisCountMax\">HypothesisCountMax</a> property"},
    {"isDisabledFlag", LuaMember(&W::IsDisabledFlag), kClass, nullptr, nullptr, "boolean", nullptr,
     "Returns the value of <a href=\"#DisabledFlag\">DisabledFlag</a> property"},
    {"setDisabledFlag", LuaMember(&Wrap::SetBool<&COVTask::SetDisabled, kDisabled>), kClass, "boolean", nullptr,
     nullptr, nullptr, "Sets the value of <a href=\"#DisabledFlag\">DisabledFlag</a> property"},
};

// The results live with the tasks of the procedure classes; a task of any other class has none.
const COVTaskTop* TaskTopOf(const COVTask* pTask) {
    // Null for a task of another class, and also for a null task, so callers have to test the
    // result before using it.
    return dynamic_cast<const COVTaskTop*>(pTask);
}

} // namespace

std::span<const COVLuaBind::SPropertyRefType> COVLuaTask::OwnProperties() {
    return kProperties;
}

std::span<const COVLuaBind::SMethodRefType> COVLuaTask::OwnMethods() {
    return kMethods;
}

COVLuaTask::COVLuaTask(lua_State* L, COVTask* pTask) : COVLuaOVWrapName(L) {
    Attach(pTask);
}

// Leaves the wrapper without a task. One has to be attached before a script member runs, because
// those members dereference GetTask().
COVLuaTask::COVLuaTask(lua_State* L) : COVLuaOVWrapName(L) {}

// Reads and checks everything a new task needs before anything is created, so a missing argument
// leaves no half-made task behind. The lines after each check count on RaiseScriptError not
// returning: the group and table pointers are dereferenced at the end without another test.
COVLuaTask::SNewTaskArguments COVLuaTask::ReadNewTaskArguments(lua_State* L, const char* className) {
    // Puts the script's class into the messages: with className TaskFT the text starts with
    // COVLuaTaskFT::new.
    const std::string strClass = std::string("COVLua") + className;
    SNewTaskArguments arguments;
    OVLuaTable::findKeyString(L, "name", arguments.strName);
    if (arguments.strName.empty())
        RaiseScriptError(L, strClass + "::new - no name specified");
    COVLuaTaskGroup* pGroup = nullptr;
    // Two tests, because the key may be missing or may be there with a null pointer. The data
    // table below is checked in the same way.
    if (!OVLuaTable::findKeyPtr(L, "pTaskGroup", pGroup) || !pGroup)
        RaiseScriptError(L, strClass + "::new - no parent TaskGroup specified");
    COVLuaDataTable* pTable = nullptr;
    if (!OVLuaTable::findKeyPtr(L, "pDataTable", pTable) || !pTable)
        RaiseScriptError(L, strClass + "::new - no DataTable specified");
    const CSortOVTaskNameArray& tasks = g_OVMetabase.GetAllTasks();
    // Names are compared across all tasks of the metabase, not just those of the chosen group. A
    // name already taken is no error: it is replaced by a unique one and the script is warned, so
    // the returned strName can differ from the one passed in.
    if (tasks.FindName(arguments.strName)) {
        arguments.strName = tasks.MakeUniqueName(arguments.strName);
        WarnNameChanged(L, className, arguments.strName);
    }
    arguments.pTaskGroup = pGroup->GetGroup();
    arguments.pDataTable = pTable->GetTable();
    return arguments;
}

// Empties a newly inserted task of the cedent settings it already holds. The guard object keeps
// the flag raised for the whole function and lowers it on every way out, including the early
// return.
void COVLuaTask::OnInserted() {
    // The delete checks of partial cedents let these deletes pass while the flag is up.
    const CAutoOnOff removing(&GetTask()->GetRecord()->m_bSettingsReplacing);
    const CSortOVSettingsOrderArray& cedents = GetTask()->GetAllCedentSettings();
    // The pointers are copied first because GetAllCedentSettings returns a reference to the task's
    // own array, and a delete may change that array while it is being walked.
    std::vector<CDBWrap*> doomed;
    for (int i = 0; i < cedents.GetSize(); ++i)
        doomed.push_back(static_cast<CDBWrap*>(cedents.GetAt(i)));
    for (CDBWrap* pCedent : doomed) {
        // A failed delete ends the work: this cedent and those after it stay with the task, and
        // the object must not be freed, since it is still in use.
        if (!pCedent->Delete())
            return;
        // Delete() takes the cedent out of the metabase but does not free the C++ object, so that
        // is done here, and only after it has succeeded.
        delete pCedent;
    }
}

// Unchecked cast: the wrapper must have been given a COVTask, as the constructor above does.
COVTask* COVLuaTask::GetTask() const {
    return static_cast<COVTask*>(m_pObject);
}

// Pushes a task under the wrapper class of its procedure. The calls are joined by ||, so the first
// one that accepts the task ends the chain and exactly one value lands on the stack. A new
// procedure class has to be added here, or scripts will see its tasks with the common members
// only.
void COVLuaTask::Push(lua_State* L, COVTask* pTask) {
    const CDBTaskSubType* pType = pTask ? pTask->GetRecord()->m_pTaskSubType : nullptr;
    // 0 stands for no type, whether the task is null or its record has no type row.
    const long nType = pType ? pType->GetID() : 0;
    if (PushAsProcedure<COVLuaTaskFT, COVTask4ft>(L, pTask, nType) ||
        PushAsProcedure<COVLuaTaskCF, COVTaskCF>(L, pTask, nType) ||
        PushAsProcedure<COVLuaTaskKL, COVTaskKL>(L, pTask, nType) ||
        PushAsProcedure<COVLuaTaskDC, COVTaskDC>(L, pTask, nType) ||
        PushAsProcedure<COVLuaTaskDK, COVTaskDK>(L, pTask, nType) ||
        PushAsProcedure<COVLuaTaskET, COVTaskET>(L, pTask, nType) ||
        PushAsProcedure<COVLuaTaskMC, COVTaskMC>(L, pTask, nType) ||
        PushAsProcedure<COVLuaTaskAF, COVTaskAF>(L, pTask, nType) ||
        PushAsProcedure<COVLuaTaskDF, COVTaskDF>(L, pTask, nType))
        return;
    // Reached by a task that no procedure class accepted, and by a null task.
    OVLuaClass<COVLuaTask>::Push(L, pTask);
}

// Builds a Lua array of tasks, narrowed by up to two optional filters that must both hold. With
// bFiltered false the script's arguments are not looked at.
int COVLuaTask::PushTaskArray(const COVLuaBind& self, lua_State* L, const CSortOVTaskNameArray& tasks, bool bFiltered) {
    const COVDataTable* pDataTable = nullptr;
    int nSubType = 0;
    bool bSubType = false;
    if (bFiltered) {
        // A missing or null pDataTable means no filter by table, not an error.
        COVLuaDataTable* pTableWrap = nullptr;
        if (OVLuaTable::findKeyPtr(L, "pDataTable", pTableWrap) && pTableWrap)
            pDataTable = pTableWrap->GetTable();
        // The flag records whether the key was given at all, so that an absent nTaskSubTypeCode
        // differs from a given 0. The filters are read before the result table is created, because
        // that table covers the arguments on the stack.
        bSubType = OVLuaTable::findKeyLong(L, "nTaskSubTypeCode", nSubType);
    }
    self.CheckStack(L, tasks.GetSize() + 3);
    lua_createtable(L, tasks.GetSize(), 0);
    // Counts the tasks kept, apart from i, so that the array has no holes: if the second of three
    // tasks is filtered out, the first and third land at 1 and 2.
    int nIndex = 0;
    for (int i = 0; i < tasks.GetSize(); ++i) {
        COVTask* pTask = tasks[i];
        const CDBTaskSubType* pType = pTask->GetRecord()->m_pTaskSubType;
        // A task without a type never passes a filter by type, but it is kept when only the table
        // is asked for or no filter is given.
        if ((pDataTable && pTask->GetDataTable() != pDataTable) || (bSubType && (!pType || pType->GetID() != nSubType)))
            continue;
        Push(L, pTask);
        lua_rawseti(L, -2, ++nIndex);
    }
    return 1;
}

int COVLuaTask::Clone(lua_State* L) {
    CWrapMethodCall call(L, *this, "clone", kLevelCallChange);
    COVTask* pCopy = GetTask()->Clone();
    if (!pCopy)
        RaiseError(L, "COVLuaTask::Clone - the task could not be copied");
    // The new name is derived from the original's and is unique among all tasks, so the copy can
    // be found by name without confusion.
    pCopy->Rename(g_OVMetabase.GetAllTasks().MakeUniqueName(GetTask()->GetName()));
    // With automatic saving off, the new name is not written here.
    if (IsAutoSave())
        pCopy->Update();
    Push(L, pCopy);
    return 1;
}

// Counts the whole cedents that exist now. The number can grow after findFTWholeCedentSetting,
// which makes a missing one.
int COVLuaTask::GetFTWholeCedentSettingCount(lua_State* L) {
    CheckValid(L);
    lua_pushinteger(L, GetTask()->GetCedentBags().GetSize());
    return 1;
}

int COVLuaTask::PrepareFTWholeCedentSettingArray(lua_State* L) {
    CWrapMethodCall call(L, *this, "prepareFTWholeCedentSettingArray", kLevelCallLookup);
    return PushObjectArray<COVLuaFTWholeCedentSetting>(*this, L, GetTask()->GetCedentBags());
}

// @@luafnc: findFTWholeCedentSetting
// @@luaname: nCedentTypeCode;integer;cedent type: 2 antecedent, 3 succedent, 4 condition, 5 first set, 6 second set, 7 antecedent variable, 8 succedent variable
int COVLuaTask::FindFTWholeCedentSetting(lua_State* L) {
    CWrapMethodCall call(L, *this, "findFTWholeCedentSetting", kLevelCallLookup);
    CheckParamsTable(L, -1, "COVLuaTask::FindFTWholeCedentSetting");
    int nCedentType = 0;
    // A missing key leaves the type at 0, which is none of the documented codes 2 to 8.
    OVLuaTable::findKeyLong(L, "nCedentTypeCode", nCedentType);
    CDBCedentType* pCedentType = FindDBCedentType(nCedentType);
    // The code must both exist and belong to a Boolean cedent; a known code of another kind is
    // refused with the same message.
    if (!pCedentType || !CDBCedentType::IsBooleanCedentType(nCedentType))
        RaiseScriptError(L, "COVLuaTask::FindFTWholeCedentSetting - unknown nCedentTypeCode of " +
                                std::to_string(nCedentType));
    // This lookup can write: a whole cedent the task lacks is made and stored. Null therefore
    // means that storing failed, not that there is none.
    COVFTCedentBagSettings* pBag = GetTask()->GetFTCedentBagSettings(pCedentType);
    if (!pBag)
        RaiseError(L, "COVLuaTask::FindFTWholeCedentSetting - the whole cedent could not be stored");
    OVLuaClass<COVLuaFTWholeCedentSetting>::Push(L, pBag);
    return 1;
}

// @@luafnc: runAndWaitForResults
// @@luaname: nTargetPlatform;integer;pooler to run the task in: 2 task pooler, 3 process pooler, 4 grid pooler, 5 same-machine pooler;5
// @@luaname: bForceRunFinished;boolean;start the task also when it has finished already;false
// @@luaname: nSleepTime;integer;milliseconds between two looks at the task's state (at least 50);500
int COVLuaTask::RunAndWaitForResults(lua_State* L) {
    CWrapMethodCall call(L, *this, "runAndWaitForResults", kLevelCallChange);
    // Both steps expect the parameters table on top of the stack, and RunAsync leaves its integer
    // result there, so the table has to be on top again before the wait begins. The lambdas use
    // the state they are handed instead of capturing L.
    return RunThenWait(
        L, [this](lua_State* S) { return RunAsync(S); }, [this](lua_State* S) { return WaitForResults(S); });
}

// @@luafnc: runAsync
// @@luaname: nTargetPlatform;integer;pooler to run the task in: 2 task pooler, 3 process pooler, 4 grid pooler, 5 same-machine pooler;5
// @@luaname: bForceRunFinished;boolean;start the task also when it has finished already;false
int COVLuaTask::RunAsync(lua_State* L) {
    CWrapMethodCall call(L, *this, "runAsync", kLevelCallChange);
    if (!lua_istable(L, -1))
        RaiseError(L, "COVLuaTask::RunAsync - parameters must be passed as a table");
    const SRunArguments arguments = ReadRunArguments(L);
    COVTask& task = *GetTask();
    // The state is refreshed before the decision, because LaunchIfStartable goes by it. A task
    // whose pooler has died would otherwise still count as in process and could not be started
    // again.
    QueryTasksInProcess(L, {&task}, "COVLuaTask::RunAsync");
    // There are three outcomes. Launched gives the script 1 and Failed raises an error; what
    // remains, a task in process or one finished and not forced, gives 0, so a script has to look
    // at the result to know whether a run began.
    const LaunchResult result = LaunchIfStartable(task, arguments.nTargetPlatform, arguments.bForceRunFinished);
    if (result == LaunchResult::Failed)
        RaiseError(L, "\tCOVLuaTask::RunAsync - error launching task");
    lua_pushinteger(L, result == LaunchResult::Launched ? 1 : 0);
    return 1;
}

int COVLuaTask::QueryTaskGenerationStatus(lua_State* L) {
    CWrapMethodCall call(L, *this, "queryTaskGenerationStatus", kLevelCallLookup);
    // The helper takes a list of tasks and returns how many have finished since the last look;
    // with a single task that is 0 or 1.
    lua_pushinteger(L, QueryTasksInProcess(L, {GetTask()}, "COVLuaTask::QueryTaskGenerationStatus"));
    return 1;
}

// @@luafnc: waitForResults
// @@luaname: nSleepTime;integer;milliseconds between two looks at the task's state (at least 50);500
int COVLuaTask::WaitForResults(lua_State* L) {
    CWrapMethodCall call(L, *this, "waitForResults", kLevelCallChange);
    CheckParamsTable(L, -1, "COVLuaTask::WaitForResults");
    // Stays 0 when the script gives no nSleepTime; PollInterval then has to supply the interval,
    // documented as 500 ms by default and at least 50.
    int nSleepTime = 0;
    OVLuaTable::findKeyLong(L, "nSleepTime", nSleepTime);
    // A task that was never started has nothing to wait for, so this is reported at once as an
    // error in the script's order of calls. A task that has already finished passes this test.
    if (GetTask()->GetRecord()->m_nTaskGenerationStatus == TaskGenerationStatus::NotGenerated)
        RaiseError(L, "COVLuaTask::WaitForResults - task not started yet");
    std::string strDied;
    // Blocks the script until the task leaves the in-process states or the wait is cut short. When
    // the pooler died or the state could not be read, strDied carries the reason for the message
    // below.
    const WaitEnd end = WaitForTasksInProgress({GetTask()}, PollInterval(nSleepTime), strDied);
    if (end == WaitEnd::UserBreak)
        RaiseScriptError(L, "COVLuaTask::WaitForResults - user break");
    if (end == WaitEnd::PoolerDied || end == WaitEnd::ReadFailed)
        RaiseError(L, "COVLuaTask::WaitForResults - " + strDied);
    // The result is 0 for every wait that ends normally, also when the task itself failed or was
    // interrupted. A script tells these apart by reading TaskGenerationStatus afterwards.
    lua_pushinteger(L, 0);
    return 1;
}

int COVLuaTask::PrepareHypothesisArray(lua_State* L) {
    CWrapMethodCall call(L, *this, "prepareHypothesisArray", kLevelCallLookup);
    const COVTaskTop* pTask = TaskTopOf(GetTask());
    // An empty table instead of nil lets a script loop over the result without testing it first.
    if (!pTask) {
        lua_newtable(L);
        return 1;
    }
    // A push function is passed here, not a fixed wrapper class, because hypotheses have several,
    // such as HypothesisMC and HypothesisDC. Hypothesis groups have one, so they use
    // PushObjectArray.
    return PushObjectArrayWith(*this, L, pTask->GetHypotheses(), &COVLuaHypothesis::Push);
}

// @@luafnc: findHypothesis
// @@luaname: nID;integer;identifier of the hypothesis;nil
int COVLuaTask::FindHypothesis(lua_State* L) {
    CWrapMethodCall call(L, *this, "findHypothesis", kLevelCallLookup);
    CheckParamsTable(L, -1, "COVLuaTask::FindHypothesis");
    int nID = 0;
    const COVTaskTop* pTask = TaskTopOf(GetTask());
    // Returning no values reads as nil in Lua. It covers a task without results and a call without
    // nID alike, and neither raises an error.
    if (!pTask || !OVLuaTable::findKeyLong(L, "nID", nID))
        return 0;
    const CSortOVHypothesisOrderArray& hypotheses = pTask->GetHypotheses();
    // Walks the loaded hypotheses from the start, so the cost grows with their number. A script
    // that needs many of them does better with one call of prepareHypothesisArray.
    for (int i = 0; i < hypotheses.GetSize(); ++i)
        if (hypotheses[i]->GetID() == nID) {
            COVLuaHypothesis::Push(L, hypotheses[i]);
            return 1;
        }
    return 0;
}

// Counts the list that prepareHypothesisArray returns, so the two agree; a task that cannot hold
// results gives 0.
int COVLuaTask::GetHypothesisCount(lua_State* L) {
    CheckValid(L);
    const COVTaskTop* pTask = TaskTopOf(GetTask());
    lua_pushinteger(L, pTask ? pTask->GetHypotheses().GetSize() : 0);
    return 1;
}

int COVLuaTask::PrepareHypothesisGroupArray(lua_State* L) {
    CWrapMethodCall call(L, *this, "prepareHypothesisGroupArray", kLevelCallLookup);
    const COVTaskTop* pTask = TaskTopOf(GetTask());
    if (!pTask) {
        lua_newtable(L);
        return 1;
    }
    return PushObjectArray<COVLuaHypothesisGroup>(*this, L, pTask->GetHypothesisGroups());
}

// @@luafnc: findHypothesisGroup
// @@luaname: nID;integer;identifier of the hypothesis group;nil
// @@luaname: name;string;name of the hypothesis group (without regard to case);nil
int COVLuaTask::FindHypothesisGroup(lua_State* L) {
    CWrapMethodCall call(L, *this, "findHypothesisGroup", kLevelCallLookup);
    CheckParamsTable(L, -1, "COVLuaTask::FindHypothesisGroup");
    const COVTaskTop* pTask = TaskTopOf(GetTask());
    // Null stands both for a task that has no groups to search and for a search without a match;
    // the script gets nil in either case.
    COVHypothesisGroup* pGroup = pTask ? FindByIDOrName(L, pTask->GetHypothesisGroups()) : nullptr;
    if (!pGroup)
        return 0;
    OVLuaClass<COVLuaHypothesisGroup>::Push(L, pGroup);
    return 1;
}

int COVLuaTask::GetHypothesisGroupCount(lua_State* L) {
    CheckValid(L);
    const COVTaskTop* pTask = TaskTopOf(GetTask());
    lua_pushinteger(L, pTask ? pTask->GetHypothesisGroups().GetSize() : 0);
    return 1;
}

int COVLuaTask::GetDataTable(lua_State* L) {
    CheckValid(L);
    OVLuaClass<COVLuaDataTable>::Push(L, GetTask()->GetDataTable());
    return 1;
}

int COVLuaTask::GetTaskGroup(lua_State* L) {
    CheckValid(L);
    const COVTaskTop* pTask = TaskTopOf(GetTask());
    // A task outside the COVTaskTop classes has no group, so null is passed on. SetTaskGroup
    // treats the same case as an error.
    OVLuaClass<COVLuaTaskGroup>::Push(L, pTask ? pTask->GetTaskGroup() : nullptr);
    return 1;
}

int COVLuaTask::SetTaskGroup(lua_State* L) {
    CheckValid(L);
    // Has to come before SetObject, whose setter is a member of COVTaskTop and must not be called
    // on a task of another class.
    if (!TaskTopOf(GetTask()))
        RaiseError(L, "COVLuaTask::SetTaskGroup - the task has no task group");
    return SetObject<&COVTaskTop::SetTaskGroup, COVLuaTaskGroup, kOVTaskGroup>(L);
}

// Gives the state as last loaded and does not look at the metabase. After runAsync a script has to
// call queryTaskGenerationStatus or waitForResults, or it may go on reading an old value.
int COVLuaTask::GetTaskGenerationStatus(lua_State* L) {
    CheckValid(L);
    lua_pushinteger(L, GetTask()->GetRecord()->m_nTaskGenerationStatus);
    return 1;
}

int COVLuaTask::GetTaskGenerationStatusStr(lua_State* L) {
    CheckValid(L);
    PushText(L, CDBTask::GetGenerationStatusName(GetTask()->GetRecord()->m_nTaskGenerationStatus));
    return 1;
}

// True for the states 1, 2 and 6 of the property's list. A task not yet generated, state 0, is
// neither in process nor finished, so this is not the opposite of isTaskGenerationStatusFinished.
int COVLuaTask::IsTaskGenerationStatusInProcess(lua_State* L) {
    CheckValid(L);
    const CDBTask& record = *GetTask()->GetRecord();
    lua_pushboolean(L, record.IsGenerationPending());
    return 1;
}

int COVLuaTask::IsTaskGenerationStatusFinished(lua_State* L) {
    CheckValid(L);
    lua_pushboolean(L, IsTaskFinished(*GetTask()));
    return 1;
}

// A value of 0 is returned as it stands and means no limit.
int COVLuaTask::GetHypothesisCountMax(lua_State* L) {
    CheckValid(L);
    lua_pushinteger(L, GetTask()->GetRecord()->m_nHypothesesCountMax);
    return 1;
}

int COVLuaTask::IsDisabledFlag(lua_State* L) {
    CheckValid(L);
    lua_pushboolean(L, GetTask()->GetRecord()->m_bDisabledFlag);
    return 1;
}

int COVLuaTask::GetDescription(lua_State* L) {
    CheckValid(L);
    PushText(L, GetTask()->GetRecord()->m_strDescription);
    return 1;
}

int COVLuaTask::SetDescription(lua_State* L) {
    CheckValid(L);
    // The argument is checked and copied before the record is touched, so a wrong argument leaves
    // the old description in place.
    const std::string value = CheckLastArgumentString(L);
    CLuaCallLogScope scope(L, PropertyTraceName("Description") + ": " + value, kLevelCallLookup);
    // The text goes straight into the record, not through a setter of COVTask as with the disabled
    // flag. SetChanged must therefore follow, or the change would go unnoticed by saving.
    GetTask()->GetRecord()->m_strDescription = value;
    SetChanged();
    return 0;
}
