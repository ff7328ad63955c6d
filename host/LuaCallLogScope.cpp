/*
 * Logs a call and keeps the log indented until the scope ends.
 */
#include "host/LuaCallLogScope.h"

#include "host/GenerovaniInfoDlg.h"
#include "host/OVLuaOV.h"
#include "host/RaiseScriptError.h"

CLuaCallLogScope::CLuaCallLogScope(lua_State* L, const std::string& text, int level) {
    COVLuaOV::Get().Log(text, level);
    // Checked before IndentUp: a raise here leaves the constructor unfinished, so the destructor
    // would never undo the indentation.
    if (IsUserBreak())
        RaiseScriptError(L, "User-break");
    COVLuaOV::Get().IndentUp();
}

CLuaCallLogScope::~CLuaCallLogScope() { COVLuaOV::Get().IndentDown(); }
