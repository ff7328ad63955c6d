/*
 * Exposes CF tasks to Lua scripts: the switches of the extension tests as properties, and the
 * partial groups and quantifiers as methods that count, list and find. A wrapper creates its model
 * task from script arguments or takes an existing one, and every list is read from that task at
 * the time of the call. Partial groups are found by identifier and quantifiers by type, so the two
 * searches use different helpers. OnInserted runs the base class's step and then empties both
 * lists, which leaves the script to fill them.
 */
#include "script/tasks/OVLuaTaskCF.h"

#include "base/AutoGuards.h"
#include "model/SortDBWrapArray.h"
#include "model/tasks/OVTaskCF.h"
#include "persist/codes/CodeTableLookups.h"
#include "script/settings/OVLuaCFQuantifierSetting.h"
#include "script/settings/OVLuaPartialGroupSettings.h"
#include "script/tasks/ExtensionFlagRows.h"
#include "script/tasks/PartialGroupByID.h"
#include "script/tasks/QuantifierOfType.h"

#include <lua.h>

namespace {

constexpr const char* kClass = COVLuaTaskCF::kClassName;

using W = COVLuaTaskCF;

// The rows come from a shared builder that gets the class name, so they are listed under TaskCF.
// They are kept at namespace scope because OwnProperties returns a span, which would dangle over a
// local result.
const auto kProperties = ExtensionFlagRows(kClass);

// The count and prepare rows take no argument, while the find rows take a table. A partial group's
// nID names one group, but a type code may fit several quantifiers, hence "the first" in the last
// description.
const COVLuaBind::SMethodRefType kMethods[] = {
    {"getCFPartialGroupSettingCount", LuaMember(&W::GetCFPartialGroupSettingCount), kClass, nullptr, nullptr,
     "integer", nullptr, "Returns the number of the CF partial groups of the task"},
    {"prepareCFPartialGroupSettingArray", LuaMember(&W::PrepareCFPartialGroupSettingArray), kClass, nullptr, nullptr,
     "luaTable", nullptr, "Returns an array of the CF partial groups of the task in their order"},
    {"findCFPartialGroupSetting", LuaMember(&W::FindCFPartialGroupSetting), kClass, "luaTable", nullptr,
     "CFPartialGroupSetting", "or nil", "Looks up a CF partial group of the task by its nID"},
    {"getCFQuantifierSettingCount", LuaMember(&W::GetCFQuantifierSettingCount), kClass, nullptr, nullptr, "integer",
     nullptr, "Returns the number of the CF quantifiers of the task"},
    {"prepareCFQuantifierSettingArray", LuaMember(&W::PrepareCFQuantifierSettingArray), kClass, nullptr, nullptr,
     "luaTable", nullptr, "Returns an array of the CF quantifiers of the task in their order"},
    {"findCFQuantifierSetting", LuaMember(&W::FindCFQuantifierSetting), kClass, "luaTable", nullptr,
     "CFQuantifierSetting", "or nil", "Looks up the first CF quantifier of the task of a type (nCFQuantifierTypeCode)"},
};

} // namespace

std::span<const COVLuaBind::SPropertyRefType> COVLuaTaskCF::OwnProperties() {
    return kProperties;
}

// The returned view refers to the constant table above, so callers need not copy or free anything.
std::span<const COVLuaBind::SMethodRefType> COVLuaTaskCF::OwnMethods() {
    return kMethods;
}

// @@luafnc: new
// @@luaname: name;string;name of the new task, made unique among all tasks
// @@luaname: pTaskGroup;TaskGroup;the group the task belongs to
// @@luaname: pDataTable;DataTable;the data table the task analyses
COVLuaTaskCF::COVLuaTaskCF(lua_State* L) : COVLuaTask(L) {
    // Reading the arguments can raise, so it is done before the model task is created.
    const SNewTaskArguments arguments = ReadNewTaskArguments(L, kClassName);
    // The data table goes before the group here, the reverse of the AF and DF tasks; copying this
    // line between the classes needs care.
    Attach(new COVTaskCF(arguments.strName, arguments.pDataTable, arguments.pTaskGroup));
}

