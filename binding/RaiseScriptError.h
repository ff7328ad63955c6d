#pragma once

#include <string>

struct lua_State;

// The one way the host turns a failure into a script error: logs "*** Error: <text>" to the
// application log, closes the model's databases and raises the error with the calling script
// line's position in front. The text is never taken as a format. Does not return.
[[noreturn]] void RaiseScriptError(lua_State* L, const std::string& text);
