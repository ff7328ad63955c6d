#pragma once

#include <string>

struct lua_State;

// Runs one Lua script from a file: puts the host into a clean state, makes a new interpreter with
// the `ov` namespace and the script parameters, runs the file protected, reports a failure
// (optionally opening the external editor at the failing line) and cleans up again.
class COVLuaExec {
public:
    bool Prepare();
    // True when the file was loaded, whether or not its run then failed; `succeeded` tells that.
    bool ScriptExec(const std::string& scriptPath, bool* succeeded = nullptr);
    bool Finish();
    void ReportError(lua_State* L, int status);
};

// The failing file and line that an interpreter error message names; false when it names none.
// Relative to the script's folder when the interpreter shortened the name with "...".
bool FindErrorLocation(std::string message, const std::string& scriptPath, std::string& file, std::string& line);
