/*
 * Gives Lua scripts their view of a found hypothesis. Two registration tables tie script names to
 * the member functions below, which read the wrapped model object or change its weight or order.
 * Hypotheses reach a script through Push, which tries the wrapper class of each procedure before
 * it settles for the general one; those classes derive from this one and add tables of their own.
 * The wrapper keeps just a pointer to the model object, so a member confirms that the wrapper is
 * still usable before it follows that pointer. Setters write straight into the model and then mark
 * the wrapper as changed.
 */
#include "script/tasks/OVLuaHypothesis.h"

#include "binding/OVLuaMembers.h"
#include "binding/OVLuaTable.h"
#include "binding/RaiseScriptError.h"
#include "model/hypotheses/OVHypothesisAF.h"
#include "model/hypotheses/OVHypothesisCF.h"
#include "model/hypotheses/OVHypothesisDF.h"
#include "model/hypotheses/OVHypothesisET.h"
#include "model/hypotheses/OVHypothesisFT.h"
#include "model/hypotheses/OVHypothesisKL.h"
#include "model/hypotheses/OVHypothesisMC.h"
#include "model/tasks/OVTaskTop.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/codes/DBCedentType.h"
#include "persist/data/RecordMessages.h"
#include "persist/tasks/DBHypothesis.h"
#include "script/data/OVLuaLookup.h"
#include "script/data/OVLuaMutualInfluence.h"
#include "script/tasks/MutualInfluenceCheckParams.h"
#include "script/tasks/OVLuaFTPartialCedent.h"
#include "script/tasks/OVLuaHypothesisAF.h"
#include "script/tasks/OVLuaHypothesisCF.h"
#include "script/tasks/OVLuaHypothesisDF.h"
#include "script/tasks/OVLuaHypothesisET.h"
#include "script/tasks/OVLuaHypothesisFT.h"
#include "script/tasks/OVLuaHypothesisKL.h"
#include "script/tasks/OVLuaHypothesisMC.h"
#include "script/tasks/OVLuaHypothesisSetDifference.h"
#include "script/tasks/OVLuaTask.h"
#include "script/tasks/PushAsProcedure.h"

#include <lua.h>

namespace {

constexpr const char* kClass = COVLuaHypothesis::kClassName;

// The action state that the partial cedents of every cedent type but the variable ones have.
constexpr int kActionStateNotSet = 1;

using W = COVLuaHypothesis;

// A null in the third place means that the property has no setter, so a script can assign only
// Weight and Order. The descriptions are HTML, which is why characters such as &lt; and &amp; are
// written as entities.
const COVLuaBind::SPropertyRefType kProperties[] = {
    {"Task", LuaMember(&W::GetTask), nullptr, kClass, "Task", "The task the hypothesis belongs to"},
    {"Text", LuaMember(&W::GetText), nullptr, kClass, "string",
     "The hypothesis as one line of text. A rule reads antecedent &gt;&divide;&lt; succedent / condition: "
     "&gt;&divide;&lt; joins the two cedents that the task's quantifiers found associated, / puts the condition "
     "after them and is left out when there is none, and (empty) is a cedent without literals. A literal is an "
     "attribute with its categories in parentheses: several joined by commas, a run of neighbouring ones as "
     "first...last, or &lt;= c and &gt;= c for a run from the first or to the last category; &not; before it "
     "negates it. &amp; joins literals and partial cedents, | the literals of a disjunction, which stand in [ ] "
     "beside other parts. An action rule of Ra4ze shows a change as (before -&gt; after) after the stable part "
     "and a colon; a rule of RI4vi adds : first set &times; second set, where &not;Set1 is the rows outside the "
     "first set and Set1+ the first set narrowed by the cedent after it. The other procedures name their "
     "attributes: CF attribute: what the cells hold, KL row &times; column: what the cells hold, ETree n "
     "attributes: the split attributes, MCluster kC,nA: (names) for k clusters over n attributes, each followed by "
     "/ condition"},
    {"TextHTML", LuaMember(&W::GetTextHTML), nullptr, kClass, "string", "The hypothesis as HTML text"},
    {"Weight", LuaMember(&W::GetWeight), LuaMember(&W::SetWeight), kClass, "float",
     "A real number stored with the hypothesis; the place to store a primary interest measure for the Contravo "
     "module"},
    {"Order", LuaMember(&W::GetOrder), LuaMember(&W::SetOrder), kClass, "integer",
     "The order number of the hypothesis among the hypotheses of its task"},
};

// The getter and setter methods reuse the handlers of the property table, so setWeight and an
// assignment to Weight run the same code. A change to a handler therefore alters both ways of
// calling it.
const COVLuaBind::SMethodRefType kMethods[] = {
    {"prepareFTPartialCedentArray", LuaMember(&W::PrepareFTPartialCedentArray), kClass, "luaTable", nullptr, "luaTable",
     nullptr,
     "Returns an array of the partial cedents of the hypothesis of one cedent type (nCedentTypeCode, "
     "nActionStateCode)"},
    {"checkMutualInfluence", LuaMember(&W::CheckMutualInfluence), kClass, "luaTable", nullptr, "integer", nullptr,
     "Checks the hypothesis against the 4ft atomic association rules of a mutual influence (pMutualInfluence): 1 "
     "the kind of the hypothesis has no such check, 2 no rule matches it, 3 some rule matches it"},
    {"getTask", LuaMember(&W::GetTask), kClass, nullptr, nullptr, "Task", nullptr,
     "Returns the value of <a href=\"#Task\">Task</a> property"},
    {"getWeight", LuaMember(&W::GetWeight), kClass, nullptr, nullptr, "float", nullptr,
     "Returns the value of <a href=\"#Weight\">Weight</a> property"},
    {"setWeight", LuaMember(&W::SetWeight), kClass, "float", nullptr, nullptr, nullptr,
     "Sets the value of <a href=\"#Weight\">Weight</a> property"},
    {"getOrder", LuaMember(&W::GetOrder), kClass, nullptr, nullptr, "integer", nullptr,
     "Returns the value of <a href=\"#Order\">Order</a> property"},
    {"setOrder", LuaMember(&W::SetOrder), kClass, "integer", nullptr, nullptr, nullptr,
     "Sets the value of <a href=\"#Order\">Order</a> property"},
};

} // namespace

