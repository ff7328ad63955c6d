/*
 * Exposes a KL task to Lua: its row partial groups, its column partial groups and its quantifiers.
 * Each of these three collections gets a count, an array and a find method, which take the
 * collection from the wrapped task and leave the pushing and searching to shared templates. Rows
 * and columns use the same setting and wrapper types, so only the collection passed in tells them
 * apart. A task created by a script is attached in the constructor, and OnInserted later clears
 * the default content of all three collections.
 */
#include "script/tasks/OVLuaTaskKL.h"

#include "base/AutoGuards.h"
#include "model/SortDBWrapArray.h"
#include "model/tasks/OVTaskKL.h"
#include "persist/codes/CodeTableLookups.h"
#include "script/settings/OVLuaKLQuantifierSetting.h"
#include "script/settings/OVLuaPartialGroupSettings.h"
#include "script/tasks/ExtensionFlagRows.h"
#include "script/tasks/PartialGroupByID.h"
#include "script/tasks/QuantifierOfType.h"

#include <lua.h>

namespace {

constexpr const char* kClass = COVLuaTaskKL::kClassName;

using W = COVLuaTaskKL;

// The rows are built once and kept at namespace scope because OwnProperties returns a span, which
// does not own what it points to. Built inside that function, they would be gone by the time the
// caller read them.
const auto kProperties = ExtensionFlagRows(kClass);

// The row and column methods both return KLPartialGroupSetting, so a script cannot tell from the
// class of a group which side it came from.
const COVLuaBind::SMethodRefType kMethods[] = {
    {"getKLRowPartialGroupSettingCount", LuaMember(&W::GetKLRowPartialGroupSettingCount), kClass, nullptr, nullptr,
     "integer", nullptr, "Returns the number of the row partial groups of the task"},
    {"prepareKLRowPartialGroupSettingArray", LuaMember(&W::PrepareKLRowPartialGroupSettingArray), kClass, nullptr,
     nullptr, "luaTable", nullptr, "Returns an array of the row partial groups of the task in their order"},
    {"findKLRowPartialGroupSetting", LuaMember(&W::FindKLRowPartialGroupSetting), kClass, "luaTable", nullptr,
     "KLPartialGroupSetting", "or nil", "Looks up a row partial group of the task by its nID"},
    {"getKLColPartialGroupSettingCount", LuaMember(&W::GetKLColPartialGroupSettingCount), kClass, nullptr, nullptr,
     "integer", nullptr, "Returns the number of the column partial groups of the task"},
    {"prepareKLColPartialGroupSettingArray", LuaMember(&W::PrepareKLColPartialGroupSettingArray), kClass, nullptr,
     nullptr, "luaTable", nullptr, "Returns an array of the column partial groups of the task in their order"},
    {"findKLColPartialGroupSetting", LuaMember(&W::FindKLColPartialGroupSetting), kClass, "luaTable", nullptr,
     "KLPartialGroupSetting", "or nil", "Looks up a column partial group of the task by its nID"},
    {"getKLQuantifierSettingCount", LuaMember(&W::GetKLQuantifierSettingCount), kClass, nullptr, nullptr, "integer",
     nullptr, "Returns the number of the KL quantifiers of the task"},
    {"prepareKLQuantifierSettingArray", LuaMember(&W::PrepareKLQuantifierSettingArray), kClass, nullptr, nullptr,
     "luaTable", nullptr, "Returns an array of the KL quantifiers of the task in their order"},
    {"findKLQuantifierSetting", LuaMember(&W::FindKLQuantifierSetting), kClass, "luaTable", nullptr,
     "KLQuantifierSetting", "or nil", "Looks up the first KL quantifier of the task of a type (nKLQuantifierTypeCode)"},
};

} // namespace

std::span<const COVLuaBind::SPropertyRefType> COVLuaTaskKL::OwnProperties() {
    return kProperties;
}

std::span<const COVLuaBind::SMethodRefType> COVLuaTaskKL::OwnMethods() {
    return kMethods;
}

// @@luafnc: new
// @@luaname: name;string;name of the new task, made unique among all tasks
// @@luaname: pTaskGroup;TaskGroup;the group the task belongs to
// @@luaname: pDataTable;DataTable;the data table the task analyses
COVLuaTaskKL::COVLuaTaskKL(lua_State* L) : COVLuaTask(L) {
    const SNewTaskArguments arguments = ReadNewTaskArguments(L, kClassName);
    // The data table comes before the group here, the reverse of the order in COVTask4ft's
    // constructor, so the call cannot be copied from one class to the other.
    Attach(new COVTaskKL(arguments.strName, arguments.pDataTable, arguments.pTaskGroup));
}

COVLuaTaskKL::COVLuaTaskKL(lua_State* L, COVTaskKL* pTask) : COVLuaTask(L, pTask) {}

// The cast is unchecked and relies on both constructors attaching nothing but a COVTaskKL.
COVTaskKL* COVLuaTaskKL::GetTaskKL() const {
    return static_cast<COVTaskKL*>(m_pObject);
}

