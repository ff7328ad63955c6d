/*
 * Gives Lua scripts access to a cedent bag, the model object that holds one cedent type's length
 * bounds and its partial cedents. Two static tables map script names to member functions, and
 * OwnProperties and OwnMethods hand them out as spans. The stored bounds are read and written
 * straight on the bag's record, while the real lengths and the cedent type come from the model
 * through small adapter functions. Counting, listing and finding partial cedents all work on the
 * bag's one array, so the three agree as long as it is unchanged.
 */
#include "script/settings/OVLuaFTWholeCedentSetting.h"

#include "binding/OVLuaMembers.h"
#include "binding/OVLuaTable.h"
#include "model/OVTask.h"
#include "model/tasks/OVFTCedentSettings.h"
#include "persist/tasks/DBFTCedentSettings.h"
#include "script/settings/OVLuaFTPartialCedentSetting.h"
#include "script/tasks/OVLuaTask.h"

#include <lua.h>

namespace {

constexpr const char* kClass = COVLuaFTWholeCedentSetting::kClassName;
// Named arrays rather than literals at the point of use, because a string literal cannot be a
// template argument while a static array can.
constexpr char kMinLen[] = "MinLen";
constexpr char kMaxLen[] = "MaxLen";

// The cast is unchecked: the adapters below may only be given a wrapper whose object is a cedent
// bag, so their rows belong in this class's tables alone.
const COVFTCedentBagSettings& BagOf(const CDBWrap& bag) {
    return static_cast<const COVFTCedentBagSettings&>(bag);
}
// One adapter serves the code, name and key rows; the second template argument of GetCode picks
// which of the three is returned.
const CDBObjectList* CedentTypeRow(const CDBWrap& bag) {
    return BagOf(bag).GetCedentType();
}
// Asks the model for the bound in effect, which can differ from the stored m_nMinLen that
// kGetMinLen reads.
long MinLenReal(const CDBWrap& bag) {
    return BagOf(bag).GetEffectiveMinLen();
}
long MaxLenReal(const CDBWrap& bag) {
    return BagOf(bag).GetEffectiveMaxLen();
}

using W = COVLuaFTWholeCedentSetting;
using Wrap = COVLuaOVWrap;
constexpr auto kGetMinLen = &Wrap::GetValue<&CDBFTCedentBagSettings::m_nMinLen>;
constexpr auto kGetMaxLen = &Wrap::GetValue<&CDBFTCedentBagSettings::m_nMaxLen>;
// The range is a template argument, so it is settled at compile time from the table and column
// names; a renamed column must be changed here too.
constexpr auto kSetMinLen = &Wrap::SetInteger<&WriteField<&CDBFTCedentBagSettings::m_nMinLen>, kMinLen,
                                              SettingRangeOf("tdFTCedentBagD", "MinLen")>;
constexpr auto kSetMaxLen = &Wrap::SetInteger<&WriteField<&CDBFTCedentBagSettings::m_nMaxLen>, kMaxLen,
                                              SettingRangeOf("tdFTCedentBagD", "MaxLen")>;

// Task has a null setter entry, unlike the two lengths. The lengths use the same accessors as
// getMinLen, setMinLen and their MaxLen twins below, so both script forms act alike.
const COVLuaBind::SPropertyRefType kProperties[] = {
    {"Task", LuaMember(&W::GetTask), nullptr, kClass, "<a href=\"Task.html\">Task</a>",
     "The task the whole cedent belongs to"},
    {"MinLen", LuaMember(kGetMinLen), LuaMember(kSetMinLen), kClass, "integer",
     "Minimal number of literals in the cedent"},
    {"MaxLen", LuaMember(kGetMaxLen), LuaMember(kSetMaxLen), kClass, "integer",
     "Maximal number of literals in the cedent"},
};

const COVLuaBind::SMethodRefType kMethods[] = {
    {"getFTPartialCedentSettingCount", LuaMember(&W::GetFTPartialCedentSettingCount), kClass, nullptr, nullptr,
     "integer", nullptr, "Returns the number of the task's partial cedents of this cedent type"},
    {"prepareFTPartialCedentSettingArray", LuaMember(&W::PrepareFTPartialCedentSettingArray), kClass, nullptr, nullptr,
     "luaTable", nullptr, "Returns an array of the task's partial cedents of this cedent type"},
    {"findFTPartialCedentSetting", LuaMember(&W::FindFTPartialCedentSetting), kClass, "luaTable", nullptr,
     "<a href=\"FTPartialCedentSetting.html\">FTPartialCedentSetting</a>", "or nil",
     "Looks up a partial cedent of this cedent type by its nID"},
    {"getMinLenReal", LuaMember(&Wrap::GetValue<&MinLenReal>), kClass, nullptr, nullptr, "integer", nullptr,
     "Returns the real minimal length after considering the minimal lengths of all the partial cedents"},
    {"getMaxLenReal", LuaMember(&Wrap::GetValue<&MaxLenReal>), kClass, nullptr, nullptr, "integer", nullptr,
     "Returns the real maximal length after considering the maximal lengths of all the partial cedents"},
    {"getTask", LuaMember(&W::GetTask), kClass, nullptr, nullptr, "<a href=\"Task.html\">Task</a>", nullptr,
     "Returns the value of <a href=\"#Task\">Task</a> property"},
    {"getCedentTypeCode", LuaMember(&Wrap::GetCode<&CedentTypeRow, Wrap::CodeID>), kClass, nullptr, nullptr, "integer",
     nullptr, "Returns the code of the <a href=\"codes.html#CedentType\">cedent type</a>"},
    {"getCedentTypeName", LuaMember(&Wrap::GetCode<&CedentTypeRow, Wrap::CodeName>), kClass, nullptr, nullptr, "string",
     nullptr, "Returns the name of the <a href=\"codes.html#CedentType\">cedent type</a>"},
    {"getCedentTypeKey", LuaMember(&Wrap::GetCode<&CedentTypeRow, Wrap::CodeKey>), kClass, nullptr, nullptr, "string",
     nullptr, "Returns the unique key of the <a href=\"codes.html#CedentType\">cedent type</a>"},
    {"getMinLen", LuaMember(kGetMinLen), kClass, nullptr, nullptr, "integer", nullptr,
     "Returns the value of <a href=\"#MinLen\">MinLen</a> property"},
    {"setMinLen", LuaMember(kSetMinLen), kClass, "integer", nullptr, nullptr, nullptr,
     "Sets the value of <a href=\"#MinLen\">MinLen</a> property"},
    {"getMaxLen", LuaMember(kGetMaxLen), kClass, nullptr, nullptr, "integer", nullptr,
     "Returns the value of <a href=\"#MaxLen\">MaxLen</a> property"},
    {"setMaxLen", LuaMember(kSetMaxLen), kClass, "integer", nullptr, nullptr, nullptr,
     "Sets the value of <a href=\"#MaxLen\">MaxLen</a> property"},
};

} // namespace

