/*
 * Builds the global table ov in an interpreter state and takes it off the Lua stack again at the
 * end. RegisterClasses keeps that table on top while the helpers add namespaces, classes and
 * parameters, so whatever runs in between must leave the stack balanced. Classes are registered
 * right after the namespace whose step counts them, with one running index over the class table.
 */
#include "host/RegisterClasses.h"

#include "base/Texts.h"
#include "binding/LuaCallLogScope.h"
#include "binding/OVLuaOV.h"
#include "host/AppState.h"
#include "host/DocumentedSources.h"
#include "host/OVLuaDocGen.h"
#include "host/ScriptClassRegistry.h"
#include "platform/odbc/OdbcConnectionString.h"

#include <lua.h>

namespace {

ExtraRegistration g_extraRegistration = nullptr;

// In a documentation run each registration also names the file that implements it.
void RecordSourceFile(const char* name) {
    if (!g_AppState.documentationMode)
        return;
    for (const SDocumentedSource& source : GetDocumentedSources())
        if (CompareNoCase(source.name, name) == 0)
            COVLuaDocGen::Get().AddSourceFile(name, source.file);
}

void RegisterNamespacesAndClasses(lua_State* L) {
    std::span<SOVWrapClass> classes = GetScriptClasses();
    size_t next = 0;
    for (const SNamespaceStep& step : GetNamespaceSteps()) {
        COVLuaOVNamespace& ns = step.instance();
        ns.Register(L);
        // Read before the alias is registered, so that the last entry is the one for the
        // namespace's own path.
        RecordSourceFile(COVLuaOVNamespace::GetRegistrations().back().path);
        if (step.alias)
            ns.Register(L, step.alias);
        for (int count = 0; count < step.followingClasses; ++count, ++next) {
            RegisterScriptClass(L, classes[next]);
            RecordSourceFile(classes[next].className);
        }
    }
}

void RegisterScriptParams(lua_State* L, const std::vector<std::string>& names, const std::vector<std::string>& values) {
    CLuaCallLogScope scope(L, "Script parameters", 0);
    lua_createtable(L, 0, static_cast<int>(names.size()));
    // One index reads both lists, so values needs at least as many entries as names.
    for (size_t index = 0; index < names.size(); ++index) {
        lua_pushlstring(L, values[index].data(), values[index].size());
        lua_setfield(L, -2, names[index].c_str());
        // The log gets the result of MaskNamedValue, while the script's table holds the value
        // unchanged.
        COVLuaOV::Get().Log(names[index] + "= " + MaskNamedValue(names[index], values[index]), 0);
    }
    lua_setfield(L, -2, "ScriptParam");
}

} // namespace

bool RegisterClasses(lua_State* L, const std::vector<std::string>& paramNames,
                     const std::vector<std::string>& paramValues) {
    COVLuaOV::Get().Log("OVLuaBind registration", 0);
    lua_newtable(L);
    // lua_setglobal pops this copy, and the original stays on top for the later lua_setfield calls
    // at index -2.
    lua_pushvalue(L, -1);
    lua_setglobal(L, "ov");
    // ov.codes receives the code-table definitions when a script loads them.
    lua_newtable(L);
    lua_setfield(L, -2, "codes");
    RegisterNamespacesAndClasses(L);
    if (g_extraRegistration)
        g_extraRegistration(L);
    RegisterScriptParams(L, paramNames, paramValues);
    lua_pop(L, 1);
    return true;
}

void SetExtraRegistration(ExtraRegistration registration) {
    g_extraRegistration = registration;
}
