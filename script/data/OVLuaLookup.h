#pragma once

// What the look-up and array methods of the data and preprocessing classes share: the look-up by nID, then by
// name, and the text results.

#include "base/Texts.h"
#include "binding/OVLuaTable.h"

#include <lua.h>

#include <string>
#include <type_traits>

inline void PushText(lua_State* L, const std::string& text) {
    lua_pushlstring(L, text.data(), text.size());
}

// The element of the array named by the argument table on the top of the stack: the one whose record has the
// optional nID, else the first in the array's order of the optional name (without regard to case); null when
// neither finds one. Names are compared one by one: some arrays (categories) are not ordered by name.
template <class Array> auto FindByIDOrName(lua_State* L, const Array& array) {
    using Element = std::remove_pointer_t<decltype(array.GetAt(0))>;
    int nID = 0;
    if (OVLuaTable::findKeyLong(L, "nID", nID))
        if (auto* pFound = array.FindID(nID))
            return static_cast<Element*>(pFound);
    std::string strName;
    if (OVLuaTable::findKeyString(L, "name", strName))
        for (int i = 0; i < array.GetSize(); ++i)
            if (CompareNoCase(array[i]->GetName(), strName) == 0)
                return static_cast<Element*>(array[i]);
    return static_cast<Element*>(nullptr);
}

// The first character of an optional text entry.
inline bool FindKeyCharacter(lua_State* L, const char* key, char& cValue) {
    std::string strValue;
    if (!OVLuaTable::findKeyString(L, key, strValue))
        return false;
    cValue = strValue[0];
    return true;
}
