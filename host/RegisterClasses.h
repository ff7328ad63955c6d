#pragma once

#include <string>
#include <vector>

struct lua_State;

// Makes the system visible to a script: the global table `ov` with the namespaces and their
// functions, `ov.codes`, every script class (its constructor and metatable) in the fixed order, and
// `ov.ScriptParam` (each parameter name mapped to its value; a later equal name wins).
bool RegisterClasses(lua_State* L, const std::vector<std::string>& paramNames,
                     const std::vector<std::string>& paramValues);

// Registration that runs after the fixed order, through the same namespace and class registration;
// a program that binds classes of its own (a test program) installs it. Null removes it.
using ExtraRegistration = void (*)(lua_State* L);
void SetExtraRegistration(ExtraRegistration registration);
