#include "binding/TextOnlyChunks.h"

#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>

namespace {

// The library's own load and loadfile, which read the mode from their arguments.
lua_CFunction g_libraryLoad = nullptr;
lua_CFunction g_libraryLoadFile = nullptr;

// Calls a library loader with the text mode in place of the mode argument at that position.
int WithTextMode(lua_State* L, lua_CFunction loader, int modeIndex) {
    if (lua_gettop(L) < modeIndex)
        lua_settop(L, modeIndex);
    lua_pushliteral(L, "t");
    lua_replace(L, modeIndex);
    return loader(L);
}

// load(chunk [, chunkname [, mode [, env]]])
int LoadText(lua_State* L) {
    return WithTextMode(L, g_libraryLoad, 3);
}

// loadfile([filename [, mode [, env]]])
int LoadFileText(lua_State* L) {
    return WithTextMode(L, g_libraryLoadFile, 2);
}

int DoFileResults(lua_State* L) {
    return lua_gettop(L) - 1;
}

// dofile([filename]): runs the file and answers what it returns; an error goes to the caller.
int DoFileText(lua_State* L) {
    const char* fileName = luaL_optstring(L, 1, nullptr);
    lua_settop(L, 1);
    if (luaL_loadfilex(L, fileName, "t") != LUA_OK)
        return lua_error(L);
    lua_callk(L, 0, LUA_MULTRET, 0, &DoFileResults);
    return DoFileResults(L);
}

// The searcher of Lua modules on package.path: answers the loaded chunk and its file name, or the
// text of the files it tried.
int SearchTextModule(lua_State* L) {
    const char* name = luaL_checkstring(L, 1);
    luaL_getsubtable(L, LUA_REGISTRYINDEX, "_LOADED");
    lua_getfield(L, -1, LUA_LOADLIBNAME);
    luaL_checktype(L, -1, LUA_TTABLE);
    lua_getfield(L, -1, "searchpath");
    lua_pushstring(L, name);
    lua_getfield(L, -3, "path");
    lua_call(L, 2, 2);
    if (lua_isnil(L, -2))
        return 1;
    lua_pop(L, 1);
    const char* fileName = lua_tostring(L, -1);
    if (luaL_loadfilex(L, fileName, "t") != LUA_OK)
        return luaL_error(L, "error loading module '%s' from file '%s':\n\t%s", name, fileName, lua_tostring(L, -1));
    lua_insert(L, -2);
    return 2;
}

} // namespace

void RestrictLoadersToText(lua_State* L) {
    lua_getglobal(L, "load");
    g_libraryLoad = lua_tocfunction(L, -1);
    lua_getglobal(L, "loadfile");
    g_libraryLoadFile = lua_tocfunction(L, -1);
    lua_pop(L, 2);
    lua_register(L, "load", &LoadText);
    // The library's compatibility alias of load, where it was built with one.
    lua_getglobal(L, "loadstring");
    if (lua_tocfunction(L, -1) == g_libraryLoad)
        lua_register(L, "loadstring", &LoadText);
    lua_pop(L, 1);
    lua_register(L, "loadfile", &LoadFileText);
    lua_register(L, "dofile", &DoFileText);

    lua_getglobal(L, LUA_LOADLIBNAME);
    lua_getfield(L, -1, "searchers");
    lua_pushcfunction(L, &SearchTextModule);
    lua_rawseti(L, -2, 2);
    lua_pop(L, 2);
}
