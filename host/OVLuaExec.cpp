#include "host/OVLuaExec.h"

#include "base/AppLog.h"
#include "base/MessageBoxes.h"
#include "base/QuietMode.h"
#include "base/Texts.h"
#include "binding/AppDatabase.h"
#include "binding/LuaCallLogScope.h"
#include "binding/OVLuaOV.h"
#include "binding/OVLuaOVWrap.h"
#include "binding/TextOnlyChunks.h"
#include "host/AppParams.h"
#include "host/AppState.h"
#include "host/HostScriptService.h"
#include "host/InterruptAsCancel.h"
#include "host/OVLuaDocGen.h"
#include "host/RegisterClasses.h"
#include "host/RunFailure.h"
#include "model/OVMetabase.h"
#include "model/ObjectDestroyedHook.h"
#include "platform/process/AbandonedThreads.h"
#include "platform/process/MemoryLimitText.h"
#include "platform/process/SpawnProcess.h"
#include "script/data/OVLuaMB.h"
#include "script/tasks/PoolerLaunch.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>

namespace {

constexpr int kStackSlots = 2000;

// Runs the loaded chunk inside the call scope, so that a break noticed by the scope itself is a
// script error like any other, and where an interrupt reaches the running code.
int RunChunk(lua_State* L) {
    CInterruptibleScript interruptible(L);
    CLuaCallLogScope scope(L, "Script execution (pcall)", 0);
    lua_call(L, 0, LUA_MULTRET);
    return lua_gettop(L);
}

// The message handler of the script's run: notes the files whose code is running while the stack that raised
// the error still stands, and leaves the error as it is.
int NoteRunningFiles(lua_State* L) {
    auto* files = static_cast<std::vector<std::string>*>(lua_touserdata(L, lua_upvalueindex(1)));
    lua_Debug frame;
    for (int level = 0; lua_getstack(L, level, &frame) != 0; ++level)
        if (lua_getinfo(L, "S", &frame) != 0 && frame.source[0] == '@')
            files->push_back(frame.source + 1);
    return 1;
}

// Version lines and registration; protected, since a user break may already stop them.
int SetUpState(lua_State* L) {
    COVLuaOV::Get().LogVersion(L);
    RegisterClasses(L, g_AppState.scriptParamNames, g_AppState.scriptParamValues);
    return 0;
}

// The end of a run: no wrapper is told of destroyed objects any more, the registrations and the model go, and
// the connections close. The model goes before the metabase's records, to which it points.
void ReleaseScriptWorld() {
    ObjectDestroyedHook = nullptr;
    COVLuaOVNamespace::ResetRegistration();
    COVLuaOVWrap::ResetRegistration();
    GetAppDatabase().CloseMetabase();
    g_OVMetabase.CloseDatabases();
}

// The status that the library's exit gives the program for the script's arguments: true or none for success,
// false for failure, or the number.
int ExitStatusOf(lua_State* L) {
    if (lua_isboolean(L, 1))
        return lua_toboolean(L, 1) ? EXIT_SUCCESS : EXIT_FAILURE;
    return static_cast<int>(luaL_optinteger(L, 1, EXIT_SUCCESS));
}

// os.exit ends the program from inside the script, past the end of its run: the run's end comes first, so that
// the program's exit finds no model that points to records already freed, and a connect that the run gave up, still
// inside its driver, keeps the program from running the exit-time finalizers. The library's own exit, the upvalue,
// then does the rest with the script's arguments.
int ExitAfterReleasing(lua_State* L) {
    ReleaseScriptWorld();
    EndProcessIfThreadsAbandoned(ExitStatusOf(L));
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

void ReleaseBeforeExit(lua_State* L) {
    lua_getglobal(L, "os");
    lua_getfield(L, -1, "exit");
    lua_pushcclosure(L, &ExitAfterReleasing, 1);
    lua_setfield(L, -2, "exit");
    lua_pop(L, 1);
}

// A new interpreter with the standard libraries, room on its stack and the global table pushed.
lua_State* NewScriptState() {
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    ReleaseBeforeExit(L);
    RestrictLoadersToText(L);
    luaL_checkstack(L, kStackSlots, "ScriptExec");
    lua_pushglobaltable(L);
    return L;
}

int SetUpScriptState(lua_State* L) {
    lua_pushcfunction(L, &SetUpState);
    return lua_pcall(L, 0, 0, 0);
}

std::vector<std::string> SplitFields(const std::string& text, char separator) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
        fields.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    fields.push_back(text.substr(start));
    return fields;
}

// The editor's arguments: its parameter text split at blanks, then "{f}" and "{n}" filled in, so a
// file name with blanks stays one argument and nothing is read by a shell.
std::vector<std::string> EditorArguments(const std::string& params, const std::string& file, const std::string& line) {
    std::vector<std::string> arguments;
    for (std::string word : SplitFields(params, ' ')) {
        if (word.empty())
            continue;
        for (auto [key, value] : {std::pair<std::string, const std::string&>{"{f}", file}, {"{n}", line}})
            for (size_t at = word.find(key); at != std::string::npos; at = word.find(key, at + value.size()))
                word.replace(at, key.size(), value);
        arguments.push_back(word);
    }
    return arguments;
}

} // namespace

