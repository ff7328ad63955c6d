/*
 * Exposes a 4ft task to Lua: the tables below bind script names to member functions, and
 * OwnProperties and OwnMethods hand the tables out. Plain flags share one pair of templates,
 * GetFlag and SetFlag, which are given a function that finds the flag's address in the task's
 * record or in its 4ft row. The handling of missing information goes through the generic code
 * accessors of COVLuaOVWrap, and quantifiers reach the script as wrappers of their own. A task
 * created by a script is attached in the constructor, and OnInserted later clears its default
 * quantifiers.
 */
#include "script/tasks/OVLuaTaskFT.h"

#include "base/AutoGuards.h"
#include "binding/OVLuaMembers.h"
#include "binding/OVLuaTable.h"
#include "model/SortDBWrapArray.h"
#include "model/tasks/OVTaskFT.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/tasks/DBTask.h"
#include "persist/tasks/DBTaskFT.h"
#include "script/settings/OVLuaFTQuantifierSetting.h"

#include <lua.h>

namespace {

constexpr const char* kClass = COVLuaTaskFT::kClassName;

// The flags of the task's prime-rule and extension tests live in two records: the task's own and its 4ft row.
template <bool CDBTask::*Column> bool* TaskColumn(COVTask4ft& task) {
    // The address points into the live record, so a write through it changes the task itself. It
    // is good only as long as that record, which is why GetFlag and SetFlag fetch it anew on each
    // call and do not keep it.
    return &(task.GetRecord()->*Column);
}

// Null stands for a task without its 4ft row. GetFlag reads that as false, while SetFlag turns it
// into a script error.
template <bool CDBTaskFT::*Column> bool* ProcedureColumn(COVTask4ft& task) {
    CDBTaskFT* pProcedure = task.GetProcedureRecord();
    return pProcedure ? &(pProcedure->*Column) : nullptr;
}

// These are compile-time function addresses so that they can be template arguments of GetFlag and
// SetFlag. The four made from TaskColumn give an address in the task's own record; the three made
// from ProcedureColumn can give null.
constexpr auto kPrimeCheck = &TaskColumn<&CDBTask::m_bPrimeCheck>;
constexpr auto kPrimeCheckMinLen = &TaskColumn<&CDBTask::m_bPrimeCheckMinLen>;
constexpr auto kSameFreqCoefficient = &TaskColumn<&CDBTask::m_bIncludeSameFreqExtensionCoefficient>;
constexpr auto kSameFreqLiteral = &TaskColumn<&CDBTask::m_bIncludeSameFreqExtensionLiteral>;
constexpr auto kProlong100A = &ProcedureColumn<&CDBTaskFT::m_bProlong100A>;
constexpr auto kProlong100S = &ProcedureColumn<&CDBTaskFT::m_bProlong100S>;
constexpr auto kIncludeSymetric = &ProcedureColumn<&CDBTaskFT::m_bIncludeSymetric>;

// The names the setters trace with.
constexpr char kPrimeCheckName[] = "PrimeCheck";
constexpr char kPrimeCheckMinLenName[] = "PrimeCheckMinLen";
constexpr char kSameFreqCoefficientName[] = "IncludeSameFreqExtensionCoefficient";
constexpr char kSameFreqLiteralName[] = "IncludeSameFreqExtensionLiteral";
constexpr char kProlong100AName[] = "IncludeWorseExtensionAntecedent";
// A trace name need not match the property name: a script sets Prolong100SFlag, but the log shows
// this text.
constexpr char kProlong100SName[] = "Prodlouzeni100S";
constexpr char kIncludeSymetricName[] = "IncludeSymetrie";
constexpr char kMissingsType[] = "MissingsType";

// Shared by the three getMissingsType methods, which differ only in the part of the row they
// return. The downcast holds because the function is registered only for this class, whose wrapped
// object is a COVTask4ft. Null means that the task has no 4ft row or that the row has no type set.
const CDBObjectList* MissingsTypeRow(const CDBWrap& task) {
    const CDBTaskFT* pProcedure = static_cast<const COVTask4ft&>(task).GetProcedureRecord();
    return pProcedure ? pProcedure->m_pMissingsType : nullptr;
}

using W = COVLuaTaskFT;
using Wrap = COVLuaOVWrap;

// A null setter makes a property read-only. The None and All flags are such summaries; scripts
// change them through the setExtensionsPrimeCheck methods instead.
const COVLuaBind::SPropertyRefType kProperties[] = {
    {"PrimeCheckFlag", LuaMember(&W::GetFlag<kPrimeCheck>), LuaMember(&W::SetFlag<kPrimeCheck, kPrimeCheckName>),
     kClass, "boolean", "Proceed with the prime-rule test for implications"},
    {"ExtensionsCheckMinLenFlag", LuaMember(&W::GetFlag<kPrimeCheckMinLen>),
     LuaMember(&W::SetFlag<kPrimeCheckMinLen, kPrimeCheckMinLenName>), kClass, "boolean",
     "Include the minimal-length check when considering extensions"},
    {"IncludeSameFreqExtensionLiteralFlag", LuaMember(&W::GetFlag<kSameFreqLiteral>),
     LuaMember(&W::SetFlag<kSameFreqLiteral, kSameFreqLiteralName>), kClass, "boolean",
     "Include extensions of cedents with no change in the four-fold table"},
    {"IncludeSameFreqExtensionCoefficientFlag", LuaMember(&W::GetFlag<kSameFreqCoefficient>),
     LuaMember(&W::SetFlag<kSameFreqCoefficient, kSameFreqCoefficientName>), kClass, "boolean",
     "Include extensions of coefficients with no change in the four-fold table"},
    {"IncludeWorseExtensionAntecedentFlag", LuaMember(&W::GetFlag<kProlong100A>),
     LuaMember(&W::SetFlag<kProlong100A, kProlong100AName>), kClass, "boolean",
     "Include (worse) antecedent extensions (for implications and AAD/BAD)"},
    {"Prolong100SFlag", LuaMember(&W::GetFlag<kProlong100S>), LuaMember(&W::SetFlag<kProlong100S, kProlong100SName>),
     kClass, "boolean", "Include succedent extensions of 100% implications"},
    {"ExtensionsPrimeCheckNoneFlag", LuaMember(&W::IsExtensionsPrimeCheckNoneFlag), nullptr, kClass, "boolean",
     "Whether all the prime-rule and extension tests are disabled"},
    {"ExtensionsPrimeCheckAllFlag", LuaMember(&W::IsExtensionsPrimeCheckAllFlag), nullptr, kClass, "boolean",
     "Whether all the prime-rule and extension tests are enabled"},
    {"IncludeSymetricFlag", LuaMember(&W::GetFlag<kIncludeSymetric>),
     LuaMember(&W::SetFlag<kIncludeSymetric, kIncludeSymetricName>), kClass, "boolean",
     "Include both symmetric hypotheses"},
};

// The is...Flag methods are bound to the same functions as the read-only properties, so both ways
// of asking give the same answer. SetCode is put together from the task's setter, the lookup that
// finds the row for a code, and the trace name.
const COVLuaBind::SMethodRefType kMethods[] = {
    {"getFTQuantifierSettingCount", LuaMember(&W::GetFTQuantifierSettingCount), kClass, nullptr, nullptr, "integer",
     nullptr, "Returns the number of the 4ft quantifiers of the task"},
    {"prepareFTQuantifierSettingArray", LuaMember(&W::PrepareFTQuantifierSettingArray), kClass, nullptr, nullptr,
     "luaTable", nullptr, "Returns an array of the 4ft quantifiers of the task in their order"},
    {"findFTQuantifierSetting", LuaMember(&W::FindFTQuantifierSetting), kClass, "luaTable", nullptr,
     "FTQuantifierSetting", "or nil", "Looks up the first 4ft quantifier of the task of a type (nFTQuantifierTypeCode)"},
    {"getMissingsTypeCode", LuaMember(&Wrap::GetCode<&MissingsTypeRow, Wrap::CodeID>), kClass, nullptr, nullptr,
     "integer", nullptr, "Returns the code of the handling of missing information"},
    {"getMissingsTypeName", LuaMember(&Wrap::GetCode<&MissingsTypeRow, Wrap::CodeName>), kClass, nullptr, nullptr,
     "string", nullptr, "Returns the name of the handling of missing information"},
    {"getMissingsTypeKey", LuaMember(&Wrap::GetCode<&MissingsTypeRow, Wrap::CodeKey>), kClass, nullptr, nullptr,
     "string", nullptr, "Returns the unique key of the handling of missing information"},
    {"setMissingsTypeCode", LuaMember(&Wrap::SetCode<&COVTask4ft::SetMissingsType, &FindDBMissingsType, kMissingsType>),
     kClass, "integer", nullptr, nullptr, nullptr, "Sets the handling of missing information by its code"},
    {"isExtensionsPrimeCheckNoneFlag", LuaMember(&W::IsExtensionsPrimeCheckNoneFlag), kClass, nullptr, nullptr,
     "boolean", nullptr,
     "Returns the value of <a href=\"#ExtensionsPrimeCheckNoneFlag\">ExtensionsPrimeCheckNoneFlag</a> property"},
    {"setExtensionsPrimeCheckNoneFlag", LuaMember(&W::SetExtensionsPrimeCheckNoneFlag), kClass, nullptr, nullptr,
     nullptr, nullptr, "Disables all the prime-rule and extension tests"},
    {"isExtensionsPrimeCheckAllFlag", LuaMember(&W::IsExtensionsPrimeCheckAllFlag), kClass, nullptr, nullptr,
     "boolean", nullptr,
     "Returns the value of <a href=\"#ExtensionsPrimeCheckAllFlag\">ExtensionsPrimeCheckAllFlag</a> property"},
    {"setExtensionsPrimeCheckAllFlag", LuaMember(&W::SetExtensionsPrimeCheckAllFlag), kClass, nullptr, nullptr,
     nullptr, nullptr, "Enables all the prime-rule and extension tests"},
};

} // namespace

