#pragma once

#include <string>

struct lua_State;

// Brackets one script call: logs its text, raises "User-break" when the user has broken the run,
// and indents everything logged inside it by one step until the call ends, however it ends.
class CLuaCallLogScope {
public:
    CLuaCallLogScope(lua_State* L, const std::string& text, int level);
    ~CLuaCallLogScope();
    CLuaCallLogScope(const CLuaCallLogScope&) = delete;
    CLuaCallLogScope& operator=(const CLuaCallLogScope&) = delete;
};
