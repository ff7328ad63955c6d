/*
 * Gives Lua scripts one partial cedent of a task: its name, note, length limits, Boolean
 * operation, position and literals. Simple values go through getter and setter templates bound in
 * two constant tables, while the task and the literals are reached by methods written out here.
 * The script constructor requires a task and a Boolean cedent type, makes the model object and
 * attaches it. Literals are not added here: a script makes them with FTLiteralSetting, passing
 * this partial cedent, and then finds them through the count, the array or the lookup.
 */
#include "script/settings/OVLuaFTPartialCedentSetting.h"

#include "binding/OVLuaMembers.h"
#include "binding/OVLuaTable.h"
#include "binding/RaiseScriptError.h"
#include "model/OVTask.h"
#include "model/tasks/OVFTCedentSettings.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/codes/DBCedentType.h"
#include "persist/tasks/DBFTCedentSettings.h"
#include "script/data/OVLuaAttribute.h"
#include "script/settings/OVLuaFTLiteralSetting.h"
#include "script/tasks/OVLuaTask.h"

#include <lua.h>

#include <string>

namespace {

constexpr const char* kClass = COVLuaFTPartialCedentSetting::kClassName;
// Names of the fields as the setter templates receive them; static arrays, since a string literal
// cannot be a template argument.
constexpr char kName[] = "Name";
constexpr char kNote[] = "Note";
constexpr char kMinLen[] = "MinLen";
constexpr char kMaxLen[] = "MaxLen";
constexpr char kOrder[] = "Order";
constexpr char kBoolOpType[] = "BoolOpType";
// Stands in for a name that is missing or empty when a script makes a partial cedent.
constexpr const char* kDefaultName = "Default Partial Cedent";

// Unchecked downcast shared by the accessors below, which must therefore be used only on wraps of
// a COVFTCedentSettings.
const COVFTCedentSettings& CedentOf(const CDBWrap& cedent) {
    return static_cast<const COVFTCedentSettings&>(cedent);
}
// Read through the model, not from a record field as the Boolean operation is. The tables have no
// setter for it, so a script chooses the cedent type only when it makes the partial cedent.
const CDBObjectList* CedentTypeRow(const CDBWrap& cedent) {
    return CedentOf(cedent).GetCedentType();
}
const CDBObjectList* BoolOpTypeRow(const CDBWrap& cedent) {
    return CedentOf(cedent).GetRecord()->m_pBoolOpType;
}
// Computed at each call and not stored, so it can change without MaxLen being set. By the rule
// given in the method table, MaxLen 5 with three literals and a limit of 4 for the whole cedent
// gives 3. As a free function taking the wrap, it fits GetValue in place of a pointer to a field.
long MaxLenReal(const CDBWrap& cedent) {
    return CedentOf(cedent).GetEffectiveMaxLen();
}

using W = COVLuaFTPartialCedentSetting;
using Wrap = COVLuaOVWrap;
// Also serves Description and getDescription, so both names read the same field and a change made
// under one is seen under the other.
constexpr auto kGetName = &Wrap::GetValue<&CDBFTCedentSettings::m_strName>;
// The name is changed through a function of the model, whereas the note below is written to its
// record field by WriteField.
constexpr auto kSetName = &Wrap::SetText<&COVFTCedentSettings::SetCedentSettingsName, kName>;
constexpr auto kGetNote = &Wrap::GetValue<&CDBFTCedentSettings::m_strNotice>;
constexpr auto kSetNote = &Wrap::SetText<&WriteField<&CDBFTCedentSettings::m_strNotice>, kNote>;
constexpr auto kGetMinLen = &Wrap::GetValue<&CDBFTCedentSettings::m_nMinLen>;
// The range comes from tdCedentD, not from the tdLiteralD used for a literal: here the length
// counts literals, there categories. MinLen and MaxLen are set separately and not compared with
// each other here.
constexpr auto kSetMinLen =
    &Wrap::SetInteger<&WriteField<&CDBFTCedentSettings::m_nMinLen>, kMinLen, SettingRangeOf("tdCedentD", "MinLen")>;
constexpr auto kGetMaxLen = &Wrap::GetValue<&CDBFTCedentSettings::m_nMaxLen>;
constexpr auto kSetMaxLen =
    &Wrap::SetInteger<&WriteField<&CDBFTCedentSettings::m_nMaxLen>, kMaxLen, SettingRangeOf("tdCedentD", "MaxLen")>;
constexpr auto kGetOrder = &Wrap::GetValue<&CDBFTCedentSettings::m_nOrd>;
// Goes through the model's function and is given no range, unlike the two lengths.
constexpr auto kSetOrder = &Wrap::SetInteger<&COVFTCedentSettings::SetSettingsOrder, kOrder>;

// Task is the one read-only property, marked by its null setter. Name and Description are two rows
// with the same getter and setter; they must stay the same pair to remain synonyms.
const COVLuaBind::SPropertyRefType kProperties[] = {
    {"Task", LuaMember(&W::GetTask), nullptr, kClass, "<a href=\"Task.html\">Task</a>",
     "The task the partial cedent belongs to"},
    {"Name", LuaMember(kGetName), LuaMember(kSetName), kClass, "string", "Name of the partial cedent"},
    {"Description", LuaMember(kGetName), LuaMember(kSetName), kClass, "string",
     "The same as <a href=\"#Name\">Name</a> (an older name of the property)"},
    {"Note", LuaMember(kGetNote), LuaMember(kSetNote), kClass, "string", "A note on the partial cedent"},
    {"MinLen", LuaMember(kGetMinLen), LuaMember(kSetMinLen), kClass, "integer",
     "Minimal number of literals in the partial cedent"},
    {"MaxLen", LuaMember(kGetMaxLen), LuaMember(kSetMaxLen), kClass, "integer",
     "Maximal number of literals in the partial cedent"},
    {"Order", LuaMember(kGetOrder), LuaMember(kSetOrder), kClass, "integer",
     "Position among the task's partial cedents of the same cedent type"},
};

// getMinLenReal is bound to the same getter as getMinLen and so returns the stored value
// unadjusted, while getMaxLenReal is computed by MaxLenReal. The slots between class and
// description are the argument's type and note, then the result's type and note; a null means
// there is nothing to describe.
const COVLuaBind::SMethodRefType kMethods[] = {
    {"getFTLiteralSettingCount", LuaMember(&W::GetFTLiteralSettingCount), kClass, nullptr, nullptr, "integer", nullptr,
     "Returns the number of the literals of the partial cedent"},
    {"prepareFTLiteralSettingArray", LuaMember(&W::PrepareFTLiteralSettingArray), kClass, nullptr, nullptr, "luaTable",
     nullptr, "Returns an array of the literals of the partial cedent"},
    {"findFTLiteralSetting", LuaMember(&W::FindFTLiteralSetting), kClass, "luaTable", nullptr,
     "<a href=\"FTLiteralSetting.html\">FTLiteralSetting</a>", "or nil",
     "Looks up a literal of the partial cedent by its nID, else the first one on pAttribute"},
    {"getMinLenReal", LuaMember(kGetMinLen), kClass, nullptr, nullptr, "integer", nullptr,
     "Returns the real minimal length of the partial cedent"},
    {"getMaxLenReal", LuaMember(&Wrap::GetValue<&MaxLenReal>), kClass, nullptr, nullptr, "integer", nullptr,
     "Returns the real maximal length: the least of MaxLen, the number of literals and the whole cedent's MaxLen"},
    {"getTask", LuaMember(&W::GetTask), kClass, nullptr, nullptr, "<a href=\"Task.html\">Task</a>", nullptr,
     "Returns the value of <a href=\"#Task\">Task</a> property"},
    {"getCedentTypeCode", LuaMember(&Wrap::GetCode<&CedentTypeRow, Wrap::CodeID>), kClass, nullptr, nullptr, "integer",
     nullptr, "Returns the code of the <a href=\"codes.html#CedentType\">cedent type</a>"},
    {"getCedentTypeName", LuaMember(&Wrap::GetCode<&CedentTypeRow, Wrap::CodeName>), kClass, nullptr, nullptr, "string",
     nullptr, "Returns the name of the <a href=\"codes.html#CedentType\">cedent type</a>"},
    {"getCedentTypeKey", LuaMember(&Wrap::GetCode<&CedentTypeRow, Wrap::CodeKey>), kClass, nullptr, nullptr, "string",
     nullptr, "Returns the unique key of the <a href=\"codes.html#CedentType\">cedent type</a>"},
    {"getName", LuaMember(kGetName), kClass, nullptr, nullptr, "string", nullptr,
     "Returns the value of <a href=\"#Name\">Name</a> property"},
    {"setName", LuaMember(kSetName), kClass, "string", nullptr, nullptr, nullptr,
     "Sets the value of <a href=\"#Name\">Name</a> property"},
    {"getDescription", LuaMember(kGetName), kClass, nullptr, nullptr, "string", nullptr,
     "Returns the value of <a href=\"#Name\">Name</a> property"},
    {"setDescription", LuaMember(kSetName), kClass, "string", nullptr, nullptr, nullptr,
     "Sets the value of <a href=\"#Name\">Name</a> property"},
    {"getNote", LuaMember(kGetNote), kClass, nullptr, nullptr, "string", nullptr,
     "Returns the value of <a href=\"#Note\">Note</a> property"},
    {"setNote", LuaMember(kSetNote), kClass, "string", nullptr, nullptr, nullptr,
     "Sets the value of <a href=\"#Note\">Note</a> property"},
    {"getMinLen", LuaMember(kGetMinLen), kClass, nullptr, nullptr, "integer", nullptr,
     "Returns the value of <a href=\"#MinLen\">MinLen</a> property"},
    {"setMinLen", LuaMember(kSetMinLen), kClass, "integer", nullptr, nullptr, nullptr,
     "Sets the value of <a href=\"#MinLen\">MinLen</a> property"},
    {"getMaxLen", LuaMember(kGetMaxLen), kClass, nullptr, nullptr, "integer", nullptr,
     "Returns the value of <a href=\"#MaxLen\">MaxLen</a> property"},
    {"setMaxLen", LuaMember(kSetMaxLen), kClass, "integer", nullptr, nullptr, nullptr,
     "Sets the value of <a href=\"#MaxLen\">MaxLen</a> property"},
    {"getBoolOpTypeCode", LuaMember(&Wrap::GetCode<&BoolOpTypeRow, Wrap::CodeID>), kClass, nullptr, nullptr, "integer",
     nullptr, "Returns the code of the <a href=\"codes.html#BoolOpType\">Boolean operation</a>"},
    {"getBoolOpTypeName", LuaMember(&Wrap::GetCode<&BoolOpTypeRow, Wrap::CodeName>), kClass, nullptr, nullptr, "string",
     nullptr, "Returns the name of the <a href=\"codes.html#BoolOpType\">Boolean operation</a>"},
    {"getBoolOpTypeKey", LuaMember(&Wrap::GetCode<&BoolOpTypeRow, Wrap::CodeKey>), kClass, nullptr, nullptr, "string",
     nullptr, "Returns the unique key of the <a href=\"codes.html#BoolOpType\">Boolean operation</a>"},
    {"setBoolOpTypeCode",
     LuaMember(&Wrap::SetCode<&COVFTCedentSettings::SetBoolOpType, &FindDBBoolOpType, kBoolOpType>), kClass, "integer",
     nullptr, nullptr, nullptr,
     "Sets the <a href=\"codes.html#BoolOpType\">Boolean operation</a> combining the literals"},
    {"getOrder", LuaMember(kGetOrder), kClass, nullptr, nullptr, "integer", nullptr,
     "Returns the value of <a href=\"#Order\">Order</a> property"},
    {"setOrder", LuaMember(kSetOrder), kClass, "integer", nullptr, nullptr, nullptr,
     "Sets the value of <a href=\"#Order\">Order</a> property"},
};

} // namespace

