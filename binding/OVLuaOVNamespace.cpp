/*
 * Builds the script tables of the namespaces and routes calls on them back to C++ objects.
 * Register walks the dotted path with PushScriptTable, fills the table there with closures and
 * leaves a record; each closure carries a row number and the object's address. On a call,
 * NamespaceCallMethod looks the address up in the records before using it, then takes the row from
 * the object's method array. ResetRegistration empties the records, so closures that a script
 * still holds afterwards raise an error.
 */
#include "binding/OVLuaOVNamespace.h"

#include "binding/NamedArgumentMarks.h"
#include "binding/OVLuaCall.h"

#include <lua.h>

#include <cstdio>
#include <string_view>

namespace {

// The registered namespace whose object the value at the index points to, or null.
COVLuaOVNamespace* RegisteredNamespace(lua_State* L, int index) {
    // The address is only compared with the records and not followed, so a foreign or stale
    // pointer ends in null.
    const void* pointer = lua_type(L, index) == LUA_TLIGHTUSERDATA ? lua_touserdata(L, index) : nullptr;
    for (const COVLuaOVNamespace::SOVNamespaceRegType& record : COVLuaOVNamespace::GetRegistrations())
        if (pointer && record.object == pointer)
            return record.object;
    return nullptr;
}

// Every function of a namespace table: upvalue 1 is the row of the method array, upvalue 2 the
// namespace's global object. Both are checked, since the debug library can replace them.
int NamespaceCallMethod(lua_State* L) {
    COVLuaOVNamespace* pNamespace = RegisteredNamespace(L, lua_upvalueindex(2));
    if (!pNamespace)
        RaiseInternalError(L, "no such namespace");
    size_t row = 0;
    if (!ReadRow(L, lua_upvalueindex(1), pNamespace->GetMethods().size(), row))
        RaiseInternalError(L, "no such function");
    const COVLuaBind::SMethodRefType& method = pNamespace->GetMethods()[row];
    const CNamedArgumentScope arguments(method.className, method.name,
                                        FindNamedArgumentMarks(method.className, method.name));
    return CallLuaFunction(L, pNamespace, method.function);
}

} // namespace

COVLuaOVNamespace::COVLuaOVNamespace(const char* path, const char* description,
                                     std::span<const SPropertyRefType> ownProperties,
                                     std::span<const SMethodRefType> ownMethods)
    : COVLuaBind(false), m_pszPath(path), m_pszDescription(description), m_ownProperties(ownProperties),
      m_ownMethods(ownMethods) {}

std::string COVLuaOVNamespace::ToString() const {
    char text[160];
    std::snprintf(text, sizeof text, "namespace %s (%p)", GetClassName(), static_cast<const void*>(this));
    return text;
}

void COVLuaOVNamespace::Register(lua_State* L, const char* alias) {
    PushScriptTable(L, alias ? alias : m_pszPath, true);
    // An alias reuses the arrays that the registration without an alias fills; registering the
    // alias first would put no functions into its table.
    if (!alias) {
        m_properties.assign(m_ownProperties.begin(), m_ownProperties.end());
        m_methods.assign(m_ownMethods.begin(), m_ownMethods.end());
    }
    // A namespace property is documentation only: the table holds its row number.
    for (size_t row = 0; row < m_properties.size(); ++row) {
        lua_pushinteger(L, static_cast<lua_Integer>(row));
        lua_setfield(L, -2, m_properties[row].name);
    }
    for (size_t row = 0; row < m_methods.size(); ++row) {
        // The push order fixes the upvalue numbers that NamespaceCallMethod reads: the row first,
        // the object second.
        lua_pushinteger(L, static_cast<lua_Integer>(row));
        lua_pushlightuserdata(L, this);
        lua_pushcclosure(L, &NamespaceCallMethod, 2);
        lua_setfield(L, -2, m_methods[row].name);
    }
    lua_pop(L, 1);
    if (!alias)
        GetRegistrations().push_back({m_pszPath, m_pszDescription, &m_properties, &m_methods, this});
}

void COVLuaOVNamespace::ResetRegistration() {
    for (SOVNamespaceRegType& record : GetRegistrations()) {
        record.properties->clear();
        record.methods->clear();
    }
    GetRegistrations().clear();
}

std::vector<COVLuaOVNamespace::SOVNamespaceRegType>& COVLuaOVNamespace::GetRegistrations() {
    static std::vector<SOVNamespaceRegType> records;
    return records;
}

// One value stays on the stack between rounds. For "ov.metabase" the global ov is pushed, rest
// shrinks to "metabase", no further dot is found, and the field metabase takes the place of ov. A
// missing global is not created, so it gives nil whatever createMissing says.
void PushScriptTable(lua_State* L, const char* path, bool createMissing) {
    std::string_view rest(path);
    size_t dot = rest.find('.');
    lua_getglobal(L, std::string(rest.substr(0, dot)).c_str());
    while (dot != std::string_view::npos) {
        rest.remove_prefix(dot + 1);
        dot = rest.find('.');
        const std::string part(rest.substr(0, dot));
        // A userdata without a metatable stays on the stack and fails the table test below.
        if (lua_type(L, -1) == LUA_TUSERDATA && lua_getmetatable(L, -1))
            lua_remove(L, -2);
        if (!lua_istable(L, -1)) {
            lua_pop(L, 1);
            lua_pushnil(L);
            return;
        }
        lua_getfield(L, -1, part.c_str());
        if (lua_isnil(L, -1) && createMissing) {
            lua_pop(L, 1);
            lua_newtable(L);
            // lua_setfield takes the copy off the stack, so the new table itself remains as the
            // next level.
            lua_pushvalue(L, -1);
            lua_setfield(L, -3, part.c_str());
        }
        lua_remove(L, -2);
    }
}
