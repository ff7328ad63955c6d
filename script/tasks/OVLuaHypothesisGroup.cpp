/*
 * Lets a script create a named group of one task's hypotheses, list and search its members, and
 * change the membership. One constructor builds a new group from script arguments, the other wraps
 * a group that exists already; both end in Attach, and the methods then work on the attached
 * object. Insertion and removal share ReadMember, which admits only hypotheses of the group's own
 * task, and then look the ID up among the members before changing anything. The wrapper keeps no
 * member list of its own.
 */
#include "script/tasks/OVLuaHypothesisGroup.h"

#include "binding/OVLuaMembers.h"
#include "binding/OVLuaTable.h"
#include "binding/RaiseScriptError.h"
#include "model/hypotheses/OVHypothesisGroup.h"
#include "model/tasks/OVTaskTop.h"
#include "script/tasks/OVLuaHypothesis.h"
#include "script/tasks/OVLuaTask.h"

#include <lua.h>

namespace {

constexpr const char* kClass = COVLuaHypothesisGroup::kClassName;

using W = COVLuaHypothesisGroup;

const COVLuaBind::SMethodRefType kMethods[] = {
    {"prepareHypothesisArray", LuaMember(&W::PrepareHypothesisArray), kClass, nullptr, nullptr, "luaTable", nullptr,
     "Returns an array of the hypotheses of the group in their order"},
    {"findHypothesis", LuaMember(&W::FindHypothesis), kClass, "luaTable", nullptr,
     "<a href=\"Hypothesis.html\">Hypothesis</a>", "or <code>nil</code>",
     "Looks up a hypothesis of the group by its nID"},
    {"getHypothesisCount", LuaMember(&W::GetHypothesisCount), kClass, nullptr, nullptr, "integer", nullptr,
     "Returns the number of the hypotheses in the group"},
    {"insertHypothesis", LuaMember(&W::InsertHypothesis), kClass, "luaTable", nullptr, nullptr, nullptr,
     "Puts a hypothesis of the group's task into the group and stores the membership at once (pHypothesis)"},
    {"removeHypothesis", LuaMember(&W::RemoveHypothesis), kClass, "luaTable", nullptr, nullptr, nullptr,
     "Takes a hypothesis out of the group and deletes the membership at once; warns and returns false when it is "
     "not in the group (pHypothesis)"},
};

} // namespace

std::span<const COVLuaBind::SMethodRefType> COVLuaHypothesisGroup::OwnMethods() {
    return kMethods;
}

// @@luafnc: new
// @@luaname: name;string;name of the new group, taken as it is
// @@luaname: pTask;Task;the task whose hypotheses the group holds
COVLuaHypothesisGroup::COVLuaHypothesisGroup(lua_State* L) : COVLuaOVWrapName(L) {
    // The result of the key lookup is not used. The test for an empty string stands in for it, so
    // a missing name and an empty one end in the same error. The name is not trimmed: one made of
    // blanks passes.
    std::string strName;
    OVLuaTable::findKeyString(L, "name", strName);
    if (strName.empty())
        RaiseScriptError(L, "COVLuaHypothesisGroup::new - no name specified");
    // The order of the tests matters: the wrapper is dereferenced only once the key is found and
    // its pointer is not null. The dynamic_cast gives null for a task that is not a COVTaskTop, so
    // a missing, null or unsuitable task all reach the one error below.
    COVLuaTask* pTaskWrap = nullptr;
    auto* pTask = OVLuaTable::findKeyPtr(L, "pTask", pTaskWrap) && pTaskWrap
                      ? dynamic_cast<COVTaskTop*>(pTaskWrap->GetTask())
                      : nullptr;
    if (!pTask)
        RaiseScriptError(L, "COVLuaHypothesisGroup::new - no parent Task specified");
    // The group is created only after both arguments have passed, so a failed call leaves no
    // half-made group behind.
    Attach(new COVHypothesisGroup(pTask, strName));
}

COVLuaHypothesisGroup::COVLuaHypothesisGroup(lua_State* L, COVHypothesisGroup* pGroup) : COVLuaOVWrapName(L) {
    Attach(pGroup);
}

// The unchecked cast holds because both constructors attach nothing but a COVHypothesisGroup.
COVHypothesisGroup* COVLuaHypothesisGroup::GetGroup() const {
    return static_cast<COVHypothesisGroup*>(m_pObject);
}