// Returns a view of the constant table, not a copy; the caller has nothing to free.
std::span<const COVLuaBind::SPropertyRefType> COVLuaFTPartialCedentSetting::OwnProperties() {
    return kProperties;
}

std::span<const COVLuaBind::SMethodRefType> COVLuaFTPartialCedentSetting::OwnMethods() {
    return kMethods;
}

// @@luafnc: new
// @@luaname: pTask;Task;the task of any procedure that gets the partial cedent
// @@luaname: nCedentTypeCode;integer;cedent type: 2 antecedent, 3 succedent, 4 condition, 5 first set, 6 second set, 7 antecedent variable, 8 succedent variable
// @@luaname: name;string;name of the partial cedent;"Default Partial Cedent"
// @@luaname: nOrder;integer;position among the task's partial cedents of the cedent type;-1: after the last
COVLuaFTPartialCedentSetting::COVLuaFTPartialCedentSetting(lua_State* L) : COVLuaOVWrap(L) {
    COVLuaTask* pTask = nullptr;
    // The wrapper type is the general COVLuaTask, so the argument is not tied to one procedure.
    // The pointer is dereferenced when the model object is made, which requires RaiseScriptError
    // not to return.
    if (!OVLuaTable::findKeyPtr(L, "pTask", pTask) || !pTask)
        RaiseScriptError(L, "COVLuaFTPartialCedentSetting::new - no Task specified");
    // Starts at 0, which is none of the codes listed above, so leaving the argument out ends in
    // the same error as an unknown code, with 0 in the message.
    int nCedentType = 0;
    OVLuaTable::findKeyLong(L, "nCedentTypeCode", nCedentType);
    CDBCedentType* pCedentType = FindDBCedentType(nCedentType);
    // Two refusals share this message: a code with no row in the table, and a code that has a row
    // but is not a Boolean cedent type. The second test keeps cedent types of other kinds out of a
    // class that holds Boolean literals.
    if (!pCedentType || !CDBCedentType::IsBooleanCedentType(nCedentType))
        RaiseScriptError(L,
                         "COVFTPartialCedentSetting::new - unknown nCedentTypeCode of " + std::to_string(nCedentType));
    std::string strName;
    // The lookup runs first and fills strName, so the second test sees the script's value. Passing
    // name="" therefore has the same effect as leaving it out.
    if (!OVLuaTable::findKeyString(L, "name", strName) || strName.empty())
        strName = kDefaultName;
    // Stays -1 without the key, which puts the partial cedent after the last one of its cedent
    // type.
    int nOrder = -1;
    OVLuaTable::findKeyLong(L, "nOrder", nOrder);
    // All checks are done by now, so a refused argument leaves no model object behind. The lengths
    // and the Boolean operation are not arguments; they start as the model sets them.
    Attach(new COVFTCedentSettings(pTask->GetTask(), pCedentType, 0, strName, nOrder));
}

