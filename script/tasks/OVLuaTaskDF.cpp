/*
 * Exposes RI4vi tasks to Lua scripts: a strict-disjunction property, methods for two coded
 * settings, and access to the quantifiers. The property writes its column directly, whereas the
 * coded settings are looked up by number and stored through setters of the model task. Quantifier
 * arrays and searches are delegated to helpers shared with the AF task. A wrapper creates its task
 * or takes an existing one, and OnInserted clears the default quantifiers after the base class's
 * step.
 */
#include "script/tasks/OVLuaTaskDF.h"

#include "base/AutoGuards.h"
#include "binding/OVLuaMembers.h"
#include "model/SortDBWrapArray.h"
#include "model/tasks/OVTaskDF.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/tasks/DBTask.h"
#include "script/settings/OVLuaDFQuantifierSetting.h"
#include "script/tasks/FourFoldPairTaskQuantifiers.h"
#include "script/tasks/ProcedureColumns.h"

#include <lua.h>

namespace {

// Passed to the array helper and the find helper alike, so both calls are marked as coming from
// the DF task.
constexpr char kLabel[] = "DF";
constexpr const char* kClass = COVLuaTaskDF::kClassName;
// The three names below have static storage because SetBool and SetCode take them as template
// arguments.
constexpr char kStrictDisjunction[] = "StrictDisjunction";
constexpr char kMissingsType[] = "MissingsType";
constexpr char kSDConstructionType[] = "SDConstructionType";

constexpr auto kStrictDisjunctionColumn = &CDBTaskDF::m_bStrictDisjunction;
// Each constant reads the code row behind one column. The three getters of a setting share it and
// differ only in the part they return: the ID, the name or the key.
constexpr auto kMissingsRow = &ProcedureCodeRow<COVTaskDF, &CDBTaskDF::m_pMissingsType>;
constexpr auto kConstructionRow = &ProcedureCodeRow<COVTaskDF, &CDBTaskDF::m_pSDConstructionType>;

using W = COVLuaTaskDF;
using Wrap = COVLuaOVWrap;

// The switch is a property only: no get or set method stands for it.
const COVLuaBind::SPropertyRefType kProperties[] = {
    {"StrictDisjunctionFlag", LuaMember(&Wrap::GetValue<&ProcedureColumn<COVTaskDF, kStrictDisjunctionColumn>>),
     LuaMember(&Wrap::SetBool<&WriteProcedureColumn<COVTaskDF, kStrictDisjunctionColumn>, kStrictDisjunction>), kClass,
     "boolean", "The first and the second set must differ in all rows"},
};

// A code setter combines a lookup and a store: for setMissingsTypeCode the integer is resolved by
// FindDBMissingsType and the row found goes to SetMissingsType. Names and keys can be read but not
// set, so scripts change these settings by code alone.
const COVLuaBind::SMethodRefType kMethods[] = {
    {"getDFQuantifierSettingCount", LuaMember(&W::GetDFQuantifierSettingCount), kClass, nullptr, nullptr, "integer",
     nullptr, "Returns the number of the RI4vi quantifiers of the task"},
    {"prepareDFQuantifierSettingArray", LuaMember(&W::PrepareDFQuantifierSettingArray), kClass, nullptr, nullptr,
     "luaTable", nullptr, "Returns an array of the RI4vi quantifiers of the task in their order"},
    {"findDFQuantifierSetting", LuaMember(&W::FindDFQuantifierSetting), kClass, "luaTable", nullptr,
     "DFQuantifierSetting", "or nil",
     "Looks up the first RI4vi quantifier of the task of a type (nDFQuantifierTypeCode)"},
    {"getMissingsTypeCode", LuaMember(&Wrap::GetCode<kMissingsRow, Wrap::CodeID>), kClass, nullptr, nullptr, "integer",
     nullptr, "Returns the code of the handling of missing information"},
    {"getMissingsTypeName", LuaMember(&Wrap::GetCode<kMissingsRow, Wrap::CodeName>), kClass, nullptr, nullptr, "string",
     nullptr, "Returns the name of the handling of missing information"},
    {"getMissingsTypeKey", LuaMember(&Wrap::GetCode<kMissingsRow, Wrap::CodeKey>), kClass, nullptr, nullptr, "string",
     nullptr, "Returns the unique key of the handling of missing information"},
    {"setMissingsTypeCode", LuaMember(&Wrap::SetCode<&COVTaskDF::SetMissingsType, &FindDBMissingsType, kMissingsType>),
     kClass, "integer", nullptr, nullptr, nullptr, "Sets the handling of missing information by its code"},
    {"getSDConstructionTypeCode", LuaMember(&Wrap::GetCode<kConstructionRow, Wrap::CodeID>), kClass, nullptr, nullptr,
     "integer", nullptr, "Returns the code of the way the second set is built"},
    {"getSDConstructionTypeName", LuaMember(&Wrap::GetCode<kConstructionRow, Wrap::CodeName>), kClass, nullptr, nullptr,
     "string", nullptr, "Returns the name of the way the second set is built"},
    {"getSDConstructionTypeKey", LuaMember(&Wrap::GetCode<kConstructionRow, Wrap::CodeKey>), kClass, nullptr, nullptr,
     "string", nullptr, "Returns the unique key of the way the second set is built"},
    {"setSDConstructionTypeCode",
     LuaMember(&Wrap::SetCode<&COVTaskDF::SetSDConstructionType, &FindDBSDConstructionType, kSDConstructionType>),
     kClass, "integer", nullptr, nullptr, nullptr, "Sets the way the second set is built by its code"},
};

} // namespace