std::span<const COVLuaBind::SPropertyRefType> COVLuaFTWholeCedentSetting::OwnProperties() {
    // The span owns nothing; it stays usable because the table has static storage.
    return kProperties;
}

std::span<const COVLuaBind::SMethodRefType> COVLuaFTWholeCedentSetting::OwnMethods() {
    return kMethods;
}

// Wraps a bag that already exists. No constructor reads script arguments, unlike the partial
// cedent's.
COVLuaFTWholeCedentSetting::COVLuaFTWholeCedentSetting(lua_State* L, COVFTCedentBagSettings* pBag) : COVLuaOVWrap(L) {
    Attach(pBag);
}

COVFTCedentBagSettings* COVLuaFTWholeCedentSetting::GetBag() const {
    return static_cast<COVFTCedentBagSettings*>(m_pObject);
}

int COVLuaFTWholeCedentSetting::GetTask(lua_State* L) {
    // Must come before GetBag, whose result is dereferenced without a test of its own.
    CheckValid(L);
    COVLuaTask::Push(L, GetBag()->GetTask());
    return 1;
}

int COVLuaFTWholeCedentSetting::GetFTPartialCedentSettingCount(lua_State* L) {
    CheckValid(L);
    lua_pushinteger(L, GetBag()->GetCedentSettingsArray().GetSize());
    return 1;
}

int COVLuaFTWholeCedentSetting::PrepareFTPartialCedentSettingArray(lua_State* L) {
    // The named local lives until the method returns, so it spans the whole lookup; an unnamed
    // temporary would end on this line.
    CWrapMethodCall call(L, *this, "prepareFTPartialCedentSettingArray", kLevelCallLookup);
    return PushObjectArray<COVLuaFTPartialCedentSetting, COVFTCedentSettings>(*this, L,
                                                                              GetBag()->GetCedentSettingsArray());
}

// @@luafnc: findFTPartialCedentSetting
// @@luaname: nID;integer;identifier of the partial cedent
int COVLuaFTWholeCedentSetting::FindFTPartialCedentSetting(lua_State* L) {
    CWrapMethodCall call(L, *this, "findFTPartialCedentSetting", kLevelCallLookup);
    // Index -1 is the top of the Lua stack, so the check must run before anything else is pushed.
    CheckParamsTable(L, -1, "COVFTWholeCedentSetting::FindFTPartialCedentSetting");
    // Starting at 0 gives FindID a defined value even if no nID is stored by the read.
    int nID = 0;
    OVLuaTable::findKeyLong(L, "nID", nID);
    auto* pCedent = static_cast<COVFTCedentSettings*>(GetBag()->GetCedentSettingsArray().FindID(nID));
    // A null result survives the cast, so one test covers a missing partial cedent. Returning 0
    // results makes an assignment such as c = bag:findFTPartialCedentSetting{nID=7} set c to nil.
    if (!pCedent)
        return 0;
    OVLuaClass<COVLuaFTPartialCedentSetting>::Push(L, pCedent);
    return 1;
}
