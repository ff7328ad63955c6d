#include "binding/OVLuaClass.h"

#include "binding/MetabaseOpenCheck.h"
#include "binding/OVLuaOV.h"
#include "binding/OVLuaOVNamespace.h"

#include <string_view>

namespace {

// Method rows are stored in the metatable as row + kMethodBase, property rows as the row itself.
constexpr lua_Number kMethodBase = 65536;
constexpr int kLevelUnknownProperty = 1;

// What the userdata of an object holds. The mark tells our blocks from any other userdata, and the
// class is the one the object was made as: a script cannot write a userdata block, whereas the debug
// library lets it give any userdata any metatable.
struct SObjectSlot {
    const void* mark;
    const SOVWrapClass* cls;
    COVLuaOVWrap* wrap; // emptied when the userdata is collected
};
constexpr char kSlotMark = 0;

// The slot of an object's userdata, or null for any other value.
SObjectSlot* ObjectSlot(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TUSERDATA || lua_rawlen(L, index) != sizeof(SObjectSlot))
        return nullptr;
    auto* pSlot = static_cast<SObjectSlot*>(lua_touserdata(L, index));
    return pSlot->mark == &kSlotMark ? pSlot : nullptr;
}

// The registered class that the value at the index points to, or null.
const SOVWrapClass* RegisteredClass(lua_State* L, int index) {
    const void* pointer = lua_type(L, index) == LUA_TLIGHTUSERDATA ? lua_touserdata(L, index) : nullptr;
    for (const COVLuaOVWrap::SOVWrapRegType& record : COVLuaOVWrap::GetRegistrations())
        if (pointer && record.cls == pointer)
            return record.cls;
    return nullptr;
}

