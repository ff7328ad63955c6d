#include "host/OVLuaClass.h"

#include "host/OVLuaOVNamespace.h"
#include "script/data/OVLuaMB.h"

#include <string_view>

namespace {

// Method rows are stored in the metatable as row + kMethodBase, property rows as the row itself.
constexpr lua_Integer kMethodBase = 65536;
// The metatable entry that leads from an object to its class; hidden from scripts like every
// name that begins with two underscores.
constexpr const char* kClassKey = "__class";

const SOVWrapClass& ClassOf(lua_State* L) {
    return *static_cast<const SOVWrapClass*>(lua_touserdata(L, lua_upvalueindex(1)));
}

// The wrapper slot of a full userdata, or null for any other value.
COVLuaOVWrap** ObjectSlot(lua_State* L, int index) {
    return lua_type(L, index) == LUA_TUSERDATA ? static_cast<COVLuaOVWrap**>(lua_touserdata(L, index)) : nullptr;
}

// The class of a value that is an object of a registered class, or null.
const SOVWrapClass* ClassOfValue(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TUSERDATA || !lua_getmetatable(L, index))
        return nullptr;
    lua_pushstring(L, kClassKey);
    lua_rawget(L, -2);
    const auto* pClass =
        lua_type(L, -1) == LUA_TLIGHTUSERDATA ? static_cast<const SOVWrapClass*>(lua_touserdata(L, -1)) : nullptr;
    lua_pop(L, 2);
    return pClass;
}

bool IsReservedName(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TSTRING)
        return false;
    return std::string_view(lua_tostring(L, index)).starts_with("__");
}

// Leaves the entry of the key (stack position 2) in the object's metatable on the top of the stack.
void PushMetatableEntry(lua_State* L) {
    if (!lua_getmetatable(L, 1)) {
        lua_pushnil(L);
        return;
    }
    lua_pushvalue(L, 2);
    lua_rawget(L, -2);
}

COVLuaOVWrap* WrapOrRaise(lua_State* L, int index) {
    COVLuaOVWrap** ppSlot = ObjectSlot(L, index);
    if (!ppSlot || !*ppSlot)
        RaiseInternalError(L, "no object given");
    return *ppSlot;
}

// A bound method: upvalue 1 is the method row, upvalue 2 the object, upvalue 3 its class.
int ClassCallMethod(lua_State* L) {
    const lua_Integer row = lua_tointeger(L, lua_upvalueindex(1));
    COVLuaOVWrap* pWrap = WrapOrRaise(L, lua_upvalueindex(2));
    const auto& cls = *static_cast<const SOVWrapClass*>(lua_touserdata(L, lua_upvalueindex(3)));
    if (row < 0 || static_cast<size_t>(row) >= cls.methods.size())
        RaiseInternalError(L, "no such method");
    return CallLuaFunction(L, pWrap, cls.methods[static_cast<size_t>(row)].function);
}

int ClassIndex(lua_State* L) {
    if (IsReservedName(L, 2)) {
        lua_pushnil(L);
        return 1;
    }
    PushMetatableEntry(L);
    if (lua_type(L, -1) != LUA_TNUMBER)
        return 1;
    const lua_Integer entry = lua_tointeger(L, -1);
    if (entry >= kMethodBase) {
        lua_pushinteger(L, entry - kMethodBase);
        lua_pushvalue(L, 1);
        lua_pushvalue(L, lua_upvalueindex(1));
        lua_pushcclosure(L, &ClassCallMethod, 3);
        return 1;
    }
    const SOVWrapClass& cls = ClassOf(L);
    COVLuaOVWrap* pWrap = WrapOrRaise(L, 1);
    if (entry < 0 || static_cast<size_t>(entry) >= cls.properties.size())
        RaiseInternalError(L, "no such property");
    const COVLuaBind::LuaFunction getter = cls.properties[static_cast<size_t>(entry)].getter;
    lua_settop(L, 0);
    if (!getter) {
        lua_pushnil(L);
        return 1;
    }
    return CallLuaFunction(L, pWrap, getter);
}

int ClassNewIndex(lua_State* L) {
    PushMetatableEntry(L);
    if (lua_type(L, -1) != LUA_TNUMBER)
        return 0;
    const lua_Integer entry = lua_tointeger(L, -1);
    const SOVWrapClass& cls = ClassOf(L);
    COVLuaOVWrap* pWrap = WrapOrRaise(L, 1);
    if (entry >= kMethodBase) {
        const auto row = static_cast<size_t>(entry - kMethodBase);
        const std::string method = row < cls.methods.size() ? cls.methods[row].name : "?";
        const std::string message = "Trying to set the method [" + method + "] of class [" + cls.className + "]";
        luaL_error(L, "%s", message.c_str());
    }
    if (entry < 0 || static_cast<size_t>(entry) >= cls.properties.size())
        RaiseInternalError(L, "no such property");
    const COVLuaBind::SPropertyRefType& property = cls.properties[static_cast<size_t>(entry)];
    if (!property.setter) {
        const std::string message = std::string("Property ") + cls.className + "." + property.name + " is read-only!";
        luaL_error(L, "%s", message.c_str());
    }
    // The setter finds the assigned value alone on the stack.
    lua_settop(L, 3);
    lua_replace(L, 1);
    lua_settop(L, 1);
    CallLuaFunction(L, pWrap, property.setter);
    return 0;
}

