#pragma once

#include "binding/LuaCallLogScope.h"
#include "binding/NamedArgumentMarks.h"
#include "binding/OVLuaCall.h"
#include "binding/OVLuaOVWrap.h"
#include "binding/RaiseScriptError.h"

#include <lauxlib.h>
#include <lua.h>

#include <exception>
#include <memory>
#include <span>
#include <string>

// The one mechanism that binds every script class. A class is a row of data (SOVWrapClass); its
// registration puts its constructor into its namespace table and builds its metatable, which maps
// each property name to its row and each method name to its row + 65536, with the same four
// metamethods for every class. A script object is a userdata holding its class and a pointer to its
// wrapper. Every glue function checks its object and the values it carries (its upvalues) against
// what the registration made, and raises a script error for anything else, since the debug library
// lets a script hand any function any value.

// One script class: what it is, and the rows its registration builds. The rows of a class are the
// rows of its base class followed by its own, less the removed methods, so inherited members cost
// the same as its own and dispatch never walks base classes.
struct SOVWrapClass {
    const char* className;     // also the registry name of its metatable
    const char* baseClassName; // null only for OVWrap
    const char* namespacePath; // the table that holds its constructor; null for `ov`
    const char* description;
    lua_CFunction create; // the script constructor
    std::span<const COVLuaBind::SPropertyRefType> ownProperties = {};
    std::span<const COVLuaBind::SMethodRefType> ownMethods = {};
    std::span<const char* const> removedMethods = {};

    // Built by the registration, emptied by its reset.
    COVLuaBind::PropertyArray properties = {};
    COVLuaBind::MethodArray methods = {};
};

// Registers a class whose namespace and base class are registered already; leaves the stack as it
// found it and appends the class's record.
void RegisterScriptClass(lua_State* L, SOVWrapClass& cls);

// Script constructors of the classes that scripts may not create. The abstract bases OVWrap and
// OVWrapName refuse at once; every other such class makes the wrapper's metabase check first.
int OVLuaNewAbstract(lua_State* L);
int OVLuaNewRefused(lua_State* L);

// The collection hook of every class: one userdata fewer for its wrapper. Raises for a value that
// is no object.
int OVLuaGC(lua_State* L);

// Pushes the text of the object on the top of the stack, or "Empty object (<className>)" when the
// value there is no object of a registered class. Returns 1.
int PushObjectText(lua_State* L, const char* className);

// The text of the value at the stack position as the object setters and tostring give it.
std::string ObjectText(lua_State* L, int index, const char* className);

// The start of every script constructor of class T, before T reads its arguments: a metabase must be
// open; the call is traced as "<namespace>.<class>.create" for as long as the scope lives; the argument
// must be a table, else "COVLua<class>::new - parameters must be passed as a table".
std::string ConstructorTraceName(lua_State* L, const char* className);
void CheckConstructorTable(lua_State* L, const char* className);
// The warning of a constructor that had to change the name it was given to make it unique.
void WarnNameChanged(lua_State* L, const char* className, const std::string& name);

// The wrapper held by the value at the stack position when it is a live object (holding its model
// object) of the named class or of a class registered as derived from it; otherwise null.
COVLuaOVWrap* TestObjectOfClass(lua_State* L, int index, const char* className);

// Pushes a new userdata with the class's metatable (none when the class is not registered) and an
// empty wrapper slot, so that the collection hook ignores it until the slot is filled.
COVLuaOVWrap** PushObjectSlot(lua_State* L, const char* className);

// The wrapper held by the value at the stack position when it is an object of any registered class,
// whether or not the wrapper still holds its model object; null for any other value.
COVLuaOVWrap* ObjectWrap(lua_State* L, int index);

// The parts of the glue that need the wrapper class T: T names its script class in kClassName, has
// a script constructor T(lua_State*) that reads the script's arguments and attaches a new model
// object (or raises), and a push constructor T(lua_State*, Model*) that attaches an existing one.
template <class T> struct OVLuaClass {
    // The script constructor: ov.<namespace>.<class>{...}.
    static int New(lua_State* L) {
        CLuaCallLogScope scope(L, ConstructorTraceName(L, T::kClassName), 4);
        const CNamedArgumentScope arguments(T::kClassName, "new", FindNamedArgumentMarks(T::kClassName, "new"));
        CheckConstructorTable(L, T::kClassName);
        return CallCatchingExceptions(L, [L] {
            std::unique_ptr<T> pWrap(new T(L));
            pWrap->MarkNewObject();
            COVLuaOVWrap** ppSlot = PushObjectSlot(L, T::kClassName);
            *ppSlot = pWrap.release();
            if (COVLuaOVWrap::IsAutoSave())
                (*ppSlot)->InsertNew();
            return 1;
        });
    }

    // Pushes a model object for the script: nil for none, otherwise a new userdata that shares the
    // object's wrapper with the others, or holds a new wrapper attached to it.
    template <class Model> static void Push(lua_State* L, Model* pObject) {
        if (!pObject) {
            lua_pushnil(L);
            return;
        }
        COVLuaOVWrap** ppSlot = PushObjectSlot(L, T::kClassName);
        COVLuaOVWrap* pWrap = COVLuaOVWrap::FindWrap(pObject);
        *ppSlot = pWrap ? pWrap : new T(L, pObject);
    }

    static T* TestUData(lua_State* L, int index) { return static_cast<T*>(TestObjectOfClass(L, index, T::kClassName)); }

    static int ToString(lua_State* L) { return PushObjectText(L, T::kClassName); }
};