// Wraps a partial cedent that is already in the model, as when a literal returns its owner.
COVLuaFTPartialCedentSetting::COVLuaFTPartialCedentSetting(lua_State* L, COVFTCedentSettings* pCedent)
    : COVLuaOVWrap(L) {
    Attach(pCedent);
}

// Valid because both constructors attach a COVFTCedentSettings; the cast itself checks nothing.
COVFTCedentSettings* COVLuaFTPartialCedentSetting::GetCedent() const {
    return static_cast<COVFTCedentSettings*>(m_pObject);
}

// Pushed through the general COVLuaTask, as the partial cedent may belong to a task of any
// procedure.
int COVLuaFTPartialCedentSetting::GetTask(lua_State* L) {
    CheckValid(L);
    COVLuaTask::Push(L, GetCedent()->GetTask());
    return 1;
}

// Asks the model's list at each call, so literals added later are counted; a partial cedent
// without literals gives 0.
int COVLuaFTPartialCedentSetting::GetFTLiteralSettingCount(lua_State* L) {
    CheckValid(L);
    lua_pushinteger(L, GetCedent()->GetLiterals().GetSize());
    return 1;
}

// The call object stands where the simple getters use CheckValid, and as a named local it lasts
// until the array has been built. The number of results returned to Lua is that of
// PushObjectArray.
int COVLuaFTPartialCedentSetting::PrepareFTLiteralSettingArray(lua_State* L) {
    CWrapMethodCall call(L, *this, "prepareFTLiteralSettingArray", kLevelCallLookup);
    return PushObjectArray<COVLuaFTLiteralSetting, COVFTLiteralSettings>(*this, L, GetCedent()->GetLiterals());
}

