#pragma once

#include "base/Numbers.h"
#include "host/LuaCallLogScope.h"
#include "host/OVLuaClass.h"
#include "persist/DBObjectList.h"

#include <lua.h>

#include <string>
#include <type_traits>

// The shapes that the members of every script class share, written once: the prologue of a method, the
// three kinds of property setters, and arrays of objects. A class's rows name these with the setters of
// its model class, so a class is its rows:
//
//   constexpr char kShortName[] = "ShortName";
//   {"ShortName", LuaMember(&COVLuaAttribute::GetShortName),
//    LuaMember(&COVLuaOVWrap::SetText<&COVAttribute::SetShortName, kShortName>), ...}

// Trace levels of script calls: constructors and members that create, change or compute much; look-ups,
// arrays, light changes and setters.
inline constexpr int kLevelCallChange = 4;
inline constexpr int kLevelCallLookup = 5;

// The first steps of every method of a wrapper: the validity check, then the call scope that traces
// "<namespace>.<class>.<method>: <object>" at the level and lasts until the method returns.
class CWrapMethodCall {
public:
    CWrapMethodCall(lua_State* L, COVLuaOVWrap& wrap, const char* method, int level)
        : m_scope((wrap.CheckValid(L), L), wrap.MemberTraceName(method), level) {}

private:
    CLuaCallLogScope m_scope;
};

namespace OVLuaMembers {

template <class T> struct MemberOf;
template <class R, class C, class A> struct MemberOf<R (C::*)(A)> {
    using Class = C;
    using Argument = std::remove_cvref_t<A>;
};

template <auto Setter> using ModelOf = typename MemberOf<decltype(Setter)>::Class;
template <auto Setter> using ArgumentOf = typename MemberOf<decltype(Setter)>::Argument;

} // namespace OVLuaMembers

// Plain setter of a text property: a string or a number, taken as its text.
template <auto Setter, const char* Property> int COVLuaOVWrap::SetText(lua_State* L) {
    CheckValid(L);
    const std::string value = CheckLastArgumentString(L);
    CLuaCallLogScope scope(L, PropertyTraceName(Property) + ": " + value, kLevelCallLookup);
    (static_cast<OVLuaMembers::ModelOf<Setter>*>(m_pObject)->*Setter)(value);
    SetChanged();
    return 0;
}

// Plain setter of a boolean property: nil and false are false, any other value is true.
template <auto Setter, const char* Property> int COVLuaOVWrap::SetBool(lua_State* L) {
    CheckValid(L);
    const bool value = lua_gettop(L) > 0 && lua_toboolean(L, -1);
    CLuaCallLogScope scope(L, PropertyTraceName(Property) + ": " + YesNoText(value), kLevelCallLookup);
    (static_cast<OVLuaMembers::ModelOf<Setter>*>(m_pObject)->*Setter)(value);
    SetChanged();
    return 0;
}

// Plain setter of an integer property: a number, truncated.
template <auto Setter, const char* Property> int COVLuaOVWrap::SetInteger(lua_State* L) {
    CheckValid(L);
    const int value = CheckLastArgumentInteger(L);
    CLuaCallLogScope scope(L, PropertyTraceName(Property) + ": " + std::to_string(value), kLevelCallLookup);
    (static_cast<OVLuaMembers::ModelOf<Setter>*>(m_pObject)->*Setter)(value);
    SetChanged();
    return 0;
}

// Code setter: the code must name a row of its code table (Find gives the row or null); the property is
// named without "Code". Any other code changes nothing and raises "Invalid code %d for '%s'".
template <auto Setter, auto Find, const char* Property> int COVLuaOVWrap::SetCode(lua_State* L) {
    CheckValid(L);
    const int code = CheckLastArgumentInteger(L);
    CLuaCallLogScope scope(L, PropertyTraceName(Property) + ": " + std::to_string(code), kLevelCallLookup);
    auto* pRow = Find(code);
    if (!pRow)
        RaiseError(L, "Invalid code " + std::to_string(code) + " for '" + Property + "'");
    (static_cast<OVLuaMembers::ModelOf<Setter>*>(m_pObject)->*Setter)(pRow);
    SetChanged();
    return 0;
}

// Object setter: nil clears the reference; anything else must be an object of the class Target (or one
// derived from it), whose model object the model's setter receives. Traced by the model's field name.
template <auto Setter, class Target, const char* Field> int COVLuaOVWrap::SetObject(lua_State* L) {
    CheckValid(L);
    CLuaCallLogScope scope(L, PropertyTraceName(Field), kLevelCallLookup);
    using Model = OVLuaMembers::ArgumentOf<Setter>;
    Model value = nullptr;
    if (lua_gettop(L) > 0 && !lua_isnil(L, -1)) {
        Target* pWrap = OVLuaClass<Target>::TestUData(L, -1);
        if (!pWrap)
            RaiseError(L, "SetOVWrap parameter (" + ObjectText(L, -1, Target::kClassName) +
                              ") is not an object of class " + Target::kClassName);
        value = static_cast<Model>(pWrap->GetObject());
    }
    (static_cast<OVLuaMembers::ModelOf<Setter>*>(m_pObject)->*Setter)(value);
    SetChanged();
    return 0;
}

template <const CDBObjectList* (*Row)(const CDBWrap&), COVLuaOVWrap::ECodePart Part>
int COVLuaOVWrap::GetCode(lua_State* L) {
    CheckValid(L);
    const CDBObjectList* pRow = Row(*m_pObject);
    if (!pRow)
        lua_pushnil(L);
    else if (Part == CodeID)
        lua_pushinteger(L, pRow->GetID());
    else {
        const std::string& text = Part == CodeName ? pRow->m_strName : pRow->m_strKeyName;
        lua_pushlstring(L, text.data(), text.size());
    }
    return 1;
}

// An array method's result: a table of the items at 1 to n, each pushed by push(L, item). Items offer GetSize()
// and operator[].
template <class Array, class Push>
int PushObjectArrayWith(const COVLuaBind& self, lua_State* L, const Array& items, Push push) {
    const int count = items.GetSize();
    self.CheckStack(L, 3);
    lua_createtable(L, count, 0);
    for (int index = 0; index < count; ++index) {
        push(L, items[index]);
        lua_rawseti(L, -2, index + 1);
    }
    return 1;
}

// The same with each item pushed as an object of class T.
template <class T, class Array> int PushObjectArray(const COVLuaBind& self, lua_State* L, const Array& items) {
    return PushObjectArrayWith(self, L, items, [](lua_State* S, auto* pItem) { OVLuaClass<T>::Push(S, pItem); });
}
