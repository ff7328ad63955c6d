#pragma once

#include <string>

struct lua_State;

// The one way the host turns a failure into a script error: logs "*** Error: <text>" to the
// application log, closes the model's databases and raises the error with the calling script
// line's position in front. The text is never taken as a format. Does not return.
[[noreturn]] void RaiseScriptError(lua_State* L, const std::string& text);

// A call that ran out of memory (std::bad_alloc): the model of the open metabase goes first, as at any failed load,
// which gives its memory back, then the error says that memory ran out and names the limit that bounded it.
[[noreturn]] void RaiseOutOfMemory(lua_State* L);
