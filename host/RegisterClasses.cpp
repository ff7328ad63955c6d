#include "host/RegisterClasses.h"

#include "host/LuaCallLogScope.h"
#include "host/OVLuaNamespace.h"
#include "host/OVLuaOV.h"

#include <lua.h>

namespace {

COVLuaOV* g_pOVLuaOV = nullptr;

void RegisterScriptParams(lua_State* L, const std::vector<std::string>& names, const std::vector<std::string>& values) {
    CLuaCallLogScope scope(L, "Script parameters", 0);
    lua_createtable(L, 0, static_cast<int>(names.size()));
    for (size_t index = 0; index < names.size(); ++index) {
        lua_pushlstring(L, values[index].data(), values[index].size());
        lua_setfield(L, -2, names[index].c_str());
        COVLuaOV::Get().Log(names[index] + "= " + values[index], 0);
    }
    lua_setfield(L, -2, "ScriptParam");
}

} // namespace

bool RegisterClasses(lua_State* L, const std::vector<std::string>& paramNames,
                     const std::vector<std::string>& paramValues) {
    COVLuaOV::Get().Log("OVLuaBind registration", 0);
    g_pOVLuaOV = &COVLuaOV::Get();
    lua_newtable(L);
    lua_pushvalue(L, -1);
    lua_setglobal(L, "ov");
    lua_pushinteger(L, 0);
    lua_setfield(L, -2, "ScriptParam");
    OVLuaNamespace<COVLuaOV>::RegisterMethods(L, &g_pOVLuaOV);
    lua_newtable(L);
    lua_setfield(L, -2, "codes");
    RegisterScriptParams(L, paramNames, paramValues);
    lua_pop(L, 1);
    return true;
}