void COVLuaTaskKL::OnInserted() {
    COVLuaTask::OnInserted();
    // One guard spans the three deletions below, since it lives to the end of the function. A
    // further collection to be cleared belongs after it, and after the base class has done its own
    // part.
    const CAutoOnOff removing(&GetTask()->GetRecord()->m_bSettingsReplacing);
    DeleteLastFirst(GetTaskKL()->GetKLRowCedents());
    DeleteLastFirst(GetTaskKL()->GetKLColCedents());
    DeleteLastFirst(GetTaskKL()->GetKLQuantifiers());
}

// The size is read from the task on each call, so the count follows groups added or removed since
// the last one.
int COVLuaTaskKL::GetKLRowPartialGroupSettingCount(lua_State* L) {
    CheckValid(L);
    lua_pushinteger(L, GetTaskKL()->GetKLRowCedents().GetSize());
    return 1;
}

int COVLuaTaskKL::PrepareKLRowPartialGroupSettingArray(lua_State* L) {
    CWrapMethodCall call(L, *this, "prepareKLRowPartialGroupSettingArray", kLevelCallLookup);
    // The template arguments are the same as for the column groups. Passing the wrong collection
    // would still compile and would return the other side's groups.
    return PushObjectArray<COVLuaKLPartialGroupSetting, COVKLCedentSettings>(*this, L, GetTaskKL()->GetKLRowCedents());
}

// @@luafnc: findKLRowPartialGroupSetting
// @@luaname: nID;integer;identifier of the row partial group
int COVLuaTaskKL::FindKLRowPartialGroupSetting(lua_State* L) {
    CWrapMethodCall call(L, *this, "findKLRowPartialGroupSetting", kLevelCallLookup);
    // Only the row collection is searched, so the nID of a column group is not looked for among
    // the columns. The text argument names the caller in messages and has to be kept in step by
    // hand.
    return FindPartialGroupByID<COVLuaKLPartialGroupSetting, COVKLCedentSettings>(
        *this, L, GetTaskKL()->GetKLRowCedents(), "COVLuaTask::FindKLRowPartialGroupSetting");
}

int COVLuaTaskKL::GetKLColPartialGroupSettingCount(lua_State* L) {
    CheckValid(L);
    lua_pushinteger(L, GetTaskKL()->GetKLColCedents().GetSize());
    return 1;
}

int COVLuaTaskKL::PrepareKLColPartialGroupSettingArray(lua_State* L) {
    CWrapMethodCall call(L, *this, "prepareKLColPartialGroupSettingArray", kLevelCallLookup);
    // Only GetKLColCedents sets this apart from the row version; a change to one of the two
    // usually belongs in the other as well.
    return PushObjectArray<COVLuaKLPartialGroupSetting, COVKLCedentSettings>(*this, L, GetTaskKL()->GetKLColCedents());
}

// @@luafnc: findKLColPartialGroupSetting
// @@luaname: nID;integer;identifier of the column partial group
int COVLuaTaskKL::FindKLColPartialGroupSetting(lua_State* L) {
    CWrapMethodCall call(L, *this, "findKLColPartialGroupSetting", kLevelCallLookup);
    // The counterpart of the row search, limited to the column groups. A script that does not know
    // the side of an nID has to ask both methods.
    return FindPartialGroupByID<COVLuaKLPartialGroupSetting, COVKLCedentSettings>(
        *this, L, GetTaskKL()->GetKLColCedents(), "COVLuaTask::FindKLColPartialGroupSetting");
}

int COVLuaTaskKL::GetKLQuantifierSettingCount(lua_State* L) {
    CheckValid(L);
    lua_pushinteger(L, GetTaskKL()->GetKLQuantifiers().GetSize());
    return 1;
}

int COVLuaTaskKL::PrepareKLQuantifierSettingArray(lua_State* L) {
    CWrapMethodCall call(L, *this, "prepareKLQuantifierSettingArray", kLevelCallLookup);
    // Quantifiers have their own wrapper and collection types, so unlike rows and columns they
    // cannot be mixed up with the partial groups unnoticed.
    return PushObjectArray<COVLuaKLQuantifierSetting, COVKLQuantifierSettings>(*this, L,
                                                                              GetTaskKL()->GetKLQuantifiers());
}

// @@luafnc: findKLQuantifierSetting
// @@luaname: nKLQuantifierTypeCode;integer;the type of the quantifier, without which nothing is found;nil
int COVLuaTaskKL::FindKLQuantifierSetting(lua_State* L) {
    CWrapMethodCall call(L, *this, "findKLQuantifierSetting", kLevelCallLookup);
    // The type lookup is a template argument, while the key name is passed as text and must match
    // the one documented for scripts above. TaskFT writes the same kind of search out step by step
    // in FindFTQuantifierSetting.
    return FindQuantifierOfType<COVLuaKLQuantifierSetting, &FindDBKLQuantifierType>(
        *this, L, GetTaskKL()->GetKLQuantifiers(), "COVLuaTaskKL::FindKLQuantifierSetting", "nKLQuantifierTypeCode");
}
