/*
 * Turns a host failure into a Lua error, writing the log and closing the databases before
 * lua_error leaves the function.
 */
#include "binding/RaiseScriptError.h"

#include "base/AppLog.h"
#include "binding/AppDatabase.h"
#include "model/OVMetabase.h"
#include "platform/process/MemoryLimitText.h"

#include <lauxlib.h>
#include <lua.h>

void RaiseScriptError(lua_State* L, const std::string& text) {
    const std::string message = "*** Error: " + text;
    WriteAppLog(message);
    g_OVMetabase.CloseDatabases();
    // The position is pushed first because lua_concat joins the two values in stack order.
    luaL_where(L, 1);
    lua_pushlstring(L, message.data(), message.size());
    lua_concat(L, 2);
    lua_error(L);
    __builtin_unreachable(); // lua_error unwinds to the protected call
}

void RaiseOutOfMemory(lua_State* L) {
    GetAppDatabase().CloseMetabase();
    RaiseScriptError(L, OutOfMemoryText("The program") + " (std::bad_alloc)");
}