int COVLuaHypothesisGroup::PrepareHypothesisArray(lua_State* L) {
    CWrapMethodCall call(L, *this, "prepareHypothesisArray", kLevelCallLookup);
    // The wrapping is left to COVLuaHypothesis::Push, the function findHypothesis uses too,
    // instead of naming one wrapper class for all elements.
    return PushObjectArrayWith(*this, L, GetGroup()->GetMembers(), &COVLuaHypothesis::Push);
}

// @@luafnc: findHypothesis
// @@luaname: nID;integer;identifier of the hypothesis;nil
int COVLuaHypothesisGroup::FindHypothesis(lua_State* L) {
    CWrapMethodCall call(L, *this, "findHypothesis", kLevelCallLookup);
    CheckParamsTable(L, -1, "COVLuaHypothesisGroup::FindHypothesis");
    int nID = 0;
    // Returning 0 means no Lua results, which a script sees as nil when it assigns the call. A
    // missing nID and an ID that is not in the group therefore look alike, and neither raises an
    // error.
    if (!OVLuaTable::findKeyLong(L, "nID", nID))
        return 0;
    auto* pHypothesis = static_cast<COVHypothesis*>(GetGroup()->GetMembers().FindID(nID));
    if (!pHypothesis)
        return 0;
    COVLuaHypothesis::Push(L, pHypothesis);
    return 1;
}

int COVLuaHypothesisGroup::GetHypothesisCount(lua_State* L) {
    CheckValid(L);
    lua_pushinteger(L, GetGroup()->GetMembers().GetSize());
    return 1;
}

// Reads and checks the argument shared by insertHypothesis and removeHypothesis. It does not test
// membership, because the two callers treat a member in opposite ways. The method name is passed
// in so that the argument errors name the call the script made.
COVHypothesis* COVLuaHypothesisGroup::ReadMember(lua_State* L, const char* method) {
    // Index -1 is the top of the stack, so nothing may be pushed before this call.
    if (!lua_istable(L, -1))
        RaiseError(L, std::string(method) + " - parameters must be passed as a table");
    COVLuaHypothesis* pWrap = nullptr;
    if (!OVLuaTable::findKeyPtr(L, "pHypothesis", pWrap) || !pWrap)
        RaiseError(L, std::string(method) + " - no Hypothesis specified");
    COVHypothesis* pHypothesis = pWrap->GetHypothesis();
    // Tasks are compared by pointer, so it has to be the same task object. This must precede the
    // callers' membership tests, which go by hypothesis ID alone.
    if (pHypothesis->GetTask() != GetGroup()->GetTask())
        RaiseError(L, "Hypothesis doesn't belong to the same task as this group of hypotheses");
    return pHypothesis;
}

// @@luafnc: insertHypothesis
// @@luaname: pHypothesis;Hypothesis;a hypothesis of the group's task
int COVLuaHypothesisGroup::InsertHypothesis(lua_State* L) {
    CWrapMethodCall call(L, *this, "insertHypothesis", kLevelCallLookup);
    // In the condition below, AddHypothesis runs only when the ID is not found among the members,
    // so the database error can arise only from a real insertion.
    COVHypothesis* pHypothesis = ReadMember(L, "COVLuaHypothesisGroup::InsertHypothesis");
    // One membership per hypothesis and group: a member put in again stays as it is.
    if (!GetGroup()->GetMembers().FindID(pHypothesis->GetID()) && !GetGroup()->AddHypothesis(pHypothesis))
        RaiseError(L, "Database error adding hypothesis to group");
    // The result is 0 both for a new member and for one that was there already, so a script cannot
    // tell the two apart by it.
    lua_pushinteger(L, 0);
    return 1;
}

// @@luafnc: removeHypothesis
// @@luaname: pHypothesis;Hypothesis;a hypothesis of the group
int COVLuaHypothesisGroup::RemoveHypothesis(lua_State* L) {
    CWrapMethodCall call(L, *this, "removeHypothesis", kLevelCallLookup);
    COVHypothesis* pHypothesis = ReadMember(L, "COVLuaHypothesisGroup::RemoveHypothesis");
    // A hypothesis of the right task that is no member is only warned about, and the script goes
    // on; one of another task has already raised an error in ReadMember.
    if (!GetGroup()->GetMembers().FindID(pHypothesis->GetID())) {
        LogWarning(L, "Hypothesis doesn't belong to this group of hypotheses");
        lua_pushboolean(L, false);
        return 1;
    }
    GetGroup()->RemoveHypothesis(pHypothesis);
    // Lua treats 0 as true, so a plain condition on the result separates a removal (0) from a
    // hypothesis that was not in the group (false).
    lua_pushinteger(L, 0);
    return 1;
}
