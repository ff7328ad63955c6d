#pragma once

struct lua_State;

// Scripts and everything they load are Lua source text. The interpreter does not verify precompiled
// chunks, and a changed one can crash it, so the state's loaders refuse them: `load`, `loadfile`,
// `dofile` and the file searcher of `require` read text only.

// Replaces those loaders in a state whose standard libraries are open.
void RestrictLoadersToText(lua_State* L);