std::span<const COVLuaBind::SPropertyRefType> COVLuaTaskFT::OwnProperties() {
    return kProperties;
}

std::span<const COVLuaBind::SMethodRefType> COVLuaTaskFT::OwnMethods() {
    return kMethods;
}

// @@luafnc: new
// @@luaname: name;string;name of the new task, made unique among all tasks
// @@luaname: pTaskGroup;TaskGroup;the group the task belongs to
// @@luaname: pDataTable;DataTable;the data table the task analyses
COVLuaTaskFT::COVLuaTaskFT(lua_State* L) : COVLuaTask(L) {
    // Name, group and table are read first because the task's constructor needs all three. Here
    // the group comes before the data table.
    const SNewTaskArguments arguments = ReadNewTaskArguments(L, kClassName);
    Attach(new COVTask4ft(arguments.strName, arguments.pTaskGroup, arguments.pDataTable));
}

COVLuaTaskFT::COVLuaTaskFT(lua_State* L, COVTask4ft* pTask) : COVLuaTask(L, pTask) {}

// The cast is unchecked. It holds because both constructors give the wrapper a COVTask4ft and
// nothing else.
COVTask4ft* COVLuaTaskFT::GetTask4ft() const {
    return static_cast<COVTask4ft*>(m_pObject);
}