// The class that a glue function carries as its upvalue.
const SOVWrapClass& ClassOf(lua_State* L, int upvalue = 1) {
    const SOVWrapClass* pClass = RegisteredClass(L, lua_upvalueindex(upvalue));
    if (!pClass)
        RaiseInternalError(L, "no such class");
    return *pClass;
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

// The wrapper of the value at the index, which must be an object made as the class itself.
COVLuaOVWrap* WrapOrRaise(lua_State* L, int index, const SOVWrapClass& cls) {
    const SObjectSlot* pSlot = ObjectSlot(L, index);
    if (!pSlot || pSlot->cls != &cls || !pSlot->wrap)
        RaiseInternalError(L, "no object given");
    return pSlot->wrap;
}

// A bound method: upvalue 1 is the method row, upvalue 2 the object, upvalue 3 its class.
int ClassCallMethod(lua_State* L) {
    const SOVWrapClass& cls = ClassOf(L, 3);
    COVLuaOVWrap* pWrap = WrapOrRaise(L, lua_upvalueindex(2), cls);
    size_t row = 0;
    if (!ReadRow(L, lua_upvalueindex(1), cls.methods.size(), row))
        RaiseInternalError(L, "no such method");
    const COVLuaBind::SMethodRefType& method = cls.methods[row];
    const CNamedArgumentScope arguments(method.className, method.name,
                                        FindNamedArgumentMarks(method.className, method.name));
    return CallLuaFunction(L, pWrap, method.function);
}

int ClassIndex(lua_State* L) {
    if (IsReservedName(L, 2)) {
        lua_pushnil(L);
        return 1;
    }
    const SOVWrapClass& cls = ClassOf(L);
    PushMetatableEntry(L);
    if (lua_type(L, -1) != LUA_TNUMBER)
        return 1;
    const lua_Number entry = lua_tonumber(L, -1);
    if (entry >= kMethodBase) {
        lua_pushnumber(L, entry - kMethodBase);
        lua_pushvalue(L, 1);
        lua_pushvalue(L, lua_upvalueindex(1));
        lua_pushcclosure(L, &ClassCallMethod, 3);
        return 1;
    }
    COVLuaOVWrap* pWrap = WrapOrRaise(L, 1, cls);
    size_t row = 0;
    if (!RowOfNumber(entry, cls.properties.size(), row))
        RaiseInternalError(L, "no such property");
    const COVLuaBind::LuaFunction getter = cls.properties[row].getter;
    lua_settop(L, 0);
    if (!getter) {
        lua_pushnil(L);
        return 1;
    }
    return CallLuaFunction(L, pWrap, getter);
}

// An assignment to a name the class does not have changes nothing and is no error; it is most often a misspelt
// property, so it is logged where the script's author looks.
void LogUnknownProperty(lua_State* L, const SOVWrapClass& cls) {
    const char* name = lua_type(L, 2) == LUA_TSTRING ? lua_tostring(L, 2) : luaL_typename(L, 2);
    COVLuaOV::Get().Log(std::string("* Warning: class [") + cls.className + "] has no property [" + name +
                            "]; the assignment has no effect",
                        kLevelUnknownProperty);
}

int ClassNewIndex(lua_State* L) {
    const SOVWrapClass& cls = ClassOf(L);
    PushMetatableEntry(L);
    if (lua_type(L, -1) != LUA_TNUMBER) {
        LogUnknownProperty(L, cls);
        return 0;
    }
    const lua_Number entry = lua_tonumber(L, -1);
    COVLuaOVWrap* pWrap = WrapOrRaise(L, 1, cls);
    size_t row = 0;
    if (entry >= kMethodBase) {
        const bool known = RowOfNumber(entry - kMethodBase, cls.methods.size(), row);
        const std::string method = known ? cls.methods[row].name : "?";
        const std::string message = "Trying to set the method [" + method + "] of class [" + cls.className + "]";
        luaL_error(L, "%s", message.c_str());
    }
    if (!RowOfNumber(entry, cls.properties.size(), row))
        RaiseInternalError(L, "no such property");
    const COVLuaBind::SPropertyRefType& property = cls.properties[row];
    if (!property.setter) {
        const std::string message = std::string("Property ") + cls.className + "." + property.name + " is read-only!";
        luaL_error(L, "%s", message.c_str());
    }
    // The setter finds the assigned value alone on the stack; its errors name the property as the function called.
    lua_settop(L, 3);
    lua_replace(L, 1);
    lua_settop(L, 1);
    const CNamedArgumentScope setting(cls.className, property.name, {});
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

    BuildRows(cls);
    for (size_t row = 0; row < cls.properties.size(); ++row) {
        lua_pushinteger(L, static_cast<lua_Integer>(row));
        lua_setfield(L, -2, cls.properties[row].name);
    }
    for (size_t row = 0; row < cls.methods.size(); ++row) {
        lua_pushnumber(L, static_cast<lua_Number>(row) + kMethodBase);
        lua_setfield(L, -2, cls.methods[row].name);
    }
    COVLuaOVWrap::GetRegistrations().push_back(
        {cls.className, cls.description, namespacePath, cls.baseClassName, &cls.properties, &cls.methods, &cls});
    lua_pop(L, 1);
}

int OVLuaNewAbstract(lua_State* L) {
    COVLuaBind::RaiseNotCreatable(L, ClassOf(L).className);
}

int OVLuaNewRefused(lua_State* L) {
    CheckMetabaseOpened(L);
    COVLuaBind::RaiseNotCreatable(L, ClassOf(L).className);
}

int OVLuaGC(lua_State* L) {
    SObjectSlot* pSlot = ObjectSlot(L, 1);
    if (!pSlot)
        RaiseInternalError(L, "no object given");
    if (!pSlot->wrap)
        return 0;
    // Emptied first: a second call for the same userdata finds nothing to release.
    COVLuaOVWrap* pWrap = pSlot->wrap;
    pSlot->wrap = nullptr;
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
    const std::string text = ObjectText(L, -1, className);
    lua_pushlstring(L, text.data(), text.size());
    return 1;
}

std::string ObjectText(lua_State* L, int index, const char* className) {
    const SObjectSlot* pSlot = lua_gettop(L) > 0 ? ObjectSlot(L, index) : nullptr;
    const COVLuaOVWrap* pWrap = pSlot ? pSlot->wrap : nullptr;
    return pWrap ? pWrap->ToString() : "Empty object (" + std::string(className) + ")";
}

std::string ConstructorTraceName(lua_State* L, const char* className) {
    CheckMetabaseOpened(L);
    const COVLuaOVWrap::SOVWrapRegType* pRecord = COVLuaOVWrap::FindRegistration(className);
    const std::string path = pRecord && *pRecord->namespacePath ? std::string(pRecord->namespacePath) + "." : "";
    return path + className + ".create";
}

void CheckConstructorTable(lua_State* L, const char* className) {
    if (lua_gettop(L) == 0 || !lua_istable(L, -1))
        RaiseScriptError(L, std::string("COVLua") + className + "::new - parameters must be passed as a table");
}

void WarnNameChanged(lua_State* L, const char* className, const std::string& name) {
    COVLuaOV::Get().LogWarning(L, std::string("COVLua") + className + "::new - name has to be changed to '" + name +
                                      "' to be unique");
}

COVLuaOVWrap* TestObjectOfClass(lua_State* L, int index, const char* className) {
    const SObjectSlot* pSlot = ObjectSlot(L, index);
    if (!pSlot || !pSlot->cls)
        return nullptr;
    const SOVWrapClass* pClass = pSlot->cls;
    COVLuaOVWrap* pWrap = pSlot->wrap;
    // A detached wrapper is no object of any class: its model object is gone.
    if (!pWrap || !pWrap->GetObject())
        return nullptr;
    if (std::string_view(pClass->className) == className)
        return pWrap;
    const COVLuaOVWrap::SOVWrapRegType* pRecord = COVLuaOVWrap::FindRegistration(pClass->className);
    return pRecord && COVLuaOVWrap::IsClassDerivedFrom(*pRecord, className) ? pWrap : nullptr;
}

COVLuaOVWrap** PushObjectSlot(lua_State* L, const char* className) {
    auto* pSlot = static_cast<SObjectSlot*>(lua_newuserdata(L, sizeof(SObjectSlot)));
    const COVLuaOVWrap::SOVWrapRegType* pRecord = COVLuaOVWrap::FindRegistration(className);
    *pSlot = {&kSlotMark, pRecord ? pRecord->cls : nullptr, nullptr};
    luaL_setmetatable(L, className);
    return &pSlot->wrap;
}

COVLuaOVWrap* ObjectWrap(lua_State* L, int index) {
    const SObjectSlot* pSlot = ObjectSlot(L, index);
    return pSlot ? pSlot->wrap : nullptr;
}
