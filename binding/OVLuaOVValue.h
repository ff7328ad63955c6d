#pragma once

struct lua_State;
class COVValue;

// Gives a script the typed value of a category or interval border as a plain script value.
class COVLuaOVValue {
public:
    // Pushes exactly one value: nil for no value or a NULL one, otherwise a number, a string or a
    // boolean by the value's subtype. Any other subtype (date and time) is a script error.
    static void push(lua_State* L, const COVValue* pValue);
};