bool COVLuaExec::Prepare() {
    InstallScriptHostService(&GetHostScriptService());
    InstallMetabaseOpenCheck(&COVLuaMB::Get());
    COVLuaOVNamespace::ResetRegistration();
    COVLuaOVWrap::ResetRegistration();
    COVLuaOV::Get().ResetLogHistory();
    GetAppDatabase().CloseMetabase();
    ObjectDestroyedHook = &COVLuaOVWrap::OnObjectDestroyed;
    SetPoolerShutdownDelay(15);
    return true;
}

bool COVLuaExec::Finish() {
    ReleaseScriptWorld();
    return true;
}

bool COVLuaExec::ScriptExec(const std::string& scriptPath, bool* succeeded) {
    if (succeeded)
        *succeeded = false;
    Prepare();
    m_arrRunningFiles.clear();
    COVLuaOV& ov = COVLuaOV::Get();
    WriteAppLogEmptyLine();
    ov.Log("ScriptExec - start " + scriptPath, 0);

    lua_State* L = NewScriptState();
    const CLuaStateCloser closer(L);
    int status = SetUpScriptState(L);
    if (status == LUA_OK) {
        ov.Log("Load file " + scriptPath, 0);
        status = luaL_loadfilex(L, scriptPath.c_str(), "t");
    }
    if (status != LUA_OK) {
        ReportError(L, status);
        return false;
    }
    lua_pushlightuserdata(L, &m_arrRunningFiles);
    lua_pushcclosure(L, &NoteRunningFiles, 1);
    lua_insert(L, -2);
    lua_pushcfunction(L, &RunChunk);
    lua_insert(L, -2);
    status = lua_pcall(L, 1, LUA_MULTRET, lua_gettop(L) - 2);
    if (status != LUA_OK)
        ReportError(L, status);
    else if (succeeded)
        *succeeded = true;
    Finish();
    ov.Log("ScriptExec - end", 0);
    return true;
}

bool COVLuaExec::OVLuaDocGen() {
    Prepare();
    COVLuaOV& ov = COVLuaOV::Get();
    WriteAppLogEmptyLine();
    ov.Log("OVLuaDocGen - start", 0);
    COVLuaDocGen& generator = COVLuaDocGen::Get();
    generator.ClearSourceFiles();
    lua_State* L = NewScriptState();
    const CLuaStateCloser closer(L);
    const bool documentationMode = std::exchange(g_AppState.documentationMode, true);
    const int status = SetUpScriptState(L);
    g_AppState.documentationMode = documentationMode;
    if (status != LUA_OK)
        ReportError(L, status);
    generator.ParseSourceFiles();
    // Pages that could not be written are no documentation: the run says so rather than report success.
    const bool generated = generator.GenerateDocumentation();
    Finish();
    ov.Log(generated ? "OVLuaDocGen - LuaDoc generated" : "OVLuaDocGen - LuaDoc not generated", 0);
    return generated;
}

