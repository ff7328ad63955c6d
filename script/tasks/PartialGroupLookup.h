#pragma once

// The partial-group members of TaskET and TaskMC, which differ only in the script class of the groups and the list
// they come from: the array of the task's groups and the look-up of one by its nID, whatever the groups' order.
// ListOf answers the task's list; it is asked only after the validity check, since a wrapper kept across a close
// of the metabase holds no task any more.

#include "binding/OVLuaMembers.h"
#include "binding/OVLuaTable.h"

#include <lua.h>

#include <string>

namespace PartialGroupLookup {

// The groups of the list in order, each as an object of the script class Setting over the model class Model.
template <class Setting, class Model, class ListOf>
int PushArray(COVLuaOVWrap& task, lua_State* L, const char* method, ListOf listOf) {
    CWrapMethodCall call(L, task, method, kLevelCallLookup);
    return PushObjectArray<Setting, Model>(task, L, listOf());
}

// The group of the list whose ID is the table's required nID, or nothing; callName names the look-up in the error
// about an argument that is not a table.
template <class Setting, class Model, class ListOf>
int Find(COVLuaOVWrap& task, lua_State* L, const char* method, const char* callName, ListOf listOf) {
    CWrapMethodCall call(L, task, method, kLevelCallLookup);
    task.CheckParamsTable(L, -1, callName);
    int nID = 0;
    OVLuaTable::findKeyLong(L, "nID", nID);
    CDBWrap* pGroup = listOf().FindID(nID);
    if (!pGroup)
        return 0;
    OVLuaClass<Setting>::Push(L, static_cast<Model*>(pGroup));
    return 1;
}

} // namespace PartialGroupLookup
