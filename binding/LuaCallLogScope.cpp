/*
 * Pairs one IndentUp with one IndentDown on the shared log object.
 */
#include "binding/LuaCallLogScope.h"

#include "binding/OVLuaOV.h"
#include "binding/RaiseScriptError.h"
#include "binding/ScriptHostService.h"

CLuaCallLogScope::CLuaCallLogScope(lua_State* L, const std::string& text, int level) {
    COVLuaOV::Get().Log(text, level);
    // Raised before IndentUp, because an unfinished constructor gets no destructor call to undo
    // it.
    if (GetScriptHostService().IsUserBreak())
        RaiseScriptError(L, "User-break");
    COVLuaOV::Get().IndentUp();
}

CLuaCallLogScope::~CLuaCallLogScope() { COVLuaOV::Get().IndentDown(); }