CLuaStateCloser::~CLuaStateCloser() {
    lua_close(m_L);
}

void COVLuaExec::ReportError(lua_State* L, int status) {
    if (status == LUA_OK)
        return;
    std::string message;
    if (lua_isstring(L, -1)) {
        size_t length = 0;
        const char* text = lua_tolstring(L, -1, &length);
        message.assign(text, length);
    }
    // The interpreter's own allocation failed: its message says no more than "not enough memory". What the script
    // held is let go first, so that the report has memory to be made in.
    if (status == LUA_ERRMEM) {
        lua_gc(L, LUA_GCCOLLECT, 0);
        message = "*** Error: " + OutOfMemoryText("The script");
    }
    COVLuaOV& ov = COVLuaOV::Get();
    std::string boxText = "Script execution fatal error!";
    ov.Log(boxText, 0);
    const CAppParams& params = GetAppParams();
    if (!message.empty() && params.m_bOnErrorShowBox) {
        boxText = "** " + message;
        ov.Log(boxText, 0);
    }
    lua_pop(L, 1);
    if (!g_bQuietMode)
        ShowErrorMessage(boxText);
    TellTerminalWithoutWindow(message.empty() ? boxText : message);

    // An editor is for someone at a window: a batch run would get its output on the terminal.
    std::string file, line;
    if (message.empty() || !params.m_bOnErrorOpenFile || !RunHasWindow() ||
        !FindErrorLocation(message, g_AppState.scriptPath, file, line))
        return;
    if (!IsEditableErrorFile(file, g_AppState.scriptPath, m_arrRunningFiles))
        return;
    if (!SpawnProcess(params.m_strEditorPathName, EditorArguments(params.m_strEditorParams, file, line))) {
        ShowErrorMessageEvenWhenQuiet("Cannot open editor with source file! Check settings!");
    }
}

bool IsEditableErrorFile(const std::string& file, const std::string& scriptPath,
                         const std::vector<std::string>& runningFiles) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path target = fs::weakly_canonical(fs::absolute(file, error), error);
    if (error || !fs::is_regular_file(target, error))
        return false;
    const fs::path folder = fs::weakly_canonical(fs::absolute(scriptPath, error), error).parent_path();
    if (!error && std::mismatch(folder.begin(), folder.end(), target.begin(), target.end()).first == folder.end())
        return true;
    return std::any_of(runningFiles.begin(), runningFiles.end(), [&](const std::string& running) {
        std::error_code ignored;
        return fs::weakly_canonical(fs::absolute(running, ignored), ignored) == target;
    });
}

bool FindErrorLocation(std::string message, const std::string& scriptPath, std::string& file, std::string& line) {
    if (TextStartsWithNoCase(message, "error loading module")) {
        const auto quote = message.find("':");
        message.erase(0, quote == std::string::npos ? 3 : quote + 4);
    }
    const std::vector<std::string> fields = SplitFields(message, ':');
    if (fields.size() < 3 || fields[1].empty() || !IsDigitsOnly(fields[1]))
        return false;
    line = fields[1];
    if (message.starts_with("...")) {
        const auto slash = fields[0].find_last_of('/');
        const auto scriptSlash = scriptPath.find_last_of('/');
        const std::string folder = scriptSlash == std::string::npos ? "./" : scriptPath.substr(0, scriptSlash + 1);
        file = folder + fields[0].substr(slash == std::string::npos ? 3 : slash + 1);
        return true;
    }
    file = fields[0];
    return !file.empty();
}
