/*
 * Translates a typed model value into the matching Lua value by its subtype, testing for a missing
 * or NULL value before the subtype is read.
 */
#include "binding/OVLuaOVValue.h"

#include "binding/OVLuaOV.h"
#include "model/OVValue.h"

#include <lua.h>

void COVLuaOVValue::push(lua_State* L, const COVValue* pValue) {
    if (!pValue || pValue->IsNull()) {
        lua_pushnil(L);
        return;
    }
    switch (pValue->GetSubTypeCode()) {
    case COVValue::SubTypeInteger:
        lua_pushinteger(L, pValue->GetLong());
        return;
    case COVValue::SubTypeFloat:
        lua_pushnumber(L, pValue->GetDouble());
        return;
    case COVValue::SubTypeString:
        // The length goes along, so a text with zero bytes inside arrives whole.
        lua_pushlstring(L, pValue->GetString().data(), pValue->GetString().size());
        return;
    case COVValue::SubTypeBoolean:
        lua_pushboolean(L, pValue->GetBool());
        return;
    default:
        COVLuaOV::Get().RaiseError(L, "COVLuaOVValue::push - unsuported data type '" + pValue->GetSubTypeName() + "'");
    }
}