void COVLuaTaskFT::OnInserted() {
    COVLuaTask::OnInserted();
    // The guard holds the address of the record's flag and lives to the end of the function, so
    // the quantifiers are deleted within its lifetime. Declared after the deletion, it would not
    // cover it.
    const CAutoOnOff removing(&GetTask()->GetRecord()->m_bSettingsReplacing);
    DeleteLastFirst(GetTask4ft()->GetQuantifiers());
}

// The bodies of GetFlag and SetFlag are in this file, so only code here, such as the property
// table, can instantiate them. A new flag needs an address function, a trace name and a row in
// that table.
template <bool* (*Flag)(COVTask4ft&)> int COVLuaTaskFT::GetFlag(lua_State* L) {
    CheckValid(L);
    const bool* pFlag = Flag(*GetTask4ft());
    // The null test must come first. For a task without its 4ft row, IncludeSymetricFlag thus
    // reads as false and raises no error.
    lua_pushboolean(L, pFlag && *pFlag);
    return 1;
}

// Name has to be a named array such as kPrimeCheckName, because a string literal cannot be a
// template argument.
template <bool* (*Flag)(COVTask4ft&), const char* Name> int COVLuaTaskFT::SetFlag(lua_State* L) {
    CheckValid(L);
    // The new value is the top of the stack, and with no argument it is false. Lua's truth rules
    // apply: nil and false clear the flag, while the number 0 sets it.
    const bool value = lua_gettop(L) > 0 && lua_toboolean(L, -1);
    // Opened before the address is checked, so an attempt that ends in the error below is traced
    // too.
    CLuaCallLogScope scope(L, PropertyTraceName(Name) + ": " + YesNoText(value), kLevelCallLookup);
    bool* pFlag = Flag(*GetTask4ft());
    if (!pFlag)
        RaiseError(L, std::string("COVLuaTaskFT - the task has no 4ft parameters to set ") + Name);
    *pFlag = value;
    // Comes after the write and is reached only when there was a flag to write, so a failed call
    // leaves no change mark.
    SetChanged();
    return 0;
}

