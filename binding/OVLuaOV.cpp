/*
 * Provides the functions of the script namespace `ov`: logging, indent groups, log settings,
 * sleeping and folder look-ups, all served by one shared object. A logged text passes the
 * verbosity filter, gets its indent, and goes to the history, the application log and the script
 * host's display. The verbosity, the indent depth and the stacks of open indent groups live in
 * that object, so they carry over from one script call to the next. The logging functions ask the
 * host for a user break after they log, so the line is recorded before the script is stopped.
 */
#include "binding/OVLuaOV.h"

#include "base/AppLog.h"
#include "base/ClockSource.h"
#include "base/DateTime.h"
#include "base/MessageBoxes.h"
#include "base/Numbers.h"
#include "base/QuietMode.h"
#include "base/Version.h"
#include "binding/RaiseScriptError.h"
#include "binding/ScriptHostService.h"
#include "persist/DBModule.h"

#include <lauxlib.h>
#include <lua.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <thread>

namespace {

// A line is written when its level is not above the current verbosity, so smaller numbers matter
// more. Level 0 passes at every verbosity the script can set, and level 6 needs the highest one.
constexpr int kLevelMilestone = 0;
constexpr int kLevelWarning = 1;
constexpr int kLevelInfo = 2;
constexpr int kLevelPlain = 3;
constexpr int kLevelSettings = 6;
constexpr int kMaxVerbosity = 6;
// Both are milliseconds: one sleep lasts at most an hour, and a long one is cut into slices so
// that a user break is noticed between them.
constexpr long kMaxSleep = 3600000;
constexpr long kSleepSlice = 100;

// The last argument as text: empty unless it is a string or a number.
std::string LastArgumentText(lua_State* L) {
    // lua_isstring also accepts numbers, which lua_tolstring then turns into a string in place on
    // the stack. The size test comes first because index -1 names no value on an empty stack.
    if (lua_gettop(L) < 1 || !lua_isstring(L, -1))
        return {};
    size_t length = 0;
    const char* text = lua_tolstring(L, -1, &length);
    // The explicit length keeps any zero bytes inside the Lua string.
    return std::string(text, length);
}

// The text of a number in an out-of-range message: the integer it truncates to, where one holds it.
std::string IntegerText(double value) {
    // The bounds stay well inside the range of long long, since converting a double outside it is
    // undefined. NaN fails both comparisons and takes the "%.14g" path, as does 1e300, which gives
    // "1e+300"; 7.9 gives "7".
    if (value > -1e18 && value < 1e18)
        return std::to_string(static_cast<long long>(value));
    char text[32];
    std::snprintf(text, sizeof text, "%.14g", value);
    return text;
}

// The last argument truncated to an integer, which must lie from low to high. Checked before the
// conversion: NaN and numbers that no integer holds (1e300) raise the error too.
long LastArgumentInRange(lua_State* L, long low, long high, const std::string& outOfRange) {
    const double value = CheckLastArgumentNumber(L);
    // The limits are widened by one because the conversion drops the fraction: for 0 to 6, the
    // values 6.9 and -0.5 pass and become 6 and 0, while 7 and -1 raise. The test is written as a
    // negation so that NaN, for which both comparisons are false, is refused. The cast below
    // relies on the raise not returning.
    if (!(value > static_cast<double>(low) - 1.0 && value < static_cast<double>(high) + 1.0))
        RaiseScriptError(L, outOfRange + IntegerText(value));
    return static_cast<long>(value);
}

// The level of a log line when the number at the index gives one: truncated, and held within the
// range of int; NaN gives no level.
int LevelArgument(lua_State* L, int index) {
    // The index is negative, so -index is the number of arguments that must be there: -2 needs
    // two. Only a real number counts; a numeric string such as "3" gives the plain level.
    if (lua_gettop(L) < -index || lua_type(L, index) != LUA_TNUMBER)
        return kLevelPlain;
    const double value = lua_tonumber(L, index);
    if (std::isnan(value))
        return kLevelPlain;
    // Clamping has to come before the cast, which is undefined for a double outside int. 1e300
    // becomes INT_MAX, a level that no verbosity a script can set lets through.
    return static_cast<int>(std::clamp(value, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

std::string ReplaceTabs(std::string text) {
    // The search resumes after the two inserted spaces: in "a\tb" the tab at 1 is replaced and the
    // next search starts at 3.
    for (size_t at = text.find('\t'); at != std::string::npos; at = text.find('\t', at + 2))
        text.replace(at, 1, "  ");
    return text;
}

std::string WithTrailingSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

// Uses the overload that reports through an error code, so a failure returns false instead of
// throwing, and leaves the caller's folder as it was.
bool CurrentFolder(std::string& folder) {
    std::error_code error;
    const auto path = std::filesystem::current_path(error);
    if (error)
        return false;
    folder = WithTrailingSlash(path.string());
    return true;
}

void PushText(lua_State* L, const std::string& text) {
    lua_pushlstring(L, text.data(), text.size());
}

// Texts used by more than one row, mostly by pairs of names for the same function.
constexpr const char* kCurrentFolderText = "Returns operating system current working folder";
constexpr const char* kSetFolderText = "Sets operating system current working folder";
constexpr const char* kScriptFolderText = "Returns The folder containing currently opened script";
constexpr const char* kRootFolderText = "Returns Orveda root folder";
constexpr const char* kLogText = "string to be logged";
constexpr const char* kFlagText = "Sets the value of the LogFunctionParameterValues flag, ie. whether to log parameter "
                                  "values passed to functions. Returns the previous value so it could restore later.";

const COVLuaBind::SPropertyRefType kProperties[] = {
    {"ScriptParam", nullptr, nullptr, "ov", "table",
     "Parameters passed to OVExec with <code>-ScriptParam:name=value</code>, each identified by its name"},
};

// Some functions are bound under two names: the Directory and Folder forms, and the two setters of
// the parameter values flag. A change to such a function shows under both names.
const COVLuaBind::SMethodRefType kMethods[] = {
    {"log", LuaMember(&COVLuaOV::ScriptLog), "ov", "string", kLogText, nullptr, nullptr,
     "Writes given string to log history. An optional integer parameter could be provided to set the log "
     "verbosity level of this message."},
    {"logEmptyLine", LuaMember(&COVLuaOV::ScriptLogEmptyLine), "ov", nullptr, nullptr, nullptr, nullptr,
     "Writes an empty line to log history. An optional integer parameter could be provided to set the log "
     "verbosity level of this message."},
    {"logVersion", LuaMember(&COVLuaOV::ScriptLogVersion), "ov", nullptr, nullptr, nullptr, nullptr,
     "Writes information about the current version of OV and Lua to log history"},
    {"logInfo", LuaMember(&COVLuaOV::ScriptLogInfo), "ov", "string", kLogText, nullptr, nullptr,
     "Writes given string to log history and pop-ups an dialog box"},
    {"logWarning", LuaMember(&COVLuaOV::ScriptLogWarning), "ov", "string", kLogText, nullptr, nullptr,
     "Writes given string to log history and pop-ups an dialog box with option to break execution"},
    {"logError", LuaMember(&COVLuaOV::ScriptLogError), "ov", "string", kLogText, nullptr, nullptr,
     "Writes given string to log history, pop-ups an error box and terminates the script execution"},
    {"logIndentUp", LuaMember(&COVLuaOV::ScriptLogIndentUp), "ov", "string", "string to be logged (optional)", nullptr,
     nullptr,
     "Indents all the next log lines one notch right. If a string is passed it is logged during indent up and once "
     "again during indent down to visually identify the end of this indent group"},
    {"logIndentDown", LuaMember(&COVLuaOV::ScriptLogIndentDown), "ov", nullptr, nullptr, nullptr, nullptr,
     "Returns the log line indent one notch left"},
    {"setLogVerbosityLevel", LuaMember(&COVLuaOV::ScriptSetLogVerbosityLevel), "ov", "integer",
     "verbosity level, see <a href=\"codes.html#LogVerbosityLevel\">LogVerbosityLevel codes</a>", nullptr, nullptr,
     "How much of the execution logged into history. Returns the previous value so it could restore later."},
    {"getLogVerbosityLevel", LuaMember(&COVLuaOV::ScriptGetLogVerbosityLevel), "ov", nullptr, nullptr, "integer",
     nullptr,
     "Returns how much of the execution logged into history, see <a "
     "href=\"codes.html#LogVerbosityLevel\">LogVerbosityLevel codes</a>"},
    {"setLogFunctionParameterValuesFlag", LuaMember(&COVLuaOV::ScriptSetLogFunctionParameterValuesFlag), "ov",
     "boolean", nullptr, nullptr, nullptr, kFlagText},
    {"isLogFunctionParameterValuesFlag", LuaMember(&COVLuaOV::ScriptIsLogFunctionParameterValuesFlag), "ov", nullptr,
     nullptr, "boolean", nullptr, "Returns TRUE if parameter values passed to functions are logged"},
    {"setIsLogFunctionParameterValues", LuaMember(&COVLuaOV::ScriptSetLogFunctionParameterValuesFlag), "ov", "boolean",
     nullptr, nullptr, nullptr,
     "Sets the value of the LogFunctionParameterValues flag, ie. whether to log parameter values passed to "
     "functions"},
    {"sleep", LuaMember(&COVLuaOV::ScriptSleep), "ov", "integer", "number of milliseconds", nullptr, nullptr,
     "Suspends the thread for given number of milliseconds by calling the OS sleep function"},
    {"getOSCurrentDirectory", LuaMember(&COVLuaOV::ScriptGetOSCurrentDirectory), "ov", nullptr, nullptr, "string",
     nullptr, kCurrentFolderText},
    {"getOSCurrentFolder", LuaMember(&COVLuaOV::ScriptGetOSCurrentDirectory), "ov", nullptr, nullptr, "string", nullptr,
     kCurrentFolderText},
    {"setOSCurrentDirectory", LuaMember(&COVLuaOV::ScriptSetOSCurrentDirectory), "ov", "string", nullptr, nullptr,
     nullptr, kSetFolderText},
    {"setOSCurrentFolder", LuaMember(&COVLuaOV::ScriptSetOSCurrentDirectory), "ov", "string", nullptr, nullptr, nullptr,
     kSetFolderText},
    {"getOVRootDirectory", LuaMember(&COVLuaOV::ScriptGetOVRootDirectory), "ov", nullptr, nullptr, "string", nullptr,
     kRootFolderText},
    {"getOVRootFolder", LuaMember(&COVLuaOV::ScriptGetOVRootDirectory), "ov", nullptr, nullptr, "string", nullptr,
     kRootFolderText},
    {"getScriptDirectory", LuaMember(&COVLuaOV::ScriptGetScriptDirectory), "ov", nullptr, nullptr, "string", nullptr,
     kScriptFolderText},
    {"getScriptFolder", LuaMember(&COVLuaOV::ScriptGetScriptDirectory), "ov", nullptr, nullptr, "string", nullptr,
     kScriptFolderText},
};

} // namespace

// The base class receives the two tables above, so a new script function needs a row there as well
// as its member.
COVLuaOV::COVLuaOV()
    : COVLuaOVNamespace("ov", "Base namespace for Orveda related classes and functions", kProperties, kMethods) {}

// The object is built on the first call and is the same one from then on, which is what keeps log
// settings and open groups between calls.
COVLuaOV& COVLuaOV::Get() {
    static COVLuaOV instance;
    return instance;
}

// The level test comes before any output, so a filtered line reaches none of the three
// destinations.
void COVLuaOV::Log(const std::string& text, int level) {
    if (level > m_nVerbosity)
        return;
    // Each step indents by two spaces, so a depth of 3 gives six. The depth can be below zero
    // after surplus indent-downs; without the test, the conversion to size_t would ask for a huge
    // string.
    const std::string line = std::string(static_cast<size_t>(m_nIndent > 0 ? 2 * m_nIndent : 0), ' ') + text;
    m_arrLogHistory.push_back(line);
    WriteAppLog(line);
    // The host gets the text without the leading spaces, because it is told of the nesting
    // separately through ChangeLogNesting. Tabs are replaced for this display only.
    GetScriptHostService().ShowLogLine(ReplaceTabs(text));
}

void COVLuaOV::LogIndented(const std::string& text, int level, int steps) {
    IndentUp(steps);
    Log(text, level);
    IndentDown(steps);
}

// Moves the depth kept here and the host's nesting by the same amount; IndentDown is its mirror.
void COVLuaOV::IndentUp(int steps) {
    m_nIndent += steps;
    GetScriptHostService().ChangeLogNesting(steps);
}

// There is no floor at zero. After one surplus call the depth is -1, and the next IndentUp only
// brings it back to 0, so lines logged then are not indented.
void COVLuaOV::IndentDown(int steps) {
    m_nIndent -= steps;
    GetScriptHostService().ChangeLogNesting(-steps);
}

// L may be null for a warning raised outside a script call: the line is still logged and the box
// still shown, but neither a user break nor the answer can then raise an error.
void COVLuaOV::LogWarning(lua_State* L, const std::string& text) {
    const std::string warning = "* Warning: " + text + " Continue?";
    Log(warning, kLevelWarning);
    if (L)
        CheckUserBreakAfterLog(L);
    // The order matters: the box is skipped at verbosity 0 and in quiet mode, and L is tested last
    // so that the user sees the warning without it too. Any answer but Yes stops the script.
    if (m_nVerbosity >= 1 && !g_bQuietMode &&
        ShowMessageBox(warning, MessageIcon::Warning, MessageButtons::YesNo) != IDYES && L)
        RaiseScriptError(L, "User-break on warning");
}

// Names and start times are parallel stacks and must be emptied together. The verbosity and the
// parameter values flag are kept.
void COVLuaOV::ResetLogHistory() {
    m_nIndent = 0;
    m_arrLogHistory.clear();
    m_arrSectionNames.clear();
    m_arrSectionStarts.clear();
}

void COVLuaOV::LogVersion(lua_State* L) {
    IndentUp();
    char line[256];
    std::snprintf(line, sizeof line, "Orveda version: %s of %s", kProgramVersion, kProgramVersionDate);
    Log(line, kLevelMilestone);
    lua_getglobal(L, "_VERSION");
    // A script can overwrite _VERSION; lua_tostring gives null for a value that is neither string
    // nor number, and an empty text is logged instead. The value is popped only after use, since
    // the pointer is good only while the string is held.
    const char* version = lua_tostring(L, -1);
    Log(std::string("Lua interpreter version: ") + (version ? version : ""), kLevelMilestone);
    lua_pop(L, 1);
    Log("TimeStamp: " + GetCurrentDateTime().Format(), kLevelMilestone);
    IndentDown();
}

void COVLuaOV::CheckUserBreakAfterLog(lua_State* L) {
    if (GetScriptHostService().IsUserBreak())
        RaiseScriptError(L, "User-break");
}

// The text is the last argument and the optional level stands directly before it. A text that is
// neither string nor number is logged as an empty line rather than refused.
int COVLuaOV::ScriptLog(lua_State* L) {
    Log(LastArgumentText(L), LevelArgument(L, -2));
    CheckUserBreakAfterLog(L);
    return 0;
}

// With no text to pass, the level itself is the last argument here.
int COVLuaOV::ScriptLogEmptyLine(lua_State* L) {
    Log("", LevelArgument(L, -1));
    CheckUserBreakAfterLog(L);
    return 0;
}

int COVLuaOV::ScriptLogVersion(lua_State* L) {
    LogVersion(L);
    return 0;
}

int COVLuaOV::ScriptLogInfo(lua_State* L) {
    const std::string text = CheckLastArgumentString(L);
    Log(text, kLevelInfo);
    CheckUserBreakAfterLog(L);
    // The box depends on verbosity 1, the line on level 2: at verbosity 1 the user sees the box
    // although nothing is logged, and at 0 neither appears.
    if (m_nVerbosity >= 1 && !g_bQuietMode &&
        ShowMessageBox(text, MessageIcon::Information, MessageButtons::OkCancel) == IDCANCEL)
        RaiseScriptError(L, "User-break on logInfo");
    return 0;
}

int COVLuaOV::ScriptLogWarning(lua_State* L) {
    LogWarning(L, CheckLastArgumentString(L));
    return 0;
}

int COVLuaOV::ScriptLogError(lua_State* L) {
    // Nothing is logged here; the text travels as the script error. The raise does not return,
    // hence no result count.
    RaiseScriptError(L, CheckLastArgumentString(L));
}

int COVLuaOV::ScriptLogIndentUp(lua_State* L) {
    std::string name;
    if (lua_gettop(L) >= 1 && lua_isstring(L, -1)) {
        name = LastArgumentText(L);
        // Logged before the indent goes up, so the heading stays at the outer depth and only what
        // follows moves right.
        Log(name, kLevelInfo);
        CheckUserBreakAfterLog(L);
    }
    // A group without a name pushes an empty one, so that each logIndentDown closes the group
    // opened last; the empty name tells it to write no closing line.
    m_arrSectionNames.push_back(name);
    m_arrSectionStarts.push_back(GetClockTickMs());
    IndentUp();
    return 0;
}

int COVLuaOV::ScriptLogIndentDown(lua_State* L) {
    // Comes first so that the closing line lines up with the heading, and runs even when no group
    // is open.
    IndentDown();
    if (m_arrSectionNames.empty())
        return 0;
    const std::string name = m_arrSectionNames.back();
    // The difference is kept in 32 unsigned bits, where a tick counter that wraps around between
    // the two readings still yields the right duration.
    const std::uint32_t elapsed = GetClockTickMs() - m_arrSectionStarts.back();
    // Both stacks are popped before logging, because the user-break check below may raise and
    // would otherwise leave the closed group on them.
    m_arrSectionNames.pop_back();
    m_arrSectionStarts.pop_back();
    if (!name.empty()) {
        char line[64];
        // 3725042 ms is written as "01:02:05.042 (3725042 ms)": 1 hour, 3725 % 3600 / 60 = 2
        // minutes, 3725 % 60 = 5 seconds and 42 ms.
        std::snprintf(line, sizeof line, " - %02u:%02u:%02u.%03u (%u ms)", elapsed / 3600000,
                      elapsed / 1000 % 3600 / 60, elapsed / 1000 % 60, elapsed % 1000, elapsed);
        Log("E: " + name + line, kLevelInfo);
        CheckUserBreakAfterLog(L);
    }
    return 0;
}

int COVLuaOV::ScriptSetLogVerbosityLevel(lua_State* L) {
    // A level outside 0 to 6 raises here, before the current verbosity is touched.
    const long level =
        LastArgumentInRange(L, 0, kMaxVerbosity, "COVLuaOV::SetLogVerbosityLevel - level out of range: ");
    const int previous = m_nVerbosity;
    m_nVerbosity = static_cast<int>(level);
    // Judged by the level just set, so this line appears only when the new verbosity is 6.
    Log("ov.setLogVerbosityLevel: " + std::to_string(level), kLevelSettings);
    lua_pushnumber(L, previous);
    return 1;
}

int COVLuaOV::ScriptGetLogVerbosityLevel(lua_State* L) {
    lua_pushnumber(L, m_nVerbosity);
    return 1;
}

int COVLuaOV::ScriptSetLogFunctionParameterValuesFlag(lua_State* L) {
    // A missing argument, nil and false switch the flag off.
    const bool flag = lua_gettop(L) >= 1 && lua_toboolean(L, -1);
    Log(std::string("ov.setIsLogFunctionParameterValues: ") + YesNoText(flag), kLevelSettings);
    const bool previous = m_bLogParamValues;
    m_bLogParamValues = flag;
    lua_pushnumber(L, previous ? 1 : 0);
    return 1;
}

int COVLuaOV::ScriptIsLogFunctionParameterValuesFlag(lua_State* L) {
    lua_pushboolean(L, m_bLogParamValues);
    return 1;
}

int COVLuaOV::ScriptSleep(lua_State* L) {
    long remaining = LastArgumentInRange(L, 0, kMaxSleep, "COVLuaOV::Sleep - SleepTime out of range: ");
    // Short sleeps, 0 included, run in one piece without asking for a user break.
    if (remaining < kSleepSlice) {
        std::this_thread::sleep_for(std::chrono::milliseconds(remaining));
        return 0;
    }
    // The break is tested before each slice: 250 ms runs as 100, 100 and 50 with three tests, so a
    // break waits for about one slice at most.
    while (remaining > 0) {
        if (GetScriptHostService().IsUserBreak())
            RaiseScriptError(L, "User-break in the sleep-function");
        const long slice = remaining < kSleepSlice ? remaining : kSleepSlice;
        std::this_thread::sleep_for(std::chrono::milliseconds(slice));
        remaining -= slice;
    }
    return 0;
}

int COVLuaOV::ScriptGetOSCurrentDirectory(lua_State* L) {
    std::string folder;
    if (!CurrentFolder(folder))
        RaiseError(L, "Error reading current directory");
    PushText(L, folder);
    return 1;
}

int COVLuaOV::ScriptSetOSCurrentDirectory(lua_State* L) {
    const std::string path = CheckLastArgumentString(L);
    const auto slash = path.find_last_of("/\\");
    std::error_code ignored;
    // Only the part up to the last slash of either kind is used: "/data/run.lua" and "/data/" both
    // select "/data/", and a name without a slash keeps the current folder. A folder that cannot
    // be entered raises no error and leaves the current one in place.
    std::filesystem::current_path(slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1), ignored);
    return 0;
}

int COVLuaOV::ScriptGetOVRootDirectory(lua_State* L) {
    PushText(L, GetProgramRootFolder());
    return 1;
}

int COVLuaOV::ScriptGetScriptDirectory(lua_State* L) {
    const std::string script = GetScriptHostService().GetScriptPath();
    const auto slash = script.find_last_of('/');
    std::string folder = slash == std::string::npos ? std::string() : script.substr(0, slash + 1);
    // A script path without a slash, or an empty one, falls back to the current folder, which
    // CurrentFolder writes into the variable as part of the test. Only if that fails too does the
    // relative "./" stand in, so the result ends in a slash in each case.
    if (folder.empty() && !CurrentFolder(folder))
        folder = "./";
    PushText(L, folder);
    return 1;
}
