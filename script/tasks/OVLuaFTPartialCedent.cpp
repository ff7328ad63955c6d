/*
 * Lets a script read one partial cedent of a found hypothesis and move from it to its literals,
 * hypothesis, task and setting. Plain getters call CheckValid and then read the attached part,
 * while the array and search calls open a traced method call instead. The code, name and key
 * methods have no member function here: each is an instance of the shared GetCode over one of the
 * three row functions below.
 */
#include "script/tasks/OVLuaFTPartialCedent.h"

#include "binding/OVLuaMembers.h"
#include "binding/OVLuaTable.h"
#include "model/hypotheses/OVFTCedent.h"
#include "model/hypotheses/OVHypothesis.h"
#include "model/tasks/OVFTCedentSettings.h"
#include "model/tasks/OVTaskTop.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/tasks/DBFTLiteral.h"
#include "script/data/OVLuaAttribute.h"
#include "script/data/OVLuaLookup.h"
#include "script/settings/OVLuaFTPartialCedentSetting.h"
#include "script/tasks/OVLuaFTLiteral.h"
#include "script/tasks/OVLuaHypothesis.h"
#include "script/tasks/OVLuaTask.h"

#include <lua.h>

namespace {

constexpr const char* kClass = COVLuaFTPartialCedent::kClassName;
// Code of the row that ActionStateRow falls back on; it matches the 1 given in the description of
// getActionStateTypeCode.
constexpr int kActionStateNotSet = 1;

// One row function serves three script methods: GetCode takes the row from it, and CodeID,
// CodeName or CodeKey selects what is returned.
const CDBObjectList* CedentTypeRow(const CDBWrap& part) {
    return static_cast<const COVFTCedentPart&>(part).GetRecord()->m_pCedentType;
}

// A part stored without an action state is one of a rule without actions: its state is "NotSet".
const CDBObjectList* ActionStateRow(const CDBWrap& part) {
    const CDBActionStateType* pState = static_cast<const COVFTCedentPart&>(part).GetRecord()->m_pActionState;
    // For a part with no stored state the code method thus answers 1, and the name and key come
    // from the same row, so the three methods agree.
    return pState ? pState : FindDBActionStateType(kActionStateNotSet);
}

// Unlike the two functions above, this asks the part and not its record, so the part's own rule
// decides the operator.
const CDBObjectList* BoolOpRow(const CDBWrap& part) {
    return static_cast<const COVFTCedentPart&>(part).GetBoolOpType();
}

using W = COVLuaFTPartialCedent;
using Wrap = COVLuaOVWrap;

const COVLuaBind::SPropertyRefType kProperties[] = {
    {"Text", LuaMember(&W::GetText), nullptr, kClass, "string", "The partial cedent as text"},
};

// The three methods of each code must name the same row function, or a script would get a code and
// a name that do not belong together.
const COVLuaBind::SMethodRefType kMethods[] = {
    {"getFTLiteralCount", LuaMember(&W::GetFTLiteralCount), kClass, nullptr, nullptr, "integer", nullptr,
     "Returns the number of the literals of the partial cedent"},
    {"prepareFTLiteralArray", LuaMember(&W::PrepareFTLiteralArray), kClass, nullptr, nullptr, "luaTable", nullptr,
     "Returns an array of the literals of the partial cedent in their order"},
    {"findFTLiteral", LuaMember(&W::FindFTLiteral), kClass, "luaTable", nullptr, "FTLiteral", "or nil",
     "Looks up a literal of the partial cedent by its nID or its pAttribute"},
    {"getTask", LuaMember(&W::GetTask), kClass, nullptr, nullptr, "Task", nullptr,
     "Returns the task of the hypothesis the partial cedent belongs to"},
    {"getHypothesis", LuaMember(&W::GetHypothesis), kClass, nullptr, nullptr, "Hypothesis", nullptr,
     "Returns the hypothesis the partial cedent belongs to"},
    {"getFTPartialCedentSetting", LuaMember(&W::GetFTPartialCedentSetting), kClass, nullptr, nullptr,
     "FTPartialCedentSetting", nullptr, "Returns the partial cedent setting of the task it was generated from"},
    {"getCedentTypeCode", LuaMember(&Wrap::GetCode<&CedentTypeRow, Wrap::CodeID>), kClass, nullptr, nullptr,
     "integer", nullptr, "Returns the code of the cedent type"},
    {"getCedentTypeName", LuaMember(&Wrap::GetCode<&CedentTypeRow, Wrap::CodeName>), kClass, nullptr, nullptr,
     "string", nullptr, "Returns the name of the cedent type"},
    {"getCedentTypeKey", LuaMember(&Wrap::GetCode<&CedentTypeRow, Wrap::CodeKey>), kClass, nullptr, nullptr,
     "string", nullptr, "Returns the unique key of the cedent type"},
    {"getActionStateTypeCode", LuaMember(&Wrap::GetCode<&ActionStateRow, Wrap::CodeID>), kClass, nullptr, nullptr,
     "integer", nullptr, "Returns the code of the action state (1 not set, 2 before, 3 after)"},
    {"getActionStateTypeName", LuaMember(&Wrap::GetCode<&ActionStateRow, Wrap::CodeName>), kClass, nullptr, nullptr,
     "string", nullptr, "Returns the name of the action state"},
    {"getActionStateTypeKey", LuaMember(&Wrap::GetCode<&ActionStateRow, Wrap::CodeKey>), kClass, nullptr, nullptr,
     "string", nullptr, "Returns the unique key of the action state"},
    {"getBoolOpTypeCode", LuaMember(&Wrap::GetCode<&BoolOpRow, Wrap::CodeID>), kClass, nullptr, nullptr, "integer",
     nullptr, "Returns the code of the logical operator joining the literals (1 conjunction, 2 disjunction)"},
    {"getBoolOpTypeName", LuaMember(&Wrap::GetCode<&BoolOpRow, Wrap::CodeName>), kClass, nullptr, nullptr, "string",
     nullptr, "Returns the name of the logical operator joining the literals"},
    {"getBoolOpTypeKey", LuaMember(&Wrap::GetCode<&BoolOpRow, Wrap::CodeKey>), kClass, nullptr, nullptr, "string",
     nullptr, "Returns the unique key of the logical operator joining the literals"},
};

} // namespace

