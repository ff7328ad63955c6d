#pragma once

#include "binding/OVLuaOVNamespace.h"

#include <cstdint>
#include <string>
#include <vector>

// The object behind the script table `ov`: the script log (history of indented lines, verbosity,
// named sections that time themselves), sleeping, folders and the version lines. Every script
// message also goes to the application log and to the host's progress display.
class COVLuaOV : public COVLuaOVNamespace {
public:
    static COVLuaOV& Get();

    // Records the line when its level is at most the verbosity: history, application log, progress.
    void Log(const std::string& text, int level);
    void LogIndented(const std::string& text, int level, int steps);
    // The host's warning: logs it, and unless quiet asks whether to go on; raises a user break.
    void LogWarning(lua_State* L, const std::string& text);
    void ResetLogHistory();
    void LogVersion(lua_State* L);
    // Raises or lowers the indentation and the nesting of the progress display together.
    void IndentUp(int steps = 1);
    void IndentDown(int steps = 1);

    const std::vector<std::string>& GetLogHistory() const { return m_arrLogHistory; }
    bool IsLogParamValues() const { return m_bLogParamValues; }

    // The script functions of `ov`, in the order of its function table.
    int ScriptLog(lua_State* L);
    int ScriptLogEmptyLine(lua_State* L);
    int ScriptLogVersion(lua_State* L);
    int ScriptLogInfo(lua_State* L);
    int ScriptLogWarning(lua_State* L);
    int ScriptLogError(lua_State* L);
    int ScriptLogIndentUp(lua_State* L);
    int ScriptLogIndentDown(lua_State* L);
    int ScriptSetLogVerbosityLevel(lua_State* L);
    int ScriptGetLogVerbosityLevel(lua_State* L);
    int ScriptSetLogFunctionParameterValuesFlag(lua_State* L);
    int ScriptIsLogFunctionParameterValuesFlag(lua_State* L);
    int ScriptSleep(lua_State* L);
    int ScriptGetOSCurrentDirectory(lua_State* L);
    int ScriptSetOSCurrentDirectory(lua_State* L);
    int ScriptGetOVRootDirectory(lua_State* L);
    int ScriptGetScriptDirectory(lua_State* L);

private:
    COVLuaOV();
    void CheckUserBreakAfterLog(lua_State* L);

    std::vector<std::string> m_arrLogHistory;
    std::vector<std::string> m_arrSectionNames;
    std::vector<std::uint32_t> m_arrSectionStarts;
    int m_nIndent = 0;
    int m_nVerbosity = 4;
    bool m_bLogParamValues = true;
};