// None and All are not opposites: with some tests on and others off, both read as false.
int COVLuaTaskFT::IsExtensionsPrimeCheckNoneFlag(lua_State* L) {
    CheckValid(L);
    lua_pushboolean(L, GetTask4ft()->IsPrimeCheckDisabled());
    return 1;
}

int COVLuaTaskFT::IsExtensionsPrimeCheckAllFlag(lua_State* L) {
    CheckValid(L);
    lua_pushboolean(L, GetTask4ft()->IsPrimeCheckEnabled());
    return 1;
}

int COVLuaTaskFT::GetFTQuantifierSettingCount(lua_State* L) {
    CheckValid(L);
    lua_pushinteger(L, GetTask4ft()->GetQuantifiers().GetSize());
    return 1;
}

int COVLuaTaskFT::PrepareFTQuantifierSettingArray(lua_State* L) {
    CWrapMethodCall call(L, *this, "prepareFTQuantifierSettingArray", kLevelCallLookup);
    return PushObjectArray<COVLuaFTQuantifierSetting, COVFTQuantifierSettings>(*this, L,
                                                                              GetTask4ft()->GetQuantifiers());
}

// @@luafnc: findFTQuantifierSetting
// @@luaname: nFTQuantifierTypeCode;integer;the type of the quantifier, without which nothing is found;nil
int COVLuaTaskFT::FindFTQuantifierSetting(lua_State* L) {
    // Three outcomes are kept apart: a missing key or no quantifier of the type gives nil, an
    // unknown type code is an error, and several matches give a warning and the first of them.
    CWrapMethodCall call(L, *this, "findFTQuantifierSetting", kLevelCallLookup);
    CheckParamsTable(L, -1, "COVLuaTaskFT::FindFTQuantifierSetting");
    int nType = 0;
    // Returning 0 leaves no result on the stack, which the script sees as nil. The 0 in nType is
    // therefore never looked up as a default type.
    if (!OVLuaTable::findKeyLong(L, "nFTQuantifierTypeCode", nType))
        return 0;
    const CDBFTQuantifierType* pType = FindDBFTQuantifierTypeInMainMetabase(nType);
    if (!pType)
        RaiseError(L, "COVLuaTaskFT::FindFTQuantifierSetting - unknown nFTQuantifierTypeCode of " + std::to_string(nType));
    CSortOVFTQuantifierSettingsOrderArray selected;
    if (!selected.SelectByType(GetTask4ft()->GetQuantifiers(), pType))
        return 0;
    // With two quantifiers of the type the size is 2, so the warning is logged and the one at
    // index 0 is still returned. The script gets no sign of the second except in the log.
    if (selected.GetSize() > 1)
        LogWarning(L, "COVLuaTaskFT::FindFTQuantifierSetting - more than one FTQuantifierSetting for code of " +
                          std::to_string(nType));
    OVLuaClass<COVLuaFTQuantifierSetting>::Push(L, selected.GetQuantifierAt(0));
    return 1;
}

// Both switches write the bytes without a change mark: only automatic saving stores them.
int COVLuaTaskFT::SetExtensionsPrimeCheckNoneFlag(lua_State* L) {
    // No argument is read: a script that passes false still switches the tests off. To switch them
    // on it has to call setExtensionsPrimeCheckAllFlag.
    CWrapMethodCall call(L, *this, "setPrimeCheckNoneFlag", kLevelCallLookup);
    GetTask4ft()->DisablePrimeCheck();
    // Saving follows the switch, so that what is stored already holds the new flags.
    if (IsAutoSave())
        SaveChanges();
    return 0;
}

// Counterpart of the switch above, which likewise reads no argument and saves only after the flags
// have changed.
int COVLuaTaskFT::SetExtensionsPrimeCheckAllFlag(lua_State* L) {
    CWrapMethodCall call(L, *this, "setPrimeCheckAllFlag", kLevelCallLookup);
    GetTask4ft()->EnablePrimeCheck();
    if (IsAutoSave())
        SaveChanges();
    return 0;
}
