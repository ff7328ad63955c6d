#pragma once

// The look-up by quantifier type that the task classes of the procedures share: the argument table's optional
// type code (nothing found without it), a code its table must hold, and the first of the task's quantifiers of
// that type in the task's order, with a warning when there are more.

#include "binding/OVLuaMembers.h"
#include "binding/OVLuaTable.h"

#include <string>

// Wrap is the quantifier's script class; Find looks the code up in its code table. method names the script
// member in the messages ("COVLuaTaskCF::FindCFQuantifierSetting"), key the argument ("nCFQuantifierTypeCode").
template <class Wrap, auto Find, class List>
int FindQuantifierOfType(COVLuaBind& self, lua_State* L, const List& quantifiers, const char* method, const char* key) {
    self.CheckParamsTable(L, -1, method);
    int nType = 0;
    if (!OVLuaTable::findKeyLong(L, key, nType))
        return 0;
    if (!Find(nType))
        self.RaiseError(L, std::string(method) + " - unknown " + key + " of " + std::to_string(nType));
    decltype(quantifiers.GetQuantifierAt(0)) pFirst = nullptr;
    int nFound = 0;
    for (int i = 0; i < quantifiers.GetSize(); ++i)
        if (quantifiers.GetQuantifierAt(i)->GetTypeID() == nType && nFound++ == 0)
            pFirst = quantifiers.GetQuantifierAt(i);
    if (!pFirst)
        return 0;
    if (nFound > 1)
        self.LogWarning(L, std::string(method) + " - more than one " + Wrap::kClassName + " for code of " +
                               std::to_string(nType));
    OVLuaClass<Wrap>::Push(L, pFirst);
    return 1;
}
