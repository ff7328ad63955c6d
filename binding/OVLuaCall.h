#pragma once

#include "binding/OVLuaBind.h"
#include "binding/RaiseScriptError.h"

#include <exception>
#include <new>
#include <string>

// How the glue calls into a bound object. Only script errors may cross into the interpreter, so a
// C++ exception thrown by a script function is turned into one here.

int CallLuaFunction(lua_State* L, COVLuaBind* pObject, COVLuaBind::LuaFunction function);

// Runs the call and answers its result; an exception it throws becomes a script error once it has gone (with it
// what it held): memory that ran out says so, anything else is an internal error.
template <class Call> int CallCatchingExceptions(lua_State* L, const Call& call) {
    bool bOutOfMemory = false;
    std::string failure;
    try {
        return call();
    } catch (const std::bad_alloc&) {
        bOutOfMemory = true;
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (bOutOfMemory)
        RaiseOutOfMemory(L);
    RaiseScriptError(L, "Internal error: " + failure);
}

// Raises "Internal error, <what>!" as a script error at the calling script line.
[[noreturn]] void RaiseInternalError(lua_State* L, const char* what);

// The row that the number at the stack index names among `count` rows. False for anything else (a
// row number changed through the debug library, NaN, a fraction): checked before any conversion.
bool ReadRow(lua_State* L, int index, size_t count, size_t& row);
bool RowOfNumber(double value, size_t count, size_t& row);