// An nID that matches no literal falls back to pAttribute.
// @@luafnc: findFTLiteralSetting
// @@luaname: nID;integer;identifier of the literal, tried first;none: pAttribute decides
// @@luaname: pAttribute;Attribute;the literal's attribute: the first literal on it in order is found;none: nID decides
int COVLuaFTPartialCedentSetting::FindFTLiteralSetting(lua_State* L) {
    CWrapMethodCall call(L, *this, "findFTLiteralSetting", kLevelCallLookup);
    // Index -1 is the top of the Lua stack, so the table of parameters has to be the last value
    // passed.
    CheckParamsTable(L, -1, "COVFTPartialCedentSetting::FindFTLiteralSetting");
    COVFTLiteralSettings* pLiteral = nullptr;
    int nID = 0;
    // The identifier is searched only among this partial cedent's literals, so one that belongs to
    // a different partial cedent is not found. A null result stays null through the cast and leads
    // on to the attribute.
    if (OVLuaTable::findKeyLong(L, "nID", nID))
        pLiteral = static_cast<COVFTLiteralSettings*>(GetCedent()->GetLiterals().FindID(nID));
    COVLuaAttribute* pAttribute = nullptr;
    // Skipped when the identifier has matched: pAttribute is then ignored, even if the literal
    // found is on another attribute. With neither key given, pLiteral stays null and nothing is
    // found.
    if (!pLiteral && OVLuaTable::findKeyPtr(L, "pAttribute", pAttribute) && pAttribute)
        pLiteral = GetCedent()->FindLiteralByAttribute(pAttribute->GetAttribute());
    // Returns no value at all, which a script sees as nil when it assigns the result. This differs
    // from getCategory of a literal, which reports one result in either case.
    if (!pLiteral)
        return 0;
    OVLuaClass<COVLuaFTLiteralSetting>::Push(L, pLiteral);
    return 1;
}
