#pragma once

#include <string>
#include <vector>

struct lua_State;

// Makes the system visible to a script: the global table `ov` with its functions, `ov.codes` and
// `ov.ScriptParam` (each parameter name mapped to its value; a later equal name wins).
bool RegisterClasses(lua_State* L, const std::vector<std::string>& paramNames,
                     const std::vector<std::string>& paramValues);