// Wraps a task that already exists, so no arguments are read from the Lua stack and no defaults
// are removed.
COVLuaTaskCF::COVLuaTaskCF(lua_State* L, COVTaskCF* pTask) : COVLuaTask(L, pTask) {}

// No type check is made at run time. The constructors guarantee the type, since each one attaches
// a COVTaskCF.
COVTaskCF* COVLuaTaskCF::GetTaskCF() const {
    return static_cast<COVTaskCF*>(m_pObject);
}

void COVLuaTaskCF::OnInserted() {
    // The base step runs before the guard below is set up, so that guard covers only the two lists
    // of this class.
    COVLuaTask::OnInserted();
    // One guard spans both deletions, since it is destroyed only when the function returns.
    const CAutoOnOff removing(&GetTask()->GetRecord()->m_bSettingsReplacing);
    DeleteLastFirst(GetTaskCF()->GetCFCedents());
    DeleteLastFirst(GetTaskCF()->GetCFQuantifiers());
}

// An empty list gives 0 rather than nil, so scripts can use the result as a loop bound directly.
int COVLuaTaskCF::GetCFPartialGroupSettingCount(lua_State* L) {
    CheckValid(L);
    lua_pushinteger(L, GetTaskCF()->GetCFCedents().GetSize());
    return 1;
}

int COVLuaTaskCF::PrepareCFPartialGroupSettingArray(lua_State* L) {
    // The call object is created before the task is touched and lives until the result has been
    // computed. It gets the script's name of the method, not the C++ one, so the text must follow
    // the method table.
    CWrapMethodCall call(L, *this, "prepareCFPartialGroupSettingArray", kLevelCallLookup);
    return PushObjectArray<COVLuaCFPartialGroupSetting, COVCFCedentSettings>(*this, L, GetTaskCF()->GetCFCedents());
}

// @@luafnc: findCFPartialGroupSetting
// @@luaname: nID;integer;identifier of the partial group
int COVLuaTaskCF::FindCFPartialGroupSetting(lua_State* L) {
    CWrapMethodCall call(L, *this, "findCFPartialGroupSetting", kLevelCallLookup);
    // Only this task's list is searched, so the identifier of another task's group gives nil.
    return FindPartialGroupByID<COVLuaCFPartialGroupSetting, COVCFCedentSettings>(
        *this, L, GetTaskCF()->GetCFCedents(), "COVLuaTask::FindCFPartialGroupSetting");
}

int COVLuaTaskCF::GetCFQuantifierSettingCount(lua_State* L) {
    CheckValid(L);
    // Counts the same list that the prepare method turns into an array, so the two agree as long
    // as the script changes nothing in between.
    lua_pushinteger(L, GetTaskCF()->GetCFQuantifiers().GetSize());
    return 1;
}

int COVLuaTaskCF::PrepareCFQuantifierSettingArray(lua_State* L) {
    CWrapMethodCall call(L, *this, "prepareCFQuantifierSettingArray", kLevelCallLookup);
    // The template arguments name the script class of the elements and the model's list type; they
    // must match the list passed, or the call does not compile.
    return PushObjectArray<COVLuaCFQuantifierSetting, COVCFQuantifierSettings>(*this, L,
                                                                              GetTaskCF()->GetCFQuantifiers());
}

// @@luafnc: findCFQuantifierSetting
// @@luaname: nCFQuantifierTypeCode;integer;the type of the quantifier, without which nothing is found;nil
int COVLuaTaskCF::FindCFQuantifierSetting(lua_State* L) {
    CWrapMethodCall call(L, *this, "findCFQuantifierSetting", kLevelCallLookup);
    // The code table lookup is a template argument and the name of the script's argument is a
    // plain one. That name must match the documented nCFQuantifierTypeCode, or scripts that pass
    // the type would find nothing.
    return FindQuantifierOfType<COVLuaCFQuantifierSetting, &FindDBCFQuantifierType>(
        *this, L, GetTaskCF()->GetCFQuantifiers(), "COVLuaTaskCF::FindCFQuantifierSetting", "nCFQuantifierTypeCode");
}
