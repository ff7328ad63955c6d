#pragma once

// What the hypotheses with tables of frequencies (the CF histogram, the KL contingency table) share: reading a
// zero-based cell index from the script's argument table. The tables hold exactly their cells, so an index
// outside them is the script's error, named with the index and the bounds.

#include "binding/OVLuaOVWrap.h"
#include "binding/OVLuaTable.h"

#include <string>

inline int ReadCellIndex(const COVLuaOVWrap& wrap, lua_State* L, const char* callName, const char* key, int nCount) {
    int nIndex = 0;
    OVLuaTable::findKeyLong(L, key, nIndex);
    if (nIndex < 0 || nIndex >= nCount)
        wrap.RaiseError(L, std::string(callName) + " - " + key + " of " + std::to_string(nIndex) + " is outside 0 to " +
                               std::to_string(nCount - 1));
    return nIndex;
}
