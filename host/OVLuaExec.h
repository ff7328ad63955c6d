#pragma once

#include <string>
#include <vector>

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
    // The documentation run: registers everything as for a script, then documents what was registered.
    bool OVLuaDocGen();
    void ReportError(lua_State* L, int status);

private:
    // The files whose code was running when the script's error was raised.
    std::vector<std::string> m_arrRunningFiles;
};

// Closes the interpreter state of a run however the run ends.
class CLuaStateCloser {
public:
    explicit CLuaStateCloser(lua_State* L) : m_L(L) {}
    ~CLuaStateCloser();
    CLuaStateCloser(const CLuaStateCloser&) = delete;
    CLuaStateCloser& operator=(const CLuaStateCloser&) = delete;

private:
    lua_State* m_L;
};

// Whether the editor may open the file that an error names. The text of an error is the script's to choose, so
// only an existing file under the script's own folder, or one whose code was running when the error came, is
// opened; links and ".." count where they lead.
bool IsEditableErrorFile(const std::string& file, const std::string& scriptPath,
                         const std::vector<std::string>& runningFiles);

// The failing file and line that an interpreter error message names; false when it names none.
// Relative to the script's folder when the interpreter shortened the name with "...".
bool FindErrorLocation(std::string message, const std::string& scriptPath, std::string& file, std::string& line);
