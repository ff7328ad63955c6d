#pragma once

// The look-up of a partial group among one list of a task's groups, by its identifier alone (nID, required): found
// whatever the groups' order numbers, never in another list of the task.

#include "binding/OVLuaMembers.h"
#include "binding/OVLuaTable.h"
#include "model/tasks/OVSettingsOrder.h"

// Wrap is the group's script class, Model its model class; method names the script member in the messages.
template <class Wrap, class Model>
int FindPartialGroupByID(COVLuaBind& self, lua_State* L, const CSortOVSettingsOrderArray& groups, const char* method) {
    self.CheckParamsTable(L, -1, method);
    int nID = 0;
    OVLuaTable::findKeyLong(L, "nID", nID);
    CDBWrap* pGroup = groups.FindID(nID);
    if (!pGroup)
        return 0;
    OVLuaClass<Wrap>::Push(L, static_cast<Model*>(pGroup));
    return 1;
}
