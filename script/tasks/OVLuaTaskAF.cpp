/*
 * Exposes Ra4ze tasks to Lua scripts through two constant tables, one of properties and one of
 * methods, which OwnProperties and OwnMethods hand out. A wrapper either creates a new model task
 * from the script's arguments or takes an existing one, and the members then reach it through
 * GetTaskAF. The strict switches read and write columns of the task's record directly, while the
 * quantifier lookups go through helpers shared with the DF task. OnInserted must run the base
 * class's step first and then clears the quantifiers the new task came with.
 */
#include "script/tasks/OVLuaTaskAF.h"

#include "base/AutoGuards.h"
#include "binding/OVLuaMembers.h"
#include "model/SortDBWrapArray.h"
#include "model/tasks/OVTaskAF.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/tasks/DBTask.h"
#include "script/settings/OVLuaAFQuantifierSetting.h"
#include "script/tasks/FourFoldPairTaskQuantifiers.h"
#include "script/tasks/ProcedureColumns.h"

#include <lua.h>

namespace {

// Tells the shared quantifier helpers which procedure is calling; the DF task passes its own label
// to the same helpers.
constexpr char kLabel[] = "AF";
constexpr const char* kClass = COVLuaTaskAF::kClassName;
// Named arrays are needed because these texts are template arguments of SetBool, and a string
// literal cannot be one.
constexpr char kStrictAction[] = "StrictAction";
constexpr char kStrictDisjunction[] = "StrictDisjunction";

// One constant per column serves the getter and the setter of its property, so the two cannot
// drift to different columns.
constexpr auto kStrictActionColumn = &CDBTaskAF::m_bStrictAction;
constexpr auto kStrictDisjunctionColumn = &CDBTaskAF::m_bStrictDisjunction;

using W = COVLuaTaskAF;
using Wrap = COVLuaOVWrap;

// The two switches are properties only: no get or set methods stand for them.
const COVLuaBind::SPropertyRefType kProperties[] = {
    {"StrictActionFlag", LuaMember(&Wrap::GetValue<&ProcedureColumn<COVTaskAF, kStrictActionColumn>>),
     LuaMember(&Wrap::SetBool<&WriteProcedureColumn<COVTaskAF, kStrictActionColumn>, kStrictAction>), kClass, "boolean",
     "The states before and after must be represented by the same attributes, differing in their coefficients "
     "only"},
    {"StrictDisjunctionFlag", LuaMember(&Wrap::GetValue<&ProcedureColumn<COVTaskAF, kStrictDisjunctionColumn>>),
     LuaMember(&Wrap::SetBool<&WriteProcedureColumn<COVTaskAF, kStrictDisjunctionColumn>, kStrictDisjunction>), kClass,
     "boolean", "The states before and after must differ in all rows"},
};

// Each row ties a script name to a member function; a null argument type marks a method without
// arguments. Only the find method takes a table, and its "or nil" tells scripts to expect a miss.
const COVLuaBind::SMethodRefType kMethods[] = {
    {"getAFQuantifierSettingCount", LuaMember(&W::GetAFQuantifierSettingCount), kClass, nullptr, nullptr, "integer",
     nullptr, "Returns the number of the Ra4ze quantifiers of the task"},
    {"prepareAFQuantifierSettingArray", LuaMember(&W::PrepareAFQuantifierSettingArray), kClass, nullptr, nullptr,
     "luaTable", nullptr, "Returns an array of the Ra4ze quantifiers of the task in their order"},
    {"findAFQuantifierSetting", LuaMember(&W::FindAFQuantifierSetting), kClass, "luaTable", nullptr,
     "AFQuantifierSetting", "or nil",
     "Looks up the first Ra4ze quantifier of the task of a type (nAFQuantifierTypeCode)"},
};

} // namespace

// The span does not own its rows; it stays valid because the table has static storage.
std::span<const COVLuaBind::SPropertyRefType> COVLuaTaskAF::OwnProperties() {
    return kProperties;
}

std::span<const COVLuaBind::SMethodRefType> COVLuaTaskAF::OwnMethods() {
    return kMethods;
}

// @@luafnc: new
// @@luaname: name;string;name of the new task, made unique among all tasks
// @@luaname: pTaskGroup;TaskGroup;the group the task belongs to
// @@luaname: pDataTable;DataTable;the data table the task analyses
COVLuaTaskAF::COVLuaTaskAF(lua_State* L) : COVLuaTask(L) {
    // The arguments are read before anything is allocated, so a failure that raises here leaves no
    // half-made task behind.
    const SNewTaskArguments arguments = ReadNewTaskArguments(L, kClassName);
    // This model constructor takes the group before the data table, while those of the CF and ET
    // tasks take them the other way round.
    Attach(new COVTaskAF(arguments.strName, arguments.pTaskGroup, arguments.pDataTable));
}

COVLuaTaskAF::COVLuaTaskAF(lua_State* L, COVTaskAF* pTask) : COVLuaTask(L, pTask) {}

// The cast is unchecked. It holds because one constructor creates a COVTaskAF and the other
// accepts nothing else, so a new way of attaching an object must keep to that type.
COVTaskAF* COVLuaTaskAF::GetTaskAF() const {
    return static_cast<COVTaskAF*>(m_pObject);
}

void COVLuaTaskAF::OnInserted() {
    COVLuaTask::OnInserted();
    // The guard is a named object so that it lives to the end of the function and covers the
    // deletion below; an unnamed temporary would be gone before it.
    const CAutoOnOff removing(&GetTask()->GetRecord()->m_bSettingsReplacing);
    DeleteLastFirst(GetTaskAF()->GetQuantifiers());
}

int COVLuaTaskAF::GetAFQuantifierSettingCount(lua_State* L) {
    // The check comes first because the next line follows the pointer to the wrapped task.
    CheckValid(L);
    lua_pushinteger(L, GetTaskAF()->GetQuantifiers().GetSize());
    return 1;
}

int COVLuaTaskAF::PrepareAFQuantifierSettingArray(lua_State* L) {
    // The list is passed as a function, so the task is not touched until the helper asks for it.
    // The explicit reference return type matters: without it the lambda would return the list by
    // value.
    return FourFoldPairTaskQuantifiers::PushArray<COVLuaAFQuantifierSetting>(
        *this, L, kLabel, [this]() -> const auto& { return GetTaskAF()->GetQuantifiers(); });
}

// @@luafnc: findAFQuantifierSetting
// @@luaname: nAFQuantifierTypeCode;integer;the type of the quantifier, without which nothing is found;nil
int COVLuaTaskAF::FindAFQuantifierSetting(lua_State* L) {
    // The lookup function for type codes is handed over with the list, because the codes of Ra4ze
    // quantifiers have a code table of their own. Several quantifiers may share a type, and the
    // first in the list's order is returned.
    return FourFoldPairTaskQuantifiers::Find<COVLuaAFQuantifierSetting>(
        *this, L, kLabel, [this]() -> const auto& { return GetTaskAF()->GetQuantifiers(); }, &FindDBAFQuantifierType);
}
