/*
 * Calls a bound object's member function for the interpreter and turns a C++ exception into a
 * script error.
 */
#include "host/OVLuaCall.h"

#include "host/RaiseScriptError.h"

#include <lauxlib.h>

#include <exception>
#include <string>

int CallLuaFunction(lua_State* L, COVLuaBind* pObject, COVLuaBind::LuaFunction function) {
    std::string failure;
    try {
        return (pObject->*function)(L);
    } catch (const std::exception& error) {
        // The text is copied because the exception object ends with the handler; the script error
        // is raised after the handler has been left.
        failure = error.what();
    }
    RaiseScriptError(L, "Internal error: " + failure);
}

void RaiseInternalError(lua_State* L, const char* what) {
    luaL_error(L, "Internal error, %s!", what);
    __builtin_unreachable(); // luaL_error unwinds to the protected call
}