int ClassToString(lua_State* L) {
    return PushObjectText(L, ClassOf(L).className);
}

void SetClassFunction(lua_State* L, SOVWrapClass& cls, const char* name, lua_CFunction function) {
    lua_pushlightuserdata(L, &cls);
    lua_pushcclosure(L, function, 1);
    lua_setfield(L, -2, name);
}

// Copies the rows of the base class, appends the class's own and drops the removed methods.
void BuildRows(SOVWrapClass& cls) {
    cls.properties.clear();
    cls.methods.clear();
    if (cls.baseClassName)
        if (const COVLuaOVWrap::SOVWrapRegType* pBase = COVLuaOVWrap::FindRegistration(cls.baseClassName)) {
            cls.properties = *pBase->properties;
            cls.methods = *pBase->methods;
        }
    COVLuaBind::AppendRows(cls.properties, cls.ownProperties);
    COVLuaBind::AppendRows(cls.methods, cls.ownMethods);
    for (const char* name : cls.removedMethods)
        COVLuaBind::RemoveMethod(cls.methods, name);
}

} // namespace

void RegisterScriptClass(lua_State* L, SOVWrapClass& cls) {
    const char* namespacePath = cls.namespacePath && *cls.namespacePath ? cls.namespacePath : "ov";
    PushScriptTable(L, namespacePath, false);
    if (!lua_istable(L, -1))
        luaL_error(L, "Internal error, namespace %s of class %s is not registered!", namespacePath, cls.className);
    lua_pushlightuserdata(L, &cls);
    lua_pushcclosure(L, cls.create, 1);
    lua_setfield(L, -2, cls.className);
    lua_pop(L, 1);

    luaL_newmetatable(L, cls.className);
    lua_pushcfunction(L, &OVLuaGC);
    lua_setfield(L, -2, "__gc");
    SetClassFunction(L, cls, "__tostring", &ClassToString);
    SetClassFunction(L, cls, "__index", &ClassIndex);
    SetClassFunction(L, cls, "__newindex", &ClassNewIndex);
    // getmetatable answers the class name: the table itself stays out of the scripts' reach, so
    // they can neither call its metamethods nor change its rows.
    lua_pushstring(L, cls.className);
    lua_setfield(L, -2, "__metatable");
    lua_pushlightuserdata(L, &cls);
    lua_setfield(L, -2, kClassKey);

    BuildRows(cls);
    for (size_t row = 0; row < cls.properties.size(); ++row) {
        lua_pushinteger(L, static_cast<lua_Integer>(row));
        lua_setfield(L, -2, cls.properties[row].name);
    }
    for (size_t row = 0; row < cls.methods.size(); ++row) {
        lua_pushinteger(L, static_cast<lua_Integer>(row) + kMethodBase);
        lua_setfield(L, -2, cls.methods[row].name);
    }
    COVLuaOVWrap::GetRegistrations().push_back(
        {cls.className, cls.description, namespacePath, cls.baseClassName, &cls.properties, &cls.methods});
    lua_pop(L, 1);
}

int OVLuaNewAbstract(lua_State* L) {
    COVLuaBind::RaiseNotCreatable(L, ClassOf(L).className);
}

int OVLuaNewRefused(lua_State* L) {
    COVLuaMB::Get().CheckOpened(L);
    COVLuaBind::RaiseNotCreatable(L, ClassOf(L).className);
}

int OVLuaGC(lua_State* L) {
    COVLuaOVWrap** ppSlot = ObjectSlot(L, 1);
    if (!ppSlot || !*ppSlot)
        return 0;
    // Emptied first: a second call for the same userdata finds nothing to release.
    COVLuaOVWrap* pWrap = *ppSlot;
    *ppSlot = nullptr;
    if (!pWrap->IsOwned())
        return 0;
    try {
        COVLuaOVWrap::Release(pWrap);
    } catch (const std::exception&) {
        // Nothing may be raised from the collector; the wrapper is gone either way.
    }
    return 0;
}

int PushObjectText(lua_State* L, const char* className) {
    COVLuaOVWrap* pWrap = nullptr;
    if (lua_gettop(L) > 0 && ClassOfValue(L, -1))
        pWrap = *ObjectSlot(L, -1);
    const std::string text = pWrap ? pWrap->ToString() : "Empty object (" + std::string(className) + ")";
    lua_pushlstring(L, text.data(), text.size());
    return 1;
}

COVLuaOVWrap* TestObjectOfClass(lua_State* L, int index, const char* className) {
    const SOVWrapClass* pClass = ClassOfValue(L, index);
    if (!pClass)
        return nullptr;
    COVLuaOVWrap* pWrap = *ObjectSlot(L, index);
    // A detached wrapper is no object of any class: its model object is gone.
    if (!pWrap || !pWrap->GetObject())
        return nullptr;
    if (std::string_view(pClass->className) == className)
        return pWrap;
    const COVLuaOVWrap::SOVWrapRegType* pRecord = COVLuaOVWrap::FindRegistration(pClass->className);
    return pRecord && COVLuaOVWrap::IsClassDerivedFrom(*pRecord, className) ? pWrap : nullptr;
}

COVLuaOVWrap** PushObjectSlot(lua_State* L, const char* className) {
    auto** ppSlot = static_cast<COVLuaOVWrap**>(lua_newuserdata(L, sizeof(COVLuaOVWrap*)));
    *ppSlot = nullptr;
    luaL_setmetatable(L, className);
    return ppSlot;
}
