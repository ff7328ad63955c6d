#pragma once

#include "base/Numbers.h"
#include "binding/LuaCallLogScope.h"
#include "binding/OVLuaClass.h"
#include "model/DBWrap.h"
#include "persist/DBObjectList.h"

#include <lua.h>

#include <cmath>
#include <string>
#include <type_traits>
#include <utility>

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

// A free setter takes the object first: void(CDBWrap&, value).
template <class R, class A> struct MemberOf<R (*)(CDBWrap&, A)> {
    using Class = CDBWrap;
    using Argument = std::remove_cvref_t<A>;
};

template <auto Setter> using ModelOf = typename MemberOf<decltype(Setter)>::Class;
template <auto Setter> using ArgumentOf = typename MemberOf<decltype(Setter)>::Argument;

// A column of a record: the record class and the column's type.
template <class T> struct FieldOf;
template <class V, class R> struct FieldOf<V R::*> {
    using Record = R;
    using Value = V;
};

// Hands the value to the model's setter, or to a free setter.
template <auto Setter, class Value> void Apply(CDBWrap* pObject, Value&& value) {
    if constexpr (std::is_member_function_pointer_v<decltype(Setter)>)
        (static_cast<ModelOf<Setter>*>(pObject)->*Setter)(std::forward<Value>(value));
    else
        Setter(*pObject, std::forward<Value>(value));
}

template <auto Field> typename FieldOf<decltype(Field)>::Record& RecordOf(const CDBWrap& object) {
    return *static_cast<typename FieldOf<decltype(Field)>::Record*>(object.GetDBObject());
}

} // namespace OVLuaMembers

// The free setter of a property whose model has no setter of its own: writes the column of the object's record
// straight, without a comparison (WriteField<&CDBFTCedentSettings::m_nMinLen>).
template <auto Field> void WriteField(CDBWrap& object, typename OVLuaMembers::FieldOf<decltype(Field)>::Value value) {
    OVLuaMembers::RecordOf<Field>(object).*Field = std::move(value);
}

// The code-table row in a column of the object's record, for the getters of a code property
// (CodeRowOf<&CDBCFQuantifierSettings::m_pCompareType>).
template <auto Field> const CDBObjectList* CodeRowOf(const CDBWrap& object) {
    return OVLuaMembers::RecordOf<Field>(object).*Field;
}

template <auto Setter, const char* Property, class Value>
int COVLuaOVWrap::ApplyPlainSetter(lua_State* L, Value value, const std::string& text) {
    CLuaCallLogScope scope(L, PropertyTraceName(Property) + ": " + text, kLevelCallLookup);
    OVLuaMembers::Apply<Setter>(m_pObject, std::move(value));
    SetChanged();
    return 0;
}

// Plain setter of a text property: a string or a number, taken as its text.
template <auto Setter, const char* Property> int COVLuaOVWrap::SetText(lua_State* L) {
    CheckValid(L);
    const std::string value = CheckLastArgumentString(L);
    return ApplyPlainSetter<Setter, Property>(L, value, value);
}

// Plain setter of a boolean property: nil and false are false, any other value is true.
template <auto Setter, const char* Property> int COVLuaOVWrap::SetBool(lua_State* L) {
    CheckValid(L);
    const bool value = lua_gettop(L) > 0 && lua_toboolean(L, -1);
    return ApplyPlainSetter<Setter, Property>(L, value, YesNoText(value));
}

// Plain setter of an integer property: a number, truncated; one outside the range changes nothing and raises.
template <auto Setter, const char* Property, SSettingRange Range, const char* Name>
int COVLuaOVWrap::SetInteger(lua_State* L) {
    CheckValid(L);
    const int value = CheckLastArgumentInteger(L);
    if (!Range.Holds(value))
        RaiseError(L, SettingRangeError(Name, Range, value));
    return ApplyPlainSetter<Setter, Property>(L, value, std::to_string(value));
}

// Plain setter of a number property; the trace shows it with three decimals. A bounded range refuses NaN too.
template <auto Setter, const char* Property, SSettingRange Range, const char* Name>
int COVLuaOVWrap::SetDouble(lua_State* L) {
    CheckValid(L);
    const double value = CheckLastArgumentNumber(L);
    if (Range.IsBounded() && !Range.Holds(value))
        RaiseError(L, SettingRangeError(Name, Range, value));
    return ApplyPlainSetter<Setter, Property>(L, value, FormatDouble(value, 3));
}

// Plain setter of a number that a computation compares or counts with (a threshold): infinity and NaN change
// nothing and raise an error that names the property (Name, where the trace calls it otherwise).
template <auto Setter, const char* Property, const char* Name> int COVLuaOVWrap::SetFiniteDouble(lua_State* L) {
    CheckValid(L);
    const double value = CheckLastArgumentNumber(L);
    if (!std::isfinite(value))
        RaiseError(L, std::string("The value of '") + Name + "' must be a finite number");
    return ApplyPlainSetter<Setter, Property>(L, value, FormatDouble(value, 3));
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
    OVLuaMembers::Apply<Setter>(m_pObject, pRow);
    SetChanged();
    return 0;
}

// Object setter: nil clears the reference (or is refused, NilRefused); anything else must be an object of the class
// Target (or one derived from it), whose model object the model's setter receives. Traced by the model's field name.
template <auto Setter, class Target, const char* Field, COVLuaOVWrap::ENilObject Nil>
int COVLuaOVWrap::SetObject(lua_State* L) {
    CheckValid(L);
    CLuaCallLogScope scope(L, PropertyTraceName(Field), kLevelCallLookup);
    using Model = OVLuaMembers::ArgumentOf<Setter>;
    Model value = nullptr;
    const bool bNil = lua_gettop(L) == 0 || lua_isnil(L, -1);
    if (!bNil || Nil == NilRefused) {
        Target* pWrap = bNil ? nullptr : OVLuaClass<Target>::TestUData(L, -1);
        if (!pWrap)
            RaiseError(L, ObjectArgumentError(L, Target::kClassName));
        value = static_cast<Model>(pWrap->GetObject());
    }
    OVLuaMembers::Apply<Setter>(m_pObject, value);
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

// Getter of a plain value: Read is a column of the record (&CDBFTCedentSettings::m_nMinLen) or a function of the
// model object; the value is pushed by its type.
template <auto Read> int COVLuaOVWrap::GetValue(lua_State* L) {
    CheckValid(L);
    const auto value = [this] {
        if constexpr (std::is_member_object_pointer_v<decltype(Read)>)
            return OVLuaMembers::RecordOf<Read>(*m_pObject).*Read;
        else
            return Read(*m_pObject);
    }();
    using Value = std::remove_cvref_t<decltype(value)>;
    if constexpr (std::is_same_v<Value, bool>)
        lua_pushboolean(L, value);
    else if constexpr (std::is_integral_v<Value>)
        lua_pushinteger(L, value);
    else if constexpr (std::is_floating_point_v<Value>)
        lua_pushnumber(L, value);
    else
        lua_pushlstring(L, value.data(), value.size());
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

// The same with each item pushed as an object of class T; a list that holds its Model objects under a base class
// names the Model.
template <class T, class Model = void, class Array>
int PushObjectArray(const COVLuaBind& self, lua_State* L, const Array& items) {
    return PushObjectArrayWith(self, L, items, [](lua_State* S, auto* pItem) {
        if constexpr (std::is_void_v<Model>)
            OVLuaClass<T>::Push(S, pItem);
        else
            OVLuaClass<T>::Push(S, static_cast<Model*>(pItem));
    });
}
