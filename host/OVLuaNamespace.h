#pragma once

#include <lua.h>

// The function behind every script function of a namespace: upvalue 1 is the row of the
// namespace's method table, upvalue 2 the cell that holds the namespace's single object.
template <class T> struct OVLuaNamespace {
    static int CallMethod(lua_State* L) {
        const auto row = static_cast<size_t>(lua_tointeger(L, lua_upvalueindex(1)));
        T* object = *static_cast<T**>(lua_touserdata(L, lua_upvalueindex(2)));
        return (object->*T::GetMethodRows()[row].function)(L);
    }

    // Puts a closure of CallMethod for each method row into the table on top of the stack.
    static void RegisterMethods(lua_State* L, T** instanceCell) {
        const auto& rows = T::GetMethodRows();
        for (size_t row = 0; row < rows.size(); ++row) {
            lua_pushinteger(L, static_cast<lua_Integer>(row));
            lua_pushlightuserdata(L, instanceCell);
            lua_pushcclosure(L, &CallMethod, 2);
            lua_setfield(L, -2, rows[row].name);
        }
    }
};
