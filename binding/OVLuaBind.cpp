/*
 * Supplies bound objects with their error texts, argument checks and the editing of their property
 * and method rows. Member errors and warnings end with the text of ToString, so an override of it
 * changes them all. The free functions read the value on the top of the stack and raise a script
 * error when it does not fit.
 */
#include "binding/OVLuaBind.h"

#include "base/Texts.h"
#include "binding/NamedArgumentMarks.h"
#include "binding/OVLuaOV.h"
#include "binding/RaiseScriptError.h"

#include <lauxlib.h>
#include <lua.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string_view>

std::string COVLuaBind::ToString() const {
    char text[160];
    // A longer text is cut to 159 characters and stays terminated.
    std::snprintf(text, sizeof text, "%s (%p)", GetClassName(), static_cast<const void*>(this));
    return text;
}

void COVLuaBind::RaiseError(lua_State* L, const std::string& message) const {
    RaiseScriptError(L, message + " - " + ToString());
}

void COVLuaBind::LogWarning(lua_State* L, const std::string& message) const {
    COVLuaOV::Get().LogWarning(L, message + " - " + ToString());
}

void COVLuaBind::RaiseNotCreatable(lua_State* L) const {
    RaiseNotCreatable(L, GetClassName());
}

void COVLuaBind::RaiseNotCreatable(lua_State* L, const char* className) {
    RaiseScriptError(L, std::string("An object of class '") + className + "' could not be created from Lua-script");
}

void COVLuaBind::CheckParamsTable(lua_State* L, int index, const char* callName) const {
    if (!lua_istable(L, index))
        RaiseError(L, std::string(callName) + " - parameters must be passed as a table");
}

bool COVLuaBind::CheckOptionalParamsTable(lua_State* L, int index, const char* callName) const {
    if (lua_gettop(L) == 0)
        return false;
    CheckParamsTable(L, index, callName);
    return true;
}

void COVLuaBind::CheckStack(lua_State* L, int slots, const char* message) const {
    // lua_checkstack reports failure by its result instead of raising, which leaves room for the
    // object's own message.
    if (!lua_checkstack(L, slots))
        RaiseError(L, message ? message : "Lua stack check allocation error");
}

void COVLuaBind::RemoveMethod(MethodArray& methods, const char* name) {
    std::erase_if(methods, [name](const SMethodRefType& row) { return CompareNoCase(row.name, name) == 0; });
}

void COVLuaBind::AppendRows(PropertyArray& properties, std::span<const SPropertyRefType> rows) {
    // A class may describe an inherited property again for itself: its row takes the inherited row's place.
    for (const SPropertyRefType& row : rows) {
        // Names are compared with case here, unlike in RemoveMethod. Replacing in place keeps the
        // row's index, so the rows after it do not shift.
        const auto same = std::find_if(properties.begin(), properties.end(), [&row](const SPropertyRefType& other) {
            return std::string_view(other.name) == row.name;
        });
        if (same != properties.end())
            *same = row;
        else
            properties.push_back(row);
    }
}

void COVLuaBind::AppendRows(MethodArray& methods, std::span<const SMethodRefType> rows) {
    // Rows of the same name are not merged; class registration writes them to the metatable in
    // order, so the later, derived row wins.
    methods.insert(methods.end(), rows.begin(), rows.end());
}

std::string CheckLastArgumentString(lua_State* L) {
    size_t length = 0;
    // On an empty stack the index becomes 1, not 0: 0 is no valid stack index, while 1 counts as a
    // missing argument.
    const char* text = luaL_checklstring(L, std::max(lua_gettop(L), 1), &length);
    // Copied by length, so that a NUL byte inside the text survives until the check below.
    std::string value(text, length);
    RefuseNulByte(L, value, "The text given to " + CNamedArgumentScope::CalledFunction());
    return value;
}

void RefuseNulByte(lua_State* L, std::string_view text, const std::string& what) {
    if (text.find('\0') == std::string_view::npos)
        return;
    std::string shown;
    for (char c : text)
        shown += c == '\0' ? std::string("\\0") : std::string(1, c);
    RaiseScriptError(L, what + " holds a NUL byte ('" + shown + "'), where a stored text or a file name would end");
}

double CheckLastArgumentNumber(lua_State* L) {
    return luaL_checknumber(L, std::max(lua_gettop(L), 1));
}

int CheckLastArgumentInteger(lua_State* L) {
    const double value = CheckLastArgumentNumber(L);
    // Compared before the conversion, which no integer could hold.
    if (!(value > static_cast<double>(INT_MIN) - 1.0 && value < static_cast<double>(INT_MAX) + 1.0))
        luaL_argerror(L, std::max(lua_gettop(L), 1), "number has no integer value");
    // Truncates toward zero, which is why the bounds lie one beyond the range: with a 32-bit int,
    // 2147483647.9 passes and gives 2147483647, while 2147483648 is refused. NaN fails both
    // comparisons, and the negated test refuses it too.
    return static_cast<int>(value);
}
