#pragma once

// The quantifier members of TaskAF and TaskDF, which differ only in their procedure's label ("AF", "DF"), the
// script class of the quantifiers and the quantifier-type code table: the array of the task's quantifiers and the
// look-up of the first of a type. Names and messages are made from the label
// ("COVLuaTaskDF::FindDFQuantifierSetting - unknown nDFQuantifierTypeCode of 3"). ListOf answers the task's list; it
// is asked only after the validity check, since a wrapper whose task was deleted, or kept across a close of the
// metabase, holds no task any more.

#include "binding/OVLuaMembers.h"
#include "binding/OVLuaTable.h"

#include <lua.h>

#include <string>

namespace FourFoldPairTaskQuantifiers {

// The quantifiers of the task in list order, each as an object of the script class Setting.
template <class Setting, class ListOf>
int PushArray(COVLuaOVWrap& task, lua_State* L, const char* label, ListOf listOf) {
    const std::string method = std::string("prepare") + label + "QuantifierSettingArray";
    CWrapMethodCall call(L, task, method.c_str(), kLevelCallLookup);
    return PushObjectArrayWith(task, L, listOf(), [](lua_State* S, auto* pItem) {
        OVLuaClass<Setting>::Push(S, static_cast<typename Setting::Model*>(pItem));
    });
}

// The first quantifier of the type the table's n<label>QuantifierTypeCode names; nothing without the key or without
// such a quantifier, a warning when there are several. A code that its table does not hold is an error.
template <class Setting, class ListOf, class Row>
int Find(COVLuaOVWrap& task, lua_State* L, const char* label, ListOf listOf, Row* (*findType)(long)) {
    const std::string method = std::string("find") + label + "QuantifierSetting";
    CWrapMethodCall call(L, task, method.c_str(), kLevelCallLookup);
    const std::string name = std::string("COVLuaTask") + label + "::Find" + label + "QuantifierSetting";
    task.CheckParamsTable(L, -1, name.c_str());
    const std::string key = std::string("n") + label + "QuantifierTypeCode";
    int nType = 0;
    if (!OVLuaTable::findKeyLong(L, key.c_str(), nType))
        return 0;
    if (!findType(nType))
        task.RaiseError(L, name + " - unknown " + key + " of " + std::to_string(nType));
    const auto& list = listOf();
    typename Setting::Model* pFirst = nullptr;
    int nFound = 0;
    for (int i = 0; i < list.GetSize(); ++i) {
        auto* pQuantifier = list.GetQuantifierAt(i);
        if (pQuantifier->GetTypeID() != nType)
            continue;
        pFirst = pFirst ? pFirst : pQuantifier;
        ++nFound;
    }
    if (!pFirst)
        return 0;
    if (nFound > 1)
        task.LogWarning(L,
                        name + " - more than one " + label + "QuantifierSetting for code of " + std::to_string(nType));
    OVLuaClass<Setting>::Push(L, pFirst);
    return 1;
}

} // namespace FourFoldPairTaskQuantifiers