// Only the property added by this class is returned; the two coded settings are reached through
// methods instead.
std::span<const COVLuaBind::SPropertyRefType> COVLuaTaskDF::OwnProperties() {
    return kProperties;
}

// The view points into static storage, so it can be kept after the call.
std::span<const COVLuaBind::SMethodRefType> COVLuaTaskDF::OwnMethods() {
    return kMethods;
}

// @@luafnc: new
// @@luaname: name;string;name of the new task, made unique among all tasks
// @@luaname: pTaskGroup;TaskGroup;the group the task belongs to
// @@luaname: pDataTable;DataTable;the data table the task analyses
COVLuaTaskDF::COVLuaTaskDF(lua_State* L) : COVLuaTask(L) {
    // All three values are gathered first, so a wrong argument raises before a model task exists.
    const SNewTaskArguments arguments = ReadNewTaskArguments(L, kClassName);
    // The group comes before the data table, as in the AF task but unlike the CF and ET tasks.
    Attach(new COVTaskDF(arguments.strName, arguments.pTaskGroup, arguments.pDataTable));
}

// The parameter's type is what GetTaskDF later relies on; accepting a plain COVTask here would
// break its cast.
COVLuaTaskDF::COVLuaTaskDF(lua_State* L, COVTaskDF* pTask) : COVLuaTask(L, pTask) {}

// Gives the members of this class the RI4vi interface of the pointer the base class keeps as a
// general object. The cast checks nothing at run time.
COVTaskDF* COVLuaTaskDF::GetTaskDF() const {
    return static_cast<COVTaskDF*>(m_pObject);
}

void COVLuaTaskDF::OnInserted() {
    COVLuaTask::OnInserted();
    // The flag belongs to the task's record and not to the wrapper, so code that reaches the same
    // record during the deletion sees it too. The guard ends with the function.
    const CAutoOnOff removing(&GetTask()->GetRecord()->m_bSettingsReplacing);
    // Only the quantifiers are removed here; the partial cedents have already been dealt with by
    // the base step.
    DeleteLastFirst(GetTaskDF()->GetQuantifiers());
}

int COVLuaTaskDF::GetDFQuantifierSettingCount(lua_State* L) {
    // The check must precede the count, which dereferences the wrapped task without a test of its
    // own.
    CheckValid(L);
    lua_pushinteger(L, GetTaskDF()->GetQuantifiers().GetSize());
    return 1;
}

int COVLuaTaskDF::PrepareDFQuantifierSettingArray(lua_State* L) {
    // Passing a function instead of the list postpones the access to the task until the helper
    // calls it. The lambda captures the wrapper and is used within this call, and its reference
    // return type avoids a copy of the list.
    return FourFoldPairTaskQuantifiers::PushArray<COVLuaDFQuantifierSetting>(
        *this, L, kLabel, [this]() -> const auto& { return GetTaskDF()->GetQuantifiers(); });
}

// @@luafnc: findDFQuantifierSetting
// @@luaname: nDFQuantifierTypeCode;integer;the type of the quantifier, without which nothing is found;nil
int COVLuaTaskDF::FindDFQuantifierSetting(lua_State* L) {
    // The helper gets the list and the resolver of DF type codes together. Without a type code the
    // result is nil, and with one it is the first quantifier of that type, even if more follow.
    return FourFoldPairTaskQuantifiers::Find<COVLuaDFQuantifierSetting>(
        *this, L, kLabel, [this]() -> const auto& { return GetTaskDF()->GetQuantifiers(); }, &FindDBDFQuantifierType);
}
