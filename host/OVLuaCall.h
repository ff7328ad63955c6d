#pragma once

#include "host/OVLuaBind.h"

// How the glue calls into a bound object. Only script errors may cross into the interpreter, so a
// C++ exception thrown by a script function is turned into one here.

int CallLuaFunction(lua_State* L, COVLuaBind* pObject, COVLuaBind::LuaFunction function);

// Raises "Internal error, <what>!" as a script error at the calling script line.
[[noreturn]] void RaiseInternalError(lua_State* L, const char* what);
