#include "script/tasks/OVLuaHypothesis.h"

#include "host/OVLuaMembers.h"
#include "model/hypotheses/OVHypothesis.h"
#include "model/tasks/OVTaskTop.h"
#include "persist/data/RecordMessages.h"
#include "persist/tasks/DBHypothesis.h"
#include "script/data/OVLuaLookup.h"
#include "script/tasks/OVLuaTask.h"

#include <lua.h>

namespace {

constexpr const char* kClass = COVLuaHypothesis::kClassName;

using W = COVLuaHypothesis;

const COVLuaBind::SPropertyRefType kProperties[] = {
    {"Task", LuaMember(&W::GetTask), nullptr, kClass, "Task", "The task the hypothesis belongs to"},
    {"Text", LuaMember(&W::GetText), nullptr, kClass, "string", "The hypothesis as one line of text"},
    {"TextHTML", LuaMember(&W::GetTextHTML), nullptr, kClass, "string", "The hypothesis as HTML text"},
    {"Weight", LuaMember(&W::GetWeight), LuaMember(&W::SetWeight), kClass, "float",
     "A real number stored with the hypothesis; the place to store a primary interest measure for the Contravo "
     "module"},
    {"Order", LuaMember(&W::GetOrder), LuaMember(&W::SetOrder), kClass, "integer",
     "The order number of the hypothesis among the hypotheses of its task"},
};

const COVLuaBind::SMethodRefType kMethods[] = {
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

std::span<const COVLuaBind::SPropertyRefType> COVLuaHypothesis::OwnProperties() {
    return kProperties;
}

std::span<const COVLuaBind::SMethodRefType> COVLuaHypothesis::OwnMethods() {
    return kMethods;
}

COVLuaHypothesis::COVLuaHypothesis(lua_State* L, COVHypothesis* pHypothesis) : COVLuaOVWrap(L) {
    Attach(pHypothesis);
}

COVHypothesis* COVLuaHypothesis::GetHypothesis() const {
    return static_cast<COVHypothesis*>(m_pObject);
}

void COVLuaHypothesis::Push(lua_State* L, COVHypothesis* pHypothesis) {
    OVLuaClass<COVLuaHypothesis>::Push(L, pHypothesis);
}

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

int COVLuaHypothesis::SetWeight(lua_State* L) {
    CheckValid(L);
    const double dWeight = CheckLastArgumentNumber(L);
    CLuaCallLogScope scope(L, PropertyTraceName("Weight") + ": " + FormatRecordMessage("%.3f", dWeight),
                           kLevelCallLookup);
    GetHypothesis()->GetRecord()->m_dWeight = dWeight;
    SetChanged();
    return 0;
}

int COVLuaHypothesis::GetOrder(lua_State* L) {
    CheckValid(L);
    lua_pushinteger(L, GetHypothesis()->GetRecord()->m_nOrd);
    return 1;
}

int COVLuaHypothesis::SetOrder(lua_State* L) {
    CheckValid(L);
    const int nOrder = CheckLastArgumentInteger(L);
    CLuaCallLogScope scope(L, PropertyTraceName("Order") + ": " + std::to_string(nOrder), kLevelCallLookup);
    GetHypothesis()->SetOrder(nOrder);
    SetChanged();
    return 0;
}