std::span<const COVLuaBind::SPropertyRefType> COVLuaFTPartialCedent::OwnProperties() {
    return kProperties;
}

std::span<const COVLuaBind::SMethodRefType> COVLuaFTPartialCedent::OwnMethods() {
    return kMethods;
}

// Takes only a COVFTCedentPart, and GetPart relies on this when it casts the stored pointer back.
COVLuaFTPartialCedent::COVLuaFTPartialCedent(lua_State* L, COVFTCedentPart* pPart) : COVLuaOVWrap(L) {
    Attach(pPart);
}

// An unchecked cast, so callers must have checked the wrapper before they use the result.
COVFTCedentPart* COVLuaFTPartialCedent::GetPart() const {
    return static_cast<COVFTCedentPart*>(m_pObject);
}

int COVLuaFTPartialCedent::GetText(lua_State* L) {
    CheckValid(L);
    PushText(L, GetPart()->GetText());
    return 1;
}

int COVLuaFTPartialCedent::GetFTLiteralCount(lua_State* L) {
    CheckValid(L);
    lua_pushinteger(L, GetPart()->GetLiterals().GetSize());
    return 1;
}

// The call object does the validity check that CheckValid does in the plain getters, and it also
// traces the call under the given name. It must be built before GetPart is used.
int COVLuaFTPartialCedent::PrepareFTLiteralArray(lua_State* L) {
    CWrapMethodCall call(L, *this, "prepareFTLiteralArray", kLevelCallLookup);
    return PushObjectArray<COVLuaFTLiteral>(*this, L, GetPart()->GetLiterals());
}

// @@luafnc: findFTLiteral
// @@luaname: nID;integer;identifier of the literal, tried first;none: pAttribute decides
// @@luaname: pAttribute;Attribute;the attribute of the literal;none: nID decides
int COVLuaFTPartialCedent::FindFTLiteral(lua_State* L) {
    CWrapMethodCall call(L, *this, "findFTLiteral", kLevelCallLookup);
    CheckParamsTable(L, -1, "COVFTPartialCedent::FindFTLiteral");
    // Bound by reference, so the search runs on the part's own list and copies nothing.
    const CSortOVFTLiteralOrderArray& literals = GetPart()->GetLiterals();
    int nID = 0;
    COVFTLiteral* pLiteral = nullptr;
    // An nID that matches no literal leaves the pointer null and raises no error, which lets the
    // attribute be tried next.
    if (OVLuaTable::findKeyLong(L, "nID", nID))
        pLiteral = static_cast<COVFTLiteral*>(literals.FindID(nID));
    COVLuaAttribute* pAttribute = nullptr;
    // The attribute is read only while no literal has been found. If nID 7 is not in the list but
    // pAttribute is given, the literal of that attribute is returned; if nID 7 is in the list,
    // pAttribute is ignored even when it names another attribute.
    if (!pLiteral && OVLuaTable::findKeyPtr(L, "pAttribute", pAttribute) && pAttribute)
        pLiteral = GetPart()->FindFTLiteralByAttribute(pAttribute->GetAttribute());
    // Reached with null when both searches fail and also when the table has neither key; the
    // script gets nil in both cases.
    if (!pLiteral)
        return 0;
    OVLuaClass<COVLuaFTLiteral>::Push(L, pLiteral);
    return 1;
}

int COVLuaFTPartialCedent::GetTask(lua_State* L) {
    CheckValid(L);
    // The task is asked of the part on each call, so the wrapper keeps no task pointer of its own
    // that could become outdated.
    COVLuaTask::Push(L, GetPart()->GetTask());
    return 1;
}

int COVLuaFTPartialCedent::GetHypothesis(lua_State* L) {
    CheckValid(L);
    // The hypothesis comes from the part in the same way.
    COVLuaHypothesis::Push(L, GetPart()->GetHypothesis());
    return 1;
}

int COVLuaFTPartialCedent::GetFTPartialCedentSetting(lua_State* L) {
    CheckValid(L);
    // This is the setting the part was generated from, which belongs to the task and not to the
    // hypothesis.
    OVLuaClass<COVLuaFTPartialCedentSetting>::Push(L, GetPart()->GetSettings());
    return 1;
}