// The span only refers to the table. It stays valid after the return because the table has static
// storage duration.
std::span<const COVLuaBind::SPropertyRefType> COVLuaHypothesis::OwnProperties() {
    return kProperties;
}

std::span<const COVLuaBind::SMethodRefType> COVLuaHypothesis::OwnMethods() {
    return kMethods;
}

// Taking a COVHypothesis pointer here, and nothing more general, is what makes the unchecked cast
// in GetHypothesis correct. Derived wrappers pass their own model type through this constructor.
COVLuaHypothesis::COVLuaHypothesis(lua_State* L, COVHypothesis* pHypothesis) : COVLuaOVWrap(L) {
    Attach(pHypothesis);
}

// The cast does no run-time check and hands a null pointer on as it is, so script members call
// this only after their validity check.
COVHypothesis* COVLuaHypothesis::GetHypothesis() const {
    return static_cast<COVHypothesis*>(m_pObject);
}

// The type ID of the task decides the wrapper class. A null hypothesis, or one whose task has no
// type, gives the ID 0 instead of a dereference of null.
void COVLuaHypothesis::Push(lua_State* L, COVHypothesis* pHypothesis) {
    const CDBTaskSubType* pType = pHypothesis ? pHypothesis->GetTaskType() : nullptr;
    const long nType = pType ? pType->GetID() : 0;
    // The chain stops at the first attempt that reports success, so at most one procedure class
    // pushes its wrapper. A new procedure class needs a line here, or its hypotheses reach scripts
    // without their special members.
    if (PushAsProcedure<COVLuaHypothesisFT, COVHypothesisFT>(L, pHypothesis, nType) ||
        PushAsProcedure<COVLuaHypothesisKL, COVHypothesisKL>(L, pHypothesis, nType) ||
        PushAsProcedure<COVLuaHypothesisCF, COVHypothesisCF>(L, pHypothesis, nType) ||
        PushAsProcedure<COVLuaHypothesisDK, COVHypothesisDK>(L, pHypothesis, nType) ||
        PushAsProcedure<COVLuaHypothesisDF, COVHypothesisDF>(L, pHypothesis, nType) ||
        PushAsProcedure<COVLuaHypothesisDC, COVHypothesisDC>(L, pHypothesis, nType) ||
        PushAsProcedure<COVLuaHypothesisAF, COVHypothesisAF>(L, pHypothesis, nType) ||
        PushAsProcedure<COVLuaHypothesisET, COVHypothesisET>(L, pHypothesis, nType) ||
        PushAsProcedure<COVLuaHypothesisMC, COVHypothesisMC>(L, pHypothesis, nType))
        return;
    OVLuaClass<COVLuaHypothesis>::Push(L, pHypothesis);
}

