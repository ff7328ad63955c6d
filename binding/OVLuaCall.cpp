/*
 * Runs script functions behind the exception barrier and turns script numbers into row indexes.
 */
#include "binding/OVLuaCall.h"

#include <lauxlib.h>

#include <cmath>
#include <string>

int CallLuaFunction(lua_State* L, COVLuaBind* pObject, COVLuaBind::LuaFunction function) {
    return CallCatchingExceptions(L, [&] { return (pObject->*function)(L); });
}

void RaiseInternalError(lua_State* L, const char* what) {
    luaL_error(L, "Internal error, %s!", what);
    __builtin_unreachable(); // luaL_error unwinds to the protected call
}

bool ReadRow(lua_State* L, int index, size_t count, size_t& row) {
    // The type is tested first because lua_tonumber would also convert a string such as "2".
    return lua_type(L, index) == LUA_TNUMBER && RowOfNumber(lua_tonumber(L, index), count, row);
}

bool RowOfNumber(double value, size_t count, size_t& row) {
    // With count 3, 2 is accepted, while 3, -1, 1.5 and NaN return false and leave row unchanged.
    if (!(value >= 0 && value < static_cast<double>(count)) || value != std::floor(value))
        return false;
    row = static_cast<size_t>(value);
    return true;
}