// @@luafnc: prepareFTPartialCedentArray
// @@luaname: nCedentTypeCode;integer;the cedent type of the partial cedents: 2 antecedent, 3 succedent, 4 condition, 5 first set, 6 second set, 7 variable antecedent, 8 variable succedent
// @@luaname: nActionStateCode;integer;for the variable cedents: 1 not set, 2 before, 3 after the action;1
int COVLuaHypothesis::PrepareFTPartialCedentArray(lua_State* L) {
    // This call object stands where the simple getters have CheckValid, and it must come first
    // because the code below follows the model pointer.
    CWrapMethodCall call(L, *this, "prepareFTPartialCedentArray", kLevelCallLookup);
    CheckParamsTable(L, -1, "COVLuaHypothesis::PrepareFTPartialCedentArray");
    // The 0 remains when the script leaves the key out. It lies outside the documented codes 2 to
    // 8.
    int nCedentType = 0;
    OVLuaTable::findKeyLong(L, "nCedentTypeCode", nCedentType);
    CDBCedentType* pCedentType = FindDBCedentType(nCedentType);
    // Two conditions must hold: the code exists in the code table, and it names a cedent type that
    // is Boolean. An existing code of another kind is refused with the same message.
    if (!pCedentType || !CDBCedentType::IsBooleanCedentType(nCedentType))
        RaiseScriptError(L, "COVLuaHypothesis::PrepareFTPartialCedentArray - unknown nCedentTypeCode of " +
                                std::to_string(nCedentType));
    // Set before the lookup, so that a script asking for an ordinary cedent, such as the
    // antecedent with code 2, need not name an action state.
    int nActionState = kActionStateNotSet;
    OVLuaTable::findKeyLong(L, "nActionStateCode", nActionState);
    CDBActionStateType* pActionState = FindDBActionStateType(nActionState);
    if (!pActionState)
        RaiseScriptError(L, "COVLuaHypothesis::PrepareFTPartialCedentArray - unknown nActionStateCode of " +
                                std::to_string(nActionState));
    // The model is asked with the code table objects found above, not with the raw numbers, so
    // both lookups have to succeed first. Each part in the list gets a wrapper of its own in the
    // returned array.
    return PushObjectArray<COVLuaFTPartialCedent>(*this, L, GetHypothesis()->GetPartList(pCedentType, pActionState));
}

// The model's codes start at 0; scripts count from 1.
// @@luafnc: checkMutualInfluence
// @@luaname: pMutualInfluence;MutualInfluence;the mutual influence whose rules the hypothesis is checked against
int COVLuaHypothesis::CheckMutualInfluence(lua_State* L) {
    CWrapMethodCall call(L, *this, "checkMutualInfluence", kLevelCallLookup);
    CheckParamsTable(L, -1, "COVLuaHypothesis::CheckMutualInfluence");
    COVLuaMutualInfluence* pInfluence = nullptr;
    if (!OVLuaTable::findKeyPtr(L, "pMutualInfluence", pInfluence) || !pInfluence)
        RaiseScriptError(L, "COVLuaHypothesis::CheckMutualInfluence - no MutualInfluence specified");
    const COVHypothesis* pHypothesis = GetHypothesis();
    // Starting at 0 means that a check which leaves the code untouched is reported to the script
    // as 1, the answer for a hypothesis kind without such a check.
    int nCode = 0;
    // The parameters of the check are made from the task that this hypothesis belongs to, not from
    // the mutual influence.
    pHypothesis->CheckMutualInfluence(pInfluence->GetMutualDep(), nCode,
                                      MakeMutualInfluenceCheckParams(pHypothesis->GetTask()));
    // A model code of 0 becomes 1 and a code of 2 becomes 3, the answer that some rule matches.
    // Changing the shift would break scripts that compare against the documented values.
    lua_pushinteger(L, nCode + 1);
    return 1;
}

// The returned number tells Lua how many values on top of the stack are results: 1 in the getters,
// 0 in the setters.
int COVLuaHypothesis::GetTask(lua_State* L) {
    CheckValid(L);
    COVLuaTask::Push(L, GetHypothesis()->GetTask());
    return 1;
}

int COVLuaHypothesis::GetText(lua_State* L) {
    CheckValid(L);
    PushText(L, GetHypothesis()->GetText());
    return 1;
}

// The HTML form comes from a model method of its own and is not converted here from the plain
// text.
int COVLuaHypothesis::GetTextHTML(lua_State* L) {
    CheckValid(L);
    PushText(L, GetHypothesis()->GetHTMLText());
    return 1;
}

int COVLuaHypothesis::GetWeight(lua_State* L) {
    CheckValid(L);
    lua_pushnumber(L, GetHypothesis()->GetRecord()->m_dWeight);
    return 1;
}

// The argument is checked before anything is written, so a value of the wrong type leaves the old
// weight in place.
int COVLuaHypothesis::SetWeight(lua_State* L) {
    CheckValid(L);
    const double dWeight = CheckLastArgumentNumber(L);
    // Three decimals apply to the trace alone: a weight of 0.12345 is logged as 0.123 but stored
    // in full.
    CLuaCallLogScope scope(L, PropertyTraceName("Weight") + ": " + FormatRecordMessage("%.3f", dWeight),
                           kLevelCallLookup);
    GetHypothesis()->GetRecord()->m_dWeight = dWeight;
    // Needed after the direct write to the record, since assigning the field by itself tells the
    // wrapper nothing about a change.
    SetChanged();
    return 0;
}

int COVLuaHypothesis::GetOrder(lua_State* L) {
    CheckValid(L);
    lua_pushinteger(L, GetHypothesis()->GetRecord()->m_nOrd);
    return 1;
}

// Unlike the weight, the order is set through a method of the hypothesis, although GetOrder reads
// the record's field. Keep that route, so that whatever the model does in SetOrder still takes
// place.
int COVLuaHypothesis::SetOrder(lua_State* L) {
    CheckValid(L);
    const int nOrder = CheckLastArgumentInteger(L);
    CLuaCallLogScope scope(L, PropertyTraceName("Order") + ": " + std::to_string(nOrder), kLevelCallLookup);
    GetHypothesis()->SetOrder(nOrder);
    SetChanged();
    return 0;
}
